/*
 * Builds, labels, imports and converts the paired whole and tertiary limit curves of a
 * multi-ink-limit entry. Both kinds share one curve list and are told apart by their extend info,
 * so each method walks the list and picks the kind it needs. The base class handles both kinds;
 * the All and Tri classes reuse its page, label and import helpers with one kind fixed. Edited
 * curves must be packed with DataToBuffer before an entry is handed on, which the import and the
 * conversion do as their last steps.
 */
#include "profile/curves/MultiInkLimitCtrl.h"

#include "platform/StringTable.h"
#include "profile/curves/CurvePages.h"
#include "profile/curves/CurveRecords.h"
#include "profile/curves/LimitArithmetic.h"
#include "wizard/WizardKind.h"
#include "tintcore/CurveEntries.h"

#include <cstdint>
#include <memory>

using namespace tintcore;

namespace {

constexpr int kClassNumber = 5;
constexpr int kClassNumberAll = 6;
constexpr int kClassNumberTri = 7;
constexpr unsigned IDS_INK_LIMIT = 1401;
constexpr unsigned IDS_LABEL_SEPARATOR = 1100;
constexpr unsigned IDS_WHOLE = 1850;
constexpr unsigned IDS_TERTIARY = 1851;
constexpr unsigned IDS_WHOLE_INK_LIMIT = 1425;
constexpr unsigned IDS_TERTIARY_INK_LIMIT = 1426;
constexpr unsigned IDS_INK_LIMIT_CHART = 1043;
constexpr unsigned IDS_INK_LIMIT_ADJUSTMENT = 1044;
constexpr unsigned IDS_WHOLE_CHART = 1427;
constexpr unsigned IDS_WHOLE_ADJUSTMENT = 1428;
constexpr unsigned IDS_TERTIARY_CHART = 1429;
constexpr unsigned IDS_TERTIARY_ADJUSTMENT = 1430;
constexpr unsigned IDS_INK_LIMIT_EDIT = 1018;
const QString kChartPage = QStringLiteral("CChartOutPutPageInkLimit");
const QString kAdjustmentPage = QStringLiteral("CMultiInkLimitPage");
const QString kAdjustmentPageAll = QStringLiteral("CMultiInkLimitPageAll");
const QString kAdjustmentPageTri = QStringLiteral("CMultiInkLimitPageTri");

// The first whole curve of the ink, or null.
const CCurveDataEntry* FindWhole(const CCurveData& curves, int inkId)
{
    return curves.FindInkIDEntryonSize(inkId, CMultiInkLimitCtrl::kWholeLimit);
}

bool SameInk(int a, int b)
{
    // Only the low 16 bits count, so an id of -1 matches 65535.
    return std::uint16_t(a) == std::uint16_t(b);
}

} // namespace

CMultiInkLimitCtrl::CMultiInkLimitCtrl()
{
    m_nClassNumber = kClassNumber;
    // Clears four route bits and sets route 4; other bits set by the base class survive.
    m_nRouteMask = (m_nRouteMask & ~(ROUTE_1 | ROUTE_2 | ROUTE_100 | ROUTE_200)) | ROUTE_4;
    m_strWorkImagePath = CCurveRecords::InkLimitChartImagePath();
}

CMultiInkLimitCtrl::~CMultiInkLimitCtrl() = default;

bool CMultiInkLimitCtrl::CheckImport(CProfileDataEntry* source, CProfileDataEntry* target, CProfileCtrl*)
{
    CCurveRecords::CheckCurveCount(source, target);
    return true;
}

bool CMultiInkLimitCtrl::InitEntry(CProfileDataEntry* entry)
{
    // BuildLimitCurves is virtual, so a derived controller can replace the defaults without
    // overriding InitEntry.
    return CCurveRecords::InitCurveEntry(dynamic_cast<CProfileCurveEntry*>(entry), CURVE_16BIT,
                                         [this](CCurveData* data) { BuildLimitCurves(data); });
}

void CMultiInkLimitCtrl::UpdateLabelString(CProfileDataEntry* entry)
{
    CProfileDataEntry* target = entry ? entry : m_pEntry;
    if (const CCurveData* curves = CCurveRecords::ParsedCurves(target))
        CCurveRecords::SetLabel(target, MakeLabel(*curves, false));
}

void CMultiInkLimitCtrl::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    AddLimitPages(sheet, pages, IDS_INK_LIMIT_CHART, kAdjustmentPage, IDS_INK_LIMIT_ADJUSTMENT);
}

void CMultiInkLimitCtrl::AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    // No curve editor is named, unlike on the linearization pages: the limits are edited on the
    // page itself.
    CCurvePages::DressEditPage(sheet, AppendPage(pages, kAdjustmentPage, IDS_INK_LIMIT_EDIT, WizardKind::Edit),
                               this, QString(), 0);
}

void CMultiInkLimitCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_INK_LIMIT);
}

bool CMultiInkLimitCtrl::IsInkLimitCtrl() const
{
    return true;
}

