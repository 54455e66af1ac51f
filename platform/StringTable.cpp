#include "platform/StringTable.h"

#include <QDir>
#include <QFile>
#include <QHash>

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

const QHash<unsigned, QString>& Table()
{
    static const QHash<unsigned, QString> table = [] {
        InitStringResources();
        QHash<unsigned, QString> t;
        const QDir dir(QStringLiteral(":/strings"));
        for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            while (!file.atEnd()) {
                QByteArray line = file.readLine();
                while (line.endsWith('\n') || line.endsWith('\r'))
                    line.chop(1);
                if (line.isEmpty() || line.startsWith('#'))
                    continue;
                const qsizetype tab = line.indexOf('\t');
                if (tab <= 0)
                    continue;
                bool ok = false;
                const unsigned id = line.left(tab).trimmed().toUInt(&ok, 0);
                if (ok && !t.contains(id))
                    t.insert(id, Unescape(line.mid(tab + 1)));
            }
        }
        return t;
    }();
    return table;
}

} // namespace

QString LoadString(unsigned id)
{
    return Table().value(id);
}

bool HasString(unsigned id)
{
    return Table().contains(id);
}

} // namespace platform
