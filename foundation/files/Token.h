#pragma once
// Splits one line of bytes into tokens at a chosen set of separators.

#include <QByteArrayView>
#include <QString>

#include <string>
#include <vector>

class CToken
{
public:
    // Separator flags; they combine. The measurement readers use SEP_ALL.
    enum : int {
        SEP_CRLF = 1,  // the pair CR LF
        SEP_CR = 2,    // CR
        SEP_BLANK = 4, // ' '
        SEP_COMMA = 8, // ','
        SEP_TAB = 16,  // '\t'
        SEP_ALL = 31,
    };

    CToken();
    virtual ~CToken();

    void SetSeparators(int flags) { m_nSeparators = flags; }
    int GetSeparators() const { return m_nSeparators; }

    // Appends the tokens of the first length bytes of buffer. Runs of separators give no
    // empty token; a NUL byte ends the splitting; a token still open when the length runs
    // out is dropped, so callers pass a NUL-terminated line and a length that covers the NUL.
    void Split(const char* buffer, qsizetype length);

    int GetCount() const { return static_cast<int>(m_offsets.size()); }
    // False when index is outside the tokens (text unchanged); otherwise the token decoded
    // from the ANSI code page into text, and true when that text is not empty.
    bool GetToken(int index, QString& text) const;
    // The token's bytes as split; empty outside the tokens.
    QByteArrayView GetTokenBytes(int index) const;

    void RemoveAll();

private:
    int m_nSeparators = SEP_CRLF;
    // All tokens back to back in one block: a line makes no allocation per token.
    std::string m_bytes;
    std::vector<std::pair<qsizetype, qsizetype>> m_offsets; // (start, length) in m_bytes
};
