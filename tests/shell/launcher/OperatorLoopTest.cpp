// An operator's whole day on the demo installation, offscreen, as one run of the program with
// its own pages: the conditions chosen, the linearization chart printed to a simulated printer
// on loopback and measured by the simulated instrument, the curves computed and edited, the
// gray balance and ink limit likewise, the device profile saved and handed to the RIP's
// installation tool, an ICC profile made from the printed profiling chart, a calibration
// against the profile's basis after the press drifts, the profile copied
// for another medium and the copy's curves edited, and the installation backed up
// and restored with Vaultkeep. The gallery's "Loop-" pictures follow the operator in this order.

#include "wizard/WizardTestSupport.h"
#include "ProgramRunTest.h"
#include "ProgramsFixture.h"

#include "calibration/ui/CalibrationNamePage.h"
#include "calibration/ui/CurveEditDialog.h"
#include "calibration/ui/DisplayDeltaEPage.h"
#include "printing/ui/charts/ChartOutPutPageCalibration.h"
#include "foundation/controls/IconButton.h"
#include "bendwell/CurveCtrl.h"
#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/NumSpinEdit.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "icc/ui/ICCProfileCtrlPage.h"
#include "icc/ui/ICCProfileMakePage.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "printing/ui/charts/ChartOutPutPage.h"
#include "profile/ui/ProfileConservationDlg.h"
#include "profile/ui/ProfileEditPage.h"
#include "profile/ui/ProfileEditSelectPage.h"
#include "shell/view/ViewCommands.h"
#include "wizard/ui/ProfileEditSheet.h"
#include "support/Gallery.h"
#include "tintcore/CurveData.h"
#include "vaultkeep/ModuleManager.h"
#include "vaultkeep/VaultkeepStrings.h"
#include "vaultkeep/ui/VaultkeepDlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <utility>

namespace {

using namespace launchertest;
using wizardtest::Click;

// ProgramRunTest stands first among the bases because bases are constructed in that order:
// m_install exists by the time the constructor below hands it to CProgramsHelper.
class OperatorLoopTest : public ProgramRunTest, protected instruments::test::CProgramsHelper
{
protected:
    OperatorLoopTest() : CProgramsHelper(m_install) {}

    void BeforeStart() override
    {
        Prepare();
        // Child processes inherit this process's environment, so the variable has to be in place
        // before any of them starts. The test later counts the lines of the file it names.
        qputenv("VELMORA_TINTKEEPER_RECORD", QFile::encodeName(Record()));
    }
    // Runs also after an ASSERT has ended the test body early. The environment variable and the
    // string table belong to the process and not to the fixture, so they are put back here;
    // otherwise the next test would start with this one's record path and Vaultkeep's texts.
    void TearDown() override
    {
        ProgramRunTest::TearDown();
        qunsetenv("VELMORA_TINTKEEPER_RECORD");
        platform::UseProgramStringTable(QString());
    }

    profilecolumns::CRowState RowState(const QString& path) const
    {
        // A path that is not in the list gives row -1; an empty text is parsed then, so the list
        // is not asked for the text of a row it does not have.
        const int row = List()->FindRow(path);
        return profilecolumns::ParseState(row < 0 ? QString() : List()->Text(row, profilecolumns::COL_STATE));
    }

    QString Record() const { return m_install.DemoDir() + QStringLiteral("/tintkeeper.record"); }

    // One picture of the loop, numbered in the operator's order.
    void Picture(QWidget* widget, const QString& step, const QString& caption)
    {
        // The counter goes up before the name is made and is padded to two digits, so the first
        // picture with step "conditions" becomes "Loop-01-conditions". A picture that can't be
        // saved still uses up its number, and the test goes on.
        const QString name = QStringLiteral("Loop-%1-%2").arg(++m_picture, 2, 10, QLatin1Char('0')).arg(step);
        EXPECT_TRUE(SaveGalleryPicture(widget, name, caption)) << name.toStdString();
    }

