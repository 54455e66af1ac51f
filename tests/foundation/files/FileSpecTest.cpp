/*
 * Checks path handling on plain strings and then drives real Qt file dialogs. The first tests
 * split and join paths, resolve special folders, judge whether a path can be used and translate
 * filter strings. The dialog tests arm WhenDialogShown first and then make the call that shows the
 * dialog and blocks; the timer fires inside that call, runs the test's action on the dialog and so
 * lets the call return. In the reverse order the dialog would wait with nothing to answer it.
 */
#include "foundation/controls/FileDialog.h"
#include "foundation/files/FileSpec.h"
#include "support/TempInstallation.h"
#include "platform/Program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

TEST(FileSpec, SplitsAndJoins)
{
    CFileSpec spec(QStringLiteral("/Data/chart.tif"));
    EXPECT_EQ(spec.Drive(), "");
    EXPECT_EQ(spec.Folder(), "/Data/");
    EXPECT_EQ(spec.Name(), "chart");
    EXPECT_EQ(spec.Extension(), ".tif");
    EXPECT_EQ(spec.GetFolder(), "/Data/");
    EXPECT_EQ(spec.GetFileName(), "chart.tif");
    EXPECT_EQ(spec.GetPathWithoutExtension(), "/Data/chart");
    spec.SetFileName(QStringLiteral("/ignored/other.v2.bmp"));
    EXPECT_EQ(spec.GetFullPath(), "/Data/other.v2.bmp") << "only name and extension change";

    const CFileSpec bare(QStringLiteral("chart.tif"));
    // Folder gives the stored part and GetFolder a usable one, so joining GetFolder with this name
    // gives "/chart.tif", not a relative path.
    EXPECT_EQ(bare.Folder(), "");
    EXPECT_EQ(bare.GetFolder(), "/") << "an empty folder gives the root";
    const CFileSpec folderOnly(QStringLiteral("/a/b/"));
    EXPECT_EQ(folderOnly.GetFileName(), "");
    EXPECT_EQ(folderOnly.GetFolder(), "/a/b/");
}

TEST(FileSpec, SpecialFolders)
{
    const CFileSpec program(CFileSpec::FS_PROGRAM);
    EXPECT_EQ(program.GetFullPath(), platform::RunningProgramPath());
    const CFileSpec folder(CFileSpec::FS_PROGRAM_FOLDER);
    EXPECT_EQ(folder.GetFullPath(), QFileInfo(platform::RunningProgramPath()).absolutePath() + "/");
    EXPECT_TRUE(folder.GetFileName().isEmpty());
    const CFileSpec temp(CFileSpec::FS_TEMP);
    EXPECT_EQ(temp.GetFolder(), QDir::tempPath() + "/");
    // A temporary file: made, empty and the owner's alone, so that nobody else can claim its name.
    const CFileSpec tempFile(CFileSpec::FS_TEMP_FILE);
    const CFileSpec another(CFileSpec::FS_TEMP_FILE);
    EXPECT_EQ(tempFile.GetFolder(), QDir::tempPath() + "/");
    EXPECT_TRUE(tempFile.GetFileName().startsWith(u'~'));
    EXPECT_NE(tempFile.GetFullPath(), another.GetFullPath());
    for (const CFileSpec* spec : {&tempFile, &another}) {
        const QFileInfo info(spec->GetFullPath());
        EXPECT_TRUE(info.isFile() && !info.isSymLink());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());
        // The files lie in the system's temporary folder, outside any QTemporaryDir, so the test
        // has to remove them itself.
        QFile::remove(spec->GetFullPath());
    }
    for (int kind : {CFileSpec::FS_WINDOWS, CFileSpec::FS_SYSTEM}) {
        const CFileSpec system(kind);
        EXPECT_TRUE(system.Folder().endsWith(u'/'));
        EXPECT_TRUE(system.GetFileName().isEmpty());
    }
    EXPECT_TRUE(CFileSpec(CFileSpec::FS_DESKTOP).Folder().endsWith(u'/'));
    // An unknown number gives an empty path, whereas an unknown shell folder name leaves the path
    // that was there.
    EXPECT_TRUE(CFileSpec(99).GetFullPath().isEmpty());
    CFileSpec unknownShell(QStringLiteral("/x/y.z"));
    unknownShell.SetShellFolder(QStringLiteral("NoSuchFolder"));
    EXPECT_EQ(unknownShell.GetFullPath(), "/x/y.z") << "nothing changes";
}