void CMultiInkLimitCtrl::BuildLimitCurves(CCurveData* data)
{
    if (!data)
        return;
    // Appends without emptying the list, so a caller must pass an empty one or get duplicate
    // curves. The filter is a member shared by both passes and is prepared again for each, so that
    // the first cyan and magenta also get their tertiary curves.
    for (const int kind : {kWholeLimit, kTertiaryLimit}) {
        CExFilterEx001* filter = CCurveRecords::PrepareFilter(IsEx001Target(), m_filterEx001, 1, 1);
        CCurveRecords::AppendInkCurves(GetCondition(), filter, *data, {CURVE_16BIT, {kind}, true, &IsLimitInk});
    }
}

bool CMultiInkLimitCtrl::IsLimitInk(int inkId)
{
    return CCurveRecords::IsCmykOrExtraInk(inkId);
}

QString CMultiInkLimitCtrl::MakeLabel(const CCurveData& curves, bool wholeOnly)
{
    QString label = platform::LoadString(IDS_INK_LIMIT) + platform::LoadString(IDS_LABEL_SEPARATOR) +
                    platform::LoadString(IDS_WHOLE);
    // The list is walked once per kind, so the label groups whole and tertiary limits whatever the
    // order of the curves.
    POSITION pos = curves.GetHeadPosition();
    while (pos) {
        const CCurveDataEntry* curve = curves.GetNext(pos);
        if (curve->GetExtendInfo() == kWholeLimit && !CCurveRecords::IsSkippedInLabel(curve->GetInkID()))
            label += CCurveRecords::LabelItem(curve->GetInkName(), CLimitArithmetic::PercentOfMax(curve->GetMax()));
    }
    if (wholeOnly)
        return label;
    label += platform::LoadString(IDS_TERTIARY);
    pos = curves.GetHeadPosition();
    while (pos) {
        const CCurveDataEntry* curve = curves.GetNext(pos);
        if (curve->GetExtendInfo() != kTertiaryLimit || CCurveRecords::IsSkippedInLabel(curve->GetInkID()))
            continue;
        const CCurveDataEntry* whole = FindWhole(curves, curve->GetInkID());
        // The stored tertiary limit is relative, so the whole limit of the same ink is needed to
        // show it absolute: maxima of 52428 for both are 80 % of 80 % and print as 64. An ink
        // without a whole curve counts as unlimited, which leaves its tertiary percent as stored.
        const long wholeMax = whole ? whole->GetMax() : CLimitArithmetic::kFullScale;
        label += CCurveRecords::LabelItem(curve->GetInkName(),
                                          CLimitArithmetic::AbsoluteTertiaryPercent(wholeMax, curve->GetMax()));
    }
    return label;
}

CProfileDataEntry* CMultiInkLimitCtrl::CopyWithoutTertiaryLimits(const CProfileDataEntry* source)
{
    if (!source || source->GetUsedType() != ENTRY_MULTIINKLIMIT)
        return nullptr;
    // The source stays untouched; the caller owns the copy.
    CProfileDataEntry* copy = CProfileDataEntry::CreateCopy(*source);
    if (CCurveData* curves = CCurveRecords::ParsedCurves(copy)) {
        POSITION pos = curves->GetHeadPosition();
        while (pos) {
            CCurveDataEntry* curve = curves->GetNext(pos);
            // Whole curves are skipped, so the whole limits still apply to the chart.
            if (curve->GetExtendInfo() == kTertiaryLimit)
                CCurveRecords::SetIdentity(curve);
        }
        // The All controller writes the whole part alone, since the lifted tertiary limits would
        // say nothing. It has no bound entry, so the copy is passed explicitly.
        CMultiInkLimitCtrlAll labeller;
        labeller.UpdateLabelString(copy);
    }
    // Packs the curves after the last change; otherwise the buffer would still hold the old
    // tertiary limits.
    copy->DataToBuffer();
    return copy;
}

void CMultiInkLimitCtrl::AddLimitPages(CWizardSheet* sheet, CWizardPageArray& pages, unsigned chartCaptionId,
                                       const QString& adjustmentPage, unsigned adjustmentCaptionId)
{
    // The chart page comes before the adjustment page, because the limits are chosen from the
    // printed chart. The chart class is the same for all three controllers; captions and
    // adjustment page differ.
    CCurvePages::AddSteps(sheet, AppendPage(pages, kChartPage, chartCaptionId, WizardKind::Creation), this);
    CCurvePages::AddStepTitle(sheet, AppendPage(pages, adjustmentPage, adjustmentCaptionId, WizardKind::Creation));
}

