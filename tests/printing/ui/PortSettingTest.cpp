// The output-port sheet offscreen: its pages read the port settings INI with its fallbacks,
// write only on OK, open on the page shown last and keep Enter from closing the sheet.

#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/SpinButtonCtrl.h"
#include "foundation/params/PortParamCtrl.h"
#include "printing/ui/PortSetting1394.h"
#include "printing/ui/PortSettingEther.h"
#include "printing/ui/PortSettingFile.h"
#include "printing/ui/PortSettingSheet.h"
#include "printing/ui/PortSettingUSB2.h"
#include "support/Gallery.h"
#include "support/TempInstallation.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the start-up worker writes when [ETHER_BUFF] Value is missing.
const QByteArray kStartupDefaults = "[ETHER_BUFF]\r\nValue=4096\r\nDefault=4096\r\nMax=4096\r\nMin=1024\r\n"
                                    "[ETHER_TIMEOUT]\r\nValue=3\r\nDefault=3\r\nMax=3600\r\nMin=1\r\n";

// Each test here writes the settings INI first. All but the ReadSection test then run the real
// modal sheet through Show() and check its widgets from inside, or the file after it has closed. A
// page reads its settings when it starts, so WriteIni() has to come before Show().
class PortSettingTest : public InstallationTest
{
protected:
    QString IniPath() const { return CPortParamCtrl().GetFilePath(); }
    void WriteIni(const QByteArray& text)
    {
        // WriteOnly truncates, so no section of an earlier call survives, and without the Text
        // flag the CR LF pairs go out as given. The file closes when f leaves scope, before a
        // sheet reads it.
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray ReadIni() const
    {
        QFile f(IniPath());
        // The marker tells a file that cannot be opened from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Runs the whole screen; drive() acts on the shown sheet and must end it.
    int Show(const std::function<void(CPortSettingSheet&)>& drive)
    {
        bool driven = false;
        // ShowPortSettings() blocks in the sheet's own event loop, so the timer has to be queued
        // before the call; it then fires inside that loop, with the sheet as the active modal
        // widget. Capturing by reference works because this frame is still alive at that point.
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<CPortSettingSheet*>(QApplication::activeModalWidget());
            if (!sheet)
                return;
            driven = true;
            drive(*sheet);
            // Ends the sheet when drive() left it open, also after a failed ASSERT, which leaves
            // only the lambda. A sheet already closed by OK is not touched, as reject() would turn
            // its Accepted result into Rejected.
            if (sheet->isVisible())
                sheet->reject();
        });
        const int result = CPortSettingSheet::ShowPortSettings(nullptr);
        // Without this check a sheet that never came up would let the expectations inside drive()
        // be skipped unnoticed.
        EXPECT_TRUE(driven);
        return result;
    }
    static CNumRangeEdit* Edit(QWidget* page, int id)
    {
        return page->findChild<CNumRangeEdit*>(QString::number(id));
    }
    static CSpinButtonCtrl* Spin(QWidget* page, int id)
    {
        return page->findChild<CSpinButtonCtrl*>(QString::number(id));
    }
    // Sends real key events, unlike setText(), so the edit's own key handling takes part. The
    // Delete key empties the edit first; with an empty text it therefore stays empty.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
};

TEST_F(PortSettingTest, ReadSectionStopsAtTheFirstAbsentKey)
{
    struct Case
    {
        QByteArray section;
        bool read;
        CPortSettingSection values;
    };
    // The keys are read in the order Value, Default, Max, Min. In the second case Default is
    // missing, so the read fails with 2048 kept and the other three still at -1, although Max and
    // Min are in the file. In the last case Value counts as absent, so not even Default=1 is read.
    const Case cases[] = {
        {"Value=2048\r\nDefault=3000\r\nMax=4000\r\nMin=512", true, {2048, 3000, 4000, 512}},
        {"Value=2048\r\nMax=4000\r\nMin=512", false, {2048, -1, -1, -1}}, // Max and Min not read
        {"Default=3000", false, {-1, -1, -1, -1}},
        {"Value=999999\r\nDefault=1", false, {-1, -1, -1, -1}}, // 999999 means absent
    };
    CPortSettingEther page(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        WriteIni("[ETHER_BUFF]\r\n" + c.section + "\r\n");
        // Fresh for each case, so that -1 marks a field this read did not reach and not a leftover
        // of the previous case.
        CPortSettingSection values;
        EXPECT_EQ(page.ReadSection(QStringLiteral("ETHER_BUFF"), values), c.read);
        EXPECT_EQ(values.value, c.values.value);
        EXPECT_EQ(values.def, c.values.def);
        EXPECT_EQ(values.max, c.values.max);
        EXPECT_EQ(values.min, c.values.min);
    }
}

