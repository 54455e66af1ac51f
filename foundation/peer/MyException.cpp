/*
 * Holds one caught failure in the parts that LogException prints, with the text placed behind a
 * fixed address prefix.
 */
#include "foundation/peer/MyException.h"

CMyException::CMyException(quint32 code, const QString& raisedText, const char* sourceFile, int line)
    : m_code(code), m_sourceFile(QString::fromUtf8(sourceFile)), m_line(line)
{
    // Raised failures carry no meaningful address on this platform.
    m_text = raisedText.isEmpty() ? QStringLiteral("Address : 0x00000000")
                                  : QStringLiteral("Address : 0x00000000 %1").arg(raisedText);
    // The limit counts UTF-16 units and includes the prefix.
    m_text.truncate(1023);
}

QString CMyException::GetFileName() const
{
    QString name = m_sourceFile;
    // lastIndexOf gives -1 for a missing separator, so the larger index is the last separator of
    // either kind.
    const qsizetype cut = qMax(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    return cut < 0 ? name : name.mid(cut + 1);
}
