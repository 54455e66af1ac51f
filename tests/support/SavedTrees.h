#pragma once
// Folders kept aside as they are and put back on demand, every file, link and permission, so
// that a test can run a job again and again from the same start (a kill test does, once for
// every step at which it kills the job). The copies are made by the system's own "cp -a".

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace velmora::test {

class SavedTrees
{
public:
    explicit SavedTrees(QStringList folders) : m_folders(std::move(folders))
    {
        m_valid = m_store.isValid();
        for (int i = 0; m_valid && i < m_folders.size(); ++i)
            m_valid = Copy(m_folders[i], Kept(i));
    }

    bool IsValid() const { return m_valid; }

    // Every folder as it was when kept.
    bool Restore() const
    {
        for (int i = 0; i < m_folders.size(); ++i) {
            QDir folder(m_folders[i]);
            if (!folder.removeRecursively() || !Copy(Kept(i), m_folders[i]))
                return false;
        }
        return true;
    }

private:
    QString Kept(int i) const { return m_store.filePath(QString::number(i)); }

    static bool Copy(const QString& from, const QString& to)
    {
        return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), from, to}) == 0;
    }

    QStringList m_folders;
    QTemporaryDir m_store;
    bool m_valid = false;
};

} // namespace velmora::test
