#pragma once
// Output of the print settings: the checks of the chosen printer (driver, firmware) and of the
// image on the medium, then every row into the print condition, the printer record and the
// ink slots. The questions and notices go through the caller, so the steps run without
// widgets.

#include "printing/settings/SlotInks.h"

#include <QString>
#include <QUrl>
#include <functional>

class CPrintCondition;
class CPrintSettingRules;
class QWidget;

struct tagOutputServices
{
    // Shows the string id's text with the style (platform/MessageBox.h) and returns the answer.
    std::function<int(unsigned id, unsigned style)> message;
    // The installed printer driver's version; 0 when none is recorded.
    std::function<quint32()> driverVersion;
    // Opens the driver download page.
    std::function<void(const QUrl&)> openUrl;
    SlotStatusFactory slotStatus = CreateSlotStatus;
    bool bInkCalc = false;  // the job option: estimate the ink of colour-matched prints
    bool bJapanese = false; // the download page of a Japanese user interface
};

class CPrintSettingOutput
{
public:
    enum Result
    {
        OUTPUT_DONE, // the print condition is filled: the dialog ends with IDOK
        OUTPUT_STAY, // refused or declined: the dialog stays open
    };
    enum Fit
    {
        FIT_INSIDE,
        FIT_PARTLY_OUTSIDE,
        FIT_WHOLLY_OUTSIDE,
    };
    static constexpr unsigned IDS_DRIVER_OLD = 4126;
    static constexpr unsigned IDS_PARTLY_OUTSIDE = 4103;
    static constexpr unsigned IDS_WHOLLY_OUTSIDE = 4107;
    static constexpr unsigned IDS_FIRMWARE_OLD = 5831;
    static constexpr unsigned IDS_PASS_DIVIDED = 5830;

    // The services of the running program: message boxes, the registry, the browser, the job
    // options.
    static tagOutputServices ProgramServices(QWidget* parent);

    // Runs the steps of Output on the rules' rows into the print condition. Fields stored
    // before a refusal stay stored.
    static Result Output(const CPrintSettingRules& rules, CPrintCondition& print,
                         const tagOutputServices& services);

    // Where the scaled image lies on the medium (millimetres; a roll's length as the rules
    // count it).
    static Fit CheckFit(double mediumWidth, double mediumLength, double positionScan, double positionFeed,
                        double outputWidth, double outputHeight);
    // The version recorded under HKLM "SOFTWARE\Velmora\Driver\" "Version"; 0 when absent.
    static quint32 InstalledDriverVersion();
    static QUrl DownloadUrl(bool japanese);
    // What opens a page in the program's services (the desktop's browser); tests replace it.
    // Returns the previous opener; an empty one restores the browser.
    using UrlOpener = std::function<void(const QUrl&)>;
    static UrlOpener SetUrlOpener(UrlOpener opener);
    // Firmware versions as decimal numbers: the printer's is older than the required one.
    static bool IsFirmwareOlder(const QString& required, const QString& printer);
};
