/*
 * Controls the ICC entry of a profile, or the replacement entry once MakeReplacementVariant has
 * switched the route mask. The constructor fixes the class number, the routes and the default
 * profile file, which InitEntry later loads into an entry. During an import the base class calls
 * CheckImport and ConfirmImport; while a scratch profile is built it calls CanConvertFrom and
 * ConvertFrom, which here turn a gray balance into a neutral one. The page hooks depend on route,
 * wizard kind and whether the profile is metallic.
 */
#include "profile/icm/ICMCtrl.h"

#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/Ansi.h"
#include "platform/StringTable.h"
#include "profile/curves/CurvePages.h"
#include "profile/curves/CurveRecords.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ICMEntry.h"
#include "tintcore/ProfileData.h"

#include <QFile>
#include <cerrno>

using namespace tintcore;

namespace {

constexpr unsigned IDS_FILTER_ICC = 1099;
constexpr unsigned IDS_FILTER_V3_ICC_V2 = 1451;
constexpr unsigned IDS_ICC_PROFILE_LABEL = 1022;
constexpr unsigned IDS_LABEL_SEPARATOR = 1100;
constexpr unsigned IDS_ICC_CREATION = 1051;
constexpr unsigned IDS_SAVE_ICC_CHART = 3036;
constexpr unsigned IDS_REPLACEMENT_STEP = 7107;
constexpr unsigned IDS_REPLACEMENT_NAME = 7130;
constexpr unsigned IDS_ENTRY_NAME = 1410;
constexpr unsigned IDS_NOT_ENOUGH_DATA = 4005;
constexpr unsigned IDS_NOT_COMPATIBLE = 4014;
constexpr int kFormatTypeIcc = 3;

const CAppParamSingleton* Settings()
{
    return CAppParamSingleton::GetInstance();
}

// Without settings a flag reads as 0, which satisfies the "below 1" test in CanConvertFrom.
int Flag(int index)
{
    const CAppParamSingleton* settings = Settings();
    return settings ? settings->GetFlag(index) : 0;
}

int DummyPathId(int kind)
{
    switch (kind) {
    case CICMCtrl::KIND_HIFI_A:
        return CAppParamSingleton::PATH_FILE_ICCPROFILE_DUMMY_HIFI;
    case CICMCtrl::KIND_HIFI_B:
        return CAppParamSingleton::PATH_FILE_ICCPROFILE_DUMMY_CMYKO;
    default:
        return CAppParamSingleton::PATH_FILE_ICCPROFILE_DUMMY;
    }
}

// The whole file into the entry's buffer; throws the file error (errno-like cause) otherwise.
void ReadIntoEntry(const QString& path, CICMEntry& entry)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ThrowTWRFileError(QFile::exists(path) ? EACCES : ENOENT, path);
    const qint64 size = file.size();
    // Keeps the size within the buffer limit before it is cast to int; a file of exactly
    // MAX_BUFFER bytes still passes.
    if (size > CProfileDataEntry::MAX_BUFFER)
        ThrowTWRFileError(EFBIG, path);
    unsigned char* buffer = entry.GetBuffer(int(size));
    // A short read counts as a failure too, and the buffer is dropped so that no partial profile
    // stays in the entry.
    if (!buffer || file.read(reinterpret_cast<char*>(buffer), size) != size) {
        entry.DeleteBuffer();
        ThrowTWRFileError(EIO, path);
    }
}

} // namespace

// Makers must be registered in the page factory under exactly these names, or AppendPage adds no
// page.
const QString CICMCtrl::kMakePageKT = QStringLiteral("CICCProfileMakePageKT");
const QString CICMCtrl::kEditPageKT = QStringLiteral("CICCProfileEditPageKT");
const QString CICMCtrl::kMakePageICC = QStringLiteral("CICCProfileMakePageICC");
const QString CICMCtrl::kEditPageICC = QStringLiteral("CICCProfileEditPageICC");
const QString CICMCtrl::kSaveChartPageICC = QStringLiteral("CSaveChartPageICC");

