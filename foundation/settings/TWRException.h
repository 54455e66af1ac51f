#pragma once
// The one exception of the main program. It is thrown by value and caught by reference
// (catch (const CTWRException& e)); nobody allocates or deletes one. Code throws it through
// the ThrowTWR* functions, each of which fixes the message type that decides how the text is
// composed and which icon a catcher shows (type 8 information, every other type error).

#include <QString>
#include <cstdint>
#include <exception>

class CTWRException : public std::exception
{
public:
    enum Type
    {
        TYPE_MEMORY = 0,        // converted memory failure; message id only
        TYPE_NUMERIC = 1,       // the message id's text formatted with the parameter
        TYPE_OUTPUT_DEVICE = 2, // "Output Device Error :\n" + the message id's text
        TYPE_1394 = 3,          // "IEEE1394 Port Error:\r\n" + the message id's text
        TYPE_ERROR = 4,         // the text as stored (the usual case)
        TYPE_FILE = 5,          // string 6050 with the file name, then the system's text
        TYPE_MESSAGE_ID = 6,    // the message id's text, loaded when reported
        TYPE_FORMATTED = 7,     // the message id's text formatted with the text
        TYPE_INFORMATION = 8,   // the text as stored
        TYPE_WARNING = 9,       // the text as stored
    };
    // Size of the buffer ReportError composes into, terminator included.
    static constexpr int kReportBufferChars = 512;

    CTWRException() = default;

    // Composes the message into message, cut to maxChars - 1 characters (the caller's
    // buffer with its terminator). *helpContext is set to 0. False, with message
    // untouched, for a type outside 0 to 9.
    bool GetErrorMessage(QString& message, int maxChars, unsigned* helpContext = nullptr) const;
    // Shows the message in the application's message box with the style; when it cannot
    // be composed, the fallback id's text, or string 0xF020 when the fallback is 0.
    int ReportError(unsigned style = 0, unsigned fallbackId = 0) const;
    // Makes this an output-device error of the code: with isSystemError the code (an errno
    // value) picks 5104 (not found, bad path, denied), 5103 (disk full; the code is also
    // the parameter) or 5107; without it 0xE007000D gives 5109 and any other code 5107.
    void SetOutputDeviceError(std::uint32_t code, bool isSystemError);

    int GetErrorType() const { return m_nType; }
    unsigned GetMessageID() const { return m_nMessageID; }
    std::uint32_t GetErrorCode() const { return m_dwErrorCode; }
    int GetParam() const { return m_nParam; }
    const QString& GetText() const { return m_strText; }

    const char* what() const noexcept override { return "CTWRException"; }

    std::int32_t m_nParam = 0;
    unsigned m_nMessageID = 0;
    std::uint32_t m_dwErrorCode = 0;
    QString m_strText;
    int m_nType = TYPE_MEMORY;
    QString m_strText2; // always empty
};

// The causes of a file failure that the program tells apart.
enum class FileErrorCause
{
    Generic,
    FileNotFound,
    BadPath,
    AccessDenied,
    DiskFull
};
FileErrorCause FileErrorCauseFromErrno(int errorNumber);

// Type 4: text = the string loaded at once (it survives the string table).
[[noreturn]] void ThrowTWRError(unsigned messageId);
// Type 4 as above, the detail on a line of its own after the text (none when it is empty).
[[noreturn]] void ThrowTWRError(unsigned messageId, const QString& detail);
// Type 8, as ThrowTWRError (cancellations).
[[noreturn]] void ThrowTWRInformation(unsigned messageId);
// Type 9, as ThrowTWRError.
[[noreturn]] void ThrowTWRWarning(unsigned messageId);
// Type 6: the message id; its text is loaded when reported.
[[noreturn]] void ThrowTWRMessage(unsigned messageId);
// Type 7: the message id's text formatted with text.
[[noreturn]] void ThrowTWRFormattedError(unsigned messageId, const QString& text);
// Type 5: message id 6050, the errno value and the file name.
[[noreturn]] void ThrowTWRFileError(int errorNumber, const QString& fileName);
// Type 0: message id 5925.
[[noreturn]] void ThrowTWRMemoryError();
// Type 2; for 5106 the error code is the thread's last error (errno), or code when that is 0.
[[noreturn]] void ThrowTWROutputError(unsigned messageId, std::uint32_t code);
// Type 2 from a failed file operation: error code = the thread's last error; message id
// by cause (not found, bad path, denied: 5104; disk full: 5103 with the parameter = the
// last error; other: 5107); text = value as decimal text.
[[noreturn]] void ThrowTWROutputFileError(FileErrorCause cause, int value);
// Type 3: message id and parameter.
[[noreturn]] void ThrowTWR1394Error(unsigned messageId, int param);
