/*
 * Cuts lines of bytes into tokens and holds them until they are cleared. Split copies each token's
 * bytes to the end of one block and notes start and length; both getters read through those notes,
 * one decoding, one giving raw bytes. Repeated Split calls add to the same list, so a reused
 * object needs RemoveAll between lines.
 */
#include "foundation/files/Token.h"

#include "platform/Ansi.h"

#include <array>

CToken::CToken() = default;

CToken::~CToken() = default;

namespace {

// The bytes that can end a token under some flags; every other byte is skipped in one run.
constexpr auto kMaybeSeparator = [] {
    std::array<bool, 256> t{};
    // A separator that Split tests for must be listed here too, or the fast run passes over it.
    for (unsigned char c : {'\0', '\r', ' ', ',', '\t'})
        t[c] = true;
    return t;
}();

} // namespace

void CToken::Split(const char* buffer, qsizetype length)
{
    if (!buffer || length <= 0)
        return;
    const bool crlf = m_nSeparators & SEP_CRLF, cr = m_nSeparators & SEP_CR, blank = m_nSeparators & SEP_BLANK,
               comma = m_nSeparators & SEP_COMMA, tab = m_nSeparators & SEP_TAB;
    qsizetype start = 0;
    qsizetype pos = 0;
    while (pos < length) {
        while (pos < length && !kMaybeSeparator[static_cast<unsigned char>(buffer[pos])])
            ++pos;
        if (pos >= length)
            break;
        const char c = buffer[pos];
        qsizetype sep = 0;
        // Tested before the lone CR, so that with both flags set CR LF counts as one separator.
        if (crlf && c == '\r' && pos + 1 < length && buffer[pos + 1] == '\n')
            sep = 2;
        else if ((c == '\r' && cr) || (c == ' ' && blank) || (c == ',' && comma) || (c == '\t' && tab))
            sep = 1;
        if (sep > 0 || c == '\0') {
            // "a, b" with its NUL, length 5, under SEP_ALL: (0,1) at the comma, nothing at the
            // blank since pos equals start, (1,1) at the NUL.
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
    return !text.isEmpty();
}

// The view points into m_bytes, so it holds only until the next Split or RemoveAll.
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
