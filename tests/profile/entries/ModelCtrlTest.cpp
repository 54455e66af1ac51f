/*
 * Tests the controllers of the model entry and the information entry. The fixture ties one
 * CModelCtrl to a profile controller, a model entry and an item list, so a test changes the
 * condition, calls the controller and then looks at the list or the entry. Texts are checked by
 * loading the entry's buffer into a second entry, which proves that they reached the stored bytes
 * and not just the object. The information controller needs no profile and is tested without the
 * fixture.
 */
#include "ProfileFixture.h"
#include "ProfileSamples.h"

#include "conditions/records/PrintData.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryItem.h"
#include "profile/entries/InfoCtrl.h"
#include "profile/entries/ModelCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

namespace profile::test {
namespace {

using namespace tintcore;

class ModelCtrlTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        ASSERT_NE(Store(), nullptr);
        ASSERT_TRUE(m_ctrl.CreateNew());
        m_model.SetProfileCtrl(&m_ctrl);
        m_model.SetEntry(&m_entry);
        m_model.SetEntryItems(&m_items);
    }

    // Selects printer, ink set and the first output setting whose dot type is as asked.
    void Select(const char* model, const char* inkSet, bool variableDot)
    {
        // The ASSERT macros here leave only this helper. After a failed selection the calling test
        // is marked as failed but still runs on.
        CProfileCondition* condition = m_ctrl.GetCondition();
        ASSERT_TRUE(condition->SelectPrinter(QString::fromLatin1(model)));
        ASSERT_TRUE(condition->SelectInkSet(QString::fromLatin1(inkSet)));
        // Cleared first, so that the final check cannot pass on a setting left from an earlier
        // selection when the new printer has none with the wanted dot type.
        condition->SetOutputSetting(nullptr);
        for (int i = 0; i < condition->GetPrinter()->GetOutputSettingCount(); ++i) {
            CDpiData* setting = condition->GetPrinter()->GetOutputSettingAt(i);
            if (setting->m_bVariableDot == variableDot) {
                condition->SetOutputSetting(setting);
                break;
            }
        }
        ASSERT_NE(condition->GetOutputSetting(), nullptr);
    }

    // Gives the on/off states in the order of the types asked for, so a result compares directly
    // with a literal list. IsEnabled takes a position in the list, hence the lookup by type.
    QList<bool> Enabled(const QList<int>& types) const
    {
        QList<bool> states;
        for (int type : types)
            states << m_items.IsEnabled(m_items.FindEntryType(type));
        return states;
    }

    CProfileCtrl m_ctrl;
    CModelEntry m_entry;
    CEntryItem m_items;
    CModelCtrl m_model;
};

TEST_F(ModelCtrlTest, ConditionSwitchesTheEntryItems)
{
    EXPECT_EQ(m_model.GetClassNumber(), 1);
    EXPECT_EQ(m_model.GetRouteMask(), ROUTE_1 | ROUTE_2 | ROUTE_4);

    // A V2 list: the ink-limit kind follows the dot type.
    m_items.Build(ROUTE_1 | ROUTE_2, 1, 0);
    Select("VM1601001", "0060100101", true);
    EXPECT_TRUE(m_model.ApplyConditionToItems());
    EXPECT_EQ(Enabled({ENTRY_INKLIMIT, ENTRY_VARIABLEINKLIMIT, ENTRY_VARIABLE, ENTRY_SEPARATELIGHT}),
              (QList<bool>{false, true, true, true}));
    // Printer, ink set and dot type all change here. The two ink-limit kinds swap, and the
    // variable and light separation items go off with them.
    Select("VB6402001", "0040200101", false);
    m_model.ApplyConditionToItems();
    EXPECT_EQ(Enabled({ENTRY_INKLIMIT, ENTRY_VARIABLEINKLIMIT, ENTRY_VARIABLE, ENTRY_SEPARATELIGHT}),
              (QList<bool>{true, false, false, false}));

    // A V3 list: mask download, large parameter and special colour by the model table.
    m_ctrl.GetProfileData()->AddProfileRoute(ROUTE_4);
    m_ctrl.SetProcessDataType(2);
    // The rebuild takes the routes and the process data type from the profile controller, so both
    // must be set there before it runs.
    m_model.RebuildEntryItems(&m_ctrl);
    EXPECT_EQ(m_items.GetRouteFlags(), ROUTE_4);
    EXPECT_EQ(m_items.GetProcessDataType(), 2);
    EXPECT_EQ(m_items.FindEntryType(ENTRY_MULTIINKLIMIT), 6) << "list kind 0";
    const QList<int> optional{ENTRY_MASKDOWNLOAD, ENTRY_LARGEPARAMETER, ENTRY_SPECIALCOLORINFO,
                              ENTRY_VARIABLE};
    Select("VM1601001", "0040100101", true);
    m_model.ApplyConditionToItems();
    EXPECT_EQ(Enabled(optional), (QList<bool>{true, true, false, true}));
    // The dot type stays variable, so the last item stays on while the other three flip with the
    // model and ink set.
    Select("VM1601002", "0040200101", true);
    m_model.ApplyConditionToItems();
    EXPECT_EQ(Enabled(optional), (QList<bool>{false, false, true, true}));
}

