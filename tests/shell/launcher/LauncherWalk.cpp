#include "LauncherWalk.h"

#include "conditions/FirstSheetPages.h"

#include "../../printing/ui/PrintDialogDriver.h"

#include "conditions/ui/OutPutCondition1Page.h"
#include "ktxrip/RipExports.h"
#include "conditions/ui/OutPutCondition2Page.h"
#include "conditions/ui/OutputCondition1PageMetallic.h"
#include "platform/MachineSetting.h"
#include "platform/StringTable.h"
#include "printing/settings/PrintSettingRules.h"
#include "icc/ui/ICCProfileMakePage.h"
#include "printing/ui/PrinterSelectPage.h"
#include "printing/ui/charts/ChartOutPutPage.h"
#include "printing/ui/charts/ChartOutPutPageCalibration.h"
#include "printing/ui/selection/SelectFileFormatPage.h"
#include "printing/ui/selection/SelectPrintPageDlg.h"
#include "profile/icm/ICMCtrl.h"
#include "profile/ui/ProfileConservationPage.h"
#include "wizard/WizardKind.h"
#include "wizard/WizardServices.h"
#include "wizard/WizardTestSupport.h"
#include "wizard/ui/WizardCarrierPage.h"
#include "support/SimPrinter.h"
#include "support/TempInstallation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

namespace launchertest {

bool PlaceChartPrograms(TempInstallation& install)
{
    const QString library = QString::fromLatin1(ktxrip::kLibraryFileName);
    const QString placed = install.Path(QStringLiteral("Bin/") + library);
    EXPECT_TRUE(QFile::link(QStringLiteral(VELMORA_BINARY_DIR "/bin/") + library, placed)) << placed.toStdString();
    return QFileInfo::exists(placed) && install.PlaceOutsidePrograms();
}

std::unique_ptr<velmora::test::SimPrinter> StartChartPrinter(TempInstallation& install, ChartOutput& output)
{
    output = ChartOutput{QStringLiteral("TW-640(Studio A)"), ChartFile(install)};
    auto printer = std::make_unique<velmora::test::SimPrinter>(
        QStringList{QStringLiteral("-discovery:127.255.255.255:0"), QStringLiteral("-status:127.0.0.2:0"),
                    QStringLiteral("-print:127.0.0.2:0"), QStringLiteral("-print-file:") + output.chartFile,
                    QStringLiteral("-maker:TW-640"), QStringLiteral("-fwtype:1"), QStringLiteral("-model:TW-640"),
                    QStringLiteral("-name:Studio A"), QStringLiteral("-state:16")});
    if (!printer->Ready())
        return nullptr;
    velmora::test::SimPrinter::UseLoopbackPrinters(install, printer->DiscoveryPort(), printer->StatusPort(), 2000);
    install.SetMachineDword(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\KtxRip"),
                            QString::fromLatin1(ktxrip::kValuePrintPort), printer->PrintPort());
    return printer;
}

ChartOutput FilePort(const TempInstallation& install)
{
    return {QStringLiteral("File"), ChartFile(install)};
}

QString ChartFile(const TempInstallation& install)
{
    // The key and value the measuring program reads.
    const std::optional<QString> file = platform::MachineSettingText(
        QStringLiteral("SOFTWARE\\Velmora\\Instruments\\Measure"), QStringLiteral("ChartFile"));
    EXPECT_TRUE(file.has_value()) << install.MachineHivePath().toStdString() << " names no chart file";
    return file.value_or(QString());
}

std::optional<int> ChartPages(int chartNumber, int index)
{
    const CWizardChartCatalogue* catalogue = CWizardServices::GetChartCatalogue();
    int pages = 0;
    int flag = 0;
    if (!catalogue || !catalogue->GetChartDefinition(chartNumber, index, pages, flag))
        return std::nullopt;
    return pages;
}

LoopbackOnly::LoopbackOnly(TempInstallation& install)
{
    velmora::test::SimPrinter::UseLoopbackPrinters(install, 1, 1, 1000);
}

using conditions::test::ClickComboItem;
using conditions::test::ClickListItem;
using conditions::test::Combo;
using wizardtest::Click;

SheetScript::SheetScript(std::deque<Action> actions) : m_actions(std::move(actions))
{
    connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
    m_timer.start(20);
}

void SheetScript::Tick()
{
    if (m_bBusy || m_actions.empty())
        return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* sheet = qobject_cast<CWizardSheet*>(w);
        if (!sheet || !sheet->IsRunning() || !sheet->isVisible() || sheet == m_pLast)
            continue;
        m_pLast = sheet;
        const Action action = std::move(m_actions.front());
        m_actions.pop_front();
        m_bBusy = true;
        wizardtest::Pump();
        const QPointer<CWizardSheet> acted(sheet);
        action(*sheet);
        // An action stopped by a failed assertion must not leave its sheet up for good.
        if (::testing::Test::HasFatalFailure() && acted && acted->IsRunning())
            acted->EndSheet(platform::IDCANCEL);
        ++handled;
        m_bBusy = false;
        return;
    }
}

