#pragma once
// Comma-separated fields: each field runs to the first ',' outside double quotes; inside a
// field a single '"' is dropped and two in a row give one. A text that ends with ',' has a
// last, empty field.

#include <QByteArray>
#include <QString>
#include <optional>

template <class Text> class CCsvSplitterT
{
public:
    virtual ~CCsvSplitterT() = default;

    void Init(const Text& text)
    {
        m_text = text;
        m_pos = 0;
    }
    // The next field; nullopt once the position is beyond the end.
    std::optional<Text> GetNext();
    bool IsEnd() const { return m_pos > m_text.size(); }

private:
    Text m_text;
    qsizetype m_pos = 0;
};

// Narrow text.
using CCsvSplitter = CCsvSplitterT<QByteArray>;
// Narrow multibyte text: in the ANSI code page (UTF-8) ',' and '"' never occur inside a
// multibyte character, so stepping by bytes finds them only in single-byte characters.
using CCsvSplitterMB = CCsvSplitterT<QByteArray>;
// Wide text.
using CCsvSplitterW = CCsvSplitterT<QString>;

extern template class CCsvSplitterT<QByteArray>;
extern template class CCsvSplitterT<QString>;
