#pragma once
// What the wizard launcher decides without a window: which second stage a wizard timer runs
// in which installation mode, the timers and busy texts of the two-stage wizards, the file
// filter of the open command, and the values of a wizard's information list.

#include <QString>
#include <vector>

namespace launcher {

// The timers the launcher sets on the view's window; each continues one two-stage wizard.
enum : unsigned
{
    TIMER_CREATION = 1526,
    TIMER_COPY = 1527,
    TIMER_REMAKE = 1535,
    TIMER_ICC_EDIT = 1538,
    TIMER_ICC_CMYK = 1539,
    TIMER_CALIBRATION = 1541,
    TIMER_EQUALIZATION = 1542,
    TIMER_ICC_RGB = 1543,
    TIMER_ICC_MONITOR = 1544,
    TIMER_METALLIC = 1545,
};

// Installation modes (settings flag CODE_RIP) the launcher tells apart.
enum : int
{
    MODE_STANDALONE = 2,
    MODE_ZEP = 10,
    MODE_STANDALONE_20 = 20,
    MODE_NONE = 99,
};

// The second stage a timer runs.
enum class SecondStage
{
    None,
    Creation,
    Copy,
    Remake,
    IccEdit,
    Calibration,
    CalibrationLinked, // the sibling tool's calibration (head selection's second stage)
    Equalization,
    Metallic,
};

// The dispatcher's table: what a wizard timer runs in an installation mode. In mode 10 the
// creation, copy, resumed creation and the linked calibration run; the ICC edit, the
// equalization and the metallic creation do not (the metallic command is not offered there).
SecondStage StageOfTimer(int appMode, unsigned timerId);

// How a first stage hands over to its second: the busy window's text and the view's timer.
struct CStageTimer
{
    unsigned busyTextId;
    unsigned timerId;
    int intervalMs;
};
inline constexpr unsigned kBusyCreating = 4019; // "Creating creation wizard..."
inline constexpr CStageTimer kCreationTimer{kBusyCreating, TIMER_CREATION, 1000};
inline constexpr CStageTimer kRemakeTimer{kBusyCreating, TIMER_REMAKE, 1000};
inline constexpr CStageTimer kMetallicTimer{kBusyCreating, TIMER_METALLIC, 1000};
inline constexpr CStageTimer kIccEditTimer{4105, TIMER_ICC_EDIT, 2000}; // "Creating ICC Profile edit page..."

// The ICC creation commands: their timer becomes the ICC job kind of the pages (1539 CMYK 5,
// 1543 RGB 6, 1544 monitor 7); 0 for any other timer.
int IccJobKindOfTimer(unsigned timerId);
// The ICC edit is offered in every mode that runs its second stage (2, 20, 99).
bool IsIccEditOffered(int appMode);

// The metallic-colour creation is offered in every mode that runs its second stage.
bool IsMetallicCreationOffered(int appMode);

// The filter string id of the open command: 1170 (V3 and V2 profiles) in the standalone
// modes 2 and 20, 1059 (V3 only) in mode 10, else 0.
unsigned ImportFilterIdOf(int appMode);

// Whether the installation mode works with media at all (2, 10, 20).
bool ModeHasMedia(int appMode);

// ---- The information list of a wizard sheet ----

// What the nine rows show, as the working profile, its condition and the model table give it.
struct CInfoListSource
{
    QString printerName;
    QString inkSetName;
    QString outputSettingName;
    QString mediaDisplayName;
    int pass = -1;
    int overprint = -1;
    int direction = -1;
    // The model's TOVARes text equals the output setting's mode key: the model's display pass
    // and layer counts are shown instead of the profile's.
    bool tovaResolution = false;
    int displayPass = 0;
    int displayLayer = 0;
    // Already turned into words by the value-to-string tables.
    QString directionText;
    QString highSpeedText;
    QString halftoneText;
};

struct CInfoRow
{
    unsigned labelId;
    QString value;
    bool operator==(const CInfoRow&) const = default;
};

// The nine rows in their order: printer, ink set, output condition, media, pass, overprint,
// print direction, high speed, half tone. Pass reads "N/A" while the print direction is unset
// (negative), whatever pass is stored; overprint reads "N/A" while it is negative.
std::vector<CInfoRow> MakeInfoRows(const CInfoListSource& source);

} // namespace launcher