namespace {

QString ClassOf(const QWidget* page)
{
    return page ? QString::fromLatin1(page->metaObject()->className()) : QStringLiteral("(none)");
}

// The item of that text made the current one, by a click unless it is already.
void ChooseListItem(const QWidget* page, unsigned id, const QString& text)
{
    auto* list = page->findChild<QListWidget*>(QString::number(id));
    ASSERT_NE(list, nullptr) << id;
    if (text.isEmpty() || (list->currentItem() && list->currentItem()->text() == text))
        return;
    ClickListItem(list, text);
}

void ChooseComboItem(const QWidget* page, unsigned id, const QString& text)
{
    QComboBox* combo = Combo(page, id);
    ASSERT_NE(combo, nullptr) << id;
    if (text.isEmpty() || combo->currentText() == text)
        return;
    ClickComboItem(combo, text);
}

// Fails the test with the page and what it says is missing, and ends the sheet.
void GiveUp(CWizardSheet& sheet, const CWizardPage* page)
{
    ADD_FAILURE() << "Next stays disabled on " << ClassOf(page).toStdString() << ": "
                  << conditions::test::MissingReason(page).toStdString();
    sheet.EndSheet(platform::IDCANCEL);
}

// How long a print may take from the click to its last window closed, a printer to receive what
// the job sent, and a measurement.
constexpr int kPrintMs = 120000;
constexpr int kReceiveMs = 20000;
constexpr int kMeasureMs = 12000;
// The messages of a curve step whose curves were computed from the measurement, or could not
// be brought to the target.
constexpr unsigned kCurvesAdjusted = 6282;
constexpr unsigned kTooFarToAdjust = 7113;
// The message of a target step that kept its measurement.
constexpr unsigned kMeasured = 6287;
// How long the profile-creation program may take to have a chart measured and make its profile,
// and the message of a step that took the profile.
constexpr int kMakeMs = 600000;
constexpr unsigned kIccProfileCreated = 4037;

// Keeps the message boxes of a print and a measurement to itself while it lives: the page's
// result messages are expected; any other is answered by the handler before it (the test's) and
// kept as unexpected.
class StepMessages
{
public:
    explicit StepMessages(const std::vector<unsigned>& results)
    {
        m_old = platform::SetMessageBoxHandler([this, results](const platform::MessageBoxRequest& request) {
            for (const unsigned id : results)
                if (request.text == platform::LoadString(id)) {
                    ++adjusted;
                    return int(platform::IDOK);
                }
            unexpected << request.text;
            return m_old ? m_old(request) : int(platform::IDCANCEL);
        });
    }
    ~StepMessages() { platform::SetMessageBoxHandler(m_old); }
    StepMessages(const StepMessages&) = delete;
    StepMessages& operator=(const StepMessages&) = delete;

    int adjusted = 0;
    QStringList unexpected;

private:
    platform::MessageBoxHandler m_old;
};

// Closes whatever modal window is still up once the time is over, so that a print that never
// ends fails the test instead of hanging it.
class ModalDeadline
{
public:
    explicit ModalDeadline(int ms)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                expired = modal->metaObject()->className() + QStringLiteral(" \"") + modal->windowTitle() +
                          u'"';
                modal->close();
                m_timer.start(1000);
            }
        });
        m_timer.start(ms);
    }
    QString expired; // the window closed, empty while none was

private:
    QTimer m_timer;
};

bool WaitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < ms)
        QTest::qWait(20);
    wizardtest::Pump();
    return condition();
}

