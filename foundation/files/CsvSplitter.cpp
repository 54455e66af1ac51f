#include "foundation/files/CsvSplitter.h"

template <class Text> std::optional<Text> CCsvSplitterT<Text>::GetNext()
{
    if (IsEnd())
        return std::nullopt;
    Text field;
    bool quoted = false;
    const qsizetype end = m_text.size();
    while (m_pos < end) {
        const auto c = m_text.at(m_pos);
        if (c == '"') {
            if (m_pos + 1 < end && m_text.at(m_pos + 1) == '"') {
                field.append(c);
                ++m_pos; // the pair toggles twice: the quoting state stays
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            break;
        } else {
            field.append(c);
        }
        ++m_pos;
    }
    ++m_pos; // behind the ',' (or beyond the end for the last field)
    return field;
}

template class CCsvSplitterT<QByteArray>;
template class CCsvSplitterT<QString>;
