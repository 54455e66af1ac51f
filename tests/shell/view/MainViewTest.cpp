// The main view offscreen on the demo installation: the list filled from profile files, sorting
// by a header click, the column menu, dropped files, Delete From List, the layout kept between
// runs, and the commands that reach the launcher.

#include "ShellTestUtil.h"
#include "ViewTestSupport.h"

#include "foundation/settings/AppParamSingleton.h"
#include "imaging/RasterImage.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "ktxrip/RipExports.h"
#include "platform/PrivateProfile.h"
#include "platform/StringTable.h"
#include "printing/ui/InkConsumptionDlg.h"
#include "printing/ui/PreviewWnd.h"
#include "printing/ui/PrintSettingDialog.h"
#include "shell/frame/MainTabRules.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "shell/startup/InitApp.h"
#include "shell/view/ProfileListModel.h"
#include "support/DemoDatabases.h"
#include "support/DeviceTree.h"
#include "support/Gallery.h"
#include "support/SimPrinter.h"
#include "tintcore/ProfileAccess.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace profilecolumns;
using shelltest::MessageBoxRecorder;
using shelltest::Pump;

namespace {

class MainViewTest : public shelltest::ShellInstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
        SetOutputConditionQuery(nullptr);
        StartFrame();
    }
    void TearDown() override { m_frame.reset(); }

    // The program's start-up job, with a launcher of the test's.
    void StartFrame()
    {
        m_frame = std::make_unique<CMainFrame>([] { return std::make_unique<CInitApp>(); },
                                               viewtest::ScreenCtrlDouble(m_launcher));
        m_view = m_frame->GetView();
        ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
        m_frame->OnCommand(CVelmoraTintwrightView::ID_SWITCH_TO_LIST);
        Pump();
    }

    QString Profiles() const { return m_install.DemoDir() + QStringLiteral("/LocalProfile/"); }
    QString WriteProfile(const QString& name, const viewtest::DemoProfile& spec = {})
    {
        const QString path = Profiles() + name;
        EXPECT_TRUE(viewtest::WriteDemoProfile(path, spec)) << name.toStdString();
        return path;
    }
    CProfileListModel* Model() const { return m_view->GetModel(); }
    QStringList ColumnTexts(int column) const
    {
        QStringList texts;
        for (int i = 0; i < Model()->rowCount(); ++i)
            texts << Model()->Text(i, column);
        return texts;
    }
    void ClickHeader(int column)
    {
        QHeaderView* header = m_view->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        Pump();
    }
    void Select(std::initializer_list<int> rows)
    {
        m_view->clearSelection();
        for (int row : rows)
            m_view->selectionModel()->select(Model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Pump();
    }
    QAction* ToolAction(unsigned id) const
    {
        return m_frame->GetToolBar()->findChild<QAction*>(QString::number(id));
    }

    std::shared_ptr<viewtest::CScreenCtrlDouble::State> m_launcher =
        std::make_shared<viewtest::CScreenCtrlDouble::State>();
    std::unique_ptr<CMainFrame> m_frame;
    CVelmoraTintwrightView* m_view = nullptr;
};

