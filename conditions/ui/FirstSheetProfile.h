#pragma once
// How the first-sheet pages reach the profile being made: through their owner entry
// controller to the profile wrapper and its condition, and to the model-entry controller when
// the owner is one.

#include "conditions/firstsheet/ConditionSnapshot.h"
#include "conditions/specialcolor/SpecialColorInfoReader.h"
#include "profile/entries/ProfileEntryCtrl.h"

#include <memory>

class CModelCtrl;
class CProfileCondition;

// The profile as the choice rules read it; an empty snapshot without a profile.
CConditionSnapshot MakeConditionSnapshot(const CProfileCtrl* profile);
// The owner's profile wrapper, or null.
CProfileCtrl* OwnerProfile(const CProfileEntryCtrl* owner);
// The wrapper's condition, or null.
CProfileCondition* ConditionOf(const CProfileCtrl* profile);
// The process kind of the profile information (3: metallic colour); 0 without a profile.
int ProcessKindOf(const CProfileCtrl* profile);
// Nothing without a profile.
void SetProcessKind(CProfileCtrl* profile, int kind);
// The owner when it is the model-entry controller, else null.
CModelCtrl* ModelCtrlOf(CProfileEntryCtrl* owner);
// The copy pages' preparation for a source profile: the profile being made takes the source's
// process kind and process data type, and the model-entry controller (when the owner is one)
// builds its entry items again for the source. Nothing without a source.
void PrepareCopySource(CProfileEntryCtrl* owner, CProfileCtrl* source);
// The same, and the rules keep a special-colour reader while the source is a metallic-colour
// profile (made once) and none otherwise.
template <typename Rules>
void PrepareCopySource(CProfileEntryCtrl* owner, CProfileCtrl* source, Rules& rules)
{
    if (!source || !source->IsMetallicProfile())
        rules.SetSpecialColorReader(nullptr);
    else if (!rules.GetSpecialColorReader())
        rules.SetSpecialColorReader(std::make_unique<SpecialColorInfoReader>());
    PrepareCopySource(owner, source);
}