    // As the operator edits: the curve control's point moved to 50 % with the arrow keys, the
    // first ink's row chosen and its value there typed 5 % higher. True when its curve changed.
    static bool EditFirstCurve(CCurveEditDialog& dialog)
    {
        // The curve is read straight from the dialog's working data, before and after the typing,
        // so the comparison shows whether the typed value reached the data and not just the field.
        // Without a curve both loops are skipped and the result is false.
        const tintcore::CCurveDataEntry* curve = dialog.GetWorkingCurves()->GetAt(0);
        std::vector<long> before;
        for (int i = 0; curve && i < curve->GetPointCount(); ++i) {
            long value = 0;
            curve->GetPoint(i, value);
            before.push_back(value);
        }
        QWidget* control = dialog.GetCurveCtrl();
        control->setFocus();
        for (int stop = 0; stop < 10; ++stop)
            QTest::keyClick(control, Qt::Key_Right);
        CPropertyListCtrl* grid = dialog.GetGrid();
        velmora::test::ClickInView(grid->viewport(), QPoint(20, 12));
        wizardtest::Pump();
        // The click on the row opens the grid's in-place editor, found by its control id as object
        // name. If it is missing or hidden, nothing is typed and the edit counts as failed.
        auto* edit = grid->findChild<CNumSpinEdit*>(QString::number(CPropertyListCtrl::kDecimalId));
        if (!edit || !edit->isVisible())
            return false;
        // With 48 shown, 53 is typed; with 97, the cap gives 100. Selecting the old text first
        // makes the digits replace it instead of joining it. A field already at 100 stays at 100,
        // so the curve does not change and the result is false.
        const int shown = edit->GetEdit()->text().toInt();
        edit->GetEdit()->selectAll();
        QTest::keyClicks(edit->GetEdit(), QString::number(std::min(shown + 5, 100)));
        QTest::keyClick(edit->GetEdit(), Qt::Key_Return);
        wizardtest::Pump();
        // One differing point is enough. The values from before are indexed with the present point
        // count, so the edit must change values and not add points.
        for (int i = 0; curve && i < curve->GetPointCount(); ++i) {
            long value = 0;
            curve->GetPoint(i, value);
            if (value != before[size_t(i)])
                return true;
        }
        return false;
    }

    // The chart step printed and measured, pictured before and after; the computed curves
    // edited in the curve editor and pictured there once edited.
    bool MeasureAndEdit(CWizardSheet& sheet, CChartOutPutPage& page, const ChartOutput& output, const QString& what,
                        bool print = true)
    {
        // Callers pass print as false for a step whose curves exist already, as in the editing of
        // the copy; the chart is then neither printed nor measured and just the curve editor is
        // used.
        if (print) {
            Picture(&sheet, what + QStringLiteral("-chart"), what + QStringLiteral(": the chart to print"));
            if (!PrintAndMeasure(sheet, page, output))
                return false;
            Picture(&sheet, what + QStringLiteral("-measured"),
                    what + QStringLiteral(": printed on the simulated printer, measured, the curves computed"));
        }
        QWidget* edit = page.GetDlgItem(CChartOutPutPage::IDC_EDIT_CURVES);
        if (edit && edit->isVisible() && edit->isEnabled()) {
            bool edited = false;
            // The answer is set up before the click because the editor is modal: the click does
            // not return until the dialog closes, so whatever closes it must already be waiting.
            // The lambda holds local variables by reference, which is sound as it runs during this
            // call.
            wizardtest::AnswerNext<CCurveEditDialog>([&](CCurveEditDialog* dialog) {
                edited = EditFirstCurve(*dialog);
                Picture(dialog, what + QStringLiteral("-curves"),
                        what + QStringLiteral(": the curves edited, the first ink raised by 5 % at 50 %"));
                // OK is clicked even when the edit failed, so that the dialog closes and the
                // failure is reported below instead of the test hanging in the editor.
                velmora::test::ClickInView(dialog->findChild<QPushButton*>(QString::number(CCurveEditDialog::IDC_OK)));
            });
            velmora::test::ClickInView(edit);
            wizardtest::Pump();
            EXPECT_TRUE(edited) << what.toStdString();
            return edited;
        }
        // Reached when the step offers no usable curve button. A chart that was printed and
        // measured is then a success; with print false nothing was done, so false tells the caller
        // to try another page.
        return print;
    }

