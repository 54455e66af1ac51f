/*
 * Fills the choice lists of an output condition as a cascade: the printer decides the ink sets,
 * both decide the resolutions, the resolution decides passes and overprints, and the pass decides
 * direction and high speed. Each fill reads the selection of the lists above it, so it must run
 * after them. On activation the profile snapshot then preselects each filled list; after a change
 * by the operator the lists below are refilled and keep their earlier text where it still exists.
 * Halftone stands beside the cascade and depends on the process data type and, for types other
 * than 1, on the printer model.
 */
#include "conditions/firstsheet/OutPutCondition1Model.h"

#include "conditions/firstsheet/FirstSheetRules.h"
#include "conditions/records/PrintData.h"
#include "conditions/specialcolor/SpecialColorInfoReader.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/ValueToStringSingleton.h"
#include "platform/StringTable.h"

namespace {

enum : unsigned
{
    IDS_UNI_DIRECTIONAL = 1030,
    IDS_BI_DIRECTIONAL = 1032,
    IDS_ON = 1104,
    IDS_OFF = 1105,
    IDS_ILL_DIFFUSION = 1171,
    IDS_MFD1 = 1185,
};

const CModelDataParamSingleton* ModelTable()
{
    return CModelDataParamSingleton::GetInstance();
}

// Without a model table the answer is an empty text.
QString TovaResolution(const QString& modelCode)
{
    const CModelDataParamSingleton* table = ModelTable();
    return table ? table->GetTOVARes(modelCode) : QString();
}

// Takes the getter as a member pointer so that the null test of the table stands in one place;
// without a table every value reads as 0.
int ModelValue(int (CModelDataParamSingleton::*get)(const QString&) const, const QString& modelCode)
{
    const CModelDataParamSingleton* table = ModelTable();
    return table ? (table->*get)(modelCode) : 0;
}

} // namespace

COutPutCondition1Model::COutPutCondition1Model(const COutPutConditionDataSingleton* store) : m_pStore(store)
{
}

COutPutCondition1Model::~COutPutCondition1Model() = default;

// ---- Cascades ----

void COutPutCondition1Model::Activate()
{
    // The fill selects the first printer, and the condition may then replace it. This must be
    // settled before the lists below are filled, because they read the selected printer. The
    // profile snapshot must be in place before Activate runs.
    if (FillPrinterCombo())
        SelectPrinterFromCondition();
    RefillBelowPrinter(true);
    FillHalftone();
    SelectHalftoneFromProfile();
}

// An empty list skips only its own preselection. The cascade goes on in any case, so the lists
// further down are emptied too and do not keep items of the former printer.
void COutPutCondition1Model::RefillBelowPrinter(bool applyProfile)
{
    if (FillInkSetCombo() && applyProfile)
        SelectInkSetFromCondition();
    RefillBelowInkSet(applyProfile);
}

void COutPutCondition1Model::RefillBelowInkSet(bool applyProfile)
{
    if (FillResolutionCombo() && applyProfile)
        SelectResolutionFromCondition();
    RefillBelowResolution(applyProfile);
}

// Overprints come from the resolution and not from the pass, so they are refilled here and not in
// RefillBelowPass; a change of pass leaves the chosen overprint alone.
void COutPutCondition1Model::RefillBelowResolution(bool applyProfile)
{
    if (FillPassCombo() && applyProfile)
        SelectPassFromProfile();
    RefillBelowPass(applyProfile);
    if (FillOverprintCombo() && applyProfile)
        SelectOverprintFromProfile();
}

// Both lists are built from the record of the selected pass, so the pass must be selected by now.
void COutPutCondition1Model::RefillBelowPass(bool applyProfile)
{
    if (FillDirectionCombo() && applyProfile)
        SelectDirectionFromProfile();
    if (FillHighSpeedCombo() && applyProfile)
        SelectHighSpeedFromProfile();
}

// The process data type picks one of two halftone tables. SelectHalftoneFromProfile uses the same
// test, so the profile's number is looked up in the table that filled the list.
void COutPutCondition1Model::FillHalftone()
{
    if (IsProcessType1())
        FillHalftoneComboType1();
    else
        FillHalftoneCombo();
}

// An index outside the list changes nothing. The profile is not applied again, since that would
// overwrite what the operator has chosen further down. Halftone is refilled as well because the
// choice for types other than 1 depends on the model.
void COutPutCondition1Model::ChangePrinter(int index)
{
    if (!m_printers.Select(index))
        return;
    RefillBelowPrinter(false);
    FillHalftone();
}