TEST_F(PortSettingTest, PagesStartWithTheFileOrTheirFallbacks)
{
    struct Case
    {
        const char* name;
        QByteArray ini;
        int page;
        int editId;
        QString text;
        int min, max;
    };
    // The start-up defaults hold Ethernet sections only, so the 1394 time-out still falls back to
    // 50 in 0 to 6553. In the last case the missing Default ends the read after Value: 2048 is
    // taken from the file, but Max=3000 is never reached and the range stays 1024 to 4096.
    const Case cases[] = {
        {"file buffer", "", CPortSetting::KIND_FILE, CPortSetting::IDC_BUFFER_EDIT, "1024", 4, 1024},
        {"1394 buffer", "", CPortSetting::KIND_1394, CPortSetting::IDC_BUFFER_EDIT, "4096", 1024, 4096},
        {"1394 time-out", kStartupDefaults, CPortSetting::KIND_1394, CPortSetting::IDC_TIMEOUT_EDIT, "50", 0,
         6553},
        {"USB2 time-out", "", CPortSetting::KIND_USB2, CPortSetting::IDC_TIMEOUT_EDIT, "50", 0, 6553},
        {"Ethernet after the first start", kStartupDefaults, CPortSetting::KIND_ETHER,
         CPortSetting::IDC_TIMEOUT_EDIT, "3", 1, 3600},
        {"a Value without the rest", "[USB2_BUFF]\r\nValue=2048\r\nMax=3000\r\n", CPortSetting::KIND_USB2,
         CPortSetting::IDC_BUFFER_EDIT, "2048", 1024, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored index makes the sheet open on the page under test, which matters because a
        // page that is not shown is not started and has no values to check.
        WriteIni("[PAGE]\r\nIndex=" + QByteArray::number(c.page) + "\r\n" + c.ini);
        Show([&](CPortSettingSheet& sheet) {
            ASSERT_EQ(sheet.GetActiveIndex(), c.page);
            CPortSetting* page = sheet.GetPage(c.page);
            ASSERT_TRUE(page->IsStarted());
            CNumRangeEdit* edit = Edit(page, c.editId);
            ASSERT_TRUE(edit);
            EXPECT_EQ(edit->text(), c.text);
            EXPECT_EQ(edit->GetMin(), float(c.min));
            EXPECT_EQ(edit->GetMax(), float(c.max));
            int lower = 0, upper = 0;
            // The spin button belonging to an edit has the id just below it, and it must carry the
            // same range as the edit.
            Spin(page, c.editId - 1)->GetRange32(lower, upper);
            EXPECT_EQ(lower, c.min);
            EXPECT_EQ(upper, c.max);
        });
    }
}

TEST_F(PortSettingTest, SetDefaultValueRestoresTheDefaults)
{
    // The buffer has a Default of its own, 3072, while the time-out section has only a Value. The
    // button must therefore take one default from the file and the other from the page's fallback.
    WriteIni("[ETHER_BUFF]\r\nValue=2048\r\nDefault=3072\r\nMax=4096\r\nMin=1024\r\n[ETHER_TIMEOUT]\r\nValue="
             "9\r\n[PAGE]\r\nIndex=3\r\n");
    Show([&](CPortSettingSheet& sheet) {
        CPortSetting* page = sheet.GetPage(3);
        EXPECT_EQ(Edit(page, CPortSetting::IDC_BUFFER_EDIT)->text(), QStringLiteral("2048"));
        EXPECT_EQ(Edit(page, CPortSetting::IDC_TIMEOUT_EDIT)->text(), QStringLiteral("9"));
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("1139")), Qt::LeftButton);
        EXPECT_EQ(Edit(page, CPortSetting::IDC_BUFFER_EDIT)->text(), QStringLiteral("3072"));
        EXPECT_EQ(Edit(page, CPortSetting::IDC_TIMEOUT_EDIT)->text(),
                  QStringLiteral("50")); // its fallback Default
    });
}

