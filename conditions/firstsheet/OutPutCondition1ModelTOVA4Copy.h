#pragma once
// The choice rules of the output-condition page of the copy wizard: those of the
// device-profile creation with every preselection taken from the source profile. For a
// metallic-colour source (a special-colour reader is set) resolutions and passes are
// restricted by the special-colour INI; otherwise a resolution must have the source's dot
// kind (variable or fixed).

#include "conditions/firstsheet/OutPutCondition1ModelTOVA4.h"

class COutPutCondition1ModelTOVA4Copy : public COutPutCondition1ModelTOVA4
{
public:
    explicit COutPutCondition1ModelTOVA4Copy(const COutPutConditionDataSingleton* store);

    void SetSource(const CConditionSnapshot& source) { m_source = source; }
    const CConditionSnapshot& GetSource() const { return m_source; }

    void SelectResolutionFromCondition() override;
    void SelectHalftoneFromProfile() override;
    void SelectDirectionFromProfile() override;
    void SelectOverprintFromProfile() override;
    void SelectPassFromProfile() override;
    void SelectHighSpeedFromProfile() override;
    bool IsResolutionSelectable(const CPrintData& printer, const CInkSetData& inkSet,
                                const CDpiData& setting) const override;
    bool IsPassSelectable(const CPrintData& printer, const CInkSetData& inkSet, const CDpiData& setting,
                          const CPassData& pass) const override;

private:
    CConditionSnapshot m_source;
};