// No halftone refill is needed here or below: its contents do not depend on ink set, resolution or
// pass.
void COutPutCondition1Model::ChangeInkSet(int index)
{
    if (m_inkSets.Select(index))
        RefillBelowInkSet(false);
}

void COutPutCondition1Model::ChangeResolution(int index)
{
    if (m_resolutions.Select(index))
        RefillBelowResolution(false);
}

void COutPutCondition1Model::ChangePass(int index)
{
    if (m_passes.Select(index))
        RefillBelowPass(false);
}

// Tested from the top of the cascade down, because an empty list empties those below it: without a
// printer every choice is missing, yet the printer is the one reported. Direction, high speed,
// overprint and halftone are not tested; 0 means the four choices here are made.
unsigned COutPutCondition1Model::GetMissingChoice() const
{
    if (!GetSelectedPrintData())
        return firstsheet::IDS_NO_PRINTER;
    if (!GetSelectedInkSet())
        return firstsheet::IDS_NO_INK_SET;
    if (!GetSelectedDpi())
        return firstsheet::IDS_NO_RESOLUTION;
    if (!GetSelectedPassData())
        return firstsheet::IDS_NO_PASS;
    return 0;
}

// ---- Selections ----

CPrintData* COutPutCondition1Model::GetSelectedPrintData() const
{
    return m_printers.GetSelectedData(nullptr);
}

CInkSetData* COutPutCondition1Model::GetSelectedInkSet() const
{
    return m_inkSets.GetSelectedData(nullptr);
}

// Returns the pass count of the record, not the text shown. On a TOVA resolution the list shows
// the model's display pass, which may be another number.
int COutPutCondition1Model::GetSelectedPass() const
{
    const CPassData* pass = GetSelectedPassData();
    return pass ? pass->m_nPass : -1;
}

QString COutPutCondition1Model::ModelCode() const
{
    const CPrintData* printer = GetSelectedPrintData();
    return printer ? printer->m_strModelJointCode : QString();
}

// Compares the setting's mode key with the one the model table names for the selected printer, so
// the answer can change with the printer as well as with the resolution.
bool COutPutCondition1Model::IsTovaResolution() const
{
    const CDpiData* setting = GetSelectedDpi();
    return setting && setting->m_strModeKey == TovaResolution(ModelCode());
}

// ---- Fills ----

bool COutPutCondition1Model::FillPrinterCombo()
{
    firstsheet::ListPrinters(m_pStore, m_printers,
                             [this](const CPrintData& printer) { return IsPrinterSelectable(printer); });
    // Unlike the other fills this one does not keep the earlier choice: each run starts again at
    // the first printer, and Activate then applies the condition.
    m_printers.SelectFirst();
    m_printers.EnableForChoice();
    return !m_printers.IsEmpty();
}

// The kept text must be read before Clear, which drops the selection. It is a text and not a
// pointer, so a choice can carry over to another printer's ink set of the same name. The list
// holds plain pointers to records that the printer owns, so those records must outlive it.
bool COutPutCondition1Model::FillInkSetCombo()
{
    const QString kept = m_inkSets.GetSelectedText();
    m_inkSets.Clear();
    if (const CPrintData* printer = GetSelectedPrintData())
        for (const auto& inkSet : printer->m_arrInkSets)
            if (IsInkSetSelectable(*printer, *inkSet))
                m_inkSets.Add(inkSet->m_strName, inkSet.get());
    m_inkSets.EnableForChoice();
    return m_inkSets.Reselect(kept);
}

// Needs both a printer and an ink set; if either is missing the list stays empty and the result is
// false. The enabled state is not touched here, so a single resolution does not disable the list
// by itself.
bool COutPutCondition1Model::FillResolutionCombo()
{
    const QString kept = m_resolutions.GetSelectedText();
    m_resolutions.Clear();
    const CPrintData* printer = GetSelectedPrintData();
    const CInkSetData* inkSet = GetSelectedInkSet();
    if (printer && inkSet)
        for (const auto& setting : printer->m_arrOutputSettings)
            if (IsResolutionOffered(*printer, *inkSet, *setting))
                m_resolutions.Add(setting->m_strDisplayName, setting.get());
    return m_resolutions.Reselect(kept);
}