TEST(IsValidFilePath, TruthTable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("sub"));
    // An absolute path, so it brings its own leading '/'. mid(1) takes that off, which gives the
    // rows with "//" and "///" exactly two and three slashes at the front.
    const QString d = dir.path();
    // The folder has to exist and the last part must not be a folder, but the file need not be
    // there yet: "new.txt" was not created and is valid.
    struct Case
    {
        QString path;
        bool valid;
    } cases[] = {
        {"file.txt", false}, // 1: no separator
        {d + "/new.txt", true},
        {d + "/sub/new.txt", true},
        {d + "\\sub/new.txt", false},     // 2: the other separator in the folder
        {d + "/new\\x.txt", false},       // 2: ... or in the last part
        {"//" + d.mid(1) + "/x", true},   // 3, 4: a leading "//" is allowed
        {"///" + d.mid(1) + "/x", false}, // 4: the rest begins with '/'
        {d + "//x.txt", false},           // 3: doubled separator inside
        {d + "/", false},                 // 6: empty last part
        {d + "/sub", false},              // 7: names an existing sub-folder
        {d + "/missing/x.txt", false},    // 5: folder does not exist
        {"/x.txt", true},                 // 5: the root
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidFilePath(c.path), c.valid) << c.path.toStdString();
}

TEST(FileFilter, IndexExtensionsAndCase)
{
    const QString filter = QStringLiteral("Bitmap (*.bmp)|*.bmp|TIFF (*.tif;*.tiff)|*.tif;*.tiff||");
    // Groups are pairs of description and pattern, counted from 1, so ".tif" is found in the
    // second. Index 1 is also the answer when nothing fits, so it does not prove a match.
    EXPECT_EQ(FindFilterIndex(filter, "/a/chart.tif"), 2);
    EXPECT_EQ(FindFilterIndex(filter, "/a/chart.bmp"), 1);
    EXPECT_EQ(FindFilterIndex(filter, "/a/chart"), 1) << "no '.'";
    EXPECT_EQ(FindFilterIndex(filter, "/a/chart.png"), 1) << "no group";
    QStringList exts;
    ParseFilterExtensions(filter, exts);
    // Just the leading '*' of a group is taken off, so a group with two patterns stays one entry,
    // ".tif;*.tiff".
    EXPECT_EQ(exts, (QStringList{".bmp", ".tif;*.tiff"}));
    EXPECT_TRUE(IsFilterExtensionOf(filter, "/a/b.bmp"));
    EXPECT_FALSE(IsFilterExtensionOf(filter, "/a/b.BMP")) << "case counts";
    EXPECT_FALSE(IsFilterExtensionOf(filter, "/a/b"));
    EXPECT_EQ(ToNameFilters(filter), (QStringList{"Bitmap (*.bmp)", "TIFF (*.tif *.tiff)"}));
    // Qt expects blanks between the patterns in the brackets, so ';' and ',' both give way to
    // them, and a missing blank before the bracket is supplied.
    EXPECT_EQ(ToNameFilters("ICC profiles(*.icm,*.icc)|*.icm;*.icc||"),
              QStringList{"ICC profiles (*.icm *.icc)"});
}

namespace {

// Runs action on the file dialog once it is shown; gives up (rejecting whatever modal widget
// is up) after a few seconds so that a test never blocks.
void WhenDialogShown(std::function<void(QFileDialog*)> action)
{
    // Both objects live on the heap because this function returns before the dialog appears. The
    // timer's function frees them once it has acted or given up; until then it returns early and
    // waits for the next tick, 10 ms later.
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog && dialog->isVisible()) {
            // Stopped before the action, since key events sent by the action may run the event
            // loop, and a further tick would run it twice.
            timer->stop();
            action(dialog);
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            if (modal)
                modal->close();
        } else {
            return;
        }
        // The timer is still emitting its signal, so it must not be deleted directly here; the
        // clock can be, because no further tick will use it.
        timer->deleteLater();
        delete clock;
    });
    timer->start(10);
}

void TypeNameAndAccept(QFileDialog* dialog, const QString& text)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    // A save dialog already holds a proposed name, and typing would add to it.
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

class FileDialogTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    QString Make(const QString& name)
    {
        QFile f(m_dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return f.fileName();
    }
};

const QString kFilter = QStringLiteral("Bitmap (*.bmp)|*.bmp|TIFF (*.tif)|*.tif||");

} // namespace

TEST_F(FileDialogTest, OpenWithListGivesTheOneChosenPath)
{
    const QString a = Make("a.bmp");
    QStringList list{"kept"};
    QString result = "stale";
    WhenDialogShown([&](QFileDialog* d) {
        EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(d->directory().absolutePath(), m_dir.path()) << "the initial path's folder";
        TypeNameAndAccept(d, "a.bmp");
    });
    ShowOpenFileDialogWithFilter(result, kFilter, m_dir.filePath("z.bmp"), &list);
    EXPECT_EQ(result, a);
    EXPECT_EQ(list, (QStringList{"kept", a}));
}

