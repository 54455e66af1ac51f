/*
 * Covers how an exception's type, message id, parameter, error code and text combine into one
 * message, which fields the throwing functions fill, how output failures map to message ids, and
 * what the report box shows. Caught turns a throw into a value to inspect, Make builds an
 * exception field by field, and Message composes its text. The output throwers read errno, so the
 * tests set it just before the call.
 */
#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

// Returns a copy of the exception the thrower raised. If nothing is thrown the test is marked as
// failed, yet a default exception comes back so that the caller's checks can go on; an exception
// of another type is not caught here.
CTWRException Caught(const std::function<void()>& thrower)
{
    try {
        thrower();
    } catch (const CTWRException& e) {
        return e;
    }
    ADD_FAILURE() << "nothing thrown";
    return {};
}

// The marker text tells a call that wrote an empty message from one that reported success without
// writing.
QString Message(const CTWRException& e, int maxChars = CTWRException::kReportBufferChars)
{
    QString text = QStringLiteral("<untouched>");
    EXPECT_TRUE(e.GetErrorMessage(text, maxChars));
    return text;
}

// Sets the public fields directly, which also allows types that have no message layout, such as 10
// and 42.
CTWRException Make(int type, unsigned id, int param = 0, std::uint32_t code = 0, const QString& text = {})
{
    CTWRException e;
    e.m_nType = type;
    e.m_nMessageID = id;
    e.m_nParam = param;
    e.m_dwErrorCode = code;
    e.m_strText = text;
    return e;
}

} // namespace

TEST(TWRException, ComposesEveryType)
{
    struct Case
    {
        CTWRException e;
        QString expected;
    };
    // The type picks the layout. Type 0 cuts a path to its file name, 1 inserts the parameter, and
    // 2 puts a heading before the message without showing code 7. Type 3 adds the parameter in
    // hexadecimal unless it is 0, so 255 becomes 0xff. Types 4, 8 and 9 show the stored text, even
    // when an id is set. Type 5 joins the path with the system text for the code, 6 is the loaded
    // string alone, and 7 inserts the text.
    const Case cases[] = {
        {Make(0, 5925), QStringLiteral("There is not enough memory to continue.")},
        {Make(0, 5902, 0, 0, QStringLiteral("/x/Parameter/Model.ini")),
         QStringLiteral("File Format Error :\nThe format of the file Model.ini is not correct.")},
        {Make(1, 6050, 12), QStringLiteral("An error in a file\n12 ")},
        {Make(2, 5103, 0, 7),
         QStringLiteral("Output Device Error :\nAn error occurred during the spooling.")},
        {Make(2, 5104, 0, 7), QStringLiteral("Output Device Error :\nCannot create a spool file.")},
        {Make(2, 5109, 0, 7), QStringLiteral("Output Device Error :\nThe data was cleared on the printer.")},
        {Make(3, 5107, 0), QStringLiteral("IEEE1394 Port Error:\r\nThe data was cleared by the printer.")},
        {Make(3, 5107, 255),
         QStringLiteral("IEEE1394 Port Error:\r\nThe data was cleared by the printer.\r\nError Code = 0xff")},
        {Make(4, 5107, 0, 0, QStringLiteral("stored")), QStringLiteral("stored")},
        {Make(5, 6050, 0, 2, QStringLiteral("/a.txt")),
         QStringLiteral("An error in a file\n/a.txt No such file or directory")},
        {Make(6, 4008), QStringLiteral("Failed to execute the tool.")},
        {Make(7, 6050, 0, 0, QStringLiteral("inserted")), QStringLiteral("An error in a file\ninserted ")},
        {Make(8, 0, 0, 0, QStringLiteral("info")), QStringLiteral("info")},
        {Make(9, 0, 0, 0, QStringLiteral("warn")), QStringLiteral("warn")},
        {Make(6, 999999), QString()}, // a missing string is an empty text
    };
    for (const auto& c : cases)
        EXPECT_EQ(Message(c.e), c.expected) << "type " << c.e.GetErrorType() << " id " << c.e.GetMessageID();

    QString untouched = QStringLiteral("<untouched>");
    // An unknown type fails and leaves the output alone, whereas a missing string above succeeds
    // with an empty text.
    EXPECT_FALSE(Make(10, 4008).GetErrorMessage(untouched, 512));
    EXPECT_EQ(untouched, QStringLiteral("<untouched>"));
    // The limit includes the terminator, so 4 leaves room for three characters.
    EXPECT_EQ(Message(Make(4, 0, 0, 0, QStringLiteral("abcdef")), 4), QStringLiteral("abc"))
        << "cut to the buffer";
    unsigned help = 99;
    QString text;
    // The help output is optional; when passed it is overwritten with 0, which the start value 99
    // makes visible.
    Make(4, 0).GetErrorMessage(text, 10, &help);
    EXPECT_EQ(help, 0u);
}

