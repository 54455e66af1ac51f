/*
 * Adds the metallic conditions to the base page model by overriding its selectable tests. Printer,
 * ink set and resolution must pass the base test first, and the metallic test can then only narrow
 * the result.
 */
#include "conditions/firstsheet/OutputCondition1ModelMetallic.h"

#include "conditions/firstsheet/FirstSheetRules.h"
#include "conditions/records/PrintData.h"
#include "conditions/specialcolor/SpecialColorInfoReader.h"

COutputCondition1ModelMetallic::COutputCondition1ModelMetallic(const COutPutConditionDataSingleton* store)
    : COutPutCondition1Model(store)
{
}

bool COutputCondition1ModelMetallic::IsPrinterSelectable(const CPrintData& printer) const
{
    if (!COutPutCondition1Model::IsPrinterSelectable(printer))
        return false;
    const SpecialColorInfoReader* reader = GetSpecialColorReader();
    // A missing reader counts as a passed INI test, yet the metallic ink set is still demanded, so
    // a printer without one is refused either way.
    return (!reader || reader->HasSelections(printer.m_strModelJointCode)) && firstsheet::HasMetallicInkSet(printer);
}

bool COutputCondition1ModelMetallic::IsInkSetSelectable(const CPrintData& printer, const CInkSetData& inkSet) const
{
    return COutPutCondition1Model::IsInkSetSelectable(printer, inkSet) && inkSet.HasMetallicColorSet();
}

bool COutputCondition1ModelMetallic::IsResolutionSelectable(const CPrintData& printer, const CInkSetData& inkSet,
                                                            const CDpiData& setting) const
{
    return COutPutCondition1Model::IsResolutionSelectable(printer, inkSet, setting) &&
           HasSpecialColorSection(printer, inkSet, setting);
}

bool COutputCondition1ModelMetallic::IsPassSelectable(const CPrintData& printer, const CInkSetData& inkSet,
                                                      const CDpiData& setting, const CPassData& pass) const
{
    // The answer comes from IsSilverPassAllowed alone; unlike the overrides above, this one does
    // not call its base version itself.
    return IsSilverPassAllowed(printer, inkSet, setting, pass);
}