TEST_F(MainViewTest, ListIsFilledFromProfileFiles)
{
    EXPECT_EQ(m_launcher->calls.value(0), QStringLiteral("Reinitialize"));
    const QString plain = WriteProfile(QStringLiteral("Plain.icc"));
    viewtest::DemoProfile calibrated;
    calibrated.inkSet = 1;
    calibrated.basis = true;
    calibrated.replacement = true;
    calibrated.creator.clear();
    calibrated.mediaCode = QStringLiteral("000100099"); // a medium the demo does not list
    const QString basis = WriteProfile(QStringLiteral("Calibrated.icc"), calibrated);
    viewtest::DemoProfile metallic;
    metallic.processKind = 3;
    metallic.mediaCode = QStringLiteral("000100005");
    metallic.mediaName = QStringLiteral("Silver film Si");
    metallic.materialCode = QStringLiteral("FLM0");
    const QString silver = WriteProfile(QStringLiteral("Silver.icc"), metallic);

    MessageBoxRecorder boxes;
    for (const QString& path : {plain, basis, silver})
        m_view->AddProfileRow(path, true);
    ASSERT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text.toStdString();
    ASSERT_EQ(Model()->rowCount(), 3);
    EXPECT_EQ(ColumnTexts(COL_FILE_NAME), QStringList({"Plain.icc", "Calibrated.icc", "Silver.icc"}));
    EXPECT_EQ(ColumnTexts(COL_PATH), QStringList({plain, basis, silver}));
    EXPECT_EQ(ColumnTexts(COL_PRINTER), QStringList(3, QStringLiteral("Ardent 160")));
    EXPECT_EQ(ColumnTexts(COL_MEDIA), QStringList({"Gloss vinyl", "Gloss vinyl", "Silver film Si"}));
    EXPECT_EQ(ColumnTexts(COL_MEDIA_TYPE), QStringList({"PVC", "PVC", "Film"}));
    EXPECT_EQ(ColumnTexts(COL_TYPE), QStringList({"Full color", "Full color", "Metallic color"}));
    EXPECT_EQ(ColumnTexts(COL_VERSION), QStringList(3, QStringLiteral("Ver3.0")));
    EXPECT_EQ(ColumnTexts(COL_MEDIA_FLAG), QStringList({"1", "0", "1"}));
    EXPECT_EQ(ColumnTexts(COL_INPUT_ORDER), QStringList({"00000", "00001", "00002"}));
    EXPECT_EQ(ColumnTexts(COL_PASS), QStringList({"000100001", "000100099", "000100005"}));
    // An empty creator on a medium of the maker's codes shows the maker.
    EXPECT_EQ(ColumnTexts(COL_CREATOR), QStringList({"Demo operator", "VELMORA", "Demo operator"}));
    EXPECT_EQ(Model()->Text(1, COL_STATE), QString::number((3 * 256 + 0x11) * 65536));
    EXPECT_FALSE(Model()->Text(0, COL_INK_SET).isEmpty());
    EXPECT_FALSE(Model()->Text(0, COL_OUTPUT).isEmpty());
    EXPECT_EQ(Model()->Text(0, COL_SIZE), QStringLiteral("%1  byte").arg(QFileInfo(plain).size()));
    // The last added row is the one selected.
    EXPECT_EQ(m_view->GetSelectedRows(), std::vector<int>{2});

    // The same path refreshes its row; the same name with other capitals is another file.
    m_view->AddProfileRow(plain, true);
    EXPECT_EQ(Model()->rowCount(), 3);
    EXPECT_EQ(m_view->GetSelectedRows(), std::vector<int>{0});
    const QString upper = Profiles() + QStringLiteral("PLAIN.icc");
    ASSERT_TRUE(QFile::copy(plain, upper));
    m_view->AddProfileRow(upper, true);
    EXPECT_EQ(Model()->rowCount(), 4);

    // A file that is no profile: the operator is told, the list stays.
    const QString text = Profiles() + QStringLiteral("notes.txt");
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a profile");
    notes.close();
    m_view->AddProfileRow(text, true);
    EXPECT_EQ(Model()->rowCount(), 4);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The file(notes.txt) is not supported."));

    m_frame->resize(1200, 420);
    Pump();
    EXPECT_TRUE(SaveGalleryPicture(m_frame.get(), QStringLiteral("CVelmoraTintwrightView"),
                                   QStringLiteral("The main view: the profile list with profiles of the demo "
                                                  "printer, the second one calibrated")));
}