TEST(TWRException, ThrowFunctionsFillTheirFields)
{
    // The id is turned into text when thrown, so the exception carries type 4, id 0 and the
    // finished text. ThrowTWRMessage below does the opposite: it keeps the id and leaves the text
    // empty until the message is composed.
    CTWRException e = Caught([] { ThrowTWRError(4008); });
    EXPECT_EQ(e.GetErrorType(), 4);
    EXPECT_EQ(e.GetMessageID(), 0u);
    EXPECT_EQ(e.GetText(), QStringLiteral("Failed to execute the tool.")) << "loaded at once";

    EXPECT_EQ(Caught([] { ThrowTWRInformation(4008); }).GetErrorType(), 8);
    EXPECT_EQ(Caught([] { ThrowTWRWarning(4008); }).GetErrorType(), 9);

    e = Caught([] { ThrowTWRMessage(4008); });
    EXPECT_EQ(e.GetErrorType(), 6);
    EXPECT_EQ(e.GetMessageID(), 4008u);
    EXPECT_TRUE(e.GetText().isEmpty());

    e = Caught([] { ThrowTWRFormattedError(6050, QStringLiteral("f")); });
    EXPECT_EQ(Message(e), QStringLiteral("An error in a file\nf "));

    e = Caught([] { ThrowTWRFileError(ENOENT, QStringLiteral("/a.txt")); });
    EXPECT_EQ(e.GetErrorType(), 5);
    EXPECT_EQ(e.GetMessageID(), 6050u);
    EXPECT_EQ(e.GetErrorCode(), std::uint32_t(ENOENT));

    e = Caught([] { ThrowTWRMemoryError(); });
    EXPECT_EQ(e.GetErrorType(), 0);
    EXPECT_EQ(e.GetMessageID(), 5925u);

    e = Caught([] { ThrowTWR1394Error(5107, 3); });
    EXPECT_EQ(e.GetErrorType(), 3);
    EXPECT_EQ(e.GetParam(), 3);

    // Cleared first because a nonzero errno takes precedence over the code argument for this id,
    // as the EIO case shows.
    errno = 0;
    e = Caught([] { ThrowTWROutputError(5106, 42); });
    EXPECT_EQ(e.GetErrorCode(), 42u) << "no last error: the code argument";
    errno = EIO;
    e = Caught([] { ThrowTWROutputError(5106, 42); });
    EXPECT_EQ(e.GetErrorCode(), std::uint32_t(EIO));
    // errno was last set to EIO, yet 5103 takes the code argument: which source is used depends on
    // the message id.
    e = Caught([] { ThrowTWROutputError(5103, 42); });
    EXPECT_EQ(e.GetErrorCode(), 42u);
}

TEST(TWRException, OutputFileErrorCauses)
{
    struct Case
    {
        FileErrorCause cause;
        unsigned id;
        // True where the parameter must repeat errno instead of staying 0.
        bool paramSet;
    };
    const Case cases[] = {{FileErrorCause::FileNotFound, 5104, false},
                          {FileErrorCause::BadPath, 5104, false},
                          {FileErrorCause::AccessDenied, 5104, false},
                          {FileErrorCause::DiskFull, 5103, true},
                          {FileErrorCause::Generic, 5107, false}};
    for (const auto& c : cases) {
        // Set again for each case because calls in the loop may change errno. Since it is the same
        // for every cause, the differing ids can come only from the cause.
        errno = ENOSPC;
        const CTWRException e = Caught([&] { ThrowTWROutputFileError(c.cause, 77); });
        EXPECT_EQ(e.GetErrorType(), 2);
        EXPECT_EQ(e.GetMessageID(), c.id);
        EXPECT_EQ(e.GetErrorCode(), std::uint32_t(ENOSPC));
        EXPECT_EQ(e.GetParam(), c.paramSet ? ENOSPC : 0);
        EXPECT_EQ(e.GetText(), QStringLiteral("77"));
    }

    struct DeviceCase
    {
        std::uint32_t code;
        bool system;
        unsigned id;
        int param;
    };
    // The flag decides how a code is read. As a system error, ENOSPC gives 5103 and is repeated as
    // the parameter, the path and access errors give 5104, and EIO falls to 5107. Otherwise
    // 0xE007000D gives 5109 and 5 falls to 5107.
    const DeviceCase devices[] = {{ENOENT, true, 5104, 0}, {ENOTDIR, true, 5104, 0},
                                  {EACCES, true, 5104, 0}, {ENOSPC, true, 5103, ENOSPC},
                                  {EIO, true, 5107, 0},    {0xE007000D, false, 5109, 0},
                                  {5, false, 5107, 0}};
    for (const auto& d : devices) {
        CTWRException e;
        e.SetOutputDeviceError(d.code, d.system);
        EXPECT_EQ(e.GetErrorType(), 2);
        EXPECT_EQ(e.GetMessageID(), d.id) << d.code;
        EXPECT_EQ(e.GetErrorCode(), d.code);
        EXPECT_EQ(e.GetParam(), d.param);
    }
}

TEST(TWRException, ReportErrorShowsTheTextOrTheFallback)
{
    std::vector<platform::MessageBoxRequest> shown;
    // Records the requests instead of opening a box. The handler refers to the local vector, so it
    // must not stay installed after the test.
    const auto previous = platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        shown.push_back(r);
        return platform::IDOK;
    });
    EXPECT_EQ(Make(4, 0, 0, 0, QString(600, u'x')).ReportError(platform::MB_ICONERROR), platform::IDOK);
    // Type 42 composes no message, so the box shows the string of the fallback id, or a fixed
    // sentence when no id is passed.
    Make(42, 0).ReportError(platform::MB_OK, 4008);
    Make(42, 0).ReportError();
    // Restored before the assertion below, which would leave the function on failure.
    platform::SetMessageBoxHandler(previous);

    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QString(511, u'x')) << "the 512-character buffer";
    EXPECT_EQ(shown[0].style, unsigned(platform::MB_ICONERROR));
    EXPECT_EQ(shown[1].text, QStringLiteral("Failed to execute the tool."));
    EXPECT_EQ(shown[2].text, QStringLiteral("No error message is available."));
}