bool COutPutCondition1Model::FillPassCombo()
{
    const QString kept = m_passes.GetSelectedText();
    m_passes.Clear();
    const CPrintData* printer = GetSelectedPrintData();
    const CInkSetData* inkSet = GetSelectedInkSet();
    const CDpiData* setting = GetSelectedDpi();
    if (printer && inkSet && setting) {
        // On a TOVA resolution every offered pass shows the model's display pass as its text,
        // while its data remains its own record. With a display pass of 16, the passes 4 and 8
        // would both read 16, apart from the mark.
        const bool tova = IsTovaResolution();
        const int displayPass = ModelValue(&CModelDataParamSingleton::GetDisplayPass, ModelCode());
        for (const auto& pass : setting->m_arrPasses)
            if (IsPassSelectable(*printer, *inkSet, *setting, *pass))
                m_passes.Add(QString::number(tova ? displayPass : pass->m_nPass), pass.get(),
                             pass->m_bRecommended);
    }
    m_passes.EnableForChoice();
    return m_passes.Reselect(kept);
}

bool COutPutCondition1Model::FillHighSpeedCombo()
{
    const QString kept = m_highSpeeds.GetSelectedText();
    m_highSpeeds.Clear();
    if (const CPassData* pass = GetSelectedPassData()) {
        const CDpiData* setting = GetSelectedDpi();
        // A resolution carrying EX004 forces the value 0, which leaves only Off whatever the pass
        // allows.
        const int value = setting && setting->HasFilter(QStringLiteral("EX004")) ? 0 : pass->m_nHighSpeed;
        // The value 0 offers Off alone, 1 offers On alone, and another value such as 2 offers both
        // with Off first. The mark follows the default of the pass, not this value.
        if (value != 1)
            m_highSpeeds.Add(platform::LoadString(IDS_OFF), 0, pass->m_nHighSpeedDefault == 0);
        if (value != 0)
            m_highSpeeds.Add(platform::LoadString(IDS_ON), 1, pass->m_nHighSpeedDefault == 1);
    }
    m_highSpeeds.EnableForChoice();
    return m_highSpeeds.Reselect(kept);
}

bool COutPutCondition1Model::FillDirectionCombo()
{
    const QString kept = m_directions.GetSelectedText();
    m_directions.Clear();
    if (const CPassData* pass = GetSelectedPassData()) {
        // The pass's m_nDirection and the item data count differently: 0 leaves only the
        // uni-directional item, whose data is 1, and 1 leaves only the bi-directional item, whose
        // data is 0. Other values offer both. The default is compared on the scale of the item
        // data.
        if (pass->m_nDirection != 1)
            m_directions.Add(platform::LoadString(IDS_UNI_DIRECTIONAL), 1, pass->m_nDirectionDefault == 1);
        if (pass->m_nDirection != 0)
            m_directions.Add(platform::LoadString(IDS_BI_DIRECTIONAL), 0, pass->m_nDirectionDefault == 0);
    }
    m_directions.EnableForChoice();
    return m_directions.Reselect(kept);
}

bool COutPutCondition1Model::FillOverprintCombo()
{
    const QString kept = m_overprints.GetSelectedText();
    m_overprints.Clear();
    // The TOVA branch below disables the list, so it is enabled again first; otherwise it would
    // stay locked after a change to an ordinary resolution.
    m_overprints.SetEnabled(true);
    if (const CDpiData* setting = GetSelectedDpi()) {
        if (!IsTovaResolution()) {
            for (int count : setting->m_arrOverprints)
                m_overprints.Add(QString::number(count), count, count == setting->m_nOverprintDefault);
        } else {
            // Exactly one item: it shows the model's display layer but carries kTovaOverprint as
            // data, so the shown number and the stored one must not be mixed up.
            m_overprints.Add(
                QString::number(ModelValue(&CModelDataParamSingleton::GetDisplayLayer, ModelCode())),
                kTovaOverprint);
            m_overprints.SetEnabled(false);
        }
    }
    return m_overprints.Reselect(kept);
}

bool COutPutCondition1Model::FillHalftoneComboType1()
{
    const QString kept = m_halftones.GetSelectedText();
    m_halftones.Clear();
    if (const CValueToStringSingleton* texts = CValueToStringSingleton::GetInstance()) {
        int value = 0;
        // The loop has no bound of its own; the first empty text ends the table. The call also
        // sets value to the number belonging to the text, so value may be used only after the
        // empty test.
        for (int i = 0;; ++i) {
            const QString text = texts->GetHalfToneAt(i, value);
            if (text.isEmpty())
                break;
            m_halftones.Add(text, value);
        }
    }
    m_halftones.EnableForChoice();
    return m_halftones.Reselect(kept);
}

