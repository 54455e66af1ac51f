// The print settings dialog offscreen on the demo installation, driven with real clicks and
// keys: the rows of each state, the printer found on loopback with its medium and ink slots,
// Output into the print condition, the refusals that keep the dialog open, Cancel, and the
// calculation and sibling-tool states.

#include "DemoChart.h"

#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/NumSpinEdit.h"
#include "foundation/propertylist/PropertyItemCombo.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/condition/PrintCondition.h"
#include "printing/condition/PrintFlags.h"
#include "printing/ports/PrinterStatus.h"
#include "printing/settings/PrintSettingOutput.h"
#include "printing/settings/PrintSettingRules.h"
#include "printing/ui/PreviewWnd.h"
#include "printing/ui/PrintSettingDialog.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "conditions/records/PrintData.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "support/DemoDatabases.h"
#include "support/DeviceTree.h"
#include "support/Gallery.h"
#include "support/SimPrinter.h"
#include "support/TempInstallation.h"
#include "tintcore/ProfileData.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <functional>

#include "support/Printers.h"

using namespace velmora::test;
using Rules = CPrintSettingRules;

namespace {

// These codes must agree with the tables WriteModelTable writes. VM1601001 is its section [0],
// where 0060100101 is listed as white, colour-reverse and slot-exchange ink set, while 0040100101
// is listed for slot exchange only.
const QString kModel = QStringLiteral("VM1601001");
const QString kInkSet = QStringLiteral("0040100101");
const QString kWhiteSet = QStringLiteral("0060100101");
// SetUp records driver version 210 under this key, equal to SupportDriverVersion in the model
// table. A test that deletes the value gets the driver question when it outputs to a printer.
const QString kDriverKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\Driver");

// Gives each test its own demo installation, model table and chart page, and catches message boxes
// and opened addresses in members instead of showing them. A test fills m_profile and m_print with
// MakeProfile, drives the dialog through Run, and then reads from m_print what Output wrote there.
// The helpers find rows by key and controls by id, so a script reads as a list of operator steps.
class PrintSettingDialogTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        ASSERT_TRUE(MakeInstallationDatabase(m_install));
        WriteModelTable(QStringLiteral("0xF00F02"));
        // The lengths the tests expect, such as 500.00mm for a row and 1200.0 for the medium, are
        // written for this display unit.
        m_install.WriteFile(QStringLiteral("Parameter/EtcValue.ini"), "[DISP_UNIT]\r\nUnitID=0\r\n");
        m_install.SetMachineDword(kDriverKey, QStringLiteral("Version"), 210);
        // Discovery asks loopback only; nobody answers unless a test starts a printer.
        SimPrinter::UseLoopbackPrinters(m_install, 1, 1, 1000);
        // Every message box lands here, a plain notice as well as a question, and each takes one
        // queued answer. With the queue empty the answer is IDNO, so an unexpected question is
        // declined and shows up in m_messages rather than blocking the run.
        m_previousHandler =
            platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
                m_messages.append(request.text);
                return m_answers.isEmpty() ? platform::IDNO : m_answers.takeFirst();
            });
        // Addresses are collected for comparison, so no browser starts during a test.
        m_previousOpener =
            CPrintSettingOutput::SetUrlOpener([this](const QUrl& url) { m_opened << url.toString(); });
        m_page = rip::test::WriteChartPage(m_install.Path(QStringLiteral("Layout/SpectroTable/Linear4.lay")),
                                           1, 72, true, m_install.Path(QStringLiteral("Job/pages")));
        ASSERT_FALSE(m_page.isEmpty());
    }
    void TearDown() override
    {
        // Both handlers capture this fixture, so they have to be put back before it is destroyed.
        platform::SetMessageBoxHandler(m_previousHandler);
        CPrintSettingOutput::SetUrlOpener(m_previousOpener);
        // Searches and previews still running end before the installation goes.
        QThreadPool::globalInstance()->waitForDone(20000);
        // Comes after the wait for the thread pool, so that searches and previews finishing within
        // its 20 seconds no longer need the database instances deleted here.
        ledgerwell::CProfileDataBase::DeleteAllInstance();
    }

    // The demo models with the features the dialog shows: VM1601001 with every port, a driver
    // version, the pass-mask mode, mask limit, a white ink set (white setting as given) that is
    // also colour-reverse and slot-exchange, and a movable lamp.
    void WriteModelTable(const QString& whiteSetting)
    {
        // Entries both models share. The InputRGB name is the one the RGB profile row is expected
        // to show.
        const QByteArray common =
            "RZ_FLT=1\r\nVariable=1\r\nDotSize=0\r\nMediaRevisionMax=0\r\nMediaRevisionMin=0\r\n"
            "InputRGB=Office RGB.icc\r\nInputCMYK=Press CMYK.icc\r\nMediaFeedCorrectParm=0\r\n";
        // COUNT has to match the numbered sections that follow, [0] and [1]. Another model needs
        // the next section number and a higher count.
        QByteArray ini = "[MODEL]\r\nCOUNT=2\r\n";
        ini +=
            "[0]\r\nCode=VM1601001\r\n" + common +
            "CmdVer=5\r\nPrintDirection=257\r\nPort_1394=1\r\nPort_USB2=1\r\nPort_Ether=1\r\nHeadRes=360\r\n"
            "MakerName=TW-640\r\nPrinterFWType=1\r\n"
            "SupportDriverVersion=210\r\nMskLimit=16\r\nMskLimitFWVer=1.20\r\nWhiteInkSetCode=4\r\n"
            "WhiteInksetCount=1\r\nWhiteInksetID1=0060100101\r\nWhiteInkSetting1=" +
            whiteSetting.toLatin1() +
            "\r\nColorReverseInksetCount=1\r\nColorReverseInksetID1=0060100101\r\n"
            "SlotExchangeInksetCount=2\r\nSlotExchangeInksetID1=0060100101\r\nSlotExchangeInksetID2="
            "0040100101\r\n"
            "MovableLamp=1\r\n";
        // The second model names no driver version, white ink set or movable lamp and has its 1394
        // and USB 2 ports off. The sibling-tool test uses it.
        ini += "[1]\r\nCode=VM1601002\r\n" + common +
               "CmdVer=3\r\nPrintDirection=1\r\nPort_1394=0\r\nPort_USB2=0\r\n";
        m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), ini);
    }

    // A V3 profile of the model and ink set with its first 720 x 720 output setting; the print
    // settings pass 8, bi-directional, overprint 1, half tone 30.
    void MakeProfile(const QString& model = kModel, const QString& inkSet = kInkSet)
    {
        ASSERT_TRUE(m_profile.CreateNew());
        CProfileCondition* condition = m_profile.GetCondition();
        ASSERT_TRUE(condition->SelectPrinter(model));
        ASSERT_TRUE(condition->SelectInkSet(inkSet));
        const CPrintData* printer = condition->GetPrinter();
        // Takes the first output setting whose feed resolution is 720; the scan resolution is not
        // compared. If none matches, nothing is set here and the check after the loop reports it.
        for (int i = 0; i < printer->GetOutputSettingCount(); ++i)
            if (printer->GetOutputSettingAt(i)->m_nFeedResolution == 720) {
                condition->SetOutputSetting(printer->GetOutputSettingAt(i));
                break;
            }
        ASSERT_NE(condition->GetOutputSetting(), nullptr);
        m_profile.GetProfileData()->GetProfileInfo().nHeaderVersion = 3;
        // The tests rely on these values: the pass row shows 8 and m_nPass comes back as 8, and
        // half tone 30 is shown as Ill-diffusion until another entry is chosen.
        m_profile.SetPass(8);
        m_profile.SetDirection(0);
        m_profile.SetOverprint(1);
        m_profile.SetHalftone(30);
        m_profile.SetHighSpeed(0);
        m_print.m_strImageFile = m_page;
        // The base of the sizes the tests expect. At 50% the image is 500 by 250, and turned by 90
        // degrees it is 250 in scan and 500 in feed direction.
        m_print.m_dImageWidth = 1000;
        m_print.m_dImageHeight = 500;
    }

    // Runs the dialog; script acts on it once it shows (after the printer search and the
    // preview's load). The dialog's result, -1 when the script left it open.
    int Run(unsigned flags, int mode, const std::function<void(CPrintSettingDialog&)>& script)
    {
        // The dialog works on the fixture's own profile and print condition through pointers, so a
        // second Run in the same test starts from whatever the first one left in m_print.
        CPrintSettingDialog dialog(CPrintSettingDialog::kCaptionImageEdit, &m_profile, &m_print, flags,
                                   nullptr, mode);
        // Queued before DoModal because that call blocks until the dialog closes; the timer then
        // fires inside its event loop. With the dialog as context object, the call is dropped if
        // the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [&] {
            QElapsedTimer clock;
            clock.start();
            // Events are processed here by hand, since the wait itself runs inside an event and
            // would otherwise hold up the dialog. After 20 seconds it gives up: an unfinished
            // search is reported as a failure, and the script still runs.
            while ((!dialog.IsSearchDone() || dialog.GetPreview()->IsLoading()) && clock.elapsed() < 20000)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_TRUE(dialog.IsSearchDone());
            script(dialog);
            // A script that clicked Output or Cancel successfully has already hidden the dialog.
            // One that was refused, or that clicked neither, leaves it showing, and without this
            // call DoModal would not return.
            if (dialog.isVisible()) {
                dialog.done(-1);
            }
        });
        const int result = dialog.DoModal();
        // The code is read back from the dialog itself, so the -1 set above reaches the test
        // whatever DoModal makes of it.
        return dialog.result() == -1 ? -1 : result;
    }

    static CPropertyListCtrl* List(CPrintSettingDialog& d) { return d.GetPropertyList(); }
    // Headings are passed over, so one that carries the same key is not mistaken for the row. An
    // unknown key fails the test but returns 0, which lets the caller go on with an index.
    static int RowOf(CPrintSettingDialog& d, int key)
    {
        CPropertyListCtrl* list = List(d);
        for (int i = 0; i < list->count(); ++i)
            if (list->GetItemDataPtr(i)->m_nKey == key &&
                list->GetItemDataPtr(i)->m_nKind != CPropertyItem::kTitle)
                return i;
        ADD_FAILURE() << "no row " << key;
        return 0;
    }
    // The text is trimmed, so expectations leave out padding. Choose does not trim: it needs the
    // entry exactly as listed, as with the leading blank of " 90 degrees".
    static QString ValueText(CPrintSettingDialog& d, int key)
    {
        return List(d)->GetItemDataPtr(RowOf(d, key))->GetValueText().trimmed();
    }
    static void ClickRow(CPrintSettingDialog& d, int key)
    {
        // The click goes to the viewport because visualItemRect gives viewport coordinates.
        // Nothing scrolls here, so the row has to be in the visible part of the list already.
        CPropertyListCtrl* list = List(d);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(20, list->visualItemRect(list->item(RowOf(d, key))).center().y()));
    }
    // Opens the row's drop-down and moves to the entry with the arrow keys.
    static void Choose(CPrintSettingDialog& d, int key, const QString& text)
    {
        ClickRow(d, key);
        // The editors carry their control id, written as a decimal number, as object name. The
        // visibility check proves that the click really opened the drop-down for this row.
        auto* combo = List(d)->findChild<QComboBox*>(QString::number(CPropertyListCtrl::kComboId));
        ASSERT_TRUE(combo && combo->isVisible());
        const int target = combo->findText(text);
        // Has to stop the helper before the loops: with a target of -1 the second one would press
        // Up without end, because the index stays at 0 at the first entry.
        ASSERT_GE(target, 0) << text.toStdString();
        while (combo->currentIndex() < target)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > target)
            QTest::keyClick(combo, Qt::Key_Up);
        Pump();
    }
    // Types a number into the row's editor and leaves it.
    static void Type(CPrintSettingDialog& d, int key, const QString& text)
    {
        ClickRow(d, key);
        QLineEdit* edit = nullptr;
        // A row opens either the decimal or the integer editor. The decimal one counts only while
        // visible, since it may exist hidden from an earlier row; otherwise the integer editor is
        // taken and has to be visible.
        if (auto* decimal = List(d)->findChild<CNumSpinEdit*>(QString::number(CPropertyListCtrl::kDecimalId));
            decimal && decimal->isVisible())
            edit = decimal->GetEdit();
        else
            edit = List(d)->findChild<QLineEdit*>(QString::number(CPropertyListCtrl::kIntegerId));
        ASSERT_TRUE(edit && edit->isVisible());
        // Selecting everything first makes the typed digits replace the old value instead of being
        // added to it. Tab then takes the focus away, which hands the value over to the row.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        Pump();
    }
    // The editors pass their changes on through posted messages, one hop at a time.
    static void Pump()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    static QString Edit(CPrintSettingDialog& d, int id)
    {
        // The id has to belong to a line edit of the dialog, as the search result is used without
        // a check.
        return d.findChild<QLineEdit*>(QString::number(id))->text().trimmed();
    }
    static QPushButton* Button(CPrintSettingDialog& d, int id)
    {
        return d.findChild<QPushButton*>(QString::number(id));
    }
    static std::vector<int> Keys(CPrintSettingDialog& d)
    {
        std::vector<int> keys;
        // Headings are written as 0, so an expected list shows the grouping too: {0, 5, 0, 22} is
        // a heading with row 5 below it, then a heading with row 22. The order is the order on
        // screen.
        for (int i = 0; i < List(d)->count(); ++i)
            keys.push_back(List(d)->GetItemDataPtr(i)->m_nKind == CPropertyItem::kTitle
                               ? 0
                               : List(d)->GetItemDataPtr(i)->m_nKey);
        return keys;
    }

    CProfileCtrl m_profile;
    CPrintCondition m_print;
    QString m_page;
    // Grows over the whole test, across several runs of the dialog. A test that compares the
    // complete list clears it before the step it wants to look at.
    QStringList m_messages;
    // Used from the front, so it has to be filled before the click that raises the question.
    QList<int> m_answers;
    QStringList m_opened;
    platform::MessageBoxHandler m_previousHandler;
    CPrintSettingOutput::UrlOpener m_previousOpener;
    DeviceTree m_devices; // no IEEE 1394 or USB 2 printer
};