int CountPages(const QByteArray& stream)
{
    return int(stream.count("EOPG"));
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page count of the chart the page prints, by its definition.
int ChartPageCount(const CChartOutPutPage& page)
{
    return ChartPages(page.GetChartNumber(), page.GetChartIndex()).value_or(1);
}

// The print of a chart step as the operator does it: "Chart Print...", the print settings
// answered (the output chosen, Output clicked; the file port's spool file given); where the model
// has each page chosen, every page the page dialog offers once, then Close. A printer has
// received the chart once its pages (chartPages, or one a page chosen) are in the chart file.
// Empty when printed, else what went wrong.
std::string PrintChart(QAbstractButton& print, int chartPages, const ChartOutput& output,
                       const StepMessages& messages)
{
    const QDateTime written = QFileInfo(output.chartFile).lastModified();
    const int pagesBefore = CountPages(ReadAll(output.chartFile));
    int shown = 0;
    int chosen = 0;  // the page dialog's buttons clicked
    int offered = 0; // the pages it offered
    {
        rip::test::ModalDriver driver;
        for (int i = 0; output.IsFilePort() && i < CSelectPrintPageDlg::kButtonCount; ++i)
            driver.files.push_back(output.chartFile);
        driver.settings = [&](CPrintSettingDialog& dialog) {
            ++shown;
            rip::test::Choose(dialog, CPrintSettingRules::KEY_OUTPUT_TARGET, output.target);
            if (!::testing::Test::HasFatalFailure())
                velmora::test::ClickInView(
                    dialog.findChild<QPushButton*>(QString::number(CPrintSettingDialog::IDC_OUTPUT)));
            // An output the list does not offer, or one the dialog refused: the operator cancels.
            if (dialog.isVisible())
                static_cast<QDialog&>(dialog).reject();
        };
        QTimer pages;
        bool answering = false;
        QObject::connect(&pages, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<CSelectPrintPageDlg*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || answering)
                return;
            offered = 0;
            while (
                offered < CSelectPrintPageDlg::kButtonCount &&
                !dialog->findChild<QWidget*>(QString::number(CSelectPrintPageDlg::IDC_FIRST_PAGE + offered))
                     ->isHidden())
                ++offered;
            QWidget* next = dialog->findChild<QWidget*>(
                QString::number(chosen < offered ? CSelectPrintPageDlg::IDC_FIRST_PAGE + unsigned(chosen)
                                                 : unsigned(platform::IDCANCEL)));
            ++chosen;
            answering = true;
            QTimer::singleShot(0, dialog, [next, &answering] {
                velmora::test::ClickInView(next);
                answering = false;
            });
        });
        pages.start(10);
        ModalDeadline deadline(kPrintMs);
        velmora::test::ClickInView(&print);
        wizardtest::Pump();
        if (!deadline.expired.isEmpty())
            return deadline.expired.toStdString() + " still open after the time";
    }
    const int prints = offered > 0 ? offered : 1;
    if (shown != prints || !messages.unexpected.isEmpty())
        return std::to_string(shown) + " print settings shown for " + std::to_string(prints) + " print(s)";
    if (offered > 0)
        chartPages = offered;
    const bool printed =
        output.IsFilePort()
            ? QFileInfo(output.chartFile).isFile() && QFileInfo(output.chartFile).lastModified() != written
            : WaitFor([&] { return CountPages(ReadAll(output.chartFile)) >= pagesBefore + chartPages; },
                      kReceiveMs);
    return printed ? std::string() : "the chart's pages did not reach " + output.chartFile.toStdString();
}

} // namespace

CChartOutPutPage* ChartOf(CWizardPage* page)
{
    if (auto* chart = dynamic_cast<CChartOutPutPage*>(page))
        return chart;
    if (auto* carrier = dynamic_cast<CWizardCarrierPage*>(page))
        for (int i = 0; i < carrier->GetSubPageCount(); ++i)
            if (auto* chart = dynamic_cast<CChartOutPutPage*>(carrier->GetSubPage(i)))
                return chart;
    return nullptr;
}

bool PrintAndMeasure(CWizardSheet& sheet, CChartOutPutPage& page, const ChartOutput& output,
                     const std::vector<unsigned>& results)
{
    const QString where = QStringLiteral("%1 (chart %2/%3)")
                              .arg(ClassOf(&page))
                              .arg(page.GetChartNumber())
                              .arg(page.GetChartIndex());
    return PrintAndMeasure(sheet, page, where, ChartPageCount(page), output, results);
}

