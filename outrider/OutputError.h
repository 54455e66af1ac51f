#pragma once
// The error object of every call of the library: the last failure's code and text.

#include "outrider/Export.h"

#include <QString>

namespace outrider {

class OUTRIDER_EXPORT COutputError
{
public:
    enum Code : int
    {
        ERR_NONE = 0,
        ERR_NOT_INITIALIZED = 1, // Open or a read before Initialize
        ERR_SETTING = 2,         // the library's settings are unusable
        ERR_PATH = 3,            // the path names no port of this kind
        ERR_OPEN = 4,            // the port cannot be opened (system error in the text)
        ERR_TIMEOUT = 5,         // the printer did not answer in time
        ERR_REFUSED = 6,         // the printer answered with a failure
        ERR_PROTOCOL = 7,        // the answer breaks the status protocol
        ERR_NO_DATA = 8,         // the status channel gave no bytes
        ERR_NOT_OPEN = 9,        // a read or Close without an open port
    };

    void Set(int code, const QString& text);
    void Clear();
    int GetCode() const { return m_nCode; }
    const QString& GetText() const { return m_strText; }

private:
    int m_nCode = ERR_NONE;
    QString m_strText;
};

} // namespace outrider
