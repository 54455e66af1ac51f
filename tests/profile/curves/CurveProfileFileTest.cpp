/*
 * Checks that curve entries survive being saved to a profile file and read back, once as V3 and
 * once as V2. MakeEntries() lets the creation list build the controllers, which leave their
 * default entries in the profile. RoundTrip() then adjusts one limit, saves, loads the file into a
 * second CProfileData and compares curves, label and completion state type by type. MakeEntries()
 * has to run first, because RoundTrip() looks for the limit's controller in m_controllers to renew
 * the label.
 */
#include "CurveFixture.h"
#include "ProfileSamples.h"

#include "profile/entries/EntryItem.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileFile.h"

namespace profile::test {
namespace {

using namespace tintcore;

// The entries of the curve and ink-limit controllers, made by the creation list of a profile
// with light inks, written to a profile file and read back.
class CurveProfileFileTest : public ProfileTest
{
protected:
    // Every item of the creation list that has a controller here, in profile order.
    void MakeEntries(CProfileCtrl& ctrl)
    {
        ASSERT_TRUE(ctrl.GetCondition()->SelectInkSet(QStringLiteral("0060100101")));
        CEntryItem items;
        items.Build(ctrl.GetSpecifiedRoutes(), ctrl.GetProcessDataType(), CEntryItem::LIST_CREATION);
        // Items without a controller give null and are skipped. The others are kept, since
        // RoundTrip() needs them later.
        for (int i = 0; i < items.GetCount(); ++i)
            if (CProfileEntryCtrl* made = items.CreateEntryCtrlAt(i, &ctrl))
                m_controllers.emplace_back(made);
    }

    // Entries may still hold nothing but their packed buffer, so the curves are unpacked on first
    // use. A missing entry or one without curves gives null, which callers have to check.
    static CProfileCurveEntry* Entry(CProfileData& profile, int type)
    {
        auto* entry = dynamic_cast<CProfileCurveEntry*>(profile.GetProfileDataEntryFromList(type));
        if (entry && !entry->IsParsed()) {
            EXPECT_TRUE(entry->BufferToData());
        }
        return entry;
    }
    static CProfileCurveEntry* Entry(CProfileCtrl& ctrl, int type) { return Entry(*ctrl.GetProfileData(), type); }

    // Saves, reads back and compares the curve entries of these types.
    void RoundTrip(CProfileCtrl& ctrl, int kind, std::initializer_list<int> types)
    {
        // An adjusted limit and its label, as a page would leave them.
        const int limitType = kind == CProfileCtrl::KIND_V3 ? ENTRY_MULTIINKLIMIT : ENTRY_INKLIMIT;
        CProfileCurveEntry* limits = Entry(ctrl, limitType);
        ASSERT_NE(limits, nullptr);
        // Values for a readable label: 52428 of 65535 is 80% in 16 bits, 230 of 255 is 90.2% and
        // shows as 90% in 8 bits. DataToBuffer() then packs the changed curve into the entry's
        // buffer.
        limits->GetCurveData()->GetAt(0)->SetMax(kind == CProfileCtrl::KIND_V3 ? 52428 : 230);
        limits->DataToBuffer();
        for (const auto& c : m_controllers)
            if (c->GetEntry() == limits)
                c->UpdateLabelString(nullptr);
        EXPECT_TRUE(limits->GetLabelString().contains(kind == CProfileCtrl::KIND_V3 ? "[Cyan:80%]" : "[Cyan:90%]"));

        const QString path = TempPath(kind == CProfileCtrl::KIND_V3 ? "curves.icc" : "curves.cot");
        ASSERT_TRUE(ctrl.SaveProfileFile(path, kind, false));
        // Read back by the library's reader (the wrapper's condition restore is the wrapper's).
        std::unique_ptr<CProfileFile> reader(CProfileFile::CreateProfileFile(path));
        ASSERT_NE(reader, nullptr);
        CProfileData reread;
        ASSERT_TRUE(reader->LoadData(&reread)) << qPrintable(reader->GetError().GetErrorText());
        EXPECT_EQ(reader->GetFileKind(), kind);
        for (const int type : types) {
            SCOPED_TRACE(type);
            CProfileCurveEntry* before = Entry(ctrl, type);
            CProfileCurveEntry* after = Entry(reread, type);
            ASSERT_NE(before, nullptr);
            ASSERT_NE(after, nullptr);
            // Two empty lists would compare equal, so the source must have curves for the
            // comparison to mean something.
            EXPECT_GT(before->GetCurveData()->GetCount(), 0);
            EXPECT_TRUE(*before->GetCurveData() == *after->GetCurveData());
            EXPECT_EQ(before->GetLabelString(), after->GetLabelString());
            EXPECT_EQ(before->IsComplete(), after->IsComplete());
        }
    }

    std::vector<std::unique_ptr<CProfileEntryCtrl>> m_controllers;
};

TEST_F(CurveProfileFileTest, RipV3)
{
    ASSERT_NE(Store(), nullptr);
    CProfileCtrl ctrl;
    BuildV3Profile(ctrl, kGloss);
    MakeEntries(ctrl);
    const CProfileCurveEntry* light = Entry(ctrl, ENTRY_SEPARATELIGHT);
    ASSERT_NE(light, nullptr);
    // The extend value of a full ink is the id of its light ink: cyan 1 names 5, magenta 2 names
    // 6. The light inks themselves carry 0.
    EXPECT_EQ(Describe(*light->GetCurveData()), "1:5 5:0 2:6 6:0");
    EXPECT_EQ(light->GetCurveData()->GetAt(0)->GetDataType(), CURVE_16BIT);
    // Light inks 5 and 6 get no limit; inks 1 to 4 appear first with kind 12, then with kind 14.
    EXPECT_EQ(Describe(*Entry(ctrl, ENTRY_MULTIINKLIMIT)->GetCurveData()), "1:12 2:12 3:12 4:12 1:14 2:14 3:14 4:14");
    RoundTrip(ctrl, CProfileCtrl::KIND_V3,
              {ENTRY_VARIABLE, ENTRY_MULTIINKLIMIT, ENTRY_SEPARATELIGHT, ENTRY_LINEARIZATION, ENTRY_GRAYBALANCE});
}

TEST_F(CurveProfileFileTest, RipV2)
{
    ASSERT_NE(Store(), nullptr);
    CProfileCtrl ctrl;
    BuildV2Profile(ctrl, kGloss);
    MakeEntries(ctrl);
    const CProfileCurveEntry* light = Entry(ctrl, ENTRY_SEPARATELIGHT);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetCurveData()->GetAt(0)->GetDataType(), CURVE_8BIT);
    // Six inks with three curves each.
    EXPECT_EQ(Entry(ctrl, ENTRY_VARIABLEINKLIMIT)->GetCurveData()->GetCount(), 18);
    RoundTrip(ctrl, CProfileCtrl::KIND_V2,
              {ENTRY_VARIABLE, ENTRY_INKLIMIT, ENTRY_VARIABLEINKLIMIT, ENTRY_SEPARATELIGHT, ENTRY_LINEARIZATION,
               ENTRY_GRAYBALANCE});
}

} // namespace
} // namespace profile::test