bool COutPutCondition1Model::FillHalftoneCombo()
{
    const QString kept = m_halftones.GetSelectedText();
    m_halftones.Clear();
    // Without a model table the kind reads as 0, the narrowest choice that still offers an item.
    const int kind = ModelValue(&CModelDataParamSingleton::GetHalfTone, ModelCode());
    const QString illDiffusion = platform::LoadString(IDS_ILL_DIFFUSION);
    const QString mfd1 = platform::LoadString(IDS_MFD1);
    if (const CValueToStringSingleton* texts = CValueToStringSingleton::GetInstance()) {
        int value = 0;
        for (int i = 0;; ++i) {
            const QString text = texts->GetHalfToneExAt(i, value);
            if (text.isEmpty())
                break;
            // Kind 0 keeps one halftone and kind 1 keeps two, in table order. Any other kind
            // matches nothing, so the list ends up empty and the fill returns false. The match is
            // by text, so the table and the string resources must spell these names alike.
            if ((kind == 0 && text == illDiffusion) || (kind == 1 && (text == illDiffusion || text == mfd1)))
                m_halftones.Add(text, value);
        }
    }
    m_halftones.EnableForChoice();
    return m_halftones.Reselect(kept);
}

// ---- Preselections ----

void COutPutCondition1Model::SelectPrinterFromCondition()
{
    // Without a condition the selection made by the fill stands. With one, a name that is no
    // longer offered gives the first item. Printers are added without a recommended flag, so the
    // shown text equals the plain name.
    if (m_profile.bHasCondition && !m_printers.SelectText(m_profile.strPrinterName))
        m_printers.SelectFirst();
}

// The same rule as for the printer: the condition's name overrides the text that Reselect kept,
// and an unknown name selects the first ink set.
void COutPutCondition1Model::SelectInkSetFromCondition()
{
    if (m_profile.bHasCondition && !m_inkSets.SelectText(m_profile.strInkSetName))
        m_inkSets.SelectFirst();
}

void COutPutCondition1Model::SelectResolutionFromCondition()
{
    if (m_profile.bHasCondition && !m_resolutions.SelectText(m_profile.strOutputSettingName))
        m_resolutions.SelectFirst();
}

// Compares without the mark, since passes can be recommended: 8 finds an item shown as "8
// (Recommend)".
void COutPutCondition1Model::SelectPassCount(int pass)
{
    if (!m_passes.SelectPlainText(QString::number(pass)))
        m_passes.SelectFirst();
}

void COutPutCondition1Model::SelectOverprintCount(int overprint)
{
    if (!m_overprints.SelectPlainText(QString::number(overprint)))
        m_overprints.SelectFirst();
}

// Compares the data, not the text. For direction and high speed, whose data is 0 or 1, the value
// -1 matches nothing and so leads to the first item.
void COutPutCondition1Model::SelectDataOrFirst(CChoiceList<int>& list, int value)
{
    if (!list.SelectData(value))
        list.SelectFirst();
}

// The flag must name the table the list was filled from, as the number is first turned into a text
// and then searched. Without the table the text is empty, matches no item, and the first one is
// selected.
void COutPutCondition1Model::SelectHalftoneText(int halftone, bool extendedTable)
{
    const CValueToStringSingleton* texts = CValueToStringSingleton::GetInstance();
    const QString text = !texts ? QString()
                         : extendedTable ? texts->GetHalfToneExString(halftone)
                                         : texts->GetHalfToneString(halftone);
    if (!m_halftones.SelectText(text))
        m_halftones.SelectFirst();
}

// A count of 0 or more is taken as set. Only a negative one falls back to the recommended pass,
// and then to the first if none is marked.
void COutPutCondition1Model::SelectPassFromProfile()
{
    if (m_profile.nPass >= 0)
        SelectPassCount(m_profile.nPass);
    else if (!m_passes.SelectFirstRecommended())
        m_passes.SelectFirst();
}

// A profile value below 0 is not set: the default of the selected resolution or pass stands in.
void COutPutCondition1Model::SelectOverprintFromProfile()
{
    const CDpiData* setting = GetSelectedDpi();
    SelectDataOrFirst(m_overprints, m_profile.nOverprint >= 0 ? m_profile.nOverprint
                                    : setting                 ? setting->m_nOverprintDefault
                                                              : -1);
}

void COutPutCondition1Model::SelectDirectionFromProfile()
{
    const CPassData* pass = GetSelectedPassData();
    SelectDataOrFirst(m_directions, m_profile.nDirection >= 0 ? m_profile.nDirection
                                    : pass                    ? pass->m_nDirectionDefault
                                                              : -1);
}

void COutPutCondition1Model::SelectHighSpeedFromProfile()
{
    const CPassData* pass = GetSelectedPassData();
    SelectDataOrFirst(m_highSpeeds, m_profile.nHighSpeed >= 0 ? m_profile.nHighSpeed
                                    : pass                    ? pass->m_nHighSpeedDefault
                                                              : -1);
}

