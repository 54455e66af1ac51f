#pragma once
// What a folder holds, for tests that must show that a job left it exactly as it was (or as it
// should be): every file, folder and link below it, by path, with its kind, permissions and
// content (a link's target).

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <string>

namespace velmora::test {

using Snapshot = QMap<QString, QByteArray>;

// Paths relative to the folder, each beginning with '/'.
inline Snapshot TakeSnapshot(const QString& folder)
{
    Snapshot snapshot;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray entry;
        if (info.isSymLink()) {
            entry = "link " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            entry = "folder";
        } else {
            QFile f(path);
            entry = "file " + QByteArray::number(int(info.permissions()), 16) + ' ';
            if (f.open(QIODevice::ReadOnly))
                entry += f.readAll();
        }
        snapshot.insert(path.mid(folder.size()), entry);
    }
    return snapshot;
}

// What differs between two snapshots, one entry a line ("+" only in after, "-" only in
// before, "~" changed); empty when they are alike.
inline std::string Differences(const Snapshot& before, const Snapshot& after)
{
    std::string out;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            out += "- " + it.key().toStdString() + '\n';
        else if (after.value(it.key()) != it.value())
            out += "~ " + it.key().toStdString() + '\n';
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()))
            out += "+ " + it.key().toStdString() + '\n';
    return out;
}

} // namespace velmora::test
