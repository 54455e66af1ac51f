#pragma once
// The demo installation as the backup tool sees it: the main program's live database in the
// local profile folder, and the operator's own data in the tool's folders (conversion files,
// user curves, interrupted creations), each kind with files the tool must leave out. Message
// boxes are answered from a list and recorded; named mutexes live in a runtime folder of the
// test's own; the jobs do not wait.

#include "support/DemoDatabases.h"
#include "support/TempInstallation.h"
#include "ledgerwell/TestDb.h"

#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "vaultkeep/ModuleManager.h"
#include "vaultkeep/VaultkeepStrings.h"
#include "vaultkeep/FileStage.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <deque>
#include <ostream>
#include <map>
#include <sqlite3.h>
#include <vector>

#include "support/Printers.h"

namespace vaultkeep::test {

using ledgerwell::test::RunSql;

// Every file below a folder (hidden ones too) by relative path, with its bytes.
using Tree = std::map<QString, QByteArray>;

inline Tree ReadTree(const QString& folder)
{
    Tree tree;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        tree[QDir(folder).relativeFilePath(path)] = file.readAll();
    }
    return tree;
}

inline QStringList Names(const Tree& tree)
{
    QStringList names;
    for (const auto& [name, bytes] : tree)
        names << name;
    return names;
}

// The user media of a database, "code|IN|JP|EN|material" in code order.
inline QStringList ReadMedia(const QString& path)
{
    QStringList rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "SELECT MediaCode, NameIN, NameJP, NameEN, ifnull(MediaMaterialCode, '') "
                           "FROM MediaName_TWR ORDER BY MediaCode",
                           -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList fields;
            for (int c = 0; c < 5; ++c)
                fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            rows << fields.join(u'|');
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Every row of every table of a database, for comparing two copies by content.
inline QStringList DumpDatabase(const QString& path)
{
    QStringList out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    QStringList tables;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    for (const QString& table : tables) {
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + "\" ORDER BY rowid";
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList fields{table};
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            out << fields.join(u'|');
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// A message box as the code asked it.
struct Box
{
    QString text;
    unsigned style;
};

class VaultkeepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        ASSERT_TRUE(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        UseVaultkeepStrings();
        CModuleManager::SetDelaysForTest(CModuleManager::Delays{0, 0, 0});
        ledgerwell::SetOpenWaitMilliseconds(0);
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        m_previousHandler = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_boxes.push_back({r.text, r.style});
            if (m_answers.empty())
                return int((r.style & platform::MB_TYPEMASK) == platform::MB_YESNO ? platform::IDNO
                                                                                   : platform::IDOK);
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
        ASSERT_TRUE(velmora::test::MakeDemoProfileDatabases(QString(), ProfileFolder()));
        MakeUserData();
        ASSERT_TRUE(m_target.isValid());
        SetClockForTest([] { return QDateTime(QDate(2024, 1, 31), QTime(14, 25, 1)); });
    }

    void TearDown() override
    {
        platform::SetMessageBoxHandler(m_previousHandler);
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        ledgerwell::SetClock(nullptr);
        SetClockForTest(nullptr);
        CModuleManager::SetDelaysForTest(std::nullopt);
        CModuleManager::SetThreadStartFailureForTest(false);
        CFileStage::FailMoveForTest(0);
        platform::UseProgramStringTable(QString());
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // The main program's live database lies in the local profile folder.
    QString ProfileFolder() const { return m_install.DemoDir() + QStringLiteral("/LocalProfile/"); }
    QString LiveDatabase() const { return ProfileFolder() + QStringLiteral("Profile"); }
    QString Root() const { return m_install.Root(); }
    // Where the operator keeps backups, and the backup a job makes there at the test's time.
    QString BackupFolder() const { return m_target.filePath(QStringLiteral("VIRODBackup20240131_142501")); }

    void Write(const QString& path, const QByteArray& data)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(data), data.size());
    }

    static QByteArray Bytes(int size)
    {
        QByteArray data(size, Qt::Uninitialized);
        for (char& c : data)
            c = char(QRandomGenerator::global()->bounded(256));
        return data;
    }

    // The operator's data, with files of other names beside each kind that the tool leaves out.
    void MakeUserData()
    {
        const QString root = Root();
        Write(root + "Parameter/UserDataConvert8bit.dat", Bytes(300));
        Write(root + "Parameter/UserDataConvert16bit.dat", Bytes(600));
        Write(root + "Parameter/Other.ini", "[x]\r\n");
        Write(root + "Interrupt/Job one.vovoro", Bytes(2000));
        Write(root + "Interrupt/job2.vovoroS", Bytes(1500));
        // The extension follows the last point of a name.
        Write(root + "Interrupt/PVC 0.8mm gloss.vovoro", Bytes(900));
        for (const char* skipped : {"a.vovoros", "x.vovoro.bak", "b.VOVORO", "plain"})
            Write(root + "Interrupt/" + skipped, "x");
        for (const char* folder : {"LightInk/8bit", "Variable/8bit"}) {
            const QString base = root + "User/" + folder + "/";
            Write(base + "Gloss.curve8", Bytes(700));
            Write(base + "Matte.curve8", Bytes(700));
            Write(base + "x.y.curve8", Bytes(300));
            for (const char* skipped : {"x.curve8.old", "a.CURVE8", "c.curve16"})
                Write(base + skipped, "x");
        }
        for (const char* folder : {"LightInk/16bit", "Variable/16bit"}) {
            const QString base = root + "User/" + folder + "/";
            Write(base + "Gloss.curve16", Bytes(1400));
            Write(base + "d.curve8", "x");
        }
    }

    // What a backup holds besides its database, by path inside the backup folder.
    static QStringList BackedUpFiles(bool withUser)
    {
        QStringList files{"Interrupt/Job one.vovoro", "Interrupt/job2.vovoroS",
                          "Interrupt/PVC 0.8mm gloss.vovoro"};
        if (withUser)
            files << "Parameter/UserDataConvert16bit.dat"
                  << "Parameter/UserDataConvert8bit.dat"
                  << "User/LightInk/16bit/Gloss.curve16"
                  << "User/LightInk/8bit/Gloss.curve8"
                  << "User/LightInk/8bit/Matte.curve8"
                  << "User/LightInk/8bit/x.y.curve8"
                  << "User/Variable/16bit/Gloss.curve16"
                  << "User/Variable/8bit/Gloss.curve8"
                  << "User/Variable/8bit/Matte.curve8"
                  << "User/Variable/8bit/x.y.curve8";
        files.sort();
        return files;
    }

    // The files of the tool's folders in the installation.
    Tree InstallationData() const
    {
        Tree tree;
        for (const char* folder : {"Parameter", "Interrupt", "User"})
            for (auto& [name, bytes] : ReadTree(Root() + folder))
                tree[QString::fromLatin1(folder) + u'/' + name] = bytes;
        return tree;
    }

    // Answers for the next message boxes, in turn; after them every question is answered No.
    void Answer(std::initializer_list<int> answers) { m_answers.assign(answers.begin(), answers.end()); }
    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const Box& box : m_boxes)
            texts << box.text;
        return texts;
    }

    TempInstallation m_install;
    QTemporaryDir m_runtime;
    QTemporaryDir m_target;
    std::vector<Box> m_boxes;
    std::deque<int> m_answers;
    platform::MessageBoxHandler m_previousHandler;
};

// Waits, with the event loop running, until the condition holds or the time is up.
template <class Condition>
bool WaitFor(Condition condition, int milliseconds = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

} // namespace vaultkeep::test