bool PrintAndMeasure(CWizardSheet& sheet, CWizardPage& page, const QString& chart, int chartPages,
                     const ChartOutput& output, const std::vector<unsigned>& results)
{
    const std::string where = chart.toStdString();
    auto* print = qobject_cast<QAbstractButton*>(page.GetDlgItem(CWizardPage::IDC_CHART_PRINT));
    auto* measure = qobject_cast<QAbstractButton*>(page.GetDlgItem(CWizardPage::IDC_MEASURE));
    if (!print || !print->isVisible() || !print->isEnabled() || !measure || !measure->isVisible()) {
        ADD_FAILURE() << "Next stays disabled on " << where << ", which offers no chart print and measurement";
        return false;
    }
    StepMessages messages(results);
    const auto failed = [&](const char* step, const std::string& what) {
        ADD_FAILURE() << step << " the chart of " << where << ": " << what << "; messages \""
                      << messages.unexpected.join(QStringLiteral("\", \"")).toStdString() << '"';
        return false;
    };

    if (const std::string problem = PrintChart(*print, chartPages, output, messages); !problem.empty())
        return failed("Printing", problem);

    // The measurement: the measuring program runs, the page computes and says so.
    velmora::test::ClickInView(measure);
    const bool measured = WaitFor(
        [&] {
            const wizardtest::Buttons buttons = wizardtest::ButtonState(sheet);
            return !messages.unexpected.isEmpty() ||
                   (messages.adjusted > 0 && sheet.isVisible() && (buttons.next || buttons.finish));
        },
        kMeasureMs);
    if (!measured || !messages.unexpected.isEmpty() || messages.adjusted != 1)
        return failed("Measuring", (measured ? std::string() : std::string("no result in time, ")) +
                                       std::to_string(messages.adjusted) + " curves-adjusted message(s)");
    return true;
}

bool MakeIccProfile(CWizardSheet& sheet, CICCProfileMakePage& page, const ChartOutput& output)
{
    const std::string where = ClassOf(&page).toStdString();
    StepMessages messages({kIccProfileCreated});
    const auto failed = [&](const char* step, const std::string& what) {
        ADD_FAILURE() << step << " on " << where << ": " << what << "; messages \""
                      << messages.unexpected.join(QStringLiteral("\", \"")).toStdString() << '"';
        return false;
    };

    auto* print = qobject_cast<QAbstractButton*>(page.GetDlgItem(CWizardPage::IDC_CHART_PRINT));
    if (print && print->isVisible()) {
        if (!print->isEnabled())
            return failed("Printing", "\"Chart Print...\" is disabled");
        if (const std::string problem =
                PrintChart(*print, ChartPages(page.GetChartNumber()).value_or(1), output, messages);
            !problem.empty())
            return failed("Printing", problem);
    }

    auto* create = qobject_cast<QAbstractButton*>(page.GetDlgItem(CICCProfileCtrlPage::IDC_CREATION));
    if (!create || !create->isVisible() || !create->isEnabled())
        return failed("Making the profile", "no \"ICC Profile Creation...\" to click");
    velmora::test::ClickInView(create);
    const bool ended = WaitFor(
        [&] { return !messages.unexpected.isEmpty() || (messages.adjusted > 0 && sheet.isVisible()); },
        kMakeMs);
    if (!ended || !messages.unexpected.isEmpty() || messages.adjusted != 1 || page.GetCompleted() != 1)
        return failed("Making the profile", ended ? "the step is not complete" : "no result in time");
    return true;
}