TEST_F(MainViewTest, OpenDialogStartsAmongTheDemoProfilesAndListsThem)
{
    const QDir profiles(m_install.DemoDir() + QStringLiteral("/Profiles"));
    const QStringList names = profiles.entryList({QStringLiteral("*.icc")}, QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 4);
    QString folder;
    viewtest::AnswerModal(QString(), [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        folder = dialog->directory().absolutePath();
        QStringList quoted;
        for (const QString& name : names)
            quoted << u'"' + name + u'"';
        QLineEdit* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(quoted.join(u' '));
        QTest::keyClick(name, Qt::Key_Return);
    });
    MessageBoxRecorder boxes;
    m_frame->OnCommand(viewcommands::ID_OPEN_PROFILE);
    EXPECT_EQ(folder, profiles.absolutePath());
    ASSERT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text.toStdString();
    ASSERT_EQ(Model()->rowCount(), 4);
    EXPECT_EQ(ColumnTexts(COL_FILE_NAME), names);
    EXPECT_EQ(ColumnTexts(COL_PRINTER), QStringList({"Ardent 160", "Ardent 160", "Ardent 160-Ardent 160 UV", "Brisa 64"}));
    EXPECT_EQ(ColumnTexts(COL_TYPE),
              QStringList({"Full color", "Full color", "Metallic color", "Full color"}));
    EXPECT_TRUE(ParseState(Model()->Text(1, COL_STATE)).m_bBasis);
    // The next Open starts at the first file chosen.
    QString remembered;
    CAppParamSingleton::GetInstance()->GetUserValue(QStringLiteral("FILE_PROFILE"), remembered);
    EXPECT_EQ(remembered, profiles.absoluteFilePath(names[0]));

    m_frame->resize(1200, 360);
    Pump();
    EXPECT_TRUE(SaveGalleryPicture(m_frame.get(), QStringLiteral("CVelmoraTintwrightView-demo"),
                                   QStringLiteral("The profile list with the demo installation's four profiles, "
                                                  "opened through File > Open")));
}

TEST_F(MainViewTest, HeaderClickSorts)
{
    viewtest::DemoProfile big;
    big.padding = 4000;
    const QString a = WriteProfile(QStringLiteral("a10.icc"), big);
    const QString b = WriteProfile(QStringLiteral("a9.icc"));
    for (const QString& path : {a, b})
        m_view->AddProfileRow(path, true);

    // The Size column is hidden by default: show it through its column-menu command.
    m_view->OnColumnMenuCommand(MenuCommand(COL_SIZE));
    ClickHeader(COL_SIZE);
    EXPECT_EQ(ColumnTexts(COL_FILE_NAME), QStringList({"a10.icc", "a9.icc"})) << "first click: descending";
    EXPECT_EQ(m_view->horizontalHeader()->sortIndicatorSection(), COL_SIZE);
    ClickHeader(COL_SIZE);
    EXPECT_EQ(ColumnTexts(COL_FILE_NAME), QStringList({"a9.icc", "a10.icc"})) << "numbers, ascending";
    ClickHeader(COL_FILE_NAME);
    ClickHeader(COL_FILE_NAME);
    EXPECT_EQ(ColumnTexts(COL_FILE_NAME), QStringList({"a10.icc", "a9.icc"})) << "text, ascending";
    ClickHeader(COL_MEDIA_TYPE);
    EXPECT_EQ(ColumnTexts(COL_INPUT_ORDER), QStringList({"00001", "00000"})) << "by input order";
    EXPECT_EQ(m_view->horizontalHeader()->sortIndicatorSection(), COL_MEDIA_TYPE);
}

TEST_F(MainViewTest, TwentyThousandRowsAtTheMost)
{
    const QString path = WriteProfile(QStringLiteral("Last.icc"));
    m_view->AddProfileRow(path, true);
    const QString size = Model()->Text(0, COL_SIZE);
    while (Model()->rowCount() < CProfileListModel::kMaxRows)
        Model()->AppendRow();
    ASSERT_TRUE(QFile::remove(path));
    viewtest::DemoProfile bigger;
    bigger.padding = 100;
    ASSERT_TRUE(viewtest::WriteDemoProfile(path, bigger));

    // Neither a new row nor a refresh of a listed one.
    MessageBoxRecorder boxes;
    m_view->AddProfileRow(WriteProfile(QStringLiteral("More.icc")), true);
    m_view->AddProfileRow(path, true);
    EXPECT_EQ(Model()->rowCount(), CProfileListModel::kMaxRows);
    EXPECT_EQ(Model()->FindRow(Profiles() + QStringLiteral("More.icc")), -1);
    EXPECT_EQ(Model()->Text(0, COL_SIZE), size) << "the listed row is as it was";
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The number of the files which can be displayed on a list is "
                                                  "20000. It cannot display any more."));
    EXPECT_EQ(boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONWARNING);
}