    int m_picture = 0;
};

// One long test on purpose of its data: the saved profile is the basis of the calibration and the
// source of the copy, the copy is the source of the edited profile, and the database they are
// registered in is what Vaultkeep backs up. The parts can't be reordered or run alone, and an
// ASSERT between them stops the rest.
TEST_F(OperatorLoopTest, FromConditionsToABackedUpInstallation)
{
    // ---- A printer of the chosen model on loopback, which hands what it prints to the
    // simulated instrument ----
    ChartOutput output;
    // Fills output, which the device profile and calibration walks print to. The printer is held
    // here to the end of the test, so it is still there for the last chart.
    const auto printer = StartChartPrinter(m_install, output);
    ASSERT_NE(printer, nullptr);

    // ---- The device profile: conditions, chart steps, save ----
    const QString made = Made() + QStringLiteral("Gloss");
    QStringList measured;
    ASSERT_TRUE(RunWizard(
        viewcommands::ID_NEW_CREATION,
        {[&](CWizardSheet& sheet) {
             WalkConditions(sheet,
                            {QStringLiteral("V3"), QStringLiteral("Ardent 160"), QStringLiteral("SX ink CMYK"),
                             QStringLiteral("Gloss vinyl")},
                            [&, pictured = false](CWizardSheet& s, CWizardPage* page) mutable {
                                // std::exchange returns the old value and sets the flag: false at
                                // the first confirmation page, which is pictured, and true from
                                // then on. The flag lives in the lambda, which therefore has to be
                                // mutable.
                                if (ClassOf(page) == QLatin1String("CConditionConfirm") && !std::exchange(pictured, true))
                                    Picture(&s, QStringLiteral("conditions"),
                                            QStringLiteral("The conditions of the new profile, chosen"));
                            });
         },
         [&](CWizardSheet& sheet) {
             WalkToSave(sheet, made, output, [&](CWizardSheet& s, CWizardPage* page) {
                 // The cast matches a page that is itself a chart page; a chart inside a
                 // multi-page is left to WalkToSave. Charts still incomplete are handled here so
                 // that their curves can also be edited and pictured.
                 auto* chart = qobject_cast<CChartOutPutPage*>(page);
                 const QString name = ClassOf(page);
                 if (chart && page->GetCompleted() != 1) {
                     // The class name picks the label for pictures and messages. Linearization is
                     // the fallback for a name with neither "Gray" nor "InkLimit", so a new kind
                     // of chart page would get that label too.
                     const QString what = name.contains(QLatin1String("Gray"))     ? QStringLiteral("graybalance")
                                          : name.contains(QLatin1String("InkLimit")) ? QStringLiteral("inklimit")
                                                                                     : QStringLiteral("linearization");
                     // Returning false ends the walk before Finish is clicked, so a failed chart
                     // step never leads to a saved profile.
                     if (!MeasureAndEdit(s, *chart, output, what))
                         return false;
                     measured << name;
                 } else if (name.startsWith(QLatin1String("CInkLimitPage")) ||
                            name.startsWith(QLatin1String("CMultiInkLimitPage"))) {
                     Picture(&s, QStringLiteral("inklimit"), QStringLiteral("The ink limit"));
                 } else if (name == QLatin1String("CProfileConservationPageKT")) {
                     // Typed here so that the picture shows the name. WalkToSave types the same
                     // path again, which does no harm because TypeSavePath deletes the field's
                     // content first.
                     TypeSavePath(page, made);
                     Picture(&s, QStringLiteral("save"),
                             QStringLiteral("The device profile named, ready to be saved with Finish"));
                 }
                 return true;
             });
         }},
        900000));
    const QString profile = made + QStringLiteral(".icc");
    ASSERT_TRUE(QFileInfo(profile).isFile());
    EXPECT_FALSE(measured.isEmpty()) << "a chart was printed and measured";
    EXPECT_EQ(Row(profile), QStringList({QStringLiteral("Ardent 160"), QStringLiteral("SX ink CMYK"),
                                         QStringLiteral("Gloss vinyl"), QStringLiteral("Full color")}));
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());

