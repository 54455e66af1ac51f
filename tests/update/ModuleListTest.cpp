/*
 * Checks how texts, numbers and presence are read from a "Module.list", directly through
 * CModuleList and through the copy, delete, rename and shortcut lists built on it. Where a test
 * needs contents, it writes the file first and then constructs the list, which looks beside the
 * running program set by the fixture unless it is given a folder. A getter's return value tells
 * whether the entry counts as present, while its output argument carries the value, so the two can
 * be checked separately.
 */
#include "UpdateFixture.h"
#include "update/EntryLists.h"
#include "update/ModuleList.h"

using namespace update;
using update::test::UpdateFixture;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ModuleListTest : public UpdateFixture
{
};

} // namespace

TEST_F(ModuleListTest, MissingFileReadsEmptyTextsAndMinusOne)
{
    const CModuleList list;
    EXPECT_FALSE(list.Exists());
    EXPECT_EQ(list.File().Path(), PackagePath(QStringLiteral("Module.list"))) << "beside the running updater";
    // The starting "x" shows that a failed read still writes: the text must come back empty
    // instead of keeping its old value.
    QString text = QStringLiteral("x"), min, max;
    EXPECT_FALSE(list.GetCaption(text));
    EXPECT_EQ(text, QString());
    EXPECT_FALSE(list.GetMessage(text));
    EXPECT_FALSE(list.GetVersionRange(min, max));
    EXPECT_FALSE(list.GetExeParam(0, text));
    int count = 0;
    // A missing integer reads -1, and -1 counts as present.
    EXPECT_TRUE(list.GetCount(count));
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(list.GetProcessCount(count));
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(CCopyEntryList(list).GetMCount(0, count));
    EXPECT_EQ(count, -1);
}

TEST_F(ModuleListTest, PresentMeansNotEmptyAndNotZero)
{
    // The digits at the front of "12abc" count and the rest is dropped, giving 12. "[setting]"
    // names the same section as "[Setting]", but the first one is used, so its empty caption hides
    // the later one. The blanks around "Hello" are trimmed.
    WriteList("[Setting]\nCount=0\nProcessCount=12abc\nCaption=\nMessage=  Hello  \n"
              "[setting]\nCaption=second section is never read\n"
              "[Exe.0]\nexeparam=cp\nEXEPARAM=de\nDirCount=-1\n");
    const CModuleList list;
    EXPECT_TRUE(list.Exists());
    int n = 7;
    EXPECT_FALSE(list.GetCount(n)) << "0 is the one value that is absent";
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(list.GetProcessCount(n));
    EXPECT_EQ(n, 12);
    QString text;
    EXPECT_FALSE(list.GetCaption(text));
    EXPECT_TRUE(list.GetMessage(text));
    EXPECT_EQ(text, QStringLiteral("Hello"));
    EXPECT_TRUE(list.GetExeParam(0, text));
    EXPECT_EQ(text, QStringLiteral("cp")) << "names compare without case, the first key counts";
    EXPECT_TRUE(list.GetDirCount(0, n));
    EXPECT_EQ(n, -1);

    // Without a file path nothing is read and the caller's values stay.
    QString untouched = QStringLiteral("keep");
    int number = 5;
    EXPECT_FALSE(ReadProfileString(CModuleListFile(), QStringLiteral("Setting"), QStringLiteral("Message"), untouched));
    EXPECT_FALSE(ReadProfileInt(CModuleListFile(), QStringLiteral("Setting"), QStringLiteral("Count"), number));
    EXPECT_EQ(untouched, QStringLiteral("keep"));
    EXPECT_EQ(number, 5);
}