// A kind out of range becomes KIND_NORMAL, so the class number and the default file always belong
// to a known kind.
CICMCtrl::CICMCtrl(int kind) : m_nKind(kind >= KIND_NORMAL && kind <= KIND_HIFI_B ? kind : KIND_NORMAL)
{
    m_nClassNumber = kFirstClassNumber + m_nKind;
    m_nRouteMask = (m_nRouteMask | ROUTE_1 | ROUTE_4) & ~(ROUTE_2 | ROUTE_100 | ROUTE_200);
    if (const CAppParamSingleton* settings = Settings())
        settings->GetPath(DummyPathId(m_nKind), m_strDefaultIcc);
}

CICMCtrl::~CICMCtrl() = default;

// Exchanges ROUTE_4 for ROUTE_100 and keeps ROUTE_1. IsReplacementRoute reads the result, so the
// call has to come before the import filter, the pages or the name are asked for. Returning this
// lets it be chained to the construction.
CICMCtrl* CICMCtrl::MakeReplacementVariant()
{
    m_nRouteMask = (m_nRouteMask & ~ROUTE_4) | ROUTE_100;
    return this;
}

bool CICMCtrl::IsReplacementRoute() const
{
    return (m_nRouteMask & ROUTE_100) != 0;
}

unsigned CICMCtrl::GetImportFilterId()
{
    if (Flag(CAppParamSingleton::CODE_RIP) == CAppParamSingleton::CODE_RIP_ZEP || IsReplacementRoute())
        return IDS_FILTER_ICC;
    return IDS_FILTER_V3_ICC_V2;
}

// Throws rather than returning false, because false would end ImportEntry without any message. The
// source is unpacked before its colours are compared: a profile with three colours, for example,
// is refused for an entry with four.
bool CICMCtrl::CheckImport(CProfileDataEntry* source, CProfileDataEntry* target, CProfileCtrl*)
{
    auto* from = dynamic_cast<CICMEntry*>(source);
    const auto* to = dynamic_cast<const CICMEntry*>(target);
    if (!from || !to || !from->BufferToData() || from->GetColors() != to->GetColors())
        ThrowTWRError(IDS_NOT_COMPATIBLE);
    return true;
}

bool CICMCtrl::ConfirmImport(CProfileDataEntry*, CProfileDataEntry* target, CProfileCtrl* scratch)
{
    // Only a bare ICC file gives its path to the label; an entry imported from another kind of
    // profile keeps the label it has by now. The target is ImportEntry's working copy, so the
    // label reaches the real entry with the final copy.
    if (target && scratch && scratch->GetFileKind() == CProfileCtrl::KIND_ICC) {
        const QString label = platform::LoadString(IDS_ICC_PROFILE_LABEL) +
                              platform::LoadString(IDS_LABEL_SEPARATOR) + scratch->GetFilePath() +
                              QStringLiteral(" ");
        target->SetLabelString(platform::ToAnsi(label));
    }
    return true;
}

// Replaces the base rule, so an ICC entry is not converted here and can be exchanged for the
// working entry. The flag is the clearLabels argument of BuildIntermediateProfile: a gray balance
// is neutralised only when labels are cleared, the wrapper's profile is not V3 and the setting is
// below 1.
bool CICMCtrl::CanConvertFrom(int usedType, bool flag)
{
    const CProfileData* profile = m_pProfileCtrl ? m_pProfileCtrl->GetProfileData() : nullptr;
    return usedType == ENTRY_GRAYBALANCE && flag && profile && !profile->IsV3() &&
           Flag(CAppParamSingleton::FLG_ICC_INCLUDE_GRAY) < 1;
}

