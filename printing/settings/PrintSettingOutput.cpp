/*
 * Carries the chosen setting rows into a print condition, stopping early when the driver, the
 * image position or the firmware forbids the print. Output runs its checks and copies in a fixed
 * order: the driver and fit checks come before the first write, while the firmware check needs
 * fields and a port record stored earlier in the same run. Dialogs, driver lookup, browser and
 * slot status arrive as callbacks in tagOutputServices, which ProgramServices fills for the
 * running program. The replaceable page opener is the one piece of shared state, and a mutex
 * guards it.
 */
#include "printing/settings/PrintSettingOutput.h"

#include "conditions/records/InkSetData.h"
#include "conditions/records/PassData.h"
#include "foundation/params/OptionDispCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/Registry.h"
#include "platform/MessageBox.h"
#include "printing/condition/PrintCondition.h"
#include "printing/condition/PrintFlags.h"
#include "printing/ports/PrinterStatus.h"
#include "printing/settings/PrintSettingRules.h"

#include <QDesktopServices>
#include <mutex>

namespace {

using Rules = CPrintSettingRules;

constexpr int kSilverInk = 133;

std::mutex g_openerLock;
CPrintSettingOutput::UrlOpener g_opener;

// A density row's value as a percentage of its maximum.
int DensityPercent(const CSettingRow* row)
{
    // A value of 150 with a maximum of 200 gives 75, with any fraction cut off. No row, or a
    // maximum of 0, gives 100.
    return row && row->m_dMax > 0 ? int(row->m_dValue * 100 / row->m_dMax) : 100;
}

} // namespace

CPrintSettingOutput::UrlOpener CPrintSettingOutput::SetUrlOpener(UrlOpener opener)
{
    std::lock_guard lock(g_openerLock);
    // The swap leaves the previous opener in the parameter, which is then returned.
    std::swap(g_opener, opener);
    return opener;
}

tagOutputServices CPrintSettingOutput::ProgramServices(QWidget* parent)
{
    tagOutputServices services;
    // The raw parent pointer is captured, so the widget must outlive the returned services.
    services.message = [parent](unsigned id, unsigned style) {
        return platform::MessageBoxId(parent, id, style);
    };
    services.driverVersion = InstalledDriverVersion;
    services.openUrl = [](const QUrl& url) {
        // The opener is copied under the lock and called after its release, because an opener that
        // itself calls SetUrlOpener would otherwise block on the mutex.
        UrlOpener opener;
        {
            std::lock_guard lock(g_openerLock);
            opener = g_opener;
        }
        if (opener)
            opener(url);
        else
            QDesktopServices::openUrl(url);
    };
    // The ink option and the language are read now, whereas the driver version is looked up at
    // each call.
    services.bInkCalc = COptionDispCtrl().IsInkCalc();
    const CAppParamSingleton* app = CAppParamSingleton::GetInstance();
    services.bJapanese = app && app->IsJapanese();
    return services;
}

quint32 CPrintSettingOutput::InstalledDriverVersion()
{
    std::uint32_t version = 0;
    if (const std::unique_ptr<Registry> key =
            Registry::HKLM.OpenKey(QStringLiteral("SOFTWARE\\Velmora\\Driver")))
        key->QueryDWORD(QStringLiteral("Version"), version, 0);
    return version;
}

QUrl CPrintSettingOutput::DownloadUrl(bool japanese)
{
    return QUrl(japanese ? QStringLiteral("https://www.velmora.example/ja/support/driver/")
                         : QStringLiteral("https://www.velmora.example/en/support/driver/"));
}

bool CPrintSettingOutput::IsFirmwareOlder(const QString& required, const QString& printer)
{
    // Text that is not a number converts to 0, so an empty requirement makes no ordinary version
    // older, and an empty printer version is older than any positive requirement.
    return required.trimmed().toDouble() > printer.trimmed().toDouble();
}

CPrintSettingOutput::Fit CPrintSettingOutput::CheckFit(double mediumWidth, double mediumLength,
                                                       double positionScan, double positionFeed,
                                                       double outputWidth, double outputHeight)
{
    // This test must come first, since a position beyond the edge would normally pass the partial
    // test too. On a 1200 mm wide medium, position 1000 with width 300 ends at 1300 and is partly
    // outside.
    if (mediumWidth < positionScan || mediumLength < positionFeed)
        return FIT_WHOLLY_OUTSIDE;
    if (positionScan + outputWidth > mediumWidth || positionFeed + outputHeight > mediumLength)
        return FIT_PARTLY_OUTSIDE;
    return FIT_INSIDE;
}

