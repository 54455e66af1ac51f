/*
 * Sets up the edit page's buttons and supplies the steps at which the creation program's run needs
 * the page: continuing after the device tool, checking the result and announcing it. The two
 * derived pages differ in guide text and in when they save the working entry. The KT page also
 * prepares a test print, for which it may first have to collect the edits of other pages in the
 * sheet.
 */
#include "icc/ui/ICCProfileEditPage.h"

#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardSheet.h"

namespace {

enum : unsigned
{
    IDS_BLACK_REPLACED = 4039,
    IDS_GUIDE_KT = 7016,
    IDS_GUIDE_ICC = 7024,
};

} // namespace

CICCProfileEditPage::CICCProfileEditPage(unsigned captionId, int wizardKind, int unused,
                                         CWizardPageOwner* owner, QWidget* parent)
    : CICCProfileCtrlPage(IDD, captionId, wizardKind, unused, owner, parent)
{
    m_nChartKind = kChartNumber;
    setMinimumSize(480, 240);
    AddButton(IDC_IMPORT_ICC, QStringLiteral("Import ICC Profile..."), QRect(24, 24, 180, 28));
    AddButton(IDC_ADJUSTMENT, QStringLiteral("Adjustment..."), QRect(24, 64, 180, 28));
    AddButton(IDC_TEST_PRINT, QStringLiteral("Test Print..."), QRect(24, 104, 180, 28));
    AddButton(IDC_EDIT, QStringLiteral("ICC Profile Edit..."), QRect(24, 144, 180, 28));
    // Neither has an action on this page.
    AddButton(IDC_CREATION, QStringLiteral("ICC Profile Creation..."), QRect(224, 24, 180, 28))->hide();
    AddButton(IDC_OPTION, QStringLiteral("Option"), QRect(224, 64, 180, 28))->hide();
    // Of the six buttons only these three get a command here; the creation and option buttons stay
    // hidden.
    ConnectCommand(IDC_ADJUSTMENT, [this] { OnAdjustment(); });
    ConnectCommand(IDC_TEST_PRINT, [this] { TestPrint(); });
    ConnectCommand(IDC_IMPORT_ICC, [this] { ImportEntry(); });
}

CICCProfileEditPage::~CICCProfileEditPage() = default;

bool CICCProfileEditPage::OnInitDialog()
{
    CICCProfileCtrlPage::OnInitDialog();
    // The constructor connects no command to this button, so it is hidden for every wizard kind.
    ShowControl(IDC_EDIT, false);
    if (m_nWizardKind == WizardKind::IccEdit) {
        // With import and test print hidden, adjustment is the only button left visible and moves
        // up to the first place.
        MoveIntoPlaceOf(IDC_ADJUSTMENT, IDC_IMPORT_ICC);
        ShowControl(IDC_IMPORT_ICC, false);
        ShowControl(IDC_TEST_PRINT, false);
    }
    LoadEntry();
    return true;
}

int CICCProfileEditPage::ContinueAfterDeviceTool()
{
    // Reads as (kind is 2 and the program started) ? 1 : 0. The && keeps a device tool run for
    // another purpose from starting a creation.
    return m_nRequestKind == 2 && RunCreationProgram() ? 1 : 0;
}

int CICCProfileEditPage::OnMeasureToolFinished()
{
    // A missing profile does not give 0: CheckCreatedProfile throws 5011. Zero means that some
    // other tool has ended.
    return m_nToolState == TOOL_PROFILE_CREATION && CheckCreatedProfile() ? 1 : 0;
}

void CICCProfileEditPage::OnProfileCreated()
{
    // The base call throws when the profile cannot be used, so the success message below appears
    // only once the new profile is in the working entry.
    CICCProfileCtrlPage::OnProfileCreated();
    platform::MessageBoxId(this, IDS_BLACK_REPLACED, platform::MB_OK | platform::MB_ICONINFORMATION);
}

// ---- The ICC edit wizard ----

CICCProfileEditPageICC::CICCProfileEditPageICC(unsigned captionId, int wizardKind, int unused,
                                               CWizardPageOwner* owner, QWidget* parent)
    : CICCProfileEditPage(captionId, wizardKind, unused, owner, parent)
{
    m_strMessage = platform::LoadString(IDS_GUIDE_ICC);
}

bool CICCProfileEditPageICC::OnKillActive()
{
    // Saved on each attempt to leave, before the base decides whether the page may be left.
    SaveEntry();
    return CICCProfileEditPage::OnKillActive();
}

// ---- The profile edit ----

CICCProfileEditPageKT::CICCProfileEditPageKT(unsigned captionId, int wizardKind, int unused,
                                             CWizardPageOwner* owner, QWidget* parent)
    : CICCProfileEditPage(captionId, wizardKind, unused, owner, parent)
{
    m_strMessage = platform::LoadString(IDS_GUIDE_KT);
}

bool CICCProfileEditPageKT::OnKillActive()
{
    // The profile edit writes back on OK and before a test print.
    if (m_nWizardKind != WizardKind::Edit)
        SaveEntry();
    return CICCProfileEditPage::OnKillActive();
}

bool CICCProfileEditPageKT::OnApply()
{
    // In the profile edit this is where OK saves the entry, because OnKillActive skips it for that
    // wizard kind.
    SaveEntry();
    return CWizardPage::OnApply();
}

bool CICCProfileEditPageKT::GetTestPrintImagePath(QString& path)
{
    // Stays null outside the profile edit, which makes WritePrintProfile use the owner's profile.
    const tintcore::CProfileData* source = nullptr;
    if (m_nWizardKind == WizardKind::Edit) {
        // The edited profile is printed, with every page of this route written into it first.
        if (CWizardSheet* sheet = FindRequestSheet()) {
            // C++ does not let a derived class reach a protected member through a plain
            // CWizardPage pointer. A pointer to member formed through this class can be applied to
            // any page in the sheet.
            const int CWizardPage::*routeTag = &CICCProfileEditPageKT::m_nRouteTag;
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                if (CWizardPage* page = sheet->GetPage(i); page && page->*routeTag == m_nRouteTag)
                    if (!page->SaveEntryToProfile())
                        return false;
        }
        // Fetched after the loop, so that the print is made from the profile the pages have just
        // written to.
        if (const CProfileEntryCtrl* owner = GetEntryCtrl())
            if (const CWizardProfile* edited = owner->GetEditProfileCtrl())
                source = edited->GetProfileData();
    }
    // False marks a test print, which skips the output port check made for charts.
    return WritePrintProfile(false, path, source);
}