TEST_F(PortSettingTest, OkWritesTheShownPagesAndCancelWritesNothing)
{
    WriteIni(kStartupDefaults);
    const QByteArray before = ReadIni();
    // Cancel after typing on two pages: the file stays byte for byte.
    EXPECT_EQ(Show([&](CPortSettingSheet& sheet) {
                  EXPECT_EQ(sheet.GetActiveIndex(), 0); // no [PAGE] Index: the file page
                  Type(Edit(sheet.GetPage(0), CPortSetting::IDC_BUFFER_EDIT), QStringLiteral("512"));
                  sheet.findChild<QTabWidget*>(QStringLiteral("12320"))->setCurrentIndex(3);
                  Type(Edit(sheet.GetPage(3), CPortSetting::IDC_TIMEOUT_EDIT), QStringLiteral("120"));
                  QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
              }),
              QDialog::Rejected);
    // Page 3 was active at the Cancel, so this also shows that the page index is not stored then.
    EXPECT_EQ(ReadIni(), before);

    // OK: the pages that were shown write their edits; the others write nothing.
    EXPECT_EQ(Show([&](CPortSettingSheet& sheet) {
                  Type(Edit(sheet.GetPage(0), CPortSetting::IDC_BUFFER_EDIT), QStringLiteral("512"));
                  sheet.SetActivePage(3);
                  Type(Edit(sheet.GetPage(3), CPortSetting::IDC_TIMEOUT_EDIT), QStringLiteral("120"));
                  // Page 1 was never shown in this run, so OK has nothing to write for it; the
                  // missing 1394_BUFF key below confirms that.
                  EXPECT_FALSE(sheet.GetPage(1)->IsStarted());
                  QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
              }),
              QDialog::Accepted);
    CPortParamCtrl ini;
    int value = 0;
    EXPECT_TRUE(ini.ReadInt(QStringLiteral("FILE_BUFF"), QStringLiteral("Value"), value));
    EXPECT_EQ(value, 512);
    EXPECT_TRUE(ini.ReadInt(QStringLiteral("ETHER_TIMEOUT"), QStringLiteral("Value"), value));
    EXPECT_EQ(value, 120);
    // The Ethernet page was shown but its buffer was not edited, so the value is still the 4096 of
    // the start-up defaults.
    EXPECT_TRUE(ini.ReadInt(QStringLiteral("ETHER_BUFF"), QStringLiteral("Value"), value));
    EXPECT_EQ(value, 4096);
    EXPECT_FALSE(ini.ReadInt(QStringLiteral("1394_BUFF"), QStringLiteral("Value"), value));
    EXPECT_FALSE(ini.ReadInt(QStringLiteral("USB2_TIMEOUT"), QStringLiteral("Value"), value));
    EXPECT_TRUE(
        ini.ReadInt(QStringLiteral("ETHER_TIMEOUT"), QStringLiteral("Min"), value)); // untouched keys stay
    EXPECT_EQ(value, 1);

    // The next time the sheet opens on the page shown last.
    EXPECT_EQ(CPortSetting::GetSavedPageIndex(), 3);
    Show([&](CPortSettingSheet& sheet) { EXPECT_EQ(sheet.GetActiveIndex(), 3); });
}

TEST_F(PortSettingTest, AnEmptyEditWritesNothingAndAStoredIndexOutOfRangeOpensTheFilePage)
{
    // No page has the index 7, so the sheet falls back to page 0. The 100 in the file is what the
    // emptied edit must leave in place.
    WriteIni("[PAGE]\r\nIndex=7\r\n[FILE_BUFF]\r\nValue=100\r\n");
    Show([&](CPortSettingSheet& sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        Type(Edit(sheet.GetPage(0), CPortSetting::IDC_BUFFER_EDIT), QString());
        sheet.accept();
    });
    CPortParamCtrl ini;
    int value = 0;
    EXPECT_TRUE(ini.ReadInt(QStringLiteral("FILE_BUFF"), QStringLiteral("Value"), value));
    EXPECT_EQ(value, 100);
}