CPrintSettingOutput::Result CPrintSettingOutput::Output(const CPrintSettingRules& rules,
                                                        CPrintCondition& print,
                                                        const tagOutputServices& services)
{
    const tagPrintSettingContext& c = rules.GetContext();
    const CModelDataParamSingleton* models = c.pModels;
    const QString& model = c.strModelCode;
    const bool calculation = rules.IsCalculationMode();
    const CPrinterPortInfo* target = rules.GetSelectedRecord();
    const bool printer = target && target->m_nPortKind != CPrinterPortInfo::PORT_FILE;
    // Without a message callback each question counts as answered No, so a partly outside image is
    // then refused.
    auto ask = [&](unsigned id, unsigned style) {
        return services.message ? services.message(id, style) : platform::IDNO;
    };

    // A printer driver older than the model needs: offer the download page, print nothing.
    if (!calculation && printer && models) {
        const int required = models->GetSupportDriverVersion(model);
        const quint32 installed = services.driverVersion ? services.driverVersion() : 0;
        // A requirement of 0 switches the check off. Both sides are widened to 64 bits so that a
        // large unsigned version cannot turn negative.
        if (required != 0 && qint64(installed) < qint64(required)) {
            if (ask(IDS_DRIVER_OLD, platform::MB_YESNO | platform::MB_ICONQUESTION |
                                        platform::MB_DEFBUTTON2) == platform::IDYES &&
                services.openUrl)
                services.openUrl(DownloadUrl(services.bJapanese));
            return OUTPUT_STAY;
        }
    }

    // These values are read once and used for both the fit check and the stored condition, so what
    // was checked is what is printed.
    const double scale = rules.GetScale();
    const int rotation = rules.GetRotation();
    const double positionScan = rules.GetPositionScanMm();
    const double positionFeed = rules.GetPositionFeedMm();
    const double outputWidth = rules.GetOutputWidthMm();
    const double outputHeight = rules.GetOutputHeightMm();
    if (!calculation) {
        switch (CheckFit(rules.GetMediumWidthMm(), rules.GetMediumLengthMm(), positionScan, positionFeed,
                         outputWidth, outputHeight)) {
        case FIT_WHOLLY_OUTSIDE:
            ask(IDS_WHOLLY_OUTSIDE, platform::MB_OK | platform::MB_ICONWARNING);
            return OUTPUT_STAY;
        case FIT_PARTLY_OUTSIDE:
            if (ask(IDS_PARTLY_OUTSIDE, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
                return OUTPUT_STAY;
            break;
        case FIT_INSIDE:
            break;
        }
    }

    // The driver and fit refusals have returned by now; only the firmware refusal below leaves a
    // partly filled condition.
    print.m_dScale = scale;
    print.m_nRotation = rotation;
    print.m_dOffsetScan = positionScan;
    print.m_dOffsetFeed = positionFeed;
    print.m_dOutWidth = outputWidth;
    print.m_dOutHeight = outputHeight;
    print.m_bMirror = rules.GetMirror();

    // Only a single-image print takes these values from the rows; other prints keep the profile's
    // values from the context.
    const bool fromRows = c.nFlags & PRINT_SINGLE_IMAGE;
    const CPassData* pass = rules.GetSelectedPass();
    print.m_nPass = fromRows && pass ? pass->m_nPass : c.nProfilePass;
    print.m_nDirection =
        fromRows ? rules.GetValue(Rules::KEY_DIRECTION, c.nProfileDirection) : c.nProfileDirection;
    print.m_nOverprint =
        fromRows ? rules.GetValue(Rules::KEY_OVERPRINT, c.nProfileOverprint) : c.nProfileOverprint;
    print.m_nHighSpeed =
        fromRows ? rules.GetValue(Rules::KEY_HIGH_SPEED, c.nProfileHighSpeed) : c.nProfileHighSpeed;
    print.m_nHalftone =
        fromRows ? rules.GetValue(Rules::KEY_HALFTONE, c.nProfileHalftone) : c.nProfileHalftone;
    print.m_nLabelSize = rules.GetValue(Rules::KEY_LABEL, 0);

    // The method row stands for the whole white group, as it is built with that group and in no
    // other case.
    if (rules.HasRow(Rules::KEY_WHITE_METHOD)) {
        print.m_nLayerOrder = rules.GetValue(Rules::KEY_WHITE_METHOD, 0);
        print.m_nWhiteDensity = DensityPercent(rules.FindRow(Rules::KEY_WHITE_DENSITY));
        print.m_nSlotSetting = rules.GetValue(Rules::KEY_SLOT_SETTING, 0);
        const std::vector<int> codes = Rules::SpecialInkCodes(print.m_nSlotSetting);
        print.SetSpecialInks(int(codes.size()), codes.data());
        // The current field value serves as fallback, so a row that was not built leaves its field
        // unchanged.
        print.m_nQuality = rules.GetValue(Rules::KEY_QUALITY, print.m_nQuality);
        print.m_nPriority = rules.GetValue(Rules::KEY_PRIORITY, print.m_nPriority);
        print.m_nHighDensity = rules.GetValue(Rules::KEY_HIGH_DENSITY, print.m_nHighDensity);
    } else {
        print.m_nLayerOrder = CPrintCondition::LAYER_COLOR_ONLY;
    }
    if (c.nFlags & PRINT_METALLIC) {
        print.m_nSpecialInkKind = rules.GetValue(Rules::KEY_SILVER_METHOD, print.m_nSpecialInkKind);
        print.m_nPrintArea = rules.GetValue(Rules::KEY_PRINT_AREA, print.m_nPrintArea);
        // The row is tested first because DensityPercent would turn a missing row into 100 and
        // overwrite the stored density.
        if (const CSettingRow* density = rules.FindRow(Rules::KEY_SILVER_DENSITY))
            print.m_nSilverDensity = DensityPercent(density);
        print.m_nQuality = rules.GetValue(Rules::KEY_QUALITY, print.m_nQuality);
        const int silver = kSilverInk;
        print.SetSilverInks(1, &silver);
    }

    const int defaultDepth = c.bV3 ? 16 : 8;
    const bool colorMatching = rules.HasRow(Rules::KEY_RENDERING_INTENT);
    if (colorMatching) {
        // An index of -1 lies outside the list, for which value() returns an empty name.
        print.m_strRGBProfile = c.rgbProfiles.value(rules.GetValue(Rules::KEY_RGB_PROFILE, -1));
        print.m_strCMYKProfile = c.cmykProfiles.value(rules.GetValue(Rules::KEY_CMYK_PROFILE, -1));
        print.m_nRenderingIntent = rules.GetValue(Rules::KEY_RENDERING_INTENT, print.m_nRenderingIntent);
        print.m_nBitDepth = rules.GetValue(Rules::KEY_BIT_DEPTH, defaultDepth);
    } else {
        print.m_nBitDepth = defaultDepth;
    }
    print.m_bColorMatching = colorMatching;
    print.m_bColorMatchOn = colorMatching;
    print.m_bNoPort = calculation;
    print.m_bInkEstimate = calculation;

    if (!calculation) {
        // The record must be copied before the next steps: FillSlotInks is given print.m_port, and
        // the firmware check reads the version from it.
        if (target)
            print.m_port = *target;
        const bool slotExchange = models && models->HasSlotExchangeInksetID(model, c.strInkSetCode);
        FillSlotInks(print, print.m_port, model, slotExchange, services.slotStatus);
        if (services.bInkCalc && colorMatching)
            print.m_bInkEstimate = true;
    }

    // The priority and layer order tested here were stored above, so this block has to stay behind
    // the white rows.
    const bool colorReverse = models && models->HasColorReverseInksetID(model, c.strInkSetCode);
    if (models && models->GetMskLimit(model) > 0 && c.bWhiteInkSet && colorReverse &&
        print.m_nPriority == 0 && print.m_nLayerOrder != CPrintCondition::LAYER_COLOR_ONLY) {
        if (printer && IsFirmwareOlder(models->GetMskLimitFWVer(model), print.m_port.GetFirmware())) {
            ask(IDS_FIRMWARE_OLD, platform::MB_OK | platform::MB_ICONWARNING);
            return OUTPUT_STAY;
        }
        // With pass 4, feed resolution 720 and head resolution 180 the ratio is 4 and the result
        // 1. The notice only informs, and the output goes on.
        if (c.pInkSet && !c.pInkSet->m_mapInkShiftGroup.isEmpty() &&
            Rules::PassPerHeadRatio(print.m_nPass, c.nFeedResolution, models->GetHeadRes(model)) == 1)
            ask(IDS_PASS_DIVIDED, platform::MB_OK | platform::MB_ICONINFORMATION);
    }

    print.m_bChartPrint = (c.nFlags & PRINT_CHART) != 0;
    return OUTPUT_DONE;
}
