/*
 * Turns the choice between two profile formats into a route mask and a process data type. On Next
 * these rebuild the entry-item list and are passed to the owner's profile, if there is one.
 */
#include "printing/ui/selection/SelectFileFormatPage.h"

#include "platform/StringTable.h"
#include "printing/ui/selection/SelectionWidgets.h"
#include "profile/entries/EntryItem.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ProfileData.h"

#include <QButtonGroup>

namespace {

enum : unsigned
{
    IDS_GUIDE = 7031,      // "Please select a Device profile format."
    IDS_STEP_TITLE = 3037, // "Select Format"
};

struct CFormat
{
    int routeFlags;
    int processDataType;
};
// Route flags are combined bitwise into one mask. Mask and data type belong together, so both are
// taken from the same constant.
constexpr CFormat kFormatV2{tintcore::ROUTE_1 | tintcore::ROUTE_2, 1};
constexpr CFormat kFormatV3{tintcore::ROUTE_4, 2};

} // namespace

CSelectFileFormatPage::CSelectFileFormatPage(unsigned captionId, int wizardKind, int /*value*/,
                                             CProfileEntryCtrl* owner)
    : CWizardPage(kTemplate, captionId, wizardKind, 0, owner), m_pProfileOwner(owner)
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
    m_pFormats = MakeChoicePage(
        this, {{IDC_FORMAT_V2, QStringLiteral("Create Profile(V2) for Kestrune Pro5 series or earlier.")},
               {IDC_FORMAT_V3, QStringLiteral("Create Profile(V3) for Kestrune ProII ver.3 or later.")}});
}

bool CSelectFileFormatPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    Choose(m_pFormats, IDC_FORMAT_V3);
    SetCompleted(1);
    return true;
}

int CSelectFileFormatPage::OnWizardNext()
{
    // Tested before anything is changed, so a refused Next leaves the profile as it was.
    if (!m_pEntryItems)
        return -1;
    // Whatever is not the checked V2 button counts as V3.
    const CFormat format = IsChosen(m_pFormats, IDC_FORMAT_V2) ? kFormatV2 : kFormatV3;
    // The list is emptied first, so coming back and choosing the other format leaves no items of
    // the earlier one.
    m_pEntryItems->RemoveAll();
    m_pEntryItems->Build(format.routeFlags, format.processDataType, CEntryItem::LIST_CREATION);
    if (CProfileCtrl* profile = m_pProfileOwner ? m_pProfileOwner->GetProfileCtrl() : nullptr)
        profile->SetProcessDataType(format.processDataType);
    return CWizardPage::OnWizardNext();
}

QString CSelectFileFormatPage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}
