#pragma once
// What the first-sheet pages use of the profile being made and of the entry controller that
// owns them: the profile wrapper (CProfileCtrl) and the model-entry controller (CModelCtrl) of
// the profile subsystem, as two interfaces, so that the pages are built and tested against
// these alone.

#include "conditions/firstsheet/ConditionSnapshot.h"
#include "shell/wizard/WizardServices.h"

class CProfileCondition;

class CConditionPageProfile : public CWizardProfile
{
public:
    // The profile's output condition; null when it has none.
    virtual CProfileCondition* GetCondition() const = 0;
    // The print settings of the profile information; nothing without a profile.
    virtual void SetPass(int pass) = 0;
    virtual void SetOverprint(int overprint) = 0;
    virtual void SetDirection(int direction) = 0;
    virtual void SetHighSpeed(int highSpeed) = 0;
    virtual void SetHalftone(int halftone) = 0;
    // The process kind of the profile information (3: metallic colour).
    virtual int GetProcessKind() const = 0;
    virtual void SetProcessKind(int kind) = 0;
    virtual bool IsMetallicProfile() const = 0;
    // The profile's medium is not registered (the resume page found it so).
    virtual bool IsMediaNotListed() const = 0;
};

class CConditionPageOwner : public CWizardPageOwner
{
public:
    virtual CConditionPageProfile* GetConditionProfile() const = 0;
    // The owner is the model-entry controller: the operations below do something.
    virtual bool IsModelCtrl() const = 0;
    // Switches the entry-item list to the condition.
    virtual bool ApplyConditionToItems() = 0;
    // Writes the model entry (mode 1: the profile mode key as its output setting).
    virtual void UpdateModelEntry(int mode) = 0;
    virtual void SetEntryComplete(bool complete) = 0;
    // Builds the entry-item list again for that profile (the copy source).
    virtual void RebuildEntryItems(CConditionPageProfile* profile) = 0;
};

// The profile as the choice rules read it; an empty snapshot without a profile.
CConditionSnapshot MakeConditionSnapshot(const CConditionPageProfile* profile);
// The owner's profile, or null.
CConditionPageProfile* OwnerProfile(const CConditionPageOwner* owner);
// The profile's condition, or null.
CProfileCondition* ConditionOf(const CConditionPageProfile* profile);
