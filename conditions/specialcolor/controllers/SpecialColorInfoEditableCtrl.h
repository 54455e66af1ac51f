#pragma once
// The controller of the special-colour entry of a metallic profile (class 34). The operator
// picks a selection and sets the silver density on the metallic page; the result is written as
// a condition record. It keeps no working values: the page reads the entry when it is made and
// writes it on every save.

#include "conditions/specialcolor/controllers/SpecialColorInfoCtrl.h"

class CSpecialColorInfoEditableCtrl : public CSpecialColorInfoCtrl
{
public:
    static constexpr int kClassNumber = 34;
    // The change marker of a record the operator edited.
    static constexpr int kChangedMarker = 1;
    static const char* const kMetallicPage;

    CSpecialColorInfoEditableCtrl();
    ~CSpecialColorInfoEditableCtrl() override;

    // Binds the entry only.
    void SetEntry(tintcore::CProfileDataEntry* entry) override;
    // Type 30 only.
    bool CanConvertFrom(int usedType, bool flag) override;
    // A complete copy of a type-30 source; null for any other.
    tintcore::CProfileDataEntry* ConvertFrom(bool flag, bool reinitialise, const tintcore::CProfileDataEntry* container,
                                             const tintcore::CProfileDataEntry* source) override;
    // The entry stays as it is.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    bool SaveToEntry(tintcore::CProfileDataEntry* entry) override;
    // The metallic page, when the model has special-colour information; else the bound entry
    // completed as it stands.
    void BuildPages(CWizardSheet* sheet, CWizardPageArray& pages, bool addSteps, int wizardKind) override;

    // The first record of the entry (null: the bound one) into the condition record; false,
    // the record unchanged, without one or when it cannot be read.
    bool LoadConditionData(CSpecialColorInfoConditionData* data, tintcore::CProfileDataEntry* entry);
    // The condition record as the entry's only record (null: the bound one), marked changed,
    // the entry complete; false when there is no record to write or it cannot be made.
    bool WriteConditionData(const CSpecialColorInfoConditionData* data, tintcore::CProfileDataEntry* entry);
};
