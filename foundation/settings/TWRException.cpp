/*
 * Throws the program's exceptions and composes their texts. The ThrowTWR functions fill a
 * CTWRException with a type and its fields, and GetErrorMessage later switches on that type to
 * build the text. Error, information and warning types carry text loaded at the throw, while the
 * others keep a message id whose string is loaded only when the message is composed. ReportError
 * shows the composed result in a message box.
 */
#include "foundation/settings/TWRException.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemError.h"

#include <cerrno>

namespace {

constexpr unsigned kFallbackMessage = 0xF020; // "No error message is available."
constexpr unsigned kFileFormatError = 5902;
constexpr unsigned kMemoryError = 5925;
constexpr unsigned kSpoolError = 5103;
constexpr unsigned kSpoolFileError = 5104;
constexpr unsigned kOutputInitError = 5106;
constexpr unsigned kClearedByPrinter = 5107;
constexpr unsigned kClearedOnPrinter = 5109;
constexpr unsigned kFileErrorFormat = 6050;
constexpr std::uint32_t kPrinterClearedCode = 0xE007000D;
constexpr int kSystemTextChars = 260;

unsigned MessageIdForCause(FileErrorCause cause)
{
    // There is no default label, so a compiler can warn when a new cause is not handled. Generic
    // leaves the switch and gets the id below it.
    switch (cause) {
    case FileErrorCause::FileNotFound:
    case FileErrorCause::BadPath:
    case FileErrorCause::AccessDenied:
        return kSpoolFileError;
    case FileErrorCause::DiskFull:
        return kSpoolError;
    case FileErrorCause::Generic:
        break;
    }
    return kClearedByPrinter;
}

[[noreturn]] void ThrowText(int type, unsigned messageId, const QString& detail = QString())
{
    // Only the finished text is stored; m_nMessageID stays 0, so a catcher cannot identify these
    // errors by GetMessageID. Text "A" with detail "B" becomes "A", a line feed, then "B".
    CTWRException e;
    e.m_nType = type;
    e.m_strText = platform::LoadString(messageId);
    if (!detail.isEmpty())
        e.m_strText += u'\n' + detail;
    throw e;
}

} // namespace

FileErrorCause FileErrorCauseFromErrno(int errorNumber)
{
    // Groups errno values by what they mean to the user: a read-only file system or a directory in
    // place of a file counts as denied access, and an exhausted quota as a full disk. Unlisted
    // values, 0 included, are Generic.
    switch (errorNumber) {
    case ENOENT:
        return FileErrorCause::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return FileErrorCause::BadPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return FileErrorCause::AccessDenied;
    case ENOSPC:
    case EDQUOT:
        return FileErrorCause::DiskFull;
    default:
        return FileErrorCause::Generic;
    }
}

bool CTWRException::GetErrorMessage(QString& message, int maxChars, unsigned* helpContext) const
{
    // Set before the type is examined, so it is 0 even when the call returns false.
    if (helpContext)
        *helpContext = 0;
    QString text;
    switch (m_nType) {
    case TYPE_MEMORY:
        if (m_nMessageID == kFileFormatError) {
            // Keeps what follows the last separator of either kind. For "C:\jobs/a.prn" the
            // indexes are 7 and 2, so the name starts at 8: "a.prn". Without a separator both are
            // -1 and the whole text is kept.
            const QString name =
                m_strText.mid(std::max(m_strText.lastIndexOf(u'/'), m_strText.lastIndexOf(u'\\')) + 1);
            text = QStringLiteral("File Format Error :\n") +
                   platform::Format(platform::LoadString(m_nMessageID), {name});
        } else {
            text = platform::LoadString(m_nMessageID);
        }
        break;
    case TYPE_NUMERIC:
        text = platform::Format(platform::LoadString(m_nMessageID), {m_nParam});
        break;
    case TYPE_OUTPUT_DEVICE: {
        const QString msg = platform::LoadString(m_nMessageID);
        // Only these four ids have their text formatted with the error code; the text of any other
        // id, such as 5104, is used as loaded. A new id whose text takes the code must be added
        // here.
        const bool withCode = m_nMessageID == kSpoolError || m_nMessageID == kOutputInitError ||
                              m_nMessageID == kClearedByPrinter || m_nMessageID == kClearedOnPrinter;
        text = QStringLiteral("Output Device Error :\n") +
               (withCode ? platform::Format(msg, {m_dwErrorCode}) : msg);
        break;
    }
    case TYPE_1394:
        text = QStringLiteral("IEEE1394 Port Error:\r\n") + platform::LoadString(m_nMessageID);
        // A parameter of 0 means there is no code to show, so the line is left out.
        if (m_nParam != 0)
            text += platform::Format(QStringLiteral("\r\nError Code = 0x%x"), {m_nParam});
        break;
    case TYPE_ERROR:
    case TYPE_INFORMATION:
    case TYPE_WARNING:
        text = m_strText;
        break;
    case TYPE_FILE:
        // The system's text is limited on its own before it is appended; the cut to maxChars below
        // then applies to the whole message.
        text = platform::Format(platform::LoadString(m_nMessageID), {m_strText}) +
               platform::SystemErrorText(int(m_dwErrorCode)).left(kSystemTextChars);
        break;
    case TYPE_MESSAGE_ID:
        text = platform::LoadString(m_nMessageID);
        break;
    case TYPE_FORMATTED:
        text = platform::Format(platform::LoadString(m_nMessageID), {m_strText});
        break;
    default:
        return false;
    }
    // One character is reserved for the terminator: 512 keeps at most 511. The test is needed
    // because left returns the entire string for a negative length, which maxChars 0 would
    // produce. Such a call gives an empty message and still returns true.
    message = maxChars > 0 ? text.left(maxChars - 1) : QString();
    return true;
}