TEST_F(PortSettingTest, EnterClosesTheSheetOnlyOnOkOrCancel)
{
    WriteIni(kStartupDefaults + "[PAGE]\r\nIndex=3\r\n");
    EXPECT_EQ(Show([&](CPortSettingSheet& sheet) {
                  CNumRangeEdit* edit = Edit(sheet.GetPage(3), CPortSetting::IDC_BUFFER_EDIT);
                  edit->setFocus();
                  // Return in an edit must not reach the sheet's OK button, or the sheet would
                  // close in the middle of typing.
                  QTest::keyClick(edit, Qt::Key_Return);
                  EXPECT_TRUE(sheet.isVisible());
                  auto* reset = sheet.GetPage(3)->findChild<QPushButton*>(QStringLiteral("1139"));
                  // A value other than the default 3, so that the reset by Return can be seen in
                  // the edit.
                  Type(Edit(sheet.GetPage(3), CPortSetting::IDC_TIMEOUT_EDIT), QStringLiteral("7"));
                  reset->setFocus();
                  QTest::keyClick(reset, Qt::Key_Return); // on "Set default value": it acts
                  EXPECT_TRUE(sheet.isVisible());
                  EXPECT_EQ(Edit(sheet.GetPage(3), CPortSetting::IDC_TIMEOUT_EDIT)->text(),
                            QStringLiteral("3"));
                  auto* ok = sheet.findChild<QPushButton*>(QStringLiteral("1"));
                  ok->setFocus();
                  QTest::keyClick(ok, Qt::Key_Return);
                  EXPECT_FALSE(sheet.isVisible());
              }),
              QDialog::Accepted);
}

TEST_F(PortSettingTest, ABufferTypedPastItsMaximumIsKeptWhileTypingAndSavedAtTheMaximum)
{
    WriteIni(kStartupDefaults);
    EXPECT_EQ(Show([&](CPortSettingSheet& sheet) {
                  sheet.activateWindow();
                  // In an inactive window setFocus() only notes the widget, and the edit would get
                  // no focus events. Waiting here makes the typing run with real keyboard focus.
                  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
                  CNumRangeEdit* edit = Edit(sheet.GetPage(0), CPortSetting::IDC_BUFFER_EDIT); // 4 to 1024
                  Type(edit, QStringLiteral("5000"));
                  EXPECT_EQ(edit->text(), QStringLiteral("5000"));
                  // The cursor still stands behind the four digits, so the next key appends and
                  // gives 50001. A correction to 1024 during typing would change the text or move
                  // the cursor.
                  EXPECT_EQ(edit->cursorPosition(), 4);
                  QTest::keyClicks(edit, QStringLiteral("1"));
                  EXPECT_EQ(edit->text(), QStringLiteral("50001"));
                  QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
              }),
              QDialog::Accepted);
    CPortParamCtrl ini;
    int value = 0;
    EXPECT_TRUE(ini.ReadInt(QStringLiteral("FILE_BUFF"), QStringLiteral("Value"), value));
    // The edit held 50001 when OK was clicked; the page's upper limit of 1024 is what reaches the
    // file.
    EXPECT_EQ(value, 1024);
}

TEST_F(PortSettingTest, GalleryPicture)
{
    WriteIni(kStartupDefaults + "[PAGE]\r\nIndex=3\r\n");
    Show([&](CPortSettingSheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Output port"));
        EXPECT_EQ(sheet.GetPage(3)->GetCaption(), QStringLiteral("Ethernet"));
        EXPECT_TRUE(
            SaveGalleryPicture(&sheet, QStringLiteral("CPortSettingSheet"),
                               QStringLiteral("Output port settings, on the Ethernet page after the first "
                                              "start: send buffer and time-out with their ranges")));
        // The other pages as their fallbacks give them.
        const struct
        {
            int page;
            const char* name;
            const char* caption;
        } pages[] = {
            {CPortSetting::KIND_FILE, "CPortSettingFile",
             "Output port settings, the file page: the buffer alone"},
            {CPortSetting::KIND_1394, "CPortSetting1394",
             "Output port settings, the IEEE 1394 page: buffer and time-out"},
        };
        // Activating a page starts it, so its edits are filled before the picture is taken. The
        // INI has no sections for these two pages, hence the fallbacks. Show() then rejects the
        // sheet, and nothing is written.
        for (const auto& p : pages) {
            sheet.SetActivePage(p.page);
            EXPECT_TRUE(
                SaveGalleryPicture(&sheet, QString::fromLatin1(p.name), QString::fromUtf8(p.caption)));
        }
    });
}

} // namespace