TEST_F(FileDialogTest, OpenSeveralAndCancel)
{
    const QString a = Make("a.bmp");
    const QString b = Make("b.bmp");
    QStringList list;
    QString result;
    WhenDialogShown([&](QFileDialog* d) {
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // The dialog reads names in quotes with blanks between them as several files; the result
        // is then the first of the list.
        edit->setText("\"a.bmp\" \"b.bmp\"");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    ShowOpenFileDialogWithFilter(result, kFilter, m_dir.filePath("a.bmp"), &list);
    EXPECT_EQ(list, (QStringList{a, b}));
    EXPECT_EQ(result, a);

    result = "stale";
    WhenDialogShown([](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    ShowOpenFileDialogWithFilter(result, kFilter, m_dir.filePath("a.bmp"));
    EXPECT_TRUE(result.isEmpty());
}

TEST_F(FileDialogTest, SaveByNameProposesTheNameAndItsFilter)
{
    QString result;
    WhenDialogShown([&](QFileDialog* d) {
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d->selectedNameFilter(), "TIFF (*.tif)");
        EXPECT_EQ(d->findChild<QLineEdit*>("fileNameEdit")->text(), "chart.tif");
        TypeNameAndAccept(d, "other");
    });
    // The last argument picks the filter by the initial name: ".tif" selects the second group, so
    // "other" becomes "other.tif". With false, below, the first filter stays and "plain" becomes
    // "plain.bmp".
    ShowSaveFileDialogWithFilter(result, kFilter, m_dir.filePath("chart.tif"), true);
    EXPECT_EQ(result, m_dir.filePath("other.tif")) << "the preselected filter's extension is added";

    WhenDialogShown([&](QFileDialog* d) {
        EXPECT_EQ(d->selectedNameFilter(), "Bitmap (*.bmp)");
        TypeNameAndAccept(d, "plain");
    });
    ShowSaveFileDialogWithFilter(result, kFilter, m_dir.filePath("chart.tif"), false);
    EXPECT_EQ(result, m_dir.filePath("plain.bmp"));
}

TEST_F(FileDialogTest, BrowseForFolderStartsAtTheInitialFolder)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("inner"));
    QString result;
    WhenDialogShown([&](QFileDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Pick");
        // Return without typing accepts the folder the dialog started in; the result comes back
        // without the closing '/' that was passed.
        QTest::keyClick(d->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
    });
    BrowseForFolder(result, nullptr, "Pick", m_dir.filePath("inner") + "/");
    EXPECT_EQ(result, m_dir.filePath("inner"));

    WhenDialogShown([](QFileDialog* d) { d->reject(); });
    BrowseForFolder(result, nullptr, "Pick", m_dir.path());
    EXPECT_TRUE(result.isEmpty());
}

// A dialog whose caller names no folder (no initial path, a bare name, the "NONE" of a missing
// value) opens in the installation's folder until a file is chosen, then where the last one was;
// a folder the caller names wins.
TEST_F(FileDialogTest, WithoutAFolderADialogOpensInTheInstallationThenWhereTheLastFileWasChosen)
{
    TempInstallation install;
    ASSERT_TRUE(install.IsValid());
    const QString root = QDir(install.Root()).absolutePath();
    // The name has its own extension, so the filter's ".bmp" is not added and the result equals
    // this path.
    const QString chosen = m_dir.filePath(QStringLiteral("print.bin"));
    // The rows share the remembered folder, so their order counts: the first chooses a file in
    // m_dir, and the later rows that name no folder open there. The fourth opens in Parameter and
    // is cancelled, yet the fifth is back in m_dir, so neither the named folder nor the cancel
    // changed what is remembered.
    struct Case
    {
        const char* what;
        bool save;
        QString initial;
        QString opensIn;
        QString choose; // empty: cancel
    } cases[] = {
        {"first dialog, no initial path", true, QString(), root, chosen},
        {"a bare proposed name", true, QStringLiteral("print.mrl"), m_dir.path(), QString()},
        {"a missing value", false, QStringLiteral("NONE"), m_dir.path(), QString()},
        {"the caller's folder", false, install.Path(QStringLiteral("Parameter/x.bmp")),
         QDir(install.Path(QStringLiteral("Parameter"))).absolutePath(), QString()},
        {"a cancelled dialog changes nothing", false, QString(), m_dir.path(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString opened, result;
        WhenDialogShown([&](QFileDialog* d) {
            opened = d->directory().absolutePath();
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (c.choose.isEmpty() || !edit) {
                d->reject();
                return;
            }
            // Set, not typed: the completer's list of a typed path would take the Return.
            edit->setText(c.choose);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        if (c.save)
            ShowSaveFileDialogWithFilter(result, kFilter, c.initial, true);
        else
            ShowOpenFileDialogWithFilter(result, kFilter, c.initial);
        EXPECT_EQ(opened, c.opensIn);
        // A cancelled row has a null choose, and QString compares null and empty as equal, so the
        // same check covers both outcomes.
        EXPECT_EQ(result, c.choose);
    }
}
