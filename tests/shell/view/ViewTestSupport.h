#pragma once
// Helpers of the main view's tests: a launcher that records what the view asks of it, device
// profiles written from the demo catalogue, and an answer for the modal windows the view runs.

#include "printing/rip/InkConsumption.h"
#include "shell/view/ScreenCtrlBase.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CMainFrame;
class CVelmoraTintwrightView;
class TempInstallation;

namespace viewtest {

// The launcher's calls, recorded as "Name" or "Name:argument"; its answers are the test's.
class CScreenCtrlDouble : public CScreenCtrlBase
{
public:
    struct State
    {
        QStringList calls;
        bool hasMedia = true;
        int registerMediaResult = 2;
        int basisResult = 0;
        QString editResult;
        QString wizardTimerResult;
        // Whether wizard starts give the frame back at once (as a cancelled first stage does).
        bool giveBack = true;
        // Run inside RegisterMedia (a registration that adds a medium).
        std::function<void()> onRegisterMedia;
        CVelmoraTintwrightView* view = nullptr;
    };

    explicit CScreenCtrlDouble(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    void SetView(CVelmoraTintwrightView* view) override;
    void Reinitialize() override { Record(QStringLiteral("Reinitialize")); }
    unsigned GetImportFilterId() override { return 0; }
    void StartCreation() override { Start(QStringLiteral("StartCreation")); }
    void StartRemake() override { Start(QStringLiteral("StartRemake")); }
    void StartMetallicCreationWizard() override { Start(QStringLiteral("StartMetallicCreationWizard")); }
    void StartCopy(const QString& path) override { Start(QStringLiteral("StartCopy:") + path); }
    QString EditProfile(const QString& path) override;
    void RunReplacementInfoWizard(const QString& path) override
    {
        Record(QStringLiteral("RunReplacementInfoWizard:") + path);
    }
    int RunCalibrationBasisWizard(const QString& path) override;
    void StartHeadSelectionWizard(const QString& path) override { Start(QStringLiteral("StartHeadSelectionWizard:") + path); }
    void StartCalibrationWizard(const QString& path) override { Start(QStringLiteral("StartCalibrationWizard:") + path); }
    void StartDeviceEqualizationWizard(const QString& path) override
    {
        Start(QStringLiteral("StartDeviceEqualizationWizard:") + path);
    }
    void StartICCEdit() override { Start(QStringLiteral("StartICCEdit")); }
    void StartICCCreation(unsigned timerId) override { Start(QStringLiteral("StartICCCreation:%1").arg(timerId)); }
    QString OnWizardTimer(unsigned timerId) override;
    void RunICCCreationWizard(unsigned timerId) override { Record(QStringLiteral("RunICCCreationWizard:%1").arg(timerId)); }
    bool HasMedia() override { return m_state->hasMedia; }
    int ShowPortSettings() override { return Record(QStringLiteral("ShowPortSettings")), 1; }
    int ShowOptions() override { return Record(QStringLiteral("ShowOptions")), 1; }
    int RegisterMedia(QWidget* caller) override;

private:
    void Record(const QString& call) { m_state->calls << call; }
    void Start(const QString& call);

    std::shared_ptr<State> m_state;
};

inline auto ScreenCtrlDouble(std::shared_ptr<CScreenCtrlDouble::State> state)
{
    return [state]() -> std::unique_ptr<CScreenCtrlBase> { return std::make_unique<CScreenCtrlDouble>(state); };
}

// A device profile (RIP V3) for the demo catalogue's printer, ink set and output setting at
// these positions of the loaded output-condition store, with its header as the creation fills it
// (media code and names given here) and the state the flags say. Written to path; false when it
// cannot be.
struct DemoProfile
{
    int printer = 0;
    int inkSet = 0;
    int outputSetting = 0; // among those of the ink set
    int processKind = 0; // 3: metallic colour
    bool basis = false;  // a calibration basis in the history
    bool replacement = false; // route 256
    QString creator = QStringLiteral("Demo operator");
    QString mediaCode = QStringLiteral("000100001"); // the demo lists it under these names
    QString mediaName = QStringLiteral("Gloss vinyl");
    QString materialCode = QStringLiteral("PVC0");
    int padding = 0; // bytes of an extra entry, to vary the file size
};
bool WriteDemoProfile(const QString& path, const DemoProfile& spec);

// Readies an installation for ink estimates: the engine library in the program's folder and
// printer searches on loopback that nobody answers (a device tree of the caller's keeps the
// local ports empty). Writes a cyan square, 100 mm at 72 dpi, every pixel one dot of cyan, and
// returns its path.
QString PrepareInkEstimate(TempInstallation& install);

// What "Ink consumption" on the frame's selected profile showed: the ink-consumption dialog's
// consumption per ink and dot counts, and the texts of any message box.
struct InkEstimate
{
    bool shown = false;
    bool progressBehind = false; // the print's progress window still shown with the result
    std::map<int, std::uint32_t> consumption;
    std::vector<DotCountData> dots;
    QStringList messages;
};
// The command with that image, calculated in the print settings dialog; the ink-consumption
// dialog is waited for only when it is expected.
InkEstimate EstimateInkConsumption(CMainFrame& frame, const QString& image, bool dialogExpected = true);

// Runs answer on the next modal window with that object name (any, for an empty name) once it
// is shown (bounded);
// the window must be gone by the time the call that opened it returns.
void AnswerModal(const QString& objectName, std::function<void(QWidget*)> answer, int timeoutMs = 20000);
// Runs answer on the next pop-up menu once it is shown (bounded).
void AnswerPopup(std::function<void(QWidget*)> answer, int timeoutMs = 20000);
// Clicks the push or tool button with that object name in the next modal window of that name.
void ClickInModal(const QString& objectName, const QString& button);

} // namespace viewtest
