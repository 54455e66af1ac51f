/*
 * Feeds REGEDIT4 text to the in-memory hive, edits it through its key and value calls, and reads
 * the result back to see what was kept. Parsing is checked against exact values and error strings,
 * serializing by parsing its own output into a second hive, and Load and Save through a real file
 * in a temporary folder. Value answers with a pointer that is null for an unknown name, so it is
 * dereferenced where the name is expected to exist.
 */
#include "platform/RegistryHive.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {
const char* const kKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\App";
}

TEST(RegistryHive, ParsesTypedValuesCaseInsensitively)
{
    // The text mixes the forms one file may hold: a UTF-8 byte order mark, a comment, a blank
    // line, CRLF and plain LF line ends, and a hex list carried onto an indented line by a
    // trailing backslash. C++ undoes its own escapes first, so the parser meets two backslashes
    // before the y and keeps one.
    const QByteArray text = "\xEF\xBB\xBFREGEDIT4\r\n"
                            "; comment\r\n"
                            "\r\n"
                            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\App]\r\n"
                            "\"FLD_TWR_ROOT\"=\"/opt/demo \\\"x\\\" \\\\y/\"\r\n"
                            "\"CODE_RIP\"=dword:0000000A\r\n"
                            "\"Blob\"=hex:01,ff,\\\r\n"
                            "  7f\r\n"
                            "\"Eight\"=hex(b):01,02,03,04,05,06,07,08\r\n"
                            "@=\"default\"\n"
                            "\"Empty\"=hex:\n";
    RegistryHive hive;
    QString error;
    ASSERT_TRUE(hive.Parse(text, &error)) << error.toStdString();
    // The text names only the App key, yet Velmora above it is found too: a key line brings its
    // parents into being.
    EXPECT_TRUE(hive.KeyExists(QStringLiteral("hkey_local_machine\\software\\VELMORA")));
    EXPECT_TRUE(hive.KeyExists(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\App\\")));
    EXPECT_FALSE(hive.KeyExists(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Other")));
    EXPECT_EQ(*hive.Value(kKey, QStringLiteral("fld_twr_root")),
              RegValue::String(QStringLiteral("/opt/demo \"x\" \\y/")));
    EXPECT_EQ(*hive.Value(kKey, QStringLiteral("code_rip")), RegValue::Dword(10));
    EXPECT_EQ(*hive.Value(kKey, QStringLiteral("BLOB")), RegValue::Binary(QByteArray("\x01\xff\x7f", 3)));
    // The number in hex(b) is itself hexadecimal, so the type is 11, and the eight bytes stay raw.
    EXPECT_EQ(hive.Value(kKey, QStringLiteral("Eight"))->type, 0xbu);
    EXPECT_EQ(hive.Value(kKey, QStringLiteral("Eight"))->data.size(), 8);
    // A null name stands for the key's default value, which the text writes as @.
    EXPECT_EQ(*hive.Value(kKey, QString()), RegValue::String(QStringLiteral("default")));
    // Present with zero bytes, unlike Missing, for which Value gives null.
    EXPECT_TRUE(hive.Value(kKey, QStringLiteral("Empty"))->data.isEmpty());
    EXPECT_EQ(hive.Value(kKey, QStringLiteral("Missing")), nullptr);
}

TEST(RegistryHive, SerializeRoundTripsEveryValue)
{
    RegistryHive hive;
    hive.Put(kKey, QStringLiteral("Text"), RegValue::String(QStringLiteral("Caf\u00e9 \u65e5 \\ \"q\"")));
    // A line break cannot stand inside a quoted entry of a line-based format, so Serialize has to
    // pick a form that Parse turns back into the same text.
    hive.Put(kKey, QStringLiteral("LineBreak"), RegValue::String(QStringLiteral("a\r\nb")));
    hive.Put(kKey, QStringLiteral("Dword"), RegValue::Dword(0xdeadbeef));
    hive.Put(kKey, QStringLiteral("Bin"), RegValue::Binary(QByteArray(100, '\x5a')));
    hive.Put(kKey, QStringLiteral("Odd"), RegValue{REG_SZ, QByteArray("abc", 3)});
    hive.Put(kKey, QString(), RegValue::String(QString()));
    hive.CreateKey(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Empty"));

    RegistryHive again;
    QString error;
    ASSERT_TRUE(again.Parse(hive.Serialize(), &error)) << error.toStdString() << "\n"
                                                       << hive.Serialize().toStdString();
    // Comparing the whole texts also catches an extra key or a changed order, which the lookups
    // below would miss.
    EXPECT_EQ(again.Serialize(), hive.Serialize());
    // The last entry looks up the default value with an empty name, where Put was given a null
    // one; both must reach the same value.
    for (const char* name : {"Text", "LineBreak", "Dword", "Bin", "Odd", ""})
        EXPECT_EQ(*again.Value(kKey, QString::fromLatin1(name)), *hive.Value(kKey, QString::fromLatin1(name)))
            << name;
    EXPECT_TRUE(again.KeyExists(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Empty")));
    EXPECT_TRUE(hive.Serialize().contains("\"Text\"=\"Caf\xc3\xa9"));
}

TEST(RegistryHive, MalformedFilesNameLineAndReason)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "line 1: the file does not start with REGEDIT4"},
        {"Windows Registry Editor Version 5.00\r\n", "line 1: the file does not start with REGEDIT4"},
        {"REGEDIT4\r\n\"x\"=\"y\"\r\n", "line 2: a value before the first key"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A\r\n", "line 2: a key line must end with ']'"},
        {"REGEDIT4\r\n[HKEY_NOWHERE\\A]\r\n", "line 2: invalid key path \"HKEY_NOWHERE\\A\""},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\\\A]\r\n", "line 2: invalid key path \"HKEY_LOCAL_MACHINE\\\\A\""},
        {"REGEDIT4\r\n[-HKEY_LOCAL_MACHINE\\A]\r\n", "line 2: deleting a key is not supported in a hive"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=-\r\n",
         "line 3: deleting a value is not supported in a hive"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"x=\"y\"\r\n", "line 3: '=' expected after the value name"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=\"y\r\n", "line 3: a quoted text is not closed"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=\"y\" z\r\n", "line 3: text after the closing quote"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=dword:123456789\r\n",
         "line 3: a dword needs 1 to 8 hex digits"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=dword:\r\n",
         "line 3: a dword needs 1 to 8 hex digits"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=hex:01,2g\r\n", "line 3: \"2g\" is not a hex byte"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=hex:01,\\\r\n",
         "line 3: a hex list continues past the end of the file"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=hex:01,\\\r\n 02,\\\r\n zz\r\n",
         "line 5: \"zz\" is not a hex byte"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=hex(q):01\r\n",
         "line 3: hex(type): expects a hex type number"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=12\r\n",
         "line 3: unknown value data (expected \"text\", dword:, hex: or hex(n):)"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\nstray\r\n", "line 3: not a key, value or comment line"},
    };
    for (const auto& c : cases) {
        RegistryHive hive;
        // Filled beforehand so that the last check can tell a cleared hive from one the failed
        // parse left as it was.
        hive.Put(kKey, QStringLiteral("old"), RegValue::Dword(1));
        QString error;
        EXPECT_FALSE(hive.Parse(QByteArray(c.text), &error)) << c.text;
        EXPECT_EQ(error.toStdString(), c.error) << c.text;
        EXPECT_FALSE(hive.KeyExists(kKey)) << "a failed parse leaves an empty hive";
    }
}

TEST(RegistryHive, KeyTreeOperations)
{
    RegistryHive hive;
    const QString parent = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Velmora");
    ASSERT_TRUE(hive.CreateKey(parent + QStringLiteral("\\A\\B")));
    EXPECT_TRUE(hive.HasSubKeys(parent));
    EXPECT_FALSE(hive.DeleteKey(parent + QStringLiteral("\\a"))) << "has sub-keys";
    // Keys go from the bottom up: A can be deleted once its sub-key B is gone.
    EXPECT_TRUE(hive.DeleteKey(parent + QStringLiteral("\\a\\b")));
    EXPECT_TRUE(hive.DeleteKey(parent + QStringLiteral("\\A")));
    EXPECT_FALSE(hive.DeleteKey(QStringLiteral("HKEY_CURRENT_USER"))) << "roots stay";
    EXPECT_TRUE(hive.KeyExists(QStringLiteral("HKEY_CURRENT_USER")));
    // SetValue needs the key to exist, while the Put that follows creates the whole path.
    EXPECT_FALSE(
        hive.SetValue(parent + QStringLiteral("\\Missing"), QStringLiteral("x"), RegValue::Dword(1)));
    hive.Put(parent + QStringLiteral("\\C\\D"), QStringLiteral("x"), RegValue::Dword(1));
    EXPECT_TRUE(hive.DeleteTree(parent + QStringLiteral("\\C")));
    EXPECT_FALSE(hive.KeyExists(parent + QStringLiteral("\\C\\D")));
    EXPECT_TRUE(hive.KeyExists(parent));
}

TEST(RegistryHive, LoadAndSaveFiles)
{
    QTemporaryDir dir;
    // The folder sub does not exist yet, so Load meets a missing file and Save has to make the
    // folder.
    const QString path = dir.filePath(QStringLiteral("sub/user.reg"));
    RegistryHive hive;
    EXPECT_TRUE(hive.Load(path)) << "a missing hive is empty";
    hive.Put(kKey, QStringLiteral("v"), RegValue::Dword(7));
    ASSERT_TRUE(hive.Save(path));
    RegistryHive loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(*loaded.Value(kKey, QStringLiteral("V")), RegValue::Dword(7));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("garbage\r\n");
    f.close();
    QString error;
    EXPECT_FALSE(loaded.Load(path, &error));
    // Load puts the file path before Parse's own message. The line number is left open, since it
    // depends on how many lines Save wrote.
    EXPECT_TRUE(error.startsWith(path + QStringLiteral(": line "))) << error.toStdString();
    EXPECT_TRUE(error.endsWith(QStringLiteral("not a key, value or comment line"))) << error.toStdString();
}
