/*
 * Drives the main view in tests without a person at the screen. The launcher double logs calls
 * into a state shared with the test and answers from it, while the profile writer builds a file
 * from catalogue records. Modal windows block the call that opens them, so their answers are armed
 * beforehand as timers that poll from inside the window's own event loop. The ink estimate joins
 * these parts: it arms the answers for its dialogs, sends the command and then collects what they
 * saw.
 */
#include "ViewTestSupport.h"

#include "ShellTestUtil.h"

#include "conditions/records/DpiData.h"
#include "conditions/records/InkSetData.h"
#include "conditions/records/PrintData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "imaging/RasterImage.h"
#include "ktxrip/RipExports.h"
#include "printing/ui/InkConsumptionDlg.h"
#include "printing/ui/PreviewWnd.h"
#include "printing/ui/PrintSettingDialog.h"
#include "printing/ui/RipProgressDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "shell/view/ViewCommands.h"
#include "platform/StringTable.h"
#include "support/OperatorView.h"
#include "support/SimPrinter.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tintcore;

namespace viewtest {

// Start needs this view to enable the frame again; until it is set, a start is merely recorded.
void CScreenCtrlDouble::SetView(CVelmoraTintwrightView* view)
{
    m_state->view = view;
}

// The call is logged before the frame is enabled, so anything that enabling sets off finds it
// already in the list. With giveBack false the frame stays as the view left it, as during a wizard
// that is still running.
void CScreenCtrlDouble::Start(const QString& call)
{
    Record(call);
    if (m_state->giveBack && m_state->view)
        m_state->view->SetFrameEnabled(true, false);
}

QString CScreenCtrlDouble::EditProfile(const QString& path)
{
    Record(QStringLiteral("EditProfile:") + path);
    return m_state->editResult;
}

int CScreenCtrlDouble::RunCalibrationBasisWizard(const QString& path)
{
    Record(QStringLiteral("RunCalibrationBasisWizard:") + path);
    return m_state->basisResult;
}

QString CScreenCtrlDouble::OnWizardTimer(unsigned timerId)
{
    Record(QStringLiteral("OnWizardTimer:%1").arg(timerId));
    return m_state->wizardTimerResult;
}

int CScreenCtrlDouble::RegisterMedia(QWidget*)
{
    Record(QStringLiteral("RegisterMedia"));
    // Runs before the result is read, so the callback can add a medium, or even change
    // registerMediaResult, before the view sees the answer.
    if (m_state->onRegisterMedia)
        m_state->onRegisterMedia();
    return m_state->registerMediaResult;
}

// Looks up printer, ink set and output setting first and returns false before anything is written
// if one is missing. After that the header is filled, the entries are attached under their routes,
// and the file is saved with the mask of those routes.
bool WriteDemoProfile(const QString& path, const DemoProfile& spec)
{
    const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
    const CPrintData* printer = store ? store->GetPrintDataAt(spec.printer) : nullptr;
    const CInkSetData* inkSet = printer ? printer->GetInkSetAt(spec.inkSet) : nullptr;
    if (!inkSet)
        return false;
    // The output setting among those the ink set may use.
    const CDpiData* setting = nullptr;
    // outputSetting counts usable settings, not catalogue positions: usable rises only when the
    // ink set matches. With settings for A, B, A, ink set A and outputSetting 1, the first A
    // counts as 0, B is skipped and the third setting is taken. An index past the usable ones
    // leaves setting null.
    for (int i = 0, usable = 0; i < printer->GetOutputSettingCount() && !setting; ++i) {
        const CDpiData* s = printer->GetOutputSettingAt(i);
        if (s && (s->m_strInkSetCode == inkSet->m_strCode || s->m_strInkSetCode == CDpiData::kEveryInkSet) &&
            usable++ == spec.outputSetting)
            setting = s;
    }
    if (!setting)
        return false;

    CProfileData profile;
    _tagDeviceProfileInfo& info = profile.GetProfileInfo();
    info.nHeaderVersion = 3;
    info.nMajorVersion = 3;
    info.nMinorVersion = 0;
    info.nHeaderValue = 30;
    info.nProcessKind = spec.processKind;
    info.strModelCode[0] = printer->m_strModelCode;
    info.strModelCode[1] = printer->m_strModelSubCode;
    info.strModelCode[2] = printer->m_strInternalCode;
    const QString code = inkSet->m_strCode;
    // The code is cut by fixed positions into 3, 3, 2 and 2 digits: "0010020304" gives 1, 2, 3 and
    // 4. The description is derived from these numbers, so they must be set before
    // SetInkDescriptionFromInkSetCode.
    info.nInkSetCode[0] = code.mid(0, 3).toInt();
    info.nInkSetCode[1] = code.mid(3, 3).toInt();
    info.nInkSetCode[2] = code.mid(6, 2).toInt();
    info.nInkSetCode[3] = code.mid(8, 2).toInt();
    info.SetInkDescriptionFromInkSetCode();
    info.nScanResolution = setting->m_nScanResolution;
    info.nFeedResolution = setting->m_nFeedResolution;
    info.nDotKind = setting->m_bVariableDot ? 2 : 1;
    info.nOutputSettingValue = setting->m_nHQ;
    // The number loses its leading zeros: "000100001" becomes 100001.
    info.nMediaCode = spec.mediaCode.toInt();
    info.strMediaNameIN = spec.mediaName;
    info.aMedia = {{9, spec.mediaName}, {17, spec.mediaName}};
    info.strMaterialCode = spec.materialCode;
    info.strCreator = spec.creator;

    auto* infoEntry = static_cast<CInfoEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_INFO));
    infoEntry->SetCreatorName(spec.creator.toUtf8());
    infoEntry->DataToBuffer();
    profile.SetProfileDataEntry(infoEntry, ROUTE_4);
    // The padding sits on ROUTE_4, which is saved anyway, so it changes the file size without
    // adding a route.
    if (spec.padding > 0) {
        CProfileDataEntry* image = CProfileDataEntry::CreateDataEntry(ENTRY_IMAGE);
        image->SetBufferData(QByteArray(spec.padding, 'x'));
        profile.SetProfileDataEntry(image, ROUTE_4);
    }
    // The pass mask of the output setting, from which the header finds its setting again.
    auto* mask = static_cast<CMaskDownLoadEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_MASKDOWNLOAD));
    mask->Initialize();
    mask->SetTovaDataParameter(0, 6);
    tagTovaDatas* tova = mask->GetTovaData(6);
    tova->wMaskID = std::uint16_t(setting->m_nPrintModeSetNumber);
    // The 16-bit action is split into high and low byte: 0x0102 gives 1 and 2. The unsigned cast
    // keeps a negative value's bit pattern, so -2 gives 0xFF and 0xFE.
    tova->byMaskValue1 = std::uint8_t(std::uint16_t(setting->m_sAction) >> 8);
    tova->byMaskValue2 = std::uint8_t(setting->m_sAction);
    tova->SetName(setting->m_strDisplayName.toUtf8());
    mask->DataToBuffer();
    profile.SetProfileDataEntry(mask, ROUTE_8);
    // Collects the routes that received an entry. An optional entry must add its bit here as well,
    // because SaveData is told the routes through this mask.
    int routes = ROUTE_4 | ROUTE_8;
    if (spec.replacement) {
        CProfileDataEntry* replace = CProfileDataEntry::CreateDataEntry(ENTRY_COLORREPLACE);
        replace->SetBufferData(QByteArrayLiteral("replacement"));
        profile.SetProfileDataEntry(replace, ROUTE_100);
        routes |= ROUTE_100;
    }
    // Built from the inside out: the basis goes into the history before the history's
    // DataToBuffer, and the history then goes into the profile.
    if (spec.basis) {
        auto* history = static_cast<CContainerEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY));
        CProfileDataEntry* target = CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONBASIS);
        target->SetBufferData(QByteArray(8, '\0') + QByteArrayLiteral("CGATS.17\r\n"));
        target->BufferToData();
        history->SetProfileDataEntry(target);
        history->DataToBuffer();
        profile.SetProfileDataEntry(history, ROUTE_200);
        routes |= ROUTE_200;
    }
    return CProfileFileKTXv3().SaveData(path, &profile, routes);
}