void WalkConditions(CWizardSheet& sheet, const CreationChoice& choice,
                    const std::function<void(CWizardSheet&, CWizardPage*)>& atPage)
{
    for (int guard = 0; sheet.IsRunning() && guard < 20; ++guard) {
        CWizardPage* page = sheet.GetActivePage();
        if (qobject_cast<CSelectFileFormatPage*>(page) && !choice.format.isEmpty()) {
            const unsigned id = choice.format == QLatin1String("V2") ? CSelectFileFormatPage::IDC_FORMAT_V2
                                                                     : CSelectFileFormatPage::IDC_FORMAT_V3;
            auto* radio = page->findChild<QRadioButton*>(QString::number(id));
            ASSERT_NE(radio, nullptr);
            velmora::test::ClickInView(radio, QPoint(6, radio->height() / 2));
            ASSERT_TRUE(radio->isChecked());
        } else if (qobject_cast<CPrinterSelectPage*>(page)) {
            ChooseListItem(page, CPrinterSelectPage::IDC_PRINTER_LIST, choice.printer);
            ChooseListItem(page, CPrinterSelectPage::IDC_INKSET_LIST, choice.inkSet);
        } else if (qobject_cast<COutputCondition1PageMetallic*>(page)) {
            ChooseComboItem(page, COutPutCondition1Page::IDC_PRINTER, choice.printer);
            ChooseComboItem(page, COutPutCondition1Page::IDC_INKSET, choice.inkSet);
        } else if (qobject_cast<COutPutCondition2Page*>(page)) {
            ChooseComboItem(page, COutPutCondition2Page::IDC_MEDIA, choice.medium);
        }
        wizardtest::Pump();
        if (atPage)
            atPage(sheet, page);
        if (!wizardtest::ButtonState(sheet).next)
            return GiveUp(sheet, page);
        Click(sheet, ID_WIZNEXT);
    }
}

namespace {

// The ICC step of a device profile is complete once it holds a profile: its "Import ICC
// Profile..." takes the installation's dummy profile of the ink set, as an operator with a
// profile at hand would.
void ImportIccProfile(CWizardPage* page)
{
    auto* make = qobject_cast<CICCProfileMakePageKT*>(page);
    const auto* owner = make ? dynamic_cast<const CICMCtrl*>(make->GetOwner()) : nullptr;
    auto* import = make ? make->GetDlgItem(CWizardPage::IDC_IMPORT) : nullptr;
    if (!owner || !import || make->GetCompleted() == 1)
        return;
    wizardtest::AnswerFileDialog(owner->GetDefaultIccPath());
    velmora::test::ClickInView(import);
    wizardtest::Pump();
}

// The messages a chart step ends its measurement with: a target step keeps the measurement; a
// calibration may find the printer too far from its basis to bring it back fully.
std::vector<unsigned> ResultsOf(const CChartOutPutPage& chart)
{
    if (qobject_cast<const CChartOutPutPageTargetBase*>(&chart))
        return {kMeasured};
    const int kind = chart.GetWizardKind();
    if (kind == WizardKind::Calibration || kind == WizardKind::Equalization)
        return {kCurvesAdjusted, kTooFarToAdjust};
    return {kCurvesAdjusted};
}

} // namespace

bool TypeSavePath(CWizardPage* page, const QString& path)
{
    auto* edit =
        page ? page->findChild<QLineEdit*>(QString::number(CProfileConservationPage::IDC_PATH)) : nullptr;
    EXPECT_NE(edit, nullptr) << "the save page's path field";
    if (!edit)
        return false;
    velmora::test::ClickInView(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, path);
    wizardtest::Pump();
    return true;
}

bool WalkToSave(CWizardSheet& sheet, const QString& path, const ChartOutput& output,
                const std::function<bool(CWizardSheet&, CWizardPage*)>& atPage)
{
    for (int guard = 0; sheet.IsRunning() && guard < 80; ++guard) {
        CWizardPage* page = sheet.GetActivePage();
        if (atPage && !atPage(sheet, page))
            return false;
        ImportIccProfile(page);
        if (qobject_cast<CProfileConservationPage*>(page)) {
            if (!TypeSavePath(page, path))
                break;
            if (!wizardtest::ButtonState(sheet).finish) {
                GiveUp(sheet, page);
                return false;
            }
            Click(sheet, ID_WIZFINISH);
            return true;
        }
        if (CChartOutPutPage* chart = ChartOf(page); chart && !wizardtest::ButtonState(sheet).next &&
                                                       !wizardtest::ButtonState(sheet).finish) {
            if (!PrintAndMeasure(sheet, *chart, output, ResultsOf(*chart))) {
                sheet.EndSheet(platform::IDCANCEL);
                return false;
            }
        }
        if (const wizardtest::Buttons buttons = wizardtest::ButtonState(sheet);
            !(buttons.next && buttons.nextVisible) && buttons.finish && buttons.finishVisible) {
            Click(sheet, ID_WIZFINISH);
            return true;
        }
        if (!wizardtest::ButtonState(sheet).next) {
            GiveUp(sheet, page);
            return false;
        }
        Click(sheet, ID_WIZNEXT);
    }
    return false;
}

} // namespace launchertest