bool CMultiInkLimitCtrl::ImportLimitKind(const CProfileDataEntry* source, CProfileDataEntry* target, int kind)
{
    if (!source)
        return false;
    // A null target means the bound entry. Differing used types are refused before anything is
    // copied.
    if (!target)
        target = m_pEntry;
    if (!target || source->GetUsedType() != target->GetUsedType())
        return false;
    // All work is done on copies, so every false return leaves the target as it was, and parsing
    // cannot alter the const source. The smart pointers free both copies on each way out.
    std::unique_ptr<CProfileDataEntry> from(CProfileDataEntry::CreateCopy(*source));
    std::unique_ptr<CProfileDataEntry> fresh(CProfileDataEntry::CreateCopy(*target));
    const CCurveData* sourceCurves = CCurveRecords::ParsedCurves(from.get());
    CCurveData* curves = CCurveRecords::ParsedCurves(fresh.get());
    if (!sourceCurves || !curves)
        return false;
    POSITION pos = curves->GetHeadPosition();
    while (pos) {
        CCurveDataEntry* curve = curves->GetNext(pos);
        if (curve->GetExtendInfo() != kind)
            continue;
        const CCurveDataEntry* match = nullptr;
        // The search stops at the first match, so later source curves of the same ink and kind are
        // ignored.
        for (int i = 0; i < sourceCurves->GetCount() && !match; ++i) {
            const CCurveDataEntry* candidate = sourceCurves->GetAt(i);
            if (SameInk(candidate->GetInkID(), curve->GetInkID()) && candidate->GetExtendInfo() == kind)
                match = candidate;
        }
        // An ink the source lacks keeps its own limit; the import still counts as done.
        if (!match)
            continue;
        // AddPoint appends, so the old points must go first or the curve would hold both sets.
        curve->RemoveAllPoints();
        for (int i = 0; i < match->GetPointCount(); ++i) {
            long value = 0;
            match->GetPoint(i, value);
            curve->AddPoint(value);
        }
        // The maximum is the limit that the label reads, so copying the points alone would leave
        // the old limit in force.
        curve->SetMax(match->GetMax());
        curve->SetMin(match->GetMin());
    }
    // The order matters: the edited curves are packed, the packed entry is copied over the target,
    // and the target then parses its new buffer. Without the last step its parsed curves would not
    // match the buffer.
    fresh->DataToBuffer();
    fresh->Copy(target);
    target->BufferToData();
    return true;
}

CMultiInkLimitCtrlAll::CMultiInkLimitCtrlAll()
{
    // The base constructor has already set the routes and the chart image path; only the class
    // number differs.
    m_nClassNumber = kClassNumberAll;
}

CMultiInkLimitCtrlAll::~CMultiInkLimitCtrlAll() = default;

bool CMultiInkLimitCtrlAll::DoImport(const CProfileDataEntry* source, CProfileDataEntry* target)
{
    return ImportLimitKind(source, target, kWholeLimit);
}

bool CMultiInkLimitCtrlAll::CanConvertFrom(int usedType, bool)
{
    return usedType == ENTRY_VARIABLE;
}

CProfileDataEntry* CMultiInkLimitCtrlAll::ConvertFrom(bool flag, bool, const CProfileDataEntry*,
                                                      const CProfileDataEntry* source)
{
    // The flag chooses between a plain copy and the profile's own entry with straightened curves,
    // which is why the profile controller is passed along.
    return CCurveRecords::ConvertVariableForLimitChart(m_pProfileCtrl, source, flag, CURVE_16BIT);
}

void CMultiInkLimitCtrlAll::UpdateLabelString(CProfileDataEntry* entry)
{
    CProfileDataEntry* target = entry ? entry : m_pEntry;
    // Passing true ends the label before the tertiary part.
    if (const CCurveData* curves = CCurveRecords::ParsedCurves(target))
        CCurveRecords::SetLabel(target, MakeLabel(*curves, true));
}

void CMultiInkLimitCtrlAll::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    AddLimitPages(sheet, pages, IDS_WHOLE_CHART, kAdjustmentPageAll, IDS_WHOLE_ADJUSTMENT);
}

void CMultiInkLimitCtrlAll::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_WHOLE_INK_LIMIT);
}

CMultiInkLimitCtrlTri::CMultiInkLimitCtrlTri()
{
    m_nClassNumber = kClassNumberTri;
}

CMultiInkLimitCtrlTri::~CMultiInkLimitCtrlTri() = default;

bool CMultiInkLimitCtrlTri::DoImport(const CProfileDataEntry* source, CProfileDataEntry* target)
{
    return ImportLimitKind(source, target, kTertiaryLimit);
}

bool CMultiInkLimitCtrlTri::CanConvertFrom(int usedType, bool)
{
    return usedType == ENTRY_SEPARATELIGHT || usedType == ENTRY_LINEARIZATION;
}

CProfileDataEntry* CMultiInkLimitCtrlTri::ConvertFrom(bool, bool, const CProfileDataEntry*,
                                                      const CProfileDataEntry* source)
{
    // Checks the type itself, so a call without a prior CanConvertFrom gets null rather than a
    // copy of an unsuitable entry.
    if (!source || !CanConvertFrom(source->GetUsedType(), false))
        return nullptr;
    CProfileDataEntry* copy = CProfileDataEntry::CreateCopy(*source);
    // The copy is marked complete whatever the state of the source; its curves are not changed.
    copy->SetComplete(true);
    return copy;
}

void CMultiInkLimitCtrlTri::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    AddLimitPages(sheet, pages, IDS_TERTIARY_CHART, kAdjustmentPageTri, IDS_TERTIARY_ADJUSTMENT);
}

void CMultiInkLimitCtrlTri::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_TERTIARY_INK_LIMIT);
}