TEST_F(ModelCtrlTest, ModelEntryTextsFromTheCondition)
{
    Select("VM1601001", "0040100101", true);
    ASSERT_TRUE(m_ctrl.GetCondition()->SelectMedia(kGloss));
    const CProfileCondition* condition = m_ctrl.GetCondition();
    EXPECT_TRUE(m_model.InitEntry(&m_entry));
    // Initialising leaves the set flag off; it is UpdateModelEntry below that turns it on.
    EXPECT_FALSE(m_entry.GetSetFlag());

    // The mode changes only the output setting text: 1 writes the profile mode key, 0 the
    // setting's name.
    for (int mode : {0, 1}) {
        ASSERT_EQ(m_model.UpdateModelEntry(mode), &m_entry);
        CModelEntry reread;
        reread.SetBufferData(m_entry.GetBufferData());
        ASSERT_TRUE(reread.BufferToData());
        EXPECT_EQ(reread.GetText(CModelEntry::TEXT_PRINTER), QByteArray("Ardent 160"));
        EXPECT_EQ(reread.GetText(CModelEntry::TEXT_INKSET), condition->GetInkSetLabel().toUtf8());
        EXPECT_EQ(reread.GetText(CModelEntry::TEXT_OUTPUTSETTING),
                  (mode == 1 ? condition->GetProfileModeKey() : condition->GetOutputSettingName()).toUtf8());
        EXPECT_EQ(reread.GetText(CModelEntry::TEXT_MEDIA), QByteArray("Gloss vinyl"));
        EXPECT_TRUE(reread.GetSetFlag());
    }
    // If the two texts were equal, the loop above could not tell the modes apart.
    EXPECT_NE(condition->GetProfileModeKey(), condition->GetOutputSettingName());

    // A label longer than its field is cut on a character boundary.
    condition->GetPrinter()->m_strLabel = QString(200, u'é');
    m_model.UpdateModelEntry(1);
    const QByteArray label = m_entry.GetText(CModelEntry::TEXT_PRINTER);
    EXPECT_LE(label.size(), 127);
    // The letter takes two bytes in UTF-8, so 63 of them make 126 bytes and a 64th would pass the
    // limit of 127.
    EXPECT_EQ(label, QString(63, u'é').toUtf8());

    m_model.SetEntryComplete(true);
    EXPECT_TRUE(m_entry.IsComplete());
    m_model.SetEntryComplete(false);
    EXPECT_FALSE(m_entry.IsComplete());

    // Bound to another kind of entry: nothing written.
    std::unique_ptr<CProfileDataEntry> info(MakeInfoEntry("Ann"));
    const QByteArray before = info->GetBufferData();
    m_model.SetEntry(info.get());
    EXPECT_EQ(m_model.UpdateModelEntry(1), nullptr);
    EXPECT_EQ(info->GetBufferData(), before);
}

// InitEntry empties the label and option info of an information entry and leaves its texts 0 and 1
// empty, but keeps the profile and creator names. The label and option value are set beforehand so
// that their reset shows.
TEST(InfoCtrlTest, InitEntryKeepsTheProfileName)
{
    CInfoCtrl ctrl;
    EXPECT_EQ(ctrl.GetClassNumber(), 19);
    EXPECT_EQ(ctrl.GetRouteMask(), ROUTE_1 | ROUTE_2 | ROUTE_4);
    std::unique_ptr<CProfileDataEntry> entry(MakeInfoEntry("Ann"));
    entry->SetLabelString("Old label");
    entry->SetOptionInfo(7);
    ASSERT_TRUE(ctrl.InitEntry(entry.get()));
    CInfoEntry reread;
    reread.SetBufferData(entry->GetBufferData());
    ASSERT_TRUE(reread.BufferToData());
    EXPECT_EQ(reread.GetText(0), QByteArray());
    EXPECT_EQ(reread.GetText(1), QByteArray());
    EXPECT_EQ(reread.GetProfileName(), QByteArray("My profile"));
    EXPECT_EQ(reread.GetCreatorName(), QByteArray("Ann"));
    EXPECT_EQ(entry->GetLabelString(), QByteArray());
    EXPECT_EQ(entry->GetOptionInfo(), 0);

    std::unique_ptr<CProfileDataEntry> other(MakeLinearizationEntry(1, "Kept"));
    const QByteArray before = other->GetBufferData();
    // An entry of another type is left as it was, and null is accepted too. The result is true in
    // both cases, so it does not tell whether anything was initialised.
    EXPECT_TRUE(ctrl.InitEntry(other.get()));
    EXPECT_EQ(other->GetLabelString(), QByteArray("Kept"));
    EXPECT_EQ(other->GetBufferData(), before);
    EXPECT_TRUE(ctrl.InitEntry(nullptr));
}

} // namespace
} // namespace profile::test