CProfileDataEntry* CICMCtrl::ConvertFrom(bool, bool, const CProfileDataEntry*,
                                         const CProfileDataEntry* source)
{
    if (!source || source->GetUsedType() != ENTRY_GRAYBALANCE)
        return nullptr;
    if (source->GetSize() <= 0)
        ThrowTWRError(IDS_NOT_ENOUGH_DATA);
    // The profile's own gray balance gives the curve records; only their values are neutral.
    const CProfileData* profile = m_pProfileCtrl ? m_pProfileCtrl->GetProfileData() : nullptr;
    // When the wrapper's profile has a gray balance, the source serves only for the type and size
    // tests above; otherwise the source itself is copied. Neither is changed, as the loop writes
    // to the copy.
    const CProfileDataEntry* own =
        profile ? profile->GetProfileDataEntryFromList(ENTRY_GRAYBALANCE) : nullptr;
    std::unique_ptr<CProfileDataEntry> converted(CProfileDataEntry::CreateCopy(own ? *own : *source));
    auto* curves = dynamic_cast<CProfileCurveEntry*>(converted.get());
    // Null makes BuildIntermediateProfile leave the gray balance out of the scratch profile.
    if (!curves || !curves->BufferToData())
        return nullptr;
    CCurveData* data = curves->GetCurveData();
    for (int i = 0; i < data->GetCount(); ++i) {
        CCurveDataEntry* record = data->GetAt(i);
        for (int point = 0; point < record->GetPointCount(); ++point)
            record->SetPoint(point, CCurveRecords::IdentityValue(record->GetDataType(), point));
    }
    converted->SetComplete(true);
    // The points were changed in the unpacked data, so they have to be packed into the buffer
    // before the entry is handed over.
    converted->DataToBuffer();
    return converted.release();
}

bool CICMCtrl::InitEntry(CProfileDataEntry* entry)
{
    auto* icc = dynamic_cast<CICMEntry*>(entry);
    if (!icc)
        return false;
    // Emptied first, model included, so that a failure leaves no profile behind.
    icc->DeleteBuffer();
    icc->BufferToData();
    try {
        ReadIntoEntry(m_strDefaultIcc, *icc);
        // A file that was read but does not parse is thrown inside the same try block, so it is
        // reported and ends in false just like a read error.
        if (!icc->BufferToData()) {
            icc->DeleteBuffer();
            ThrowTWRFileError(EINVAL, m_strDefaultIcc);
        }
    } catch (const CTWRException& e) {
        e.ReportError();
        return false;
    }
    // Only an entry without a type becomes ENTRY_ICM; a replacement entry keeps its own.
    if (icc->GetUsedType() == 0)
        icc->SetUsedType(ENTRY_ICM);
    icc->SetFormatType(kFormatTypeIcc);
    icc->SetDisplay(true);
    icc->SetLabelString(QByteArray());
    icc->SetOptionInfo(0);
    icc->DataToBuffer();
    // AddCreationPages offers no page for a metallic profile, so there the default profile counts
    // as complete at once. Otherwise the entry stays incomplete.
    icc->SetComplete(IsMetallicProfile());
    return true;
}

void CICMCtrl::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    if (!IsMetallicProfile())
        CCurvePages::AddSteps(sheet, AppendPage(pages, kMakePageKT, IDS_ICC_CREATION, WizardKind::Creation),
                              this);
}

void CICMCtrl::AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    if (IsMetallicProfile())
        return;
    // AppendPage returns null when no maker is registered, so the sheet is set only on a page that
    // exists.
    if (CWizardPage* page = AppendPage(pages, kEditPageKT, IDS_ICC_PROFILE_LABEL, WizardKind::Edit))
        page->SetSheet(sheet);
}

// The monitor wizard gets only the page that makes the profile. Other kinds get the page that
// saves the chart first, since pages appear in the array in the order of these calls.
void CICMCtrl::AddIccPages(CWizardSheet* sheet, CWizardPageArray& pages, int wizardKind)
{
    if (wizardKind == WizardKind::IccMonitor) {
        CCurvePages::AddSteps(sheet, AppendPage(pages, kMakePageICC, IDS_ICC_CREATION, wizardKind), this);
        return;
    }
    CCurvePages::AddSteps(sheet, AppendPage(pages, kSaveChartPageICC, IDS_SAVE_ICC_CHART, wizardKind), this);
    CCurvePages::AddStepTitle(sheet, AppendPage(pages, kMakePageICC, IDS_ICC_CREATION, wizardKind));
}

void CICMCtrl::AddIccEditPages(CWizardSheet*, CWizardPageArray& pages)
{
    AppendPage(pages, kEditPageICC, IDS_ICC_PROFILE_LABEL, WizardKind::IccEdit);
}

void CICMCtrl::AddReplacementInfoPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    if (IsReplacementRoute())
        CCurvePages::AddSteps(
            sheet, AppendPage(pages, kMakePageKT, IDS_REPLACEMENT_STEP, WizardKind::ReplacementInfo), this);
}

void CICMCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IsReplacementRoute() ? IDS_REPLACEMENT_NAME : IDS_ENTRY_NAME);
}