namespace {

// Polls for the window that find returns and answers it once (bounded).
void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> answer, int timeoutMs)
{
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, find, answer, clock, timeoutMs] {
        QWidget* shown = find();
        if (shown && shown->isVisible()) {
            // Stopped before the answer runs, because an answer may spin the event loop itself and
            // a further tick would answer twice. The timer is deleted later since this lambda is
            // still running from its signal.
            timer->stop();
            timer->deleteLater();
            answer(shown);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

} // namespace

void AnswerModal(const QString& objectName, std::function<void(QWidget*)> answer, int timeoutMs)
{
    WhenShown(
        [objectName]() -> QWidget* {
            QWidget* modal = QApplication::activeModalWidget();
            // Looks at the active modal window alone, so a named dialog beneath another one waits
            // until it is on top. The name is captured by value because the lambda outlives this
            // call.
            return modal && (objectName.isEmpty() || modal->objectName() == objectName) ? modal : nullptr;
        },
        std::move(answer), timeoutMs);
}

void AnswerPopup(std::function<void(QWidget*)> answer, int timeoutMs)
{
    // Menus are pop-ups and not modal windows, so they need their own lookup; there is no name
    // filter.
    WhenShown([] { return QApplication::activePopupWidget(); }, std::move(answer), timeoutMs);
}

QString PrepareInkEstimate(TempInstallation& install)
{
    const QString library = QString::fromLatin1(ktxrip::kLibraryFileName);
    const QString placed = install.Path(QStringLiteral("Bin/") + library);
    // Linking onto an existing name fails, so a second call for the same installation keeps the
    // library already placed.
    if (!QFileInfo::exists(placed)) {
        EXPECT_TRUE(QFile::link(QStringLiteral(VELMORA_BINARY_DIR "/bin/") + library, placed));
    }
    velmora::test::SimPrinter::UseLoopbackPrinters(install, 1, 1, 500);
    imaging::CRasterImage square;
    // 100 mm at 72 dpi is 100 / 25.4 * 72 = 283.46, cut to 283 pixels. At 32 bits a pixel takes
    // four bytes, so 4 * x is its first channel: pixel 2 starts at byte 8.
    EXPECT_TRUE(square.Create(283, 283, 32));
    for (int y = 0; y < square.GetHeight(); ++y)
        for (int x = 0; x < square.GetWidth(); ++x)
            square.GetRow(y)[4 * x] = 255;
    square.SetXDPI(72);
    square.SetYDPI(72);
    const QString image = install.DemoDir() + QStringLiteral("/cyan.tif");
    EXPECT_TRUE(square.Save(image, imaging::IMAGE_TIFF));
    return image;
}

// The answers are armed together and told apart by object name, so each waits for its own window.
// OnCommand then returns after the dialogs have closed, which is why the estimate can be read
// right below it.
InkEstimate EstimateInkConsumption(CMainFrame& frame, const QString& image, bool dialogExpected)
{
    InkEstimate estimate;
    shelltest::MessageBoxRecorder boxes;
    AnswerModal(QStringLiteral("QFileDialog"), [&](QWidget* modal) {
        auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(image);
        QTest::keyClick(name, Qt::Key_Return);
    });
    AnswerModal(QString::number(CPrintSettingDialog::IDD), [&](QWidget* modal) {
        auto* dialog = static_cast<CPrintSettingDialog*>(modal);
        // The dialog is visible before its printer search and preview loading have finished, so
        // the click waits for both.
        EXPECT_TRUE(shelltest::WaitUntil(
            [dialog] { return dialog->IsSearchDone() && !dialog->GetPreview()->IsLoading(); }));
        auto* calculate = dialog->findChild<QPushButton*>(QString::number(CPrintSettingDialog::IDC_OUTPUT));
        EXPECT_EQ(calculate->text(), platform::LoadString(3050)); // "Calculate"
        velmora::test::ClickInView(calculate);
    });
    // An answer for a dialog that never comes would keep polling after this function returns, and
    // its lambda refers to the local estimate.
    if (dialogExpected)
        AnswerModal(QString::number(CInkConsumptionDlg::IDD), [&](QWidget* modal) {
            auto* dialog = static_cast<CInkConsumptionDlg*>(modal);
            estimate.shown = true;
            // One visible progress window is enough, hence the running "or" over the top-level
            // windows. It is looked for before the OK click, while the result is still on screen.
            for (const QWidget* window : QApplication::topLevelWidgets())
                estimate.progressBehind =
                    estimate.progressBehind ||
                    (window->objectName() == QString::number(CRipProgressDlg::IDD) && window->isVisible());
            // Copied by value before the click closes the dialog that gives access to them.
            estimate.consumption = *dialog->m_pConsumption;
            estimate.dots = *dialog->m_pDotCounts;
            velmora::test::ClickInView(
                dialog->findChild<QPushButton*>(QString::number(CInkConsumptionDlg::ID_OK)));
        });
    frame.OnCommand(viewcommands::ID_INK_CONSUMPTION);
    // Whatever the dialogs did, the command must hand back a usable frame with no modal window
    // left open.
    EXPECT_TRUE(frame.isVisible() && frame.isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (const platform::MessageBoxRequest& box : boxes.boxes)
        estimate.messages << box.text;
    return estimate;
}

// A missing button is passed over without a test failure and the window stays open, so the names
// must match. Searching for QAbstractButton covers push and tool buttons alike.
void ClickInModal(const QString& objectName, const QString& button)
{
    AnswerModal(objectName, [button](QWidget* modal) {
        if (auto* b = modal->findChild<QAbstractButton*>(button))
            b->click();
    });
}

} // namespace viewtest