TEST_F(MainViewTest, ColumnMenuShowsAndHidesColumnsAndTheLayoutIsKept)
{
    QHeaderView* header = m_view->horizontalHeader();
    EXPECT_FALSE(header->isSectionHidden(COL_FILE_NAME));
    EXPECT_TRUE(header->isSectionHidden(COL_PATH));
    EXPECT_TRUE(header->isSectionHidden(COL_SIZE));

    // A right click on the headers shows menu 166; the checks follow the shown columns.
    QStringList seen;
    viewtest::AnswerPopup([&seen](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        if (!menu)
        {
            popup->close();
            return;
        }
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                seen << a->objectName() + (a->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
        // "File Name (With Path)".
        menu->setActiveAction(menu->findChild<QAction*>(QStringLiteral("32846")));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at(10, header->height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &click);
    EXPECT_EQ(seen, QStringList({"32845+", "32846-", "32847-", "32848-", "32849-", "32850+", "32851+", "32852+",
                                 "32853+", "32854+", "32855+", "32856+", "32857+"}));
    // The name columns are exclusive; the hidden one keeps its width.
    EXPECT_TRUE(header->isSectionHidden(COL_FILE_NAME));
    EXPECT_FALSE(header->isSectionHidden(COL_PATH));
    EXPECT_EQ(header->sectionSize(COL_PATH), 100);
    // Choosing the shown name column again changes nothing.
    m_view->OnColumnMenuCommand(MenuCommand(COL_PATH));
    EXPECT_FALSE(header->isSectionHidden(COL_PATH));
    EXPECT_TRUE(header->isSectionHidden(COL_FILE_NAME));

    // A check item hides a shown column (remembering its width, at least 10) and shows it back.
    header->resizeSection(COL_PRINTER, 4);
    m_view->OnColumnMenuCommand(MenuCommand(COL_PRINTER));
    EXPECT_TRUE(header->isSectionHidden(COL_PRINTER));
    m_view->OnColumnMenuCommand(MenuCommand(COL_PRINTER));
    EXPECT_FALSE(header->isSectionHidden(COL_PRINTER));
    EXPECT_EQ(header->sectionSize(COL_PRINTER), 10);
    header->resizeSection(COL_PATH, 333);

    // Back to the main screen and the program's end: the layout is written; the next start
    // reads it.
    const QString ini = m_install.Path(QStringLiteral("Parameter/EtcValue.ini"));
    m_frame->OnCommand(CVelmoraTintwrightView::ID_BACK);
    m_frame.reset();
    EXPECT_EQ(platform::GetPrivateProfileInt(QStringLiteral("COLUM_STATUS"), QStringLiteral("Status00"), -1, ini), 0);
    EXPECT_EQ(platform::GetPrivateProfileInt(QStringLiteral("COLUM_WIDTH"), QStringLiteral("Width00"), -1, ini), 100);
    EXPECT_EQ(platform::GetPrivateProfileInt(QStringLiteral("COLUM_WIDTH"), QStringLiteral("Width01"), -1, ini), 333);
    EXPECT_NE(platform::GetPrivateProfileInt(QStringLiteral("EDIT_VIEW"), QStringLiteral("Right"), 0, ini), 0);
    StartFrame();
    header = m_view->horizontalHeader();
    EXPECT_TRUE(header->isSectionHidden(COL_FILE_NAME));
    EXPECT_EQ(header->sectionSize(COL_PATH), 333);
    EXPECT_EQ(m_frame->geometry().right() + 1,
              platform::GetPrivateProfileInt(QStringLiteral("EDIT_VIEW"), QStringLiteral("Right"), 0, ini))
        << "the list screen opens at its remembered place";
}

// Names that differ only near their end stay apart in the narrow name column and read whole when
// hovered; the headers of the first layout read whole.
TEST_F(MainViewTest, CutNamesStayApartAndReadWholeWhenHovered)
{
    const QStringList names = {QStringLiteral("Newcomer V3 Canvas.icc"),
                               QStringLiteral("Newcomer V2 Gloss.cot")};
    for (const QString& name : names)
        m_view->AddProfileRow(WriteProfile(name), true);
    m_view->selectionModel()->clear();
    Pump();
    std::vector<QImage> cells;
    for (int row = 0; row < 2; ++row) {
        const QRect cell = m_view->visualRect(Model()->index(row, COL_FILE_NAME));
        ASSERT_GT(m_view->fontMetrics().horizontalAdvance(names[row]), cell.width()) << "the name is cut";
        cells.push_back(m_view->viewport()->grab(cell).toImage());
        QHelpEvent hover(QEvent::ToolTip, cell.center(), m_view->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(m_view->viewport(), &hover);
        EXPECT_EQ(QToolTip::text(), names[row]);
        QToolTip::hideText();
    }
    EXPECT_NE(cells[0], cells[1]) << "both names show their ends";

    const QHeaderView* header = m_view->horizontalHeader();
    for (int column = 0; column < kColumnCount; ++column) {
        if (!header->isSectionHidden(column)) {
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
                << Model()->headerData(column, Qt::Horizontal).toString().toStdString();
        }
    }
}

// Settings files that cannot be written: the start-up's defaults and the layout at the end are
// reported with their files, and the program goes on.
TEST_F(MainViewTest, SettingsThatCannotBeWrittenAreReported)
{
    m_frame.reset();
    const QString options = m_install.Path(QStringLiteral("Parameter/EtcValue.ini"));
    const QString ports = m_install.Path(QStringLiteral("Parameter/PortSetting.ini"));
    for (const QString& file : {options, ports}) {
        QFile::remove(file);
        ASSERT_TRUE(QDir().mkpath(file)); // a folder where the file should be
    }
    MessageBoxRecorder boxes;
    StartFrame();
    const QString text = QStringLiteral("The settings could not be saved to the file:\n");
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, text + options);
    EXPECT_EQ(boxes.boxes[1].text, text + ports);
    EXPECT_TRUE(m_frame->isVisible());
    m_frame.reset();
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[2].text, text + options);
    EXPECT_EQ(boxes.boxes[2].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
}

TEST_F(MainViewTest, DroppedFilesAddRowsAndDeleteFromListSelectsTheNext)
{
    const QString a = WriteProfile(QStringLiteral("A.icc"));
    const QString b = WriteProfile(QStringLiteral("B.icc"));
    const QString c = WriteProfile(QStringLiteral("C.icc"));
    m_view->AddProfileRow(b, true);
    ClickHeader(COL_FILE_NAME); // a key column: the drop sorts again

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(c)});
    const QPoint at = m_view->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(m_view->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(m_view->viewport(), &drop);
    ASSERT_TRUE(shelltest::WaitUntil([this] { return Model()->rowCount() == 3; }));
    Pump();
    EXPECT_EQ(ColumnTexts(COL_FILE_NAME), QStringList({"C.icc", "B.icc", "A.icc"})) << "sorted again, descending";

    // Delete From List (the tool-bar button, enabled by the selection).
    Select({});
    EXPECT_FALSE(ToolAction(32865)->isEnabled());
    Select({1, 2});
    ASSERT_TRUE(ToolAction(32865)->isEnabled());
    ToolAction(32865)->trigger();
    EXPECT_EQ(ColumnTexts(COL_FILE_NAME), QStringList({"C.icc"}));
    EXPECT_EQ(m_view->GetSelectedRows(), std::vector<int>{0}) << "past the end: the new last row";
    EXPECT_EQ(Model()->GetRowKey(0), 0);
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b)) << "the files stay";
    ToolAction(32865)->trigger();
    EXPECT_EQ(Model()->rowCount(), 0);

    // Ctrl+A selects every row.
    for (const QString& path : {a, b, c})
        m_view->AddProfileRow(path, true);
    m_view->setFocus();
    QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_view->GetSelectedRows(), (std::vector<int>{0, 1, 2}));
}

