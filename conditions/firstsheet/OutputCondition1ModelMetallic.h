#pragma once
// The choice rules of the output-condition page of the metallic-colour creation: only
// printer models that the special-colour INI has selections for and that have an ink set
// with the metallic colour set, only such ink sets, and only the resolutions and passes the
// INI allows. The page sets the reader; without one nothing is restricted by the INI.

#include "conditions/firstsheet/OutPutCondition1Model.h"

class COutputCondition1ModelMetallic : public COutPutCondition1Model
{
public:
    explicit COutputCondition1ModelMetallic(const COutPutConditionDataSingleton* store);

    bool IsPrinterSelectable(const CPrintData& printer) const override;
    bool IsInkSetSelectable(const CPrintData& printer, const CInkSetData& inkSet) const override;
    bool IsResolutionSelectable(const CPrintData& printer, const CInkSetData& inkSet,
                                const CDpiData& setting) const override;
    bool IsPassSelectable(const CPrintData& printer, const CInkSetData& inkSet, const CDpiData& setting,
                          const CPassData& pass) const override;
};
