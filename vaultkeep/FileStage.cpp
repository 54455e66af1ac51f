#include "vaultkeep/FileStage.h"

#include "ledgerwell/engine/DataBase.h"
#include "platform/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <atomic>

namespace vaultkeep {
namespace {

std::atomic<int> g_failingMove{0};

bool Move(const QString& from, const QString& to)
{
    return QDir().rename(from, to);
}

} // namespace

CFileStage::CFileStage(const QString& root, Mode mode) : m_root(QDir::cleanPath(root) + u'/'), m_mode(mode) {}

CFileStage::~CFileStage() = default;

QString CFileStage::NewStagePath(const QString& destination)
{
    const QString clean = QDir::cleanPath(destination);
    const QString folder = clean.startsWith(m_root) ? m_root : QFileInfo(clean).absolutePath() + u'/';
    std::unique_ptr<QTemporaryDir>& dir = m_stageDirs[folder];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(folder + QStringLiteral(".vaultkeep-XXXXXX"));
        if (!dir->isValid()) {
            dir.reset();
            return {};
        }
    }
    return dir->filePath(QString::number(++m_nNext));
}

bool CFileStage::StageCopy(const QString& source, const QString& destination)
{
    if (m_mode == Mode::Direct)
        return platform::CopyToNewFile(source, destination);
    const QString staged = NewStagePath(destination);
    if (staged.isEmpty() || !platform::CopyToNewFile(source, staged))
        return false;
    m_files.push_back({staged, destination});
    return true;
}

bool CFileStage::StageDatabase(const QString& source, const QString& destination)
{
    if (m_mode == Mode::Direct) {
        m_databases.emplace_back(source, destination);
        return true;
    }
    const QString staged = NewStagePath(destination);
    // The engine's copy is made readable and writable for its owner alone.
    if (staged.isEmpty() || !ledgerwell::CDataBase::CopyDatabase(source, staged, nullptr))
        return false;
    m_files.push_back({staged, destination});
    return true;
}

void CFileStage::StageEmptyFolder(const QString& folder)
{
    if (m_mode == Mode::Direct) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(file.filePath());
        return;
    }
    m_emptyFolders << folder;
}

void CFileStage::FailMoveForTest(int n)
{
    g_failingMove = n;
}

bool CFileStage::Commit()
{
    // The database marks a complete copy: a restore refuses a folder without one.
    for (const auto& [source, destination] : m_databases)
        if (!ledgerwell::CDataBase::CopyDatabase(source, destination, nullptr))
            return false;
    m_databases.clear();

    std::vector<std::pair<QString, QString>> moves;
    int count = 0;
    auto move = [&](const QString& from, const QString& to) {
        if (!Move(from, to))
            return false;
        moves.emplace_back(from, to);
        return true;
    };
    auto moveAside = [&](const QString& path) {
        const QString aside = NewStagePath(path);
        return !aside.isEmpty() && move(path, aside);
    };

    for (const QString& folder : m_emptyFolders) {
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& file : files)
            moveAside(file.filePath());
    }
    // From here on every move must succeed.
    auto mustMove = [&](const QString& from, const QString& to) { return ++count != g_failingMove && move(from, to); };
    auto mustMoveAside = [&](const QString& path) {
        const QString aside = NewStagePath(path);
        return !aside.isEmpty() && mustMove(path, aside);
    };
    bool ok = true;
    QSet<QString> folders;
    for (const Entry& file : m_files) {
        const QFileInfo target(file.destination);
        const QString folder = target.absolutePath();
        if ((!folders.contains(folder) && !QDir().mkpath(folder)) ||
            ((target.exists() || target.isSymLink()) && !mustMoveAside(file.destination)) ||
            !mustMove(file.staged, file.destination)) {
            ok = false;
            break;
        }
        folders.insert(folder);
    }
    if (ok) {
        m_files.clear();
        return true;
    }
    bool restored = true;
    for (auto it = moves.rbegin(); it != moves.rend(); ++it)
        restored = Move(it->second, it->first) && restored;
    // What could not go back must not be removed with the staging folders.
    if (!restored)
        for (auto& [folder, dir] : m_stageDirs)
            if (dir)
                dir->setAutoRemove(false);
    return false;
}

} // namespace vaultkeep
