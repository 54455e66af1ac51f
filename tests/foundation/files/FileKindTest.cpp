/*
 * Checks how a kind number becomes a folder, an extension and a full path, and how files are
 * listed, deleted and opened by kind. The table tests read the rows directly. The path tests use a
 * fixture that saves a registry hive naming a temporary root and points an environment variable at
 * it; the path functions then resolve below that root, and the list, delete and CFileIO calls work
 * on files there.
 */
#include "foundation/files/FileKind.h"
#include "foundation/files/FileIO.h"
#include "foundation/files/FileKindTable.h"
#include "platform/Program.h"
#include "platform/RegistryHive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FileKindTable, RowsAreInKindOrderWithTheirFoldersAndExtensions)
{
    ASSERT_EQ(g_fileKindTable.size(), size_t(FILE_KIND_COUNT));
    // Row i holds kind i + 1, so kinds start at 1 and a row put in the wrong place fails here.
    for (int i = 0; i < FILE_KIND_COUNT; ++i)
        EXPECT_EQ(g_fileKindTable[i].kind, i + 1);
    struct Spot
    {
        int kind;
        const char* folder;
        const char* ext;
    } spots[] = {
        {1, "../VelmoraTempo/", ".jbs"},
        {4, "../VelmoraEntries/Lacewing/", ".tom"},
        {11, "@Users/SubColor/", ".sub"},
        {16, "../VelmoraEntries/", ".sht"},
        {19, "/", ".123"},
        {29, "", ".dat"},
        {30, "../VelmoraInstall/", ""},
        {32, "../Tools/", ""},
        {33, "", ".ktm"},
        {38, "../VelmoraTempo/", ".edi"},
        {39, "", ".err"},
        {48, "@Users/History/", ".csv"},
        {51, "../Log/", ".log"},
        {52, "../VelmoraTempo/", ".*"},
    };
    for (const auto& s : spots) {
        const FileKindRow* row = FindFileKind(s.kind);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->folder, s.folder) << s.kind;
        EXPECT_STREQ(row->extension, s.ext) << s.kind;
    }
    EXPECT_EQ(FindFileKind(0), nullptr);
    EXPECT_EQ(FindFileKind(53), nullptr);
}

TEST(FileKindTable, ChartImageTypes)
{
    EXPECT_EQ(FindChartImageType(".bmp"), 1);
    EXPECT_EQ(FindChartImageType(".tif"), 2);
    EXPECT_EQ(FindChartImageType(".tiff"), 2);
    EXPECT_EQ(FindChartImageType(".jpg"), 0);
    EXPECT_STREQ(g_szInitialMediaValue, "9999");
}

namespace {

// A machine hive whose "SiroDestRoot" points at a temporary installation.
class FileKindPaths : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    QByteArray m_oldHive;
    QString m_root;

    void SetUp() override
    {
        m_oldHive = qgetenv("VELMORA_MACHINE_HIVE");
        m_root = m_dir.filePath("sirocca");
        platform::RegistryHive hive;
        hive.Put("HKEY_LOCAL_MACHINE\\SOFTWARE\\Harrowgate Lab.\\Sirocca", "SiroDestRoot",
                 platform::RegValue::String(m_root));
        ASSERT_TRUE(hive.Save(m_dir.filePath("machine.reg")));
        qputenv("VELMORA_MACHINE_HIVE", m_dir.filePath("machine.reg").toLocal8Bit());
    }
    void TearDown() override
    {
        // An unset variable comes back as a null array, so it is removed again instead of being
        // set to an empty value, and later tests see the environment as it was.
        if (m_oldHive.isNull())
            qunsetenv("VELMORA_MACHINE_HIVE");
        else
            qputenv("VELMORA_MACHINE_HIVE", m_oldHive);
    }
    void Touch(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
};

} // namespace

TEST_F(FileKindPaths, RootsFromTheRegistryOrTheModuleFolder)
{
    EXPECT_EQ(GetKindDataRoot(), m_root + "/");
    EXPECT_EQ(GetKindServiceRoot(), m_root + "/service/");
    // The hive is looked up again on the next call, so naming a file that does not exist switches
    // both roots to their fallbacks: the folder of the given module, and the folder of the running
    // program.
    qputenv("VELMORA_MACHINE_HIVE", m_dir.filePath("none.reg").toLocal8Bit());
    EXPECT_EQ(GetKindDataRoot("/opt/x/libthing.so"), "/opt/x/");
    EXPECT_EQ(GetKindServiceRoot(), QFileInfo(platform::RunningProgramPath()).absolutePath() + "/");
}

