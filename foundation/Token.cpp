/*
 * Cuts a byte buffer into tokens at the separators enabled in m_nSeparators. Split copies the
 * tokens back to back into m_bytes and notes each one's start and size in m_offsets, from which
 * the getters read. Further Split calls append to the earlier tokens until RemoveAll empties both.
 */
#include "foundation/Token.h"

#include "platform/Ansi.h"

CToken::CToken() = default;

CToken::~CToken() = default;

void CToken::Split(const char* buffer, qsizetype length)
{
    if (!buffer || length <= 0)
        return;
    qsizetype start = 0;
    qsizetype pos = 0;
    for (qsizetype round = 0; round < length && pos < length; ++round) {
        const char c = buffer[pos];
        qsizetype sep = 0;
        // The pair is tested before the single CR, so with both flags set "\r\n" is consumed as
        // one separator.
        if ((m_nSeparators & SEP_CRLF) && c == '\r' && pos + 1 < length && buffer[pos + 1] == '\n')
            sep = 2;
        else if ((c == '\r' && (m_nSeparators & SEP_CR)) || (c == ' ' && (m_nSeparators & SEP_BLANK)) ||
                 (c == ',' && (m_nSeparators & SEP_COMMA)) || (c == '\t' && (m_nSeparators & SEP_TAB)))
            sep = 1;
        if (sep > 0 || c == '\0') {
            // Adjacent separators add no empty token: "a,,b," gives a and b.
            if (pos > start) {
                m_offsets.emplace_back(static_cast<qsizetype>(m_bytes.size()), pos - start);
                m_bytes.append(buffer + start, static_cast<size_t>(pos - start));
            }
            if (c == '\0' && sep == 0)
                break; // the position stays on the NUL: nothing more can be added
            pos += sep;
            start = pos;
        } else {
            ++pos;
        }
    }
}

bool CToken::GetToken(int index, QString& text) const
{
    if (index < 0 || index >= GetCount())
        return false;
    const auto& [start, size] = m_offsets[static_cast<size_t>(index)];
    text = platform::FromAnsi(m_bytes.data() + start, size);
    // Stored tokens have at least one byte, so false here means the converted text came out empty.
    return !text.isEmpty();
}

// The view points into m_bytes, so a later Split or RemoveAll can invalidate it.
QByteArrayView CToken::GetTokenBytes(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    const auto& [start, size] = m_offsets[static_cast<size_t>(index)];
    return QByteArrayView(m_bytes.data() + start, size);
}

void CToken::RemoveAll()
{
    m_bytes.clear();
    m_offsets.clear();
}
