/*
 * Builds the CSV text in memory, a line per AddLine call, and WriteCsv puts all of it into a file
 * at once.
 */
#include "conditions/registration/MediaListCsv.h"

#include "platform/Ansi.h"
#include "platform/AtomicWrite.h"

#include <QFile>

void CMediaListCsv::AddLine(const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted << QuoteField(field);
    m_bytes += platform::ToAnsi(quoted.join(u',')) + "\r\n";
}

QString CMediaListCsv::QuoteField(const QString& text)
{
    // One special character is enough to quote the whole field: 5" roll becomes "5"" roll".
    for (QChar c : text) {
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') {
            QString quoted = text;
            quoted.replace(u'"', QStringLiteral("\"\""));
            return u'"' + quoted + u'"';
        }
    }
    return text;
}

bool CMediaListCsv::WriteCsv(const QString& path, int* errorNumber) const
{
    // The view points into m_bytes without copying it, so the bytes must stay unchanged during the
    // call.
    const platform::AtomicWriteResult result = platform::WriteFileAtomicBytes(
        QFile::encodeName(path).toStdString(), std::string_view(m_bytes.constData(), size_t(m_bytes.size())));
    if (errorNumber)
        *errorNumber = result.error;
    return bool(result);
}
