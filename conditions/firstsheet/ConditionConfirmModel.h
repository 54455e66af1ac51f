#pragma once
// What the condition confirmation page shows, without its widgets: the values of a
// condition as texts with their leading blank, the guidance text of the wizard and caption,
// and where Back goes.

#include "conditions/firstsheet/ConditionSnapshot.h"

#include <QString>

struct CConditionConfirmTexts
{
    QString strPrinter;    // 1173
    QString strInkSet;     // 1174
    QString strResolution; // 1175
    QString strOverprint;  // 1176
    QString strPass;       // 1177
    QString strDirection;  // 1178
    QString strMedia;      // 1179
    QString strMediaNameEN; // 1180, on a Japanese system only
    QString strHighSpeed;  // 1181
    QString strHalftone;   // 1182
};

class CConditionConfirmModel
{
public:
    // Captions of the page.
    enum : unsigned
    {
        IDS_CONFIRM_CONDITION = 1012, // "Confirmation of the condition"
        IDS_CONFIRM_SOURCE = 1116,    // "Confirm Source file condition"
    };
    // The profile-open page that picked the source profile.
    static constexpr int kProfileOpenTemplate = 248;

    // On a pass-mask (TOVA) resolution the model's display pass and layer stand in for the
    // profile's pass and overprint.
    static CConditionConfirmTexts MakeTexts(const CConditionSnapshot& shown, bool japanese);
    // The guidance text's string id; 0 for none.
    static unsigned GetGuidanceId(int wizardKind, unsigned captionId);
    // Back from the page: the profile-open page when a source profile is shown whose medium
    // is registered; 0 (the previous page) otherwise.
    static int GetBackTarget(bool hasSourceProfile, bool mediaNotListed);
};