TEST_F(MainViewTest, SetBasisAsksFirstAndEnablesCalibration)
{
    viewtest::DemoProfile spec;
    spec.basis = true;
    const QString path = WriteProfile(QStringLiteral("Basis.icc"), spec);
    const QString plain = WriteProfile(QStringLiteral("Plain.icc"));
    m_view->AddProfileRow(plain, true);
    EXPECT_TRUE(ToolAction(32884)->isEnabled());
    EXPECT_FALSE(ToolAction(32885)->isEnabled()) << "calibration needs a basis";
    EXPECT_FALSE(ToolAction(32886)->isEnabled());

    // Refused by the operator: no wizard.
    m_view->AddProfileRow(path, true);
    {
        MessageBoxRecorder no(platform::IDNO);
        m_frame->OnCommand(32884);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(no.boxes[0].text, QStringLiteral("The basis for calibration already exist.\nDo you update it?"));
    }
    EXPECT_FALSE(m_launcher->calls.contains(QStringLiteral("RunCalibrationBasisWizard:") + path));

    // A finished basis wizard on the plain profile sets bit 16 of its row.
    m_view->AddProfileRow(plain, true);
    m_launcher->basisResult = 1;
    MessageBoxRecorder boxes;
    m_frame->OnCommand(32884);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(m_launcher->calls.contains(QStringLiteral("RunCalibrationBasisWizard:") + plain));
    EXPECT_TRUE(ParseState(Model()->Text(0, COL_STATE)).m_bBasis);
    EXPECT_TRUE(ToolAction(32885)->isEnabled());
    EXPECT_TRUE(ToolAction(32886)->isEnabled());
    EXPECT_TRUE(m_frame->isVisible() && m_frame->isEnabled());

    m_frame->OnCommand(32885);
    EXPECT_EQ(m_launcher->calls.last(), QStringLiteral("StartCalibrationWizard:") + plain);
}

