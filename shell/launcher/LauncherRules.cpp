/*
 * Decides from the installation mode and a timer id what the launcher offers, and builds the rows
 * of the information list. The functions keep no state, so equal arguments give equal decisions.
 * StageOfTimer holds the central table, and the two Offered functions ask it instead of testing
 * the mode themselves, so an offer cannot disagree with the stage its timer starts.
 */
#include "shell/launcher/LauncherRules.h"

#include "platform/StringTable.h"

namespace launcher {

namespace {

// Most of these travel on as numbers, in the rows or as a return value; only IDS_NOT_AVAILABLE is
// loaded as text here.
enum : unsigned
{
    IDS_PRINTER = 2406,
    IDS_INK_SET = 2407,
    IDS_MEDIA = 2408,
    IDS_OUTPUT_CONDITION = 2410,
    IDS_PASS = 2419,
    IDS_PRINT_DIRECTION = 2420,
    IDS_HIGH_SPEED = 1110,
    IDS_OVERPRINT = 1111,
    IDS_HALF_TONE = 1112,
    IDS_NOT_AVAILABLE = 1417,
    IDS_FILTER_V3_V2 = 1170,
    IDS_FILTER_V3 = 1059,
};

} // namespace

// The mode picks the column and the timer the row. TIMER_CALIBRATION, for example, gives
// Calibration in a standalone mode and CalibrationLinked in MODE_ZEP, while TIMER_EQUALIZATION
// gives None there.
SecondStage StageOfTimer(int appMode, unsigned timerId)
{
    // Per timer: the stage in the standalone modes (2, 20, 99) and in the sibling tool's (10).
    struct CRow
    {
        unsigned timer;
        SecondStage standalone;
        SecondStage zep;
    };
    static constexpr CRow kTable[] = {
        {TIMER_CREATION, SecondStage::Creation, SecondStage::Creation},
        {TIMER_COPY, SecondStage::Copy, SecondStage::Copy},
        {TIMER_REMAKE, SecondStage::Remake, SecondStage::Remake},
        {TIMER_ICC_EDIT, SecondStage::IccEdit, SecondStage::None},
        {TIMER_CALIBRATION, SecondStage::Calibration, SecondStage::CalibrationLinked},
        {TIMER_EQUALIZATION, SecondStage::Equalization, SecondStage::None},
        {TIMER_METALLIC, SecondStage::Metallic, SecondStage::None},
    };
    // MODE_NONE counts as standalone here, although ModeHasMedia gives false and ImportFilterIdOf
    // 0 for it.
    const bool standalone = appMode == MODE_STANDALONE || appMode == MODE_STANDALONE_20 || appMode == MODE_NONE;
    // Without this test an unknown mode would fall through to the zep column below.
    if (!standalone && appMode != MODE_ZEP)
        return SecondStage::None;
    for (const CRow& row : kTable)
        if (row.timer == timerId)
            return standalone ? row.standalone : row.zep;
    return SecondStage::None;
}

// Returns 0 for a timer that starts no ICC job.
int IccJobKindOfTimer(unsigned timerId)
{
    switch (timerId) {
    case TIMER_ICC_CMYK:
        return 5;
    case TIMER_ICC_RGB:
        return 6;
    case TIMER_ICC_MONITOR:
        return 7;
    default:
        return 0;
    }
}

bool IsIccEditOffered(int appMode)
{
    return StageOfTimer(appMode, TIMER_ICC_EDIT) == SecondStage::IccEdit;
}

bool IsMetallicCreationOffered(int appMode)
{
    return StageOfTimer(appMode, TIMER_METALLIC) == SecondStage::Metallic;
}

unsigned ImportFilterIdOf(int appMode)
{
    switch (appMode) {
    case MODE_STANDALONE:
    case MODE_STANDALONE_20:
        return IDS_FILTER_V3_V2;
    case MODE_ZEP:
        return IDS_FILTER_V3;
    default:
        return 0;
    }
}

bool ModeHasMedia(int appMode)
{
    return appMode == MODE_STANDALONE || appMode == MODE_ZEP || appMode == MODE_STANDALONE_20;
}

std::vector<CInfoRow> MakeInfoRows(const CInfoListSource& s)
{
    const QString notAvailable = platform::LoadString(IDS_NOT_AVAILABLE);
    // The unset test comes first, then tovaResolution picks the number. With overprint 2 and
    // displayLayer 4 the row shows "4" when tovaResolution is set and "2" otherwise; overprint -1
    // shows the not-available text.
    auto counted = [&](bool unset, int display, int own) {
        if (unset)
            return notAvailable;
        return QString::number(s.tovaResolution ? display : own);
    };
    return {
        {IDS_PRINTER, s.printerName},
        {IDS_INK_SET, s.inkSetName},
        {IDS_OUTPUT_CONDITION, s.outputSettingName},
        {IDS_MEDIA, s.mediaDisplayName},
        {IDS_PASS, counted(s.direction < 0, s.displayPass, s.pass)},
        {IDS_OVERPRINT, counted(s.overprint < 0, s.displayLayer, s.overprint)},
        {IDS_PRINT_DIRECTION, s.directionText},
        {IDS_HIGH_SPEED, s.highSpeedText},
        {IDS_HALF_TONE, s.halftoneText},
    };
}

} // namespace launcher
