#include "CurveUiFixture.h"

#include "calibration/ui/CurveSelectPageMskDL.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/PrivateProfile.h"
#include "profile/curves/CurvePages.h"
#include "profile/entries/ProfilePageFactory.h"
#include "shell/wizard/ui/WizardSheet.h"
#include "tintcore/Entries.h"

#include <QComboBox>

namespace curveui::test {
namespace {

using wizardtest::Click;
using wizardtest::RunSheet;

// What the mask-download controller (class 31 of the controller factory, not built yet) gives
// the page: an entry whose data block is of the kind the test chooses (3 RIP mask download,
// 4 TOVA, 0 none).
class MaskDownLoadStandIn : public CProfileEntryCtrl
{
public:
    explicit MaskDownLoadStandIn(int kind) : m_nKind(kind)
    {
        m_nClassNumber = CCurveSelectPageMskDL::kMaskDownLoadCtrlClass;
    }
    bool InitEntry(CProfileDataEntry* entry) override
    {
        auto* mask = dynamic_cast<CMaskDownLoadEntry*>(entry);
        if (!mask)
            return false;
        mask->Initialize();
        if (m_nKind)
            mask->SetTovaDataParameter(0, m_nKind);
        mask->DataToBuffer();
        return true;
    }
    void GetEntryName(QString& name) override { name = platform::LoadString(1431); }

private:
    int m_nKind;
};

class CurveSelectPageMskDLTest : public CurveUiTest
{
protected:
    // The model's mask number and display pass and layer.
    void SetModel(int mskDl)
    {
        const QString ini = m_install.Path(QStringLiteral("Parameter/ModelData.ini"));
        platform::WritePrivateProfileString(QStringLiteral("0"), QStringLiteral("MskDl"),
                                            QString::number(mskDl), ini);
        platform::WritePrivateProfileString(QStringLiteral("0"), QStringLiteral("DisplayPass"),
                                            QStringLiteral("8"), ini);
        platform::WritePrivateProfileString(QStringLiteral("0"), QStringLiteral("DisplayLayer"),
                                            QStringLiteral("2"), ini);
        CModelDataParamSingleton::DeleteInstance();
    }
    // The owner with its entry of that data kind; the level stored when given.
    void Own(int kind, std::optional<int> stored = std::nullopt)
    {
        m_owner = std::make_unique<MaskDownLoadStandIn>(kind);
        m_owner->SetProfileCtrl(&m_ctrl);
        m_entry.reset(CProfileDataEntry::CreateDataEntry(ENTRY_MASKDOWNLOAD));
        m_owner->InitEntry(m_entry.get());
        if (stored) {
            Mask()->GetTovaData(kind)->aParam[0] = *stored;
            m_entry->DataToBuffer();
        }
        m_owner->SetEntry(m_entry.get());
    }
    CMaskDownLoadEntry* Mask() const
    {
        auto* mask = static_cast<CMaskDownLoadEntry*>(m_entry.get());
        mask->BufferToData();
        return mask;
    }
    std::unique_ptr<CCurveSelectPageMskDL> MakePage(int wizardKind)
    {
        return std::unique_ptr<CCurveSelectPageMskDL>(static_cast<CCurveSelectPageMskDL*>(
            CProfilePageFactory::Create(QStringLiteral("CCurveSelectPageMskDL"),
                                        wizardKind == 2 ? 1431 : 1125, wizardKind, m_owner.get())));
    }
    static QStringList Items(const CCurveSelectPage& page)
    {
        QStringList items;
        for (int i = 0; i < page.GetPresetList()->count(); ++i)
            items << page.GetPresetList()->itemText(i);
        return items;
    }
};

TEST_F(CurveSelectPageMskDLTest, TheMasksOfTheDataAndWhatAChoiceWrites)
{
    struct Case
    {
        const char* what;
        int mskDl;
        int kind;
        int wizardKind;
        std::optional<int> stored;
        int choose; // the item chosen, -1: the one selected
        QStringList items;
        int selected;
        std::vector<int> params; // of the entry's block after leaving
        int flag;                // the mask-download flag afterwards (it starts at 5)
    };
    const Case cases[] = {
        {"RIP mask preselected", 1, 3, 1, {}, -1, {"MACHINE MASK", "RIP MASK 1"}, 1, {1}, 1},
        {"machine mask chosen", 1, 3, 1, {}, 0, {"MACHINE MASK", "RIP MASK 1"}, 1, {0}, 0},
        {"TOVA data", 1, 4, 1, {}, -1, {"TOVA 1"}, 0, {1, 8, 2}, 1},
        {"no data", 1, 0, 1, {}, -1, {"MACHINE MASK"}, 0, {}, 5},
        {"edit with the model's mask", 7, 3, 2, 7, -1, {"MACHINE MASK", "RIP MASK 7"}, 1, {7}, 1},
        {"edit with the machine mask", 7, 3, 2, 0, -1, {"MACHINE MASK", "RIP MASK 7"}, 0, {0}, 0},
        {"no RIP mask number", 0, 3, 1, {}, -1, {"MACHINE MASK"}, 0, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetModel(c.mskDl);
        Own(c.kind, c.stored);
        m_ctrl.SetMaskDownLoadFlag(5);
        const auto page = MakePage(c.wizardKind);
        ASSERT_NE(page, nullptr);
        wizardtest::TestPage after(nullptr, "after", 502, c.wizardKind);
        CWizardSheet sheet(SHEET_MODE_MAIN, c.wizardKind);
        sheet.AddPage(page.get());
        sheet.AddPage(&after);
        if (c.wizardKind == 1)
            CCurvePages::AddSteps(&sheet, page.get(), m_owner.get());
        sheet.SetWizardMode();
        RunSheet(sheet, [&] {
            EXPECT_EQ(Items(*page), c.items);
            EXPECT_EQ(page->GetPresetList()->currentIndex(), c.selected);
            if (c.choose >= 0) {
                // A choice is written at once.
                page->GetPresetList()->setFocus();
                QTest::keyClick(page->GetPresetList(), Qt::Key_Up);
                Pump();
                EXPECT_EQ(page->GetPresetList()->currentIndex(), c.choose);
                EXPECT_EQ(Mask()->GetTovaData(c.kind)->aParam[0], c.params[0]);
            }
            if (std::string(c.what) == "RIP mask preselected") {
                EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7053));
                EXPECT_EQ(page->GetDlgItem(1194)->property("text").toString(), QStringLiteral("Mask"));
                for (const unsigned id : {1120u, 1200u, 1036u, 1209u, 1026u, 1211u, 1210u, 1191u})
                    EXPECT_TRUE(page->GetDlgItem(id)->isHidden()) << id;
                SaveGalleryPicture(
                    &sheet, QStringLiteral("CCurveSelectPageMskDL"),
                    QStringLiteral("Mask download setting in a creation: the printer's mask or the RIP's"));
            }
            Click(sheet, ID_WIZNEXT);
            sheet.EndSheet(ID_WIZFINISH);
        });
        if (c.kind) {
            const tagTovaDatas* block = Mask()->GetTovaData(c.kind);
            for (size_t i = 0; i < c.params.size(); ++i)
                EXPECT_EQ(block->aParam[i], c.params[i]) << i;
        }
        EXPECT_EQ(m_ctrl.GetMaskDownLoadFlag(), c.flag);
    }
}

TEST_F(CurveSelectPageMskDLTest, AnyOtherOwnerGetsAnEmptyPage)
{
    Own(3);
    auto other = Make<CProfileEntryCtrl>();
    const auto page =
        std::unique_ptr<CCurveSelectPageMskDL>(new CCurveSelectPageMskDL(1125, 1, 0, other.get()));
    EXPECT_FALSE(page->OnInitDialog());
    EXPECT_EQ(page->GetPresetList()->count(), 0);
}

} // namespace
} // namespace curveui::test