TEST_F(MainViewTest, ReadOnlyProfileIsMadeWritableOnlyWhenTheOperatorAgrees)
{
    const QString path = WriteProfile(QStringLiteral("Locked.icc"));
    m_view->AddProfileRow(path, true);
    const auto permissions = QFile::permissions(path);
    ASSERT_TRUE(QFile::setPermissions(path, permissions & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser)));
    {
        MessageBoxRecorder no(platform::IDNO);
        m_frame->OnCommand(32883);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(no.boxes[0].style & platform::MB_TYPEMASK, platform::MB_YESNO);
    }
    EXPECT_FALSE(QFile::permissions(path) & QFileDevice::WriteOwner);
    EXPECT_TRUE(m_launcher->calls.filter(QStringLiteral("RunReplacementInfoWizard")).isEmpty());
    {
        MessageBoxRecorder yes(platform::IDYES);
        m_frame->OnCommand(32883);
        EXPECT_EQ(yes.boxes.size(), 1u);
    }
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::WriteOwner);
    EXPECT_EQ(m_launcher->calls.last(), QStringLiteral("RunReplacementInfoWizard:") + path);
}

TEST_F(MainViewTest, CommandsReachTheLauncherAndTheFrameComesBack)
{
    const QString path = WriteProfile(QStringLiteral("Edited.icc"));
    const QString other = WriteProfile(QStringLiteral("Saved as.icc"));
    m_view->AddProfileRow(path, true);

    // Edit saves under another name: that file is added.
    m_launcher->editResult = other;
    m_frame->OnCommand(32789);
    EXPECT_EQ(m_launcher->calls.last(), QStringLiteral("EditProfile:") + path);
    EXPECT_EQ(Model()->rowCount(), 2);
    EXPECT_TRUE(m_frame->isVisible());

    // Copy with two rows selected: no source.
    Select({0, 1});
    m_frame->OnCommand(32790);
    EXPECT_EQ(m_launcher->calls.last(), QStringLiteral("StartCopy:"));
    EXPECT_TRUE(m_frame->isVisible());

    // "ICC Profile Edit..." of the Edit menu opens the ICC edit's file choice.
    m_frame->OnCommand(32887);
    EXPECT_EQ(m_launcher->calls.last(), QStringLiteral("StartICCEdit"));
    EXPECT_TRUE(m_frame->isVisible());

    // A wizard timer on the view: the second stage runs, its profile is added.
    m_launcher->giveBack = false;
    m_frame->OnCommand(1245);
    EXPECT_EQ(m_launcher->calls.last(), QStringLiteral("StartICCCreation:1539"));
    EXPECT_FALSE(m_frame->isVisible()) << "left disabled for the launcher";
    const QString made = WriteProfile(QStringLiteral("Made.icc"));
    m_launcher->wizardTimerResult = made;
    platform::SetTimer(m_view, 1526, 1);
    ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
    EXPECT_EQ(m_launcher->calls.last(), QStringLiteral("OnWizardTimer:1526"));
    EXPECT_EQ(Model()->FindRow(made), 2);
    QTest::qWait(30);
    EXPECT_EQ(m_launcher->calls.filter(QStringLiteral("OnWizardTimer")).size(), 1) << "the timer was killed";

    // Settings commands from the tab pages and the menu.
    m_frame->OnCommand(1160);
    m_frame->OnCommand(32868);
    EXPECT_EQ(m_launcher->calls.mid(m_launcher->calls.size() - 2),
              QStringList({"ShowPortSettings", "ShowOptions"}));
    EXPECT_TRUE(m_frame->isVisible() && m_frame->isEnabled());
}