int CTWRException::ReportError(unsigned style, unsigned fallbackId) const
{
    QString text;
    // The fallback is used only for an unknown type; a message that was composed but is empty is
    // shown as it is.
    if (!GetErrorMessage(text, kReportBufferChars))
        text = platform::LoadString(fallbackId ? fallbackId : kFallbackMessage);
    return platform::MessageBox(nullptr, text, QString(), style);
}

void CTWRException::SetOutputDeviceError(std::uint32_t code, bool isSystemError)
{
    m_nType = TYPE_OUTPUT_DEVICE;
    m_dwErrorCode = code;
    // The two kinds of code must not be mixed: a system code is read as an errno value, any other
    // is compared with the printer's code. m_strText is left alone, and m_nParam changes only for
    // a full disk.
    if (isSystemError) {
        const FileErrorCause cause = FileErrorCauseFromErrno(int(code));
        m_nMessageID = MessageIdForCause(cause);
        if (cause == FileErrorCause::DiskFull)
            m_nParam = std::int32_t(code);
    } else {
        m_nMessageID = code == kPrinterClearedCode ? kClearedOnPrinter : kClearedByPrinter;
    }
}

void ThrowTWRError(unsigned messageId)
{
    ThrowText(CTWRException::TYPE_ERROR, messageId);
}

void ThrowTWRError(unsigned messageId, const QString& detail)
{
    ThrowText(CTWRException::TYPE_ERROR, messageId, detail);
}

void ThrowTWRInformation(unsigned messageId)
{
    ThrowText(CTWRException::TYPE_INFORMATION, messageId);
}

void ThrowTWRWarning(unsigned messageId)
{
    ThrowText(CTWRException::TYPE_WARNING, messageId);
}

void ThrowTWRMessage(unsigned messageId)
{
    CTWRException e;
    e.m_nType = CTWRException::TYPE_MESSAGE_ID;
    e.m_nMessageID = messageId;
    throw e;
}

void ThrowTWRFormattedError(unsigned messageId, const QString& text)
{
    CTWRException e;
    e.m_nType = CTWRException::TYPE_FORMATTED;
    e.m_nMessageID = messageId;
    // Kept as the argument for the format string, which is loaded and filled in when the message
    // is composed.
    e.m_strText = text;
    throw e;
}

void ThrowTWRFileError(int errorNumber, const QString& fileName)
{
    CTWRException e;
    e.m_nType = CTWRException::TYPE_FILE;
    e.m_nMessageID = kFileErrorFormat;
    // Stored unsigned in the shared code field; GetErrorMessage casts it back to int to look up
    // the system's text.
    e.m_dwErrorCode = std::uint32_t(errorNumber);
    e.m_strText = fileName;
    throw e;
}

void ThrowTWRMemoryError()
{
    CTWRException e;
    e.m_nType = CTWRException::TYPE_MEMORY;
    // This id differs from the file format one, so GetErrorMessage loads its string without
    // looking for a file name.
    e.m_nMessageID = kMemoryError;
    throw e;
}

void ThrowTWROutputError(unsigned messageId, std::uint32_t code)
{
    CTWRException e;
    e.m_nType = CTWRException::TYPE_OUTPUT_DEVICE;
    e.m_nMessageID = messageId;
    if (messageId == kOutputInitError) {
        // The system's error takes precedence over the caller's code: last error 5 with code 7
        // stores 5, last error 0 stores 7.
        const int last = platform::LastSystemError();
        e.m_dwErrorCode = last != 0 ? std::uint32_t(last) : code;
    } else {
        e.m_dwErrorCode = code;
    }
    throw e;
}

void ThrowTWROutputFileError(FileErrorCause cause, int value)
{
    // Read before the exception is filled, since later calls could overwrite the thread's last
    // error. For the same reason callers should throw directly after the failed operation.
    const int last = platform::LastSystemError();
    CTWRException e;
    e.m_nType = CTWRException::TYPE_OUTPUT_DEVICE;
    e.m_dwErrorCode = std::uint32_t(last);
    e.m_nMessageID = MessageIdForCause(cause);
    if (cause == FileErrorCause::DiskFull)
        e.m_nParam = last;
    // The composed message of this type does not include the text or the parameter; a catcher
    // reads them with GetText and GetParam.
    e.m_strText = QString::number(value);
    throw e;
}

void ThrowTWR1394Error(unsigned messageId, int param)
{
    CTWRException e;
    e.m_nType = CTWRException::TYPE_1394;
    e.m_nMessageID = messageId;
    // Pass 0 when there is no port error code; the message then has no code line.
    e.m_nParam = param;
    throw e;
}