TEST_F(FileKindPaths, PathFolderAndExtensionRules)
{
    // A folder starting with "../" is taken from the service folder, so "../VelmoraTempo/" lands
    // beside "service"; "/" and "" both stay inside it. The kind's extension is added when the
    // name has no dot.
    struct Case
    {
        int kind;
        QString name;
        QString path;
    } cases[] = {
        {11, "blue", m_root + "/Users/SubColor/blue.sub"}, // '@': data root, '@' dropped
        {38, "TempoEdi", m_root + "/VelmoraTempo/TempoEdi.edi"},
        {38, "x.txt", m_root + "/VelmoraTempo/x.txt"}, // has a '.': kept
        {19, "c", m_root + "/service/c.123"},
        {29, "d", m_root + "/service/d.dat"},
        {30, "e", m_root + "/VelmoraInstall/e"},
    };
    for (const auto& c : cases) {
        QString path = "untouched";
        EXPECT_TRUE(GetKindPath(path, c.name, c.kind));
        EXPECT_EQ(path, c.path) << c.kind;
    }
    QString path = "untouched";
    EXPECT_FALSE(GetKindPath(path, "x", 53));
    EXPECT_EQ(path, "untouched");
    EXPECT_TRUE(GetKindPathWithExt(path, "x.txt", 38));
    EXPECT_EQ(path, m_root + "/VelmoraTempo/x.txt.edi");

    QString folder;
    EXPECT_TRUE(GetKindFolder(folder, 17));
    EXPECT_EQ(folder, m_root + "/Users/Curves/") << "resolved like GetKindPath";
    // An unknown kind fails but still sets the folder to the service root, unlike GetKindPath,
    // which leaves its output alone.
    EXPECT_FALSE(GetKindFolder(folder, 0));
    EXPECT_EQ(folder, m_root + "/service/");

    QString file = "/a/b.v1.txt";
    // The text from the last dot on is replaced, so "b.v1.txt" keeps its ".v1"; without a dot the
    // extension is appended.
    EXPECT_TRUE(AppendKindExtension(file, 51));
    EXPECT_EQ(file, "/a/b.v1.log");
    file = "plain";
    EXPECT_TRUE(AppendKindExtension(file, 51));
    EXPECT_EQ(file, "plain.log");
    EXPECT_FALSE(AppendKindExtension(file, 99));
    EXPECT_EQ(file, "plain.log");
}

TEST_F(FileKindPaths, ListAndDeleteKeepToTheirKindAndSlots)
{
    const QString curves = m_root + "/Users/Curves/";
    for (const char* name : {"a.cuv", "b.cuv", "c.cuv", "d.adj", "b.cuv.bak", "b"})
        Touch(curves + name);
    // A folder with a matching name must be neither counted nor deleted.
    ASSERT_TRUE(QDir().mkpath(curves + "sub.cuv"));
    EXPECT_EQ(ListKindFiles(18, 0, nullptr), 3) << "counting only";
    QString paths[2];
    // With two slots the result is 2 although three files match, so the full number needs a
    // counting call first.
    EXPECT_EQ(ListKindFiles(18, 2, paths), 2) << "never more than the slots";
    EXPECT_EQ(paths[0], curves + "a.cuv");
    EXPECT_EQ(paths[1], curves + "b.cuv");

    // The two are "b.cuv" and the bare "b". That leaves "a.cuv" and "c.cuv" for DeleteKindFiles,
    // hence 2 again.
    EXPECT_EQ(DeleteKindFileVariants("b", 18), 2);
    EXPECT_TRUE(QFile::exists(curves + "b.cuv.bak")) << "a variant of b.cuv";
    EXPECT_FALSE(QFile::exists(curves + "b.cuv"));
    EXPECT_TRUE(QFile::exists(curves + "a.cuv"));
    EXPECT_EQ(DeleteKindFiles(18), 2);
    EXPECT_TRUE(QFile::exists(curves + "d.adj"));
    EXPECT_TRUE(QFileInfo(curves + "sub.cuv").isDir());
}

TEST_F(FileKindPaths, FileIOByKind)
{
    ASSERT_TRUE(QDir().mkpath(m_root + "/Log"));
    CFileIO f;
    ASSERT_TRUE(f.Create("report", 51));
    EXPECT_TRUE(f.WriteLine("line"));
    EXPECT_TRUE(f.Close());
    EXPECT_TRUE(CFileIO::Exists("report", 51));
    EXPECT_TRUE(f.Append("report", 51));
    EXPECT_TRUE(f.WriteLine("more"));
    EXPECT_TRUE(f.Close());
    // Two lines of four letters, with CR LF after each, make 6 + 6 = 12 bytes.
    EXPECT_EQ(f.OpenRead("report", 51), 12);
    EXPECT_EQ(f.OpenReadWithExt("report", 51), 12);
    f.Close();
    // Both names are resolved in the folder of kind 51: "report" gains ".log", while "old.log" has
    // a dot and stays.
    EXPECT_TRUE(CFileIO::Rename("report", "old.log", 51));
    EXPECT_FALSE(CFileIO::Exists("report", 51));
    EXPECT_TRUE(CFileIO::RemoveMyself("old.log", 51));
    EXPECT_FALSE(f.Create("x", 0));
}