TEST_F(MainViewTest, MediaCommandsFollowTheRegisteredMedia)
{
    // A disabled command does not run from its key or menu, but does from the tab page's button.
    m_launcher->hasMedia = false;
    m_launcher->registerMediaResult = 1;
    m_frame->OnCommand(32797); // media registration: the launcher now has a medium
    EXPECT_TRUE(m_launcher->calls.contains(QStringLiteral("RegisterMedia")));
    EXPECT_FALSE(m_view->IsMediaRegistered());
    m_frame->OnCommand(32788);
    EXPECT_FALSE(m_launcher->calls.contains(QStringLiteral("StartCreation")));
    m_frame->OnCommand(1151);
    EXPECT_TRUE(m_launcher->calls.contains(QStringLiteral("StartCreation")));

    m_launcher->hasMedia = true;
    m_frame->OnCommand(32797);
    EXPECT_TRUE(m_view->IsMediaRegistered());
    m_frame->OnCommand(32794);
    EXPECT_TRUE(m_launcher->calls.contains(QStringLiteral("StartRemake")));
}

// "Ink consumption" on a listed profile: an image chosen, the print settings in calculation
// mode, the engine's dot counts of the print in the ink-consumption dialog, and the window as it
// was. So for a profile with its header as the creation fills it and for each demo profile; a
// failure of the engine is shown and leaves the window as it was too.
TEST_F(MainViewTest, InkConsumptionEstimatesAListedProfile)
{
    // The print settings search loopback only, and nobody answers.
    velmora::test::DeviceTree devices;
    const QString image = viewtest::PrepareInkEstimate(m_install);
    QStringList profiles = {WriteProfile(QStringLiteral("Estimated.icc"))};
    const QDir demo(m_install.DemoDir() + QStringLiteral("/Profiles"));
    for (const QString& name : demo.entryList({QStringLiteral("*.icc")}, QDir::Files, QDir::Name))
        profiles << demo.filePath(name);
    ASSERT_EQ(profiles.size(), 5);

    for (const QString& profile : profiles) {
        SCOPED_TRACE(profile.toStdString());
        m_view->AddProfileRow(profile, true); // and selected
        tintcore::CProfileAccess header;
        tintcore::CError error;
        ASSERT_TRUE(header.Init(profile, error));
        const tintcore::_tagDeviceProfileInfo& info = header.GetProfileInfo();
        const viewtest::InkEstimate estimate = viewtest::EstimateInkConsumption(*m_frame, image);
        // A metallic-colour profile says which inks print.
        EXPECT_EQ(estimate.messages,
                  info.nProcessKind == 3 ? QStringList{platform::LoadString(5829)} : QStringList());
        ASSERT_TRUE(estimate.shown);
        EXPECT_FALSE(estimate.progressBehind) << "the print's window closes before its result shows";
        // Cyan alone, one dot per device pixel of the square (at the profile's resolution).
        ASSERT_EQ(estimate.consumption.size(), 1u);
        EXPECT_GT(estimate.consumption.at(1), 0u);
        std::int64_t cyanDots = 0;
        for (const DotCountData& d : estimate.dots) {
            EXPECT_EQ(d.nInkId, 1);
            cyanDots += d.GetCount();
        }
        EXPECT_EQ(cyanDots,
                  std::int64_t(283 * info.nScanResolution / 72) * (283 * info.nFeedResolution / 72));
    }

    // An engine that cannot open the rendering: its message, and the window as it was.
    const QString engine = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\KtxRip");
    m_install.SetMachineString(engine, QString::fromLatin1(ktxrip::kValueFailCall),
                               QStringLiteral("PlusRenderingOpen"));
    Select({0});
    const viewtest::InkEstimate failed = viewtest::EstimateInkConsumption(*m_frame, image, false);
    EXPECT_FALSE(failed.shown);
    EXPECT_EQ(failed.messages, QStringList{platform::LoadString(5200)});
    // The estimate's volume queries opened the media database on the worker.
    ledgerwell::CProfileDataBase::DeleteAllInstance();
}

} // namespace