TEST_F(PrintSettingDialogTest, SingleImageToTheLoopbackPrinterWithRealClicks)
{
    SimPrinter printer({"-discovery:127.255.255.255:0", "-status:127.0.0.2:0", "-maker:TW-640", "-fwtype:1",
                        "-model:VJ-1638", "-firmware:1.30", "-name:Studio A", "-state:16", "-width:1625",
                        "-length:0", "-ink:0=14", "-ink:1=4", "-ink:7=200"});
    ASSERT_TRUE(printer.Ready());
    // Replaces the ports from SetUp, where nobody answers, by those the simulated printer actually
    // has. They can be read only once it is ready, because its arguments ask for port 0.
    SimPrinter::UseLoopbackPrinters(m_install, printer.DiscoveryPort(), printer.StatusPort(), 2000);
    MakeProfile();
    const int result = Run(PRINT_SINGLE_IMAGE, CPrintSettingDialog::MODE_PRINT, [&](CPrintSettingDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Image Edit"));
        EXPECT_EQ(Keys(d), (std::vector<int>{0, 1,  2,  3,  4, 5,  6,  7,  0,  8, 11,
                                             9, 10, 12, 13, 0, 19, 20, 21, 23, 0, 22}));
        // The printer found is selected without any action by the user. With no printer found the
        // row shows File instead, as the white ink test expects.
        EXPECT_EQ(ValueText(d, Rules::KEY_OUTPUT_TARGET), QStringLiteral("VJ-1638(Studio A)"));
        EXPECT_EQ(ValueText(d, Rules::KEY_PASS), QStringLiteral("8"));
        EXPECT_EQ(ValueText(d, Rules::KEY_HALFTONE), QStringLiteral("Ill-diffusion"));
        EXPECT_EQ(ValueText(d, Rules::KEY_RGB_PROFILE), QStringLiteral("Office RGB.icc"));
        EXPECT_TRUE(d.findChild<QLabel*>(QString::number(CPrintSettingDialog::IDC_LAMP_TEXT))->isVisible());
        EXPECT_EQ(Edit(d, CPrintSettingDialog::IDC_MEDIA_SCAN), QStringLiteral("1200.0"));
        EXPECT_EQ(Edit(d, CPrintSettingDialog::IDC_INPUT_SCAN), QStringLiteral("1000.00"));
        EXPECT_FALSE(d.GetPreview()->GetDisplayImage().isNull());
        SaveGalleryPicture(
            &d, QStringLiteral("CPrintSettingDialog"),
            QStringLiteral("Print settings of a test image (VM1601001), the loopback printer found"));

        // Until this click the medium is 1200.0 wide. Afterwards the fields hold what the printer
        // reports: width 1625, and ROLL for its length of 0.
        QTest::mouseClick(Button(d, CPrintSettingDialog::IDC_GET_MEDIA_SIZE), Qt::LeftButton);
        EXPECT_EQ(Edit(d, CPrintSettingDialog::IDC_MEDIA_SCAN), QStringLiteral("1625.0"));
        EXPECT_EQ(Edit(d, CPrintSettingDialog::IDC_MEDIA_FEED), QStringLiteral("ROLL"));

        Type(d, Rules::KEY_SCALE, QStringLiteral("50"));
        EXPECT_EQ(ValueText(d, Rules::KEY_SCALE), QStringLiteral("50.00%"));
        EXPECT_EQ(ValueText(d, Rules::KEY_SCALE_SCAN), QStringLiteral("500.00mm"));
        // The turn swaps the scaled sides: 50% of 1000 by 500 is 500 by 250, so scan becomes
        // 250.00 and feed 500.00. The same 250 is expected in m_dOutWidth after Output.
        Choose(d, Rules::KEY_ROTATION, QStringLiteral(" 90 degrees"));
        EXPECT_EQ(d.GetPreview()->GetRotation(), 90);
        EXPECT_EQ(Edit(d, CPrintSettingDialog::IDC_OUTPUT_SCAN), QStringLiteral("250.00"));
        EXPECT_EQ(Edit(d, CPrintSettingDialog::IDC_OUTPUT_FEED), QStringLiteral("500.00"));
        Choose(d, Rules::KEY_HALFTONE, QStringLiteral("MFD1"));
        Choose(d, Rules::KEY_LABEL, QStringLiteral("Large Size"));
        // Enter on the list does not output.
        QTest::keyClick(List(d), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(Button(d, CPrintSettingDialog::IDC_OUTPUT), Qt::LeftButton);
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(m_print.m_dScale, 50);
    EXPECT_EQ(m_print.m_nRotation, 90);
    EXPECT_DOUBLE_EQ(m_print.m_dOutWidth, 250);
    EXPECT_EQ(m_print.m_nPass, 8);
    EXPECT_EQ(m_print.m_nHighSpeed, 0);
    EXPECT_EQ(m_print.m_nLabelSize, 3);
    EXPECT_EQ(m_print.m_nHalftone, 40);
    EXPECT_EQ(m_print.m_nBitDepth, 16);
    EXPECT_EQ(m_print.m_port.m_nPortKind, CPrinterPortInfo::PORT_ETHER);
    EXPECT_EQ(m_print.m_port.GetStatusPath(), "127.0.0.2");
    EXPECT_EQ(m_print.m_port.GetFirmware(), QStringLiteral("1.30"));
    // The printer's own slots: kind 14 is ink 271, kind 4 ink 10, kind 200 none.
    EXPECT_EQ(m_print.m_nSlotCount, 8);
    EXPECT_EQ(m_print.m_aSlotInks[0], 271);
    EXPECT_EQ(m_print.m_aSlotInks[1], 10);
    EXPECT_EQ(m_print.m_aSlotInks[7], -1);
}

TEST_F(PrintSettingDialogTest, RefusalsKeepTheDialogOpenAndCancelLeavesTheCondition)
{
    // Without the recorded version, Output to a printer asks about the driver. Output to the file
    // does not, as the later steps show by expecting only the position messages.
    m_install.DeleteMachineValue(kDriverKey, QStringLiteral("Version"));
    // A printer that is not ready: no medium can be read from it.
    SimPrinter printer({"-discovery:127.255.255.255:0", "-status:127.0.0.2:0", "-maker:TW-640",
                        "-model:VJ-1638", "-firmware:1.30", "-name:Studio A", "-state:5", "-width:1625"});
    ASSERT_TRUE(printer.Ready());
    SimPrinter::UseLoopbackPrinters(m_install, printer.DiscoveryPort(), printer.StatusPort(), 2000);
    MakeProfile();
    m_print.m_dScale = 100;
    int result = Run(PRINT_SINGLE_IMAGE, CPrintSettingDialog::MODE_PRINT, [&](CPrintSettingDialog& d) {
        QTest::mouseClick(Button(d, CPrintSettingDialog::IDC_GET_MEDIA_SIZE), Qt::LeftButton);
        EXPECT_EQ(m_messages, QStringList({platform::LoadString(4106)}));
        EXPECT_EQ(Edit(d, CPrintSettingDialog::IDC_MEDIA_SCAN), QStringLiteral("1200.0"));
        m_messages.clear();
        // No driver recorded: the question, the download page, and the dialog stays.
        m_answers = {platform::IDYES};
        QTest::mouseClick(Button(d, CPrintSettingDialog::IDC_OUTPUT), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(m_messages, QStringList({platform::LoadString(4126)}));
        EXPECT_EQ(m_opened, QStringList({"https://www.velmora.example/en/support/driver/"}));
        // To the file, placed partly beside the medium: asked, declined, still open.
        Choose(d, Rules::KEY_OUTPUT_TARGET, QStringLiteral("File"));
        EXPECT_FALSE(Button(d, CPrintSettingDialog::IDC_GET_MEDIA_SIZE)->isEnabled());
        // At full scale the image is 1000 wide and the medium 1200. From position 1000 it reaches
        // to 2000, so only its first 200 lie on the medium. From 1300, used further down, it
        // starts beyond the edge.
        Type(d, Rules::KEY_POSITION_SCAN, QStringLiteral("1000"));
        m_messages.clear();
        m_answers = {platform::IDNO};
        QTest::mouseClick(Button(d, CPrintSettingDialog::IDC_OUTPUT), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(m_messages, QStringList({platform::LoadString(4103)}));
        // Wholly beside it: told, still open.
        Type(d, Rules::KEY_POSITION_SCAN, QStringLiteral("1300"));
        m_messages.clear();
        QTest::mouseClick(Button(d, CPrintSettingDialog::IDC_OUTPUT), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(m_messages, QStringList({platform::LoadString(4107)}));
        QTest::mouseClick(Button(d, CPrintSettingDialog::IDC_CANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    // The file target and position 1300 were entered before Cancel, yet the condition holds
    // neither.
    EXPECT_EQ(m_print.m_port.m_nPortKind, CPrinterPortInfo::PORT_NONE);
    EXPECT_DOUBLE_EQ(m_print.m_dOffsetScan, 0);

    // Accepted, the print goes to the file with the position given.
    m_messages.clear();
    // A new dialog starts from the untouched condition, so target and position have to be entered
    // again.
    result = Run(PRINT_SINGLE_IMAGE, CPrintSettingDialog::MODE_PRINT, [&](CPrintSettingDialog& d) {
        Choose(d, Rules::KEY_OUTPUT_TARGET, QStringLiteral("File"));
        Type(d, Rules::KEY_POSITION_SCAN, QStringLiteral("1000"));
        m_answers = {platform::IDYES};
        QTest::mouseClick(Button(d, CPrintSettingDialog::IDC_OUTPUT), Qt::LeftButton);
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(m_messages, QStringList({platform::LoadString(4103)}));
    EXPECT_EQ(m_print.m_port.m_nPortKind, CPrinterPortInfo::PORT_FILE);
    EXPECT_DOUBLE_EQ(m_print.m_dOffsetScan, 1000);
}

TEST_F(PrintSettingDialogTest, WhiteInkSetSlotAndMethod)
{
    MakeProfile(kModel, kWhiteSet);
    m_print.m_nWhiteDensity = 80;
    const int result = Run(PRINT_SINGLE_IMAGE, CPrintSettingDialog::MODE_PRINT, [&](CPrintSettingDialog& d) {
        EXPECT_EQ(Keys(d), (std::vector<int>{0,  1, 2,  3,  4,  5,  6,  7, 0,  8,  11, 9,  10, 12,
                                             13, 0, 14, 15, 16, 17, 24, 0, 19, 20, 21, 23, 0,  22}));
        EXPECT_EQ(ValueText(d, Rules::KEY_OUTPUT_TARGET), QStringLiteral("File"));
        // The density row shows the sum over the white slots: 80 on each of four gives 320%. One
        // arrow step below adds 4, one per slot, so 324% is stored as 324 / 4 = 81.
        Choose(d, Rules::KEY_SLOT_SETTING, QStringLiteral("White x4"));
        EXPECT_EQ(ValueText(d, Rules::KEY_WHITE_DENSITY), QStringLiteral("320%"));
        Choose(d, Rules::KEY_WHITE_METHOD, QStringLiteral("Full color to White ink"));
        EXPECT_EQ(ValueText(d, Rules::KEY_MIRROR), QStringLiteral("ON"));
        EXPECT_TRUE(d.GetPreview()->GetMirror());
        // Arrows move the density by the slot setting's step.
        ClickRow(d, Rules::KEY_WHITE_DENSITY);
        auto* edit = List(d)->findChild<QLineEdit*>(QString::number(CPropertyListCtrl::kIntegerId));
        ASSERT_TRUE(edit && edit->isVisible());
        QTest::keyClick(edit, Qt::Key_Up);
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(ValueText(d, Rules::KEY_WHITE_DENSITY), QStringLiteral("324%"));
        SaveGalleryPicture(
            &d, QStringLiteral("CPrintSettingDialog-white"),
            QStringLiteral("Print settings of a white ink set: white x4, full colour to white ink"));
        QTest::mouseClick(Button(d, CPrintSettingDialog::IDC_OUTPUT), Qt::LeftButton);
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(m_print.m_nLayerOrder, 2);
    EXPECT_TRUE(m_print.m_bMirror);
    EXPECT_EQ(m_print.m_nSlotSetting, 0xF00000);
    EXPECT_EQ(m_print.m_nWhiteDensity, 81); // 324 of 400
    // Sized for the largest number of special inks, because GetSpecialInks writes into the array
    // and returns how many it found, here four for White x4.
    int inks[CPrintCondition::kMaxSpecialInks] = {};
    EXPECT_EQ(m_print.GetSpecialInks(inks), 4);
    EXPECT_EQ(m_print.m_port.m_nPortKind, CPrinterPortInfo::PORT_FILE);
    // The white ink set exchanges its slots, but the file port has no status: the defaults.
    EXPECT_EQ(m_print.m_nSlotCount, 8);
    EXPECT_EQ(m_print.m_aSlotInks[0], 271);
}

TEST_F(PrintSettingDialogTest, CalculationModeShowsFewerRowsAndChecksNoPrinter)
{
    m_install.DeleteMachineValue(kDriverKey, QStringLiteral("Version"));
    MakeProfile();
    // A printer address chosen earlier, at which nothing answers in this test. The estimate has to
    // leave it in the condition, which the last expectation checks.
    m_print.m_port.m_nPortKind = CPrinterPortInfo::PORT_ETHER;
    m_print.m_port.SetStatusPath("127.0.0.9");
    // Wider than the 1200 medium. Together with the missing driver version this would give Output
    // two reasons for a message, yet the estimate has to finish without one.
    m_print.m_dImageWidth = 2500;
    const int result =
        Run(PRINT_SINGLE_IMAGE | PRINT_DEFAULT_ROUTE, CPrintSettingDialog::MODE_CALCULATION,
            [&](CPrintSettingDialog& d) {
                EXPECT_EQ(Button(d, CPrintSettingDialog::IDC_OUTPUT)->text(), QStringLiteral("Calculate"));
                EXPECT_EQ(Keys(d), (std::vector<int>{0, 1, 2, 3, 0, 12, 0, 19, 20, 21, 23}));
                EXPECT_FALSE(Button(d, CPrintSettingDialog::IDC_GET_MEDIA_SIZE)->isEnabled());
                SaveGalleryPicture(&d, QStringLiteral("CPrintSettingDialog-calculation"),
                                   QStringLiteral("Print settings of the ink-consumption estimate"));
                QTest::mouseClick(Button(d, CPrintSettingDialog::IDC_OUTPUT), Qt::LeftButton);
            });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
    EXPECT_TRUE(m_print.m_bInkEstimate);
    EXPECT_TRUE(m_print.m_bNoPort);
    EXPECT_EQ(m_print.m_port.GetStatusPath(), "127.0.0.9");
}

TEST_F(PrintSettingDialogTest, SiblingToolChartGoesToItsTool)
{
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), 10);
    MakeProfile(QStringLiteral("VM1601002"), QStringLiteral("0040200101"));
    const int result = Run(PRINT_CHART, CPrintSettingDialog::MODE_PRINT, [&](CPrintSettingDialog& d) {
        // Only two headings with one row each remain. With no row for the passes, m_nPass can come
        // only from the profile.
        EXPECT_EQ(Keys(d), (std::vector<int>{0, 5, 0, 22}));
        EXPECT_EQ(ValueText(d, Rules::KEY_OUTPUT_TARGET), QStringLiteral("ZEP-300"));
        SaveGalleryPicture(&d, QStringLiteral("CPrintSettingDialog-sibling"),
                           QStringLiteral("Print settings of a chart where the sibling tool prints"));
        QTest::mouseClick(Button(d, CPrintSettingDialog::IDC_OUTPUT), Qt::LeftButton);
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(m_print.m_port.m_nPortKind, CPrinterPortInfo::PORT_FILE);
    EXPECT_TRUE(m_print.m_bChartPrint);
    EXPECT_EQ(m_print.m_nPass, 8); // the profile's
}

} // namespace

namespace {

// Builds the dialog itself instead of using Run, because Run waits for the end of the search
// before it calls the script and this test has to watch while the search is still going on.
TEST_F(PrintSettingDialogTest, TheSearchShowsItsProgressAndHoldsOutputUntilItEnds)
{
    // A printer that answers its status late keeps the search running a while.
    SimPrinter printer({"-discovery:127.255.255.255:0", "-status:127.0.0.2:0", "-maker:TW-640", "-fwtype:1",
                        "-model:VJ-1638", "-name:Studio A", "-state:16", "-slow:1500"});
    ASSERT_TRUE(printer.Ready());
    SimPrinter::UseLoopbackPrinters(m_install, printer.DiscoveryPort(), printer.StatusPort(), 5000);
    MakeProfile();
    CPrintSettingDialog dialog(CPrintSettingDialog::kCaptionImageEdit, &m_profile, &m_print,
                               PRINT_SINGLE_IMAGE, nullptr, CPrintSettingDialog::MODE_PRINT);
    QStringList seen;
    // Turns false for good as soon as one look finds Output enabled. It would also stay true if
    // the search ended before the first look, but then no text is collected and the last
    // expectation fails.
    bool outputHeld = true;
    QTimer::singleShot(0, &dialog, [&] {
        auto* text = dialog.findChild<QLabel*>(QString::number(CPrintSettingDialog::IDC_SEARCH_TEXT));
        QElapsedTimer clock;
        clock.start();
        while (!dialog.IsSearchDone() && clock.elapsed() < 20000) {
            // Each text is kept once, in the order it appeared, however many turns of the loop it
            // stays on screen.
            if (text->isVisible() && !seen.contains(text->text()))
                seen << text->text();
            outputHeld = outputHeld && !Button(dialog, CPrintSettingDialog::IDC_OUTPUT)->isEnabled();
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        EXPECT_TRUE(dialog.IsSearchDone());
        EXPECT_FALSE(text->isVisible());
        EXPECT_TRUE(Button(dialog, CPrintSettingDialog::IDC_OUTPUT)->isEnabled());
        dialog.done(-1);
    });
    dialog.DoModal();
    EXPECT_TRUE(outputHeld);
    // The one printer has answered the discovery, but its delayed status is still outstanding,
    // hence 0 of 1.
    EXPECT_TRUE(seen.contains(QStringLiteral("Searching for printers: 0 of 1 read")))
        << seen.join(u'|').toStdString();
}

} // namespace
