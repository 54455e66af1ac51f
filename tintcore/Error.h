#pragma once
// Error reporting of the profile-data library.
//
// The rule: no operation of this library throws. Every failure comes back as false or null;
// operations that take a CError (file loads, saves, profile access) also fill it with a code
// and a text. Entry models refuse bad values (out-of-range index, value too wide for the curve)
// by returning false and leave the data as it was. CException is the one exception type the
// library declares; it is never thrown by the library itself and exists so that callers have
// one named type to catch around groups of calls (and to rethrow a CError in their own code).

#include "tintcore/Export.h"

#include <QString>
#include <exception>

namespace tintcore {

enum : int {
    TCERR_NONE = 0,
    TCERR_OPEN = 1,      // the file cannot be opened or created
    TCERR_READ = 2,      // the file cannot be read completely
    TCERR_WRITE = 3,     // the file cannot be written or renamed into place
    TCERR_FORMAT = 4,    // the content is not a file of the expected kind
    TCERR_VERSION = 5,   // a format version this library does not know
    TCERR_CORRUPT = 6,   // sizes, counts or the checksum do not match
    TCERR_DATA = 7,      // the profile lacks what the operation needs
    TCERR_ARGUMENT = 8,  // a null or out-of-range argument
    TCERR_COLORSPACE = 9 // an ICC profile of the wrong colour space
};

class TINTCORE_EXPORT CError
{
public:
    CError() = default;
    virtual ~CError();

    void Reset();
    void SetError(int code, const QString& text);
    int GetErrorCode() const { return m_nCode; }
    QString GetErrorText() const { return m_strText; }
    bool IsError() const { return m_nCode != TCERR_NONE; }

private:
    int m_nCode = TCERR_NONE;
    QString m_strText;
};

class TINTCORE_EXPORT CException : public std::exception
{
public:
    explicit CException(const CError& error);
    ~CException() override;
    const char* what() const noexcept override;
    const CError& GetError() const { return m_error; }

private:
    CError m_error;
    QByteArray m_what;
};

} // namespace tintcore