TEST_F(ModuleListTest, ValuesAreCutAtTheirBuffers)
{
    // 300 characters exceed the largest limit checked here, 255, so each getter below has to cut.
    const QByteArray longValue(300, 'v');
    QByteArray text = "[Setting]\nCaption=" + longValue + "\nMessage=" + longValue + "\nOldVersion.min=" + longValue +
                      "\nOldVersion.max=" + longValue + "\n[Exe.0]\nExeParam=" + longValue + "\n[Dir.0]\n";
    for (const char* key : {"DirName", "InstName", "Lang", "MCompress", "Module.0", "Version.min"})
        text += QByteArray(key) + '=' + longValue + '\n';
    text += "[Fld.0]\nRename.0=" + longValue + "\n[SK.0]\n";
    for (const char* key : {"SKName", "SKParam.P", "SKParam.A", "SKParam.L", "SKParam.N"})
        text += QByteArray(key) + '=' + longValue + '\n';
    WriteList(text);
    const CModuleList list;
    const CCopyEntryList copy(list);
    const CRenameEntryList rename(list);
    const CShortcutEntryList shortcut(list);
    QString v, w;
    // Gives -1 for an absent value. Without that, a getter that failed and left v alone could pass
    // on the length stored by an earlier one.
    auto length = [&](bool present) { return present ? int(v.size()) : -1; };
    EXPECT_EQ(length(list.GetCaption(v)), 99);
    EXPECT_EQ(length(list.GetMessage(v)), 255);
    EXPECT_TRUE(list.GetVersionRange(v, w));
    EXPECT_EQ(v.size(), 15);
    EXPECT_EQ(w.size(), 15);
    EXPECT_EQ(length(list.GetExeParam(0, v)), 9);
    EXPECT_EQ(length(copy.GetDirName(0, v)), 255);
    EXPECT_EQ(length(copy.GetInstName(0, v)), 255);
    EXPECT_EQ(length(copy.GetLang(0, v)), 19);
    EXPECT_EQ(length(copy.GetMCompress(0, v)), 19);
    EXPECT_EQ(length(copy.GetModule(0, 0, v)), 255);
    EXPECT_EQ(length(rename.GetRename(0, 0, v)), 255);
    EXPECT_EQ(length(shortcut.GetSKName(0, v)), 49);
    EXPECT_EQ(length(shortcut.GetPath(0, v)), 255);
    EXPECT_EQ(length(shortcut.GetArguments(0, v)), 255);
    EXPECT_EQ(length(shortcut.GetLinkName(0, v)), 99);
    EXPECT_EQ(length(shortcut.GetNewName(0, v)), 255);

    // A cut never splits a character that takes two UTF-16 units.
    EXPECT_EQ(CutText(QStringLiteral("ab\U0001F600"), 3), QStringLiteral("ab"));
    // The emoji is units three and four. A limit of 4 keeps it, while a limit of 3 would leave
    // half of it, so that cut falls back to 2.
    EXPECT_EQ(CutText(QStringLiteral("ab\U0001F600"), 4), QStringLiteral("ab\U0001F600"));
}

TEST_F(ModuleListTest, EntrySectionsNumberPerCommandKind)
{
    // There is a [Dir.1] but no [Fld.1], so reading rename section 1 must fail instead of finding
    // "Param".
    WriteList("[Dir.0]\nDirName=Bin\nModule.0=a.dll\n[Dir.1]\nDirName=Param\n"
              "[Fld.0]\nDirName=Layout\nModule.0=x\nRename.0=y\n[SK.0]\nSKName=Desktop\n");
    const CModuleList list;
    QString v;
    EXPECT_TRUE(CCopyEntryList(list).GetDirName(1, v));
    EXPECT_EQ(v, QStringLiteral("Param"));
    EXPECT_TRUE(CDeleteEntryList(list).GetModule(0, 0, v)) << "cp and de read the same [Dir.d]";
    EXPECT_EQ(v, QStringLiteral("a.dll"));
    EXPECT_TRUE(CRenameEntryList(list).GetDirName(0, v));
    EXPECT_EQ(v, QStringLiteral("Layout"));
    EXPECT_FALSE(CRenameEntryList(list).GetDirName(1, v));
    EXPECT_TRUE(CShortcutEntryList(list).GetSKName(0, v));
    // The section name is formed from the number alone; no [SK.3] was written.
    EXPECT_EQ(CShortcutEntryList(list).Section(3), QStringLiteral("SK.3"));
}

// The gate for the whole update follows other rules: its upper bound is inclusive and it compares
// numbers, so there "2.10" lies above "2.9".
TEST_F(ModuleListTest, VersionTestIsMinInclusiveMaxExclusiveAndOrdinal)
{
    struct Case
    {
        const char* min;
        const char* max;
        const char* installed;
        bool applies;
    };
    const Case cases[] = {
        {"", "", "2.10", true},
        {"2.10", "", "2.10", true},   // min includes
        {"", "2.10", "2.10", false},  // max excludes
        {"2.00", "2.11", "2.10", true},
        {"2.9", "", "2.10", false},   // compared as text: "2.10" is below "2.9"
        {"", "2.9", "2.10", true},
        {"1.100", "", "1.100", true},
    };
    for (const Case& c : cases) {
        QByteArray text = "[Dir.0]\nDirName=Bin\n";
        // An empty bound leaves its key out, so the case tests a missing key and not an empty
        // value.
        if (*c.min)
            text += QByteArray("Version.min=") + c.min + '\n';
        if (*c.max)
            text += QByteArray("Version.max=") + c.max + '\n';
        WriteList(text);
        // A new list for each case reads the file just written. The temporary CModuleList lives
        // until the comparison is done, so the entry list can use it.
        EXPECT_EQ(CCopyEntryList(CModuleList()).IsVersionTarget(0, QString::fromLatin1(c.installed)), c.applies)
            << c.min << " .. " << c.max << " for " << c.installed;
    }
}

TEST_F(ModuleListTest, TooLongPackagePathReadsNoFile)
{
    // 250 characters still fit one folder name on common Linux file systems, so the folder can be
    // made, but with the package path before it the whole is longer than the list accepts.
    const QString deep = PackagePath(QString(250, u'p'));
    QDir().mkpath(deep);
    QFile f(deep + QStringLiteral("/Module.list"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Setting]\r\nCaption=Deep\r\n");
    f.close();
    const CModuleList list(deep);
    QString caption;
    // The file does hold a caption, so the failed read comes from the path length. The folder is
    // dropped as well.
    EXPECT_FALSE(list.GetCaption(caption));
    EXPECT_TRUE(list.Folder().isEmpty());
}