    // ---- Handed to the RIP: the database released for its installation tool and opened again ----
    m_frame->OnCommand(viewcommands::ID_BUTTON_INSTALL);
    ASSERT_TRUE(shelltest::WaitUntil([&] { return m_frame->isVisible() && m_frame->isEnabled(); }, 30000));
    // The record gets a line for each run of the tool, so a count of exactly one rules out both a
    // tool that was not started and one started twice.
    EXPECT_EQ(ReadAll(Record()).count('\n'), 1) << "the installation tool ran once";
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());

    // ---- An ICC profile from the printed profiling chart ----
    ASSERT_NO_FATAL_FAILURE(PrintDemoChart(QStringLiteral("Icc4A")));
    const QString iccMade = Made() + QStringLiteral("Press");
    ASSERT_TRUE(RunWizard(viewcommands::ID_ICC_CMYK,
                          {[&](CWizardSheet& sheet) {
                              wizardtest::Pump();
                              // Inside these lambdas a failed ASSERT leaves just the lambda, not
                              // the test; the checks after RunWizard have to catch what was left
                              // undone.
                              ASSERT_TRUE(wizardtest::ButtonState(sheet).next) << "the chart's pages are found";
                              Click(sheet, ID_WIZNEXT);
                              auto* page = qobject_cast<CICCProfileMakePageICC*>(sheet.GetActivePage());
                              ASSERT_NE(page, nullptr);
                              velmora::test::ClickInView(page->GetDlgItem(CICCProfileCtrlPage::IDC_CREATION));
                              ASSERT_TRUE(shelltest::WaitUntil([&] { return sheet.isVisible(); }, 600000));
                              wizardtest::Pump();
                              ASSERT_EQ(page->GetCompleted(), 1);
                              Picture(
                                  &sheet, QStringLiteral("icc"),
                                  QStringLiteral("An ICC profile made from the measured profiling chart"));
                              // The chart was printed before the wizard began, so the output is
                              // left empty; the rest of this walk counts on meeting no chart step
                              // that still has to be printed.
                              WalkToSave(sheet, iccMade, ChartOutput{});
                          }},
                          900000));
    // Accepts the profile under the typed name with or without the extension; the check below then
    // requires that one of the two is a file.
    const QString icc =
        QFileInfo::exists(iccMade + QStringLiteral(".icc")) ? iccMade + QStringLiteral(".icc") : iccMade;
    ASSERT_TRUE(QFileInfo(icc).isFile());
    m_boxes.boxes.clear();

    // ---- Calibration: the basis set on this profile, the press drifting, a run against the basis ----
    Select(profile);
    // The command works on the profile selected in the list. The path is empty because the basis
    // is recorded for that profile and no new file is named; the calibration walk below does the
    // same.
    ASSERT_TRUE(RunWizard(viewcommands::ID_SET_BASIS, {[&](CWizardSheet& sheet) {
                              Picture(&sheet, QStringLiteral("basis"),
                                      QStringLiteral("The printer's state measured as the basis for calibration"));
                              EXPECT_TRUE(WalkToSave(sheet, QString(), output));
                          }},
                          300000));
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());
    EXPECT_TRUE(RowState(profile).m_bBasis) << "the list marks the basis";
    // Must come after the basis has been measured. The basis is then taken under the earlier
    // setting and the calibration under this one, and the difference between the two is what the
    // run is to find.
    m_install.SetMachineDword(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\Instruments\\Measure"),
                              QStringLiteral("PressSeed"), 5);
    // Starts at 0 so that the check for more than 1.0 also fails when the sheet's lambda stops
    // before the result is read.
    double drift = 0;
    ASSERT_TRUE(RunWizard(
        viewcommands::ID_CALIBRATION,
        {[&](CWizardSheet& sheet) {
             CChartOutPutPage* current = ChartOf(sheet.GetActivePage());
             ASSERT_NE(current, nullptr);
             // This measurement ends with another message than the default one, so the expected
             // number is passed. No Next is clicked afterwards: the colour difference page must
             // already be the active one.
             ASSERT_TRUE(PrintAndMeasure(sheet, *current, output, {6287}));
             auto* deltaE = qobject_cast<CDisplayDeltaEPage*>(sheet.GetActivePage());
             ASSERT_NE(deltaE, nullptr);
             drift = deltaE->GetResult(0, 0);
             Picture(&sheet, QStringLiteral("calibration"),
                     QStringLiteral("Calibration: the drifted printer's colour difference to its basis"));
             Click(sheet, ID_WIZNEXT);
             Click(sheet, ID_WIZNEXT);
         },
         [&](CWizardSheet& sheet) {
             WalkToSave(sheet, QString(), output, [&](CWizardSheet& s, CWizardPage* page) {
                 // With the press drifted the measurement may end with either message, while the
                 // default of PrintAndMeasure accepts a single one.
                 if (auto* curves = dynamic_cast<CChartOutPutPageCalibrationCurves*>(ChartOf(page))) {
                     EXPECT_TRUE(PrintAndMeasure(s, *curves, output, {6282, 7113}));
                 }
                 if (auto* name = qobject_cast<CCalibrationNamePage*>(page)) {
                     auto* edit = qobject_cast<QLineEdit*>(name->GetDlgItem(CCalibrationNamePage::IDC_COMMENT));
                     // EXPECT with an if, because ASSERT works only in functions returning void
                     // and this lambda returns bool.
                     EXPECT_NE(edit, nullptr);
                     if (edit)
                         QTest::keyClicks(edit, QStringLiteral("After the drift"));
                 }
                 return true;
             });
         }},
        300000));
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());
    EXPECT_GT(drift, 1.0) << "the drift shows against the basis";
    EXPECT_TRUE(RowState(profile).m_bCalibration) << "the list shows the calibration";
    // The copy below starts from the press as it was.
    m_install.SetMachineDword(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\Instruments\\Measure"),
                              QStringLiteral("PressSeed"), 1);

    // ---- The profile copied for another medium ----
    Select(profile);
    const QString copied = Made() + QStringLiteral("Backlit");
    ASSERT_TRUE(RunWizard(viewcommands::ID_PROFILE_COPY,
                          {[&](CWizardSheet& sheet) {
                               // Only the medium is chosen; the three empty texts keep what the
                               // pages preselect from the profile, which the row check below
                               // confirms. A confirmation page can come earlier in the sheet, so
                               // the index is compared too: of five pages, only index 4 is
                               // pictured.
                               WalkConditions(
                                   sheet, {QString(), QString(), QString(), QStringLiteral("Backlit banner")},
                                   [&, pictured = false](CWizardSheet& s, CWizardPage* page) mutable {
                                       // The last step confirms the copy's conditions.
                                       if (ClassOf(page) == QLatin1String("CConditionConfirm") &&
                                           s.GetActiveIndex() == s.GetPageCount() - 1 &&
                                           !std::exchange(pictured, true))
                                           Picture(&s, QStringLiteral("copy"),
                                                   QStringLiteral("The copy's conditions: the profile's "
                                                                  "own, on another medium"));
                                   });
                           },
                           [&](CWizardSheet& sheet) { WalkToSave(sheet, copied, output); }}));
    const QString copy = copied + QStringLiteral(".icc");
    ASSERT_TRUE(QFileInfo(copy).isFile());
    EXPECT_EQ(Row(copy), QStringList({QStringLiteral("Ardent 160"), QStringLiteral("SX ink CMYK"),
                                      QStringLiteral("Backlit banner"), QStringLiteral("Full color")}));
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());

    // ---- The copy edited: its linearization curves adjusted in the curve editor ----
    Select(copy);
    const QString edited = Made() + QStringLiteral("Backlit-edited");
    bool curvesEdited = false;
    ASSERT_TRUE(RunWizard(
        viewcommands::ID_PROFILE_EDIT, {[&](CWizardSheet& sheet) {
            auto* list = sheet.GetPage(0)->findChild<QListWidget*>(QString::number(CProfileEditSelectPage::IDC_LIST));
            ASSERT_NE(list, nullptr);
            velmora::test::ClickItemInView(list, list->model()->index(0, 0));
            wizardtest::Pump();
            auto* carrier = qobject_cast<CProfileEditPage*>(sheet.GetActivePage());
            ASSERT_NE(carrier, nullptr);
            // Looks for the first sub-page whose entry is a linearization and stops once its
            // curves are edited. Sub-pages that are no chart pages, or whose owner is no profile
            // entry, give a null owner and are passed over.
            for (int i = 0; i < carrier->GetSubPageCount() && !curvesEdited; ++i) {
                auto* page = qobject_cast<CChartOutPutPage*>(carrier->GetSubPage(i));
                const auto* owner = page ? dynamic_cast<const CProfileEntryCtrl*>(page->GetOwner()) : nullptr;
                if (!owner || owner->GetEntry()->GetUsedType() != tintcore::ENTRY_LINEARIZATION)
                    continue;
                // The tab has to be brought to the front first: MeasureAndEdit uses the curve
                // button only when it is visible, and on a hidden tab it would return false.
                wizardtest::ClickTab(carrier->GetChildSheet()->GetTabControl(), i);
                wizardtest::Pump();
                curvesEdited = MeasureAndEdit(sheet, *page, output, QStringLiteral("edit"), false);
            }
            Click(sheet, ID_WIZBACK);
            // Queued before Finish is clicked, since the save dialog is modal and the click
            // returns only after it closes. The timer fires in the dialog's own event loop, types
            // the new path and confirms.
            QTimer::singleShot(0, [edited] {
                auto* dialog = qobject_cast<CProfileConservationDlg*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                auto* edit = dialog->findChild<QLineEdit*>(QString::number(CProfileConservationDlg::IDC_PATH));
                edit->selectAll();
                QTest::keyClicks(edit, edited);
                velmora::test::ClickInView(dialog->findChild<QPushButton*>(QString::number(platform::IDOK)));
            });
            Click(sheet, ID_WIZFINISH);
        }}));
    EXPECT_TRUE(curvesEdited);
    const QString editedProfile = edited + QStringLiteral(".icc");
    ASSERT_TRUE(QFileInfo(editedProfile).isFile());
    EXPECT_GE(List()->FindRow(editedProfile), 0);
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());
    // Reads the file afresh with its own profile object, so the comparison is about what was saved
    // and not about what the program holds in memory. A file that can't be loaded or has no
    // linearization gives an empty array.
    const auto linearizationOf = [](const QString& path) {
        CProfileCtrl read;
        const tintcore::CProfileDataEntry* entry =
            read.LoadProfileFile(path)
                ? read.GetProfileData()->GetProfileDataEntryFromList(tintcore::ENTRY_LINEARIZATION)
                : nullptr;
        return entry ? entry->GetBufferData() : QByteArray();
    };
    // Checked first because an empty result from a failed read would also differ from the copy's
    // curves and let the next check pass.
    EXPECT_FALSE(linearizationOf(editedProfile).isEmpty());
    EXPECT_NE(linearizationOf(editedProfile), linearizationOf(copy)) << "the edited curves were saved";

    // ---- The program ends; the installation is backed up and restored with Vaultkeep ----
    m_app->ExitInstance();
    m_app.reset();
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    vaultkeep::UseVaultkeepStrings();
    vaultkeep::CModuleManager::SetDelaysForTest(vaultkeep::CModuleManager::Delays{0, 0, 0});
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    const QString database = velmora::test::LocalProfileFolder(m_install) + QStringLiteral("Profile");
    // Opens its own connection for each call and closes it again, so it reads the file as it is
    // now, also after a restore, and leaves no handle open on it. The sorted query makes two lists
    // comparable; a failed open or prepare gives an empty list.
    const auto media = [&database] {
        QStringList codes;
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT MediaCode FROM MediaName_TWR ORDER BY MediaCode", -1, &stmt, nullptr) ==
                SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                codes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        // The statement goes before the connection, because SQLite refuses to close one with
        // statements left. Both calls accept null, and a handle from a failed open needs closing
        // too, so no case has to be told apart.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return codes;
    };
    const QStringList registered = media();
    // The medium deleted later must be there now, or its return would prove nothing.
    ASSERT_TRUE(registered.contains(QStringLiteral("000100002")));
    {
        vaultkeep::CVaultkeepDlg dialog;
        dialog.show();
        Picture(&dialog, QStringLiteral("backup"),
                QStringLiteral("Vaultkeep on the installation, before its backup and restore"));
        // Runs one backup or restore: the folder chooser's answer is prepared, the button clicked,
        // and the end awaited as the dialog no longer busy with a message shown. The boxes are
        // cleared first, as the backup's message would otherwise satisfy the restore's wait at
        // once.
        const auto job = [&](unsigned button, const QString& folder) {
            wizardtest::AnswerNext<QFileDialog>([folder](QFileDialog* chooser) {
                // "fileNameEdit" is the object name Qt gives the name field of its own file
                // dialog, so this needs Qt's dialog and not the platform's.
                auto* edit = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(edit, nullptr);
                edit->setText(folder);
                QTest::keyClick(edit, Qt::Key_Return);
            });
            m_boxes.boxes.clear();
            velmora::test::ClickInView(dialog.findChild<CIconButton*>(QString::number(button)));
            return shelltest::WaitUntil([&] { return !dialog.IsBusy() && !m_boxes.boxes.empty(); }, 60000);
        };
        ASSERT_TRUE(job(vaultkeep::CVaultkeepDlg::IDC_BACKUP, target.path()));
        // The backup makes its own folder below the target, and that folder is what the restore is
        // given. The "." and ".." entries are left out, as they would make the count three.
        const QStringList backups = QDir(target.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(backups.size(), 1) << m_boxes.boxes.back().text.toStdString();
        // A medium is deleted after the backup; the restore gives it back.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DELETE FROM MediaName_TWR WHERE MediaCode = '000100002'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        // Shows that the deletion took effect, so the medium found again after the restore can
        // only have come from the backup.
        ASSERT_FALSE(media().contains(QStringLiteral("000100002")));
        ASSERT_TRUE(job(vaultkeep::CVaultkeepDlg::IDC_RESTORE, target.filePath(backups[0])));
        // The job counts as ended with any message, a failure's included, so the text decides
        // whether the restore succeeded.
        EXPECT_EQ(m_boxes.boxes.back().text, platform::LoadString(vaultkeep::CVaultkeepDlg::IDS_RESTORE_DONE));
    }
    // Compares the whole list, so a restore that brought this medium back but lost or doubled
    // another would fail too.
    EXPECT_EQ(media(), registered) << "the deleted medium is back";
    // As the tool does at its end.
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    vaultkeep::CModuleManager::SetDelaysForTest(std::nullopt);
}

} // namespace
