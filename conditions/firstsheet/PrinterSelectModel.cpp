/*
 * Builds two dependent lists, printers and the ink sets of the selected printer, and preselects an
 * entry in each. Fill runs the virtual IsPrinterSelectable over the store and then calls
 * FillInkSets, which ChangePrinter calls again after a new pick. The copy variant changes the
 * result purely through the four virtual tests and labels, so profile, source and reader have to
 * be set before Fill.
 */
#include "conditions/firstsheet/PrinterSelectModel.h"

#include "conditions/firstsheet/FirstSheetRules.h"
#include "conditions/records/PrintData.h"
#include "conditions/specialcolor/SpecialColorInfoReader.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"

CPrinterSelectModel::CPrinterSelectModel(const COutPutConditionDataSingleton* store) : m_pStore(store)
{
}

CPrinterSelectModel::~CPrinterSelectModel() = default;

bool CPrinterSelectModel::Fill()
{
    firstsheet::ListPrinters(m_pStore, m_printers,
                             [this](const CPrintData& printer) { return IsPrinterSelectable(printer); });
    // Ink-set entries of an earlier fill would otherwise outlast the printer they belong to.
    if (m_printers.IsEmpty()) {
        m_inkSets.Clear();
        return false;
    }
    // The printer must be selected before FillInkSets runs, because that method reads the
    // selection.
    if (!m_printers.SelectText(GetPrinterLabel()))
        m_printers.SelectFirst();
    m_printers.SetEnabled(m_printers.GetCount() > 1);
    FillInkSets();
    return true;
}

void CPrinterSelectModel::ChangePrinter(int index)
{
    if (m_printers.Select(index))
        FillInkSets();
}

void CPrinterSelectModel::FillInkSets()
{
    // The entries are raw pointers owned by the printer record, so they are valid no longer than
    // its ink sets are.
    m_inkSets.Clear();
    if (const CPrintData* printer = GetSelectedPrinter())
        for (const auto& inkSet : printer->m_arrInkSets)
            if (IsInkSetSelectable(*printer, *inkSet))
                m_inkSets.Add(inkSet->m_strName, inkSet.get());
    // The preselection goes by the label, not by the ink set picked before, so a change of printer
    // drops that earlier pick.
    if (!m_inkSets.SelectText(GetInkSetLabel()))
        m_inkSets.SelectFirst();
    m_inkSets.SetEnabled(m_inkSets.GetCount() > 1);
}

unsigned CPrinterSelectModel::GetMissingChoice() const
{
    if (!GetSelectedPrinter())
        return firstsheet::IDS_NO_PRINTER;
    if (!GetSelectedInkSet())
        return firstsheet::IDS_NO_INK_SET;
    return 0;
}

bool CPrinterSelectModel::IsPrinterSelectable(const CPrintData& printer) const
{
    return firstsheet::IsAdmittedByProcessType(printer.m_strFilter, m_profile.nProcessDataType);
}

bool CPrinterSelectModel::IsInkSetSelectable(const CPrintData&, const CInkSetData& inkSet) const
{
    return firstsheet::IsAdmittedByProcessType(inkSet.m_strFilter, m_profile.nProcessDataType);
}

QString CPrinterSelectModel::GetPrinterLabel() const
{
    return m_profile.strPrinterName;
}

QString CPrinterSelectModel::GetInkSetLabel() const
{
    return m_profile.strInkSetName;
}

// ---- Copy ----

CPrinterSelectModelCopy::CPrinterSelectModelCopy(const COutPutConditionDataSingleton* store)
    : CPrinterSelectModel(store)
{
}

CPrinterSelectModelCopy::~CPrinterSelectModelCopy() = default;

void CPrinterSelectModelCopy::SetSpecialColorReader(std::unique_ptr<SpecialColorInfoReader> reader)
{
    // Frees the reader held before. The lists are not refilled here; the new rule shows at the
    // next Fill.
    m_pSpecialColorReader = std::move(reader);
}

bool CPrinterSelectModelCopy::IsPrinterSelectable(const CPrintData& printer) const
{
    if (!CPrinterSelectModel::IsPrinterSelectable(printer))
        return false;
    if (m_source.bVariableDot) {
        const CModelDataParamSingleton* table = CModelDataParamSingleton::GetInstance();
        // A missing table refuses every printer for a variable-dot source.
        if (!table || table->GetVariable(printer.m_strModelJointCode) != 1)
            return false;
    }
    if (m_pSpecialColorReader)
        return m_pSpecialColorReader->HasSelections(printer.m_strModelJointCode) &&
               firstsheet::HasMetallicInkSet(printer);
    // Only the kind is compared, not the ink set's process filter. A printer may therefore pass
    // and still end with an empty ink-set list, which GetMissingChoice reports as IDS_NO_INK_SET.
    const QString kind = firstsheet::InkSetKind(m_source.strInkSetCode);
    for (const auto& inkSet : printer.m_arrInkSets)
        if (firstsheet::InkSetKind(inkSet->m_strCode) == kind)
            return true;
    return false;
}

bool CPrinterSelectModelCopy::IsInkSetSelectable(const CPrintData& printer, const CInkSetData& inkSet) const
{
    if (!CPrinterSelectModel::IsInkSetSelectable(printer, inkSet))
        return false;
    if (m_pSpecialColorReader)
        return inkSet.HasMetallicColorSet();
    return firstsheet::InkSetKind(inkSet.m_strCode) == firstsheet::InkSetKind(m_source.strInkSetCode);
}

QString CPrinterSelectModelCopy::GetPrinterLabel() const
{
    // Printer and ink-set names fall back separately, so one can come from the new profile and the
    // other from the source.
    return m_profile.strPrinterName.isEmpty() ? m_source.strPrinterName : m_profile.strPrinterName;
}

QString CPrinterSelectModelCopy::GetInkSetLabel() const
{
    return m_profile.strInkSetName.isEmpty() ? m_source.strInkSetName : m_profile.strInkSetName;
}
