#pragma once
// What differs between the kinds of wizard: whether a creation can be interrupted, the
// question that guards cancelling, and the wizard name in front of every page title.

namespace WizardKind {
enum : int
{
    Creation = 1, // device-profile creation, also resumed and metallic-colour creation
    Edit = 2,
    Copy = 3,
    IccEdit = 4,
    IccCmyk = 5,
    IccRgb = 6,
    IccMonitor = 7,
    ReplacementInfo = 8,
    CalibrationBasis = 9,
    Calibration = 10, // also head selection
    Equalization = 11,
};
} // namespace WizardKind

struct WizardKindInfo
{
    bool interruptShown = false;
    unsigned cancelQuestionId = 0;  // 0: cancelling asks nothing
    unsigned firstStageTitleId = 0; // 0: page titles keep their caption
    unsigned secondStageTitleId = 0;
};

// The row of a wizard kind; an unknown kind has none of the features.
WizardKindInfo GetWizardKindInfo(int wizardKind);

// The wizard name of a creation whose profile is a metallic-colour profile (both stages).
constexpr unsigned kMetallicWizardTitleId = 7118;