void COutPutCondition1Model::SelectHalftoneFromProfile()
{
    SelectHalftoneText(m_profile.nHalftone, !IsProcessType1());
}

// ---- Filters ----

bool COutPutCondition1Model::IsPrinterSelectable(const CPrintData& printer) const
{
    return firstsheet::IsAdmittedByProcessType(printer.m_strFilter, m_profile.nProcessDataType);
}

bool COutPutCondition1Model::IsInkSetSelectable(const CPrintData&, const CInkSetData& inkSet) const
{
    return firstsheet::IsAdmittedByProcessType(inkSet.m_strFilter, m_profile.nProcessDataType);
}

// Three answers: -1 when the ink set does not carry the id, 0 when it does but the setting does
// not, 1 when both do. An id carried by the setting alone therefore gives -1 and restricts
// nothing.
int COutPutCondition1Model::MatchExFilter(const CInkSetData& inkSet, const CDpiData& setting, const QString& id)
{
    if (!inkSet.HasFilter(id))
        return -1;
    return setting.HasFilter(id) ? 1 : 0;
}

bool COutPutCondition1Model::IsResolutionSelectable(const CPrintData& printer, const CInkSetData& inkSet,
                                                    const CDpiData& setting) const
{
    // A setting belongs to one ink-set code or, with kEveryInkSet, to all of them.
    if (setting.m_strInkSetCode != CDpiData::kEveryInkSet && setting.m_strInkSetCode != inkSet.m_strCode)
        return false;
    if (!firstsheet::IsAdmittedByProcessType(setting.m_strFilter, m_profile.nProcessDataType))
        return false;
    const QString ex001 = QStringLiteral("EX001");
    // When printer and ink set both carry EX001, this id alone decides and the ids below are not
    // looked at.
    if (printer.HasFilter(ex001) && inkSet.HasFilter(ex001))
        return setting.HasFilter(ex001);
    bool restricted = false;
    // Runs through EX004 to EX008; the number is padded to three digits, so 4 becomes EX004. One
    // shared id is enough: an ink set with EX005 and EX006 accepts a setting with only EX006,
    // because 5 merely notes a restriction and 6 then returns true.
    for (int id = 4; id <= 8; ++id) {
        const int match = MatchExFilter(inkSet, setting, QStringLiteral("EX%1").arg(id, 3, 10, QLatin1Char('0')));
        if (match == 1)
            return true;
        restricted = restricted || match == 0;
    }
    // Reached without a shared id: the setting is refused if the ink set carries any of these ids
    // and admitted if it carries none.
    return !restricted;
}

// FillResolutionCombo asks this test and not IsResolutionSelectable directly; here the two give
// the same answer.
bool COutPutCondition1Model::IsResolutionOffered(const CPrintData& printer, const CInkSetData& inkSet,
                                                 const CDpiData& setting) const
{
    return IsResolutionSelectable(printer, inkSet, setting);
}

// Takes over the reader and releases the previous one. Lists already filled are not refilled by
// this call.
void COutPutCondition1Model::SetSpecialColorReader(std::unique_ptr<SpecialColorInfoReader> reader)
{
    m_pSpecialColorInfo = std::move(reader);
}

// Without a reader the answer is true, so a missing reader does not restrict the choice.
bool COutPutCondition1Model::HasSpecialColorSection(const CPrintData& printer, const CInkSetData& inkSet,
                                                    const CDpiData& setting) const
{
    return !m_pSpecialColorInfo ||
           m_pSpecialColorInfo->HasSection(printer.m_strModelJointCode, setting.m_strModeKey, inkSet.m_strCode);
}

bool COutPutCondition1Model::IsSilverPassAllowed(const CPrintData& printer, const CInkSetData& inkSet,
                                                 const CDpiData& setting, const CPassData& pass) const
{
    if (!m_pSpecialColorInfo)
        return true;
    const int minimal = m_pSpecialColorInfo->GetSilverMinimalPass(printer.m_strModelJointCode,
                                                                  setting.m_strModeKey, inkSet.m_strCode);
    // A negative minimum refuses every pass. With a minimum of 8 the passes 8 and 16 are allowed
    // and 4 is not.
    return minimal >= 0 && pass.m_nPass >= minimal;
}

// FillPassCombo asks this for each pass of the setting. The answer here is yes throughout, so all
// passes are listed, and the unnamed parameters are not read.
bool COutPutCondition1Model::IsPassSelectable(const CPrintData&, const CInkSetData&, const CDpiData&,
                                              const CPassData&) const
{
    return true;
}
