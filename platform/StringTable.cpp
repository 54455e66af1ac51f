/*
 * Texts are looked up by numeric id in two layers: a replaceable program table guarded by a mutex,
 * then the shared tables, parsed on first use and constant afterwards. The same line reader fills
 * both layers, so they follow the same rules for ids and escapes.
 */
#include "platform/StringTable.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

// Stands outside the namespaces because Q_INIT_RESOURCE cannot be used inside one.
static void InitStringResources()
{
    Q_INIT_RESOURCE(strings);
}

namespace platform {
namespace {

QString Unescape(const QByteArray& raw)
{
    QString text = QString::fromUtf8(raw);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has no partner and is kept as it is. An unknown pair such as
        // \q keeps both characters.
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar n = text[++i];
            if (n == u'n') out += u'\n';
            else if (n == u'r') out += u'\r';
            else if (n == u't') out += u'\t';
            else if (n == u'\\') out += u'\\';
            else { out += c; out += n; }
        } else {
            out += c;
        }
    }
    return out;
}

// Adds the texts of one table file; an id already present keeps its text.
void ReadTable(const QString& path, QHash<unsigned, QString>& t)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        // -1 means no tab and 0 means nothing before it; either way there is no id.
        if (tab <= 0)
            continue;
        bool ok = false;
        // Base 0 lets the prefix choose: 0x10 reads as 16, 010 as 8.
        const unsigned id = line.left(tab).trimmed().toUInt(&ok, 0);
        if (ok && !t.contains(id))
            t.insert(id, Unescape(line.mid(tab + 1)));
    }
}

const QHash<unsigned, QString>& Table()
{
    // The static is initialised once even when threads race here, and a constant table needs no
    // lock.
    static const QHash<unsigned, QString> table = [] {
        InitStringResources();
        QHash<unsigned, QString> t;
        const QDir dir(QStringLiteral(":/strings"));
        // The name order decides duplicates: the first file that has an id wins.
        for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
            ReadTable(dir.filePath(name), t);
        return t;
    }();
    return table;
}

QMutex g_programLock;
QHash<unsigned, QString> g_program;

} // namespace

void UseProgramStringTable(const QString& path)
{
    // Parsed before locking, so readers wait only for the move. An unreadable file also replaces
    // the old table, by an empty one.
    QHash<unsigned, QString> t;
    if (!path.isEmpty())
        ReadTable(path, t);
    QMutexLocker lock(&g_programLock);
    g_program = std::move(t);
}

QString LoadString(unsigned id)
{
    {
        QMutexLocker lock(&g_programLock);
        const auto it = g_program.constFind(id);
        // The text is copied while the lock is held, as a swap would invalidate the iterator.
        if (it != g_program.constEnd())
            return *it;
    }
    return Table().value(id);
}

bool HasString(unsigned id)
{
    {
        QMutexLocker lock(&g_programLock);
        if (g_program.contains(id))
            return true;
    }
    return Table().contains(id);
}

} // namespace platform
