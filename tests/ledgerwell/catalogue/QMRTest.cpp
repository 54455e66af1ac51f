/*
 * Runs the catalogue reader and the profile register against a freshly made demo database and
 * checks what they return and what they store. Each test works in its own temporary directory, and
 * connection instances are dropped before and after it, so no state passes between tests that way.
 * Calls go through CQMRInfomation or CQMRRegister, while Column, Locale, DumpTable and CountRows
 * look at the same file by path to see what was really committed. Device and Profile build
 * complete sample records, from which a test changes only the values it is about.
 */
#include "TableDump.h"
#include "TestDb.h"
#include "support/DemoDatabases.h"

#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "ledgerwell/catalogue/ProfileDataInfo.h"
#include "ledgerwell/catalogue/QMRInfomation.h"
#include "ledgerwell/catalogue/QMRRegister.h"

namespace ledgerwell::test {
namespace {

// The second database of the demo catalogue: register rows with INDEX_NO 1 and 3 (2 was removed).
class QMRTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // path without a database.
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("second.mdb"));
        ASSERT_TRUE(velmora::test::MakeDemoDatabase(m_path, DatabaseKind::Second));
        SetOpenWaitMilliseconds(0);
        CProfileDataBase::DeleteAllInstance();
    }
    // TearDown runs before the members are destroyed, so the instances are dropped while the
    // directory of m_dir still exists.
    void TearDown() override { CProfileDataBase::DeleteAllInstance(); }

    // Reads one column of the row stored for a file. The column name goes into the SQL unchanged,
    // so pass plain identifiers; quotes in the file name are doubled, and "Kid's new.prf" is
    // searched as 'Kid''s new.prf'. A database null comes back as the text <null>, which keeps it
    // apart from an empty string.
    QString Column(const char* column, const QString& fileName) const
    {
        return QueryText(m_path, QStringLiteral("SELECT %1 FROM DEVICEPROFILE WHERE FILE_NAME = '%2'")
                                     .arg(QLatin1String(column), QString(fileName).replace("'", "''")));
    }
    // Picks the dumped rows of one index and cuts off their first field: "INDEX_NO=3 | AREA_CD=ALL
    // | MEDIA_NAME=Vinyl" becomes "AREA_CD=ALL | MEDIA_NAME=Vinyl". The rows keep the order of the
    // dump, and the expectations depend on that order.
    QStringList Locale(int index) const
    {
        QStringList rows;
        for (const QString& row : DumpTable(m_path, QStringLiteral("PROFILELOCALE")))
            if (row.startsWith(QStringLiteral("INDEX_NO=%1 |").arg(index)))
                rows << row.section(QStringLiteral(" | "), 1);
        return rows;
    }

    // Leaves INDEX_NO, the file size, the save date, the versions and the media maker and material
    // unset. The register takes those from the ProfileInfo or works them out itself, so a test can
    // tell the two sources apart.
    static RegisteredInfo Device()
    {
        RegisteredInfo d;
        d.MACHINE_CD = "VM16";
        d.MACHINE_SUB_CD = "01";
        d.MACHINE_INNER_CD = "002";
        d.INK_VARIATION_CD = "0020101";
        d.COLOR_SET_CD = 4;
        d.OUTPUT_SETTING_CD = "OS720V";
        d.INFO_URL = "https://profiles.example/new";
        d.VARIABLE_KIND = "2";
        d.OUTPUT_PATH_CNT = 6;
        d.PRINT_DIRECTION = 1;
        d.HIGH_SPEED_PRINT = 1;
        d.COAT_CNT = 2;
        d.HALFTONE_CD = 3;
        d.HALFTONE_KIND = 1;
        d.MEDIA_CD = "MC00000009";
        d.CREATE_USER_NAME = "Operator";
        d.MODEL_NAME = "Ardent 160";
        return d;
    }
    // Keeps the device pointer, not a copy, so the device must outlive every use of the result.
    // Null is passed by tests that write only locale rows or hand over a CProfileDataInfo instead.
    static ProfileInfo Profile(const QString& fileName, const RegisteredInfo* device)
    {
        ProfileInfo p;
        p.szFileName = fileName;
        p.szSaveDate = "20120405";
        p.szProfileVersion = "3.2";
        p.szMediaName = "Vinyl";
        p.nFileSize = 4096;
        p.szMediaMakerCode = "MK02";
        p.szMediaMaterialCode = "PVC0";
        p.nReqVersionKT = 310;
        p.szFFigure = "F0000009";
        p.szReqVersionFarm = "120";
        p.szInfoComment = "comment";
        p.pDeviceData = device;
        return p;
    }

    // Removes the directory and the database in it when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString m_path;
    // One error object serves all the calls of a test. A test that checks several failures resets
    // it in between, so that an old reason can't pass for a new one.
    CError m_error;
};

TEST_F(QMRTest, CatalogueTables)
{
    CQMRInfomation info(m_path);
    const auto* makers = info.GetMediaMaker(&m_error);
    ASSERT_TRUE(makers);
    ASSERT_EQ(makers->size(), 2u);
    // The keys start at 1, so at(2) is valid in a table of two entries. The version table further
    // down is keyed by the version number itself, such as 310.
    EXPECT_EQ(makers->at(1).szMakerCode, "MK01");
    EXPECT_EQ(makers->at(2).szMakerName, "Sample substrates");

    // Japanese names join the English entries of their code; a Japanese-only code is left out.
    const auto* materials = info.GetMediaMaterial(&m_error);
    ASSERT_TRUE(materials);
    ASSERT_EQ(materials->size(), 2u);
    EXPECT_EQ(materials->at(1).szMaterialCode, "PVC0");
    EXPECT_EQ(materials->at(1).szNameEN, "Vinyl");
    EXPECT_EQ(materials->at(1).szNameJP, "塩ビ");
    EXPECT_EQ(materials->at(2).szMaterialCode, "PAP0");
    // A code without a Japanese row keeps its entry and gets an empty name.
    EXPECT_EQ(materials->at(2).szNameJP, "");

    const auto* versions = info.GetKTXVer(&m_error);
    ASSERT_TRUE(versions);
    ASSERT_EQ(versions->size(), 2u);
    EXPECT_EQ(versions->at(310).szVersionName, "Kestrune 3.1");
    EXPECT_EQ(m_error.GetErrorReason(), 0u);

    // A second call gives the same table again.
    EXPECT_EQ(info.GetMediaMaker(&m_error), makers);
    // The first pointer is still usable, and the rows were not loaded into the table a second
    // time.
    EXPECT_EQ(makers->size(), 2u);
}

// Null has two meanings here: an empty table gives null with reason 0, a missing file gives null
// with a reason set. Callers have to look at the error to tell them apart.
TEST_F(QMRTest, EmptyOrMissingCatalogue)
{
    RunSql(m_path, "DELETE FROM MEDIAMAKER; DELETE FROM KTXVERSION; DELETE FROM MEDIAMATERIAL WHERE LANG_ID = '9';");
    {
        CQMRInfomation info(m_path);
        EXPECT_EQ(info.GetMediaMaker(&m_error), nullptr);
        EXPECT_EQ(info.GetKTXVer(&m_error), nullptr);
        const auto* materials = info.GetMediaMaterial(&m_error);
        ASSERT_TRUE(materials);
        // Unlike the other two, the material table is returned even when it has no entries.
        // Deleting the rows with LANG_ID 9 takes away the entries that the Japanese names would
        // join.
        EXPECT_TRUE(materials->empty());
        EXPECT_EQ(m_error.GetErrorReason(), 0u);
    }
    // The block above has already destroyed the reader of the first path, so none is in use when
    // the instances are dropped.
    CProfileDataBase::DeleteAllInstance();
    CQMRInfomation missing(m_dir.filePath(QStringLiteral("none.mdb")));
    EXPECT_EQ(missing.GetMediaMaker(&m_error), nullptr);
    EXPECT_EQ(m_error.GetErrorReason(), kReasonFileMissing);
}

TEST_F(QMRTest, NewFileGetsIndexAboveTheHighestAndKnownFileKeepsItsIndex)
{
    const RegisteredInfo device = Device();
    {
        CQMRRegister reg(m_path);
        // Two rows with indexes 1 and 3: a count would hand out 3 again.
        ProfileInfo fresh = Profile(QStringLiteral("Kid's new.prf"), &device);
        ASSERT_TRUE(reg.SetDeviceProfile(&fresh, &m_error)) << m_error.GetErrorCommentW().toStdString();
        EXPECT_EQ(fresh.nIndexNo, 4);
        // SetDeviceProfile has written the new index into fresh, and the locale rows are stored
        // under that index. This call must therefore come second.
        ASSERT_TRUE(reg.SetProfileLocale(&fresh, &m_error));
        EXPECT_TRUE(reg.IsRegisteredInfo(QStringLiteral("Kid's new.prf"), &m_error));

        const RegisteredInfo* back = reg.GetRegisteredInfo(QStringLiteral("Kid's new.prf"), &m_error);
        ASSERT_TRUE(back);
        // The expected row has three sources: the device, the index chosen by the register, and
        // the file data from Profile. The Japanese texts stay empty because Profile sets none.
        RegisteredInfo expected = device;
        expected.INDEX_NO = 4;
        expected.FILE_SIZE = 4096;
        expected.PROFILE_SAVE_YMD = "20120405";
        expected.PROFILE_VERSION = "3.2";
        expected.REQ_VERSION_FARM = "120";
        expected.REQ_VERSION_KT = 310;
        expected.MEDIA_MAKER_CD = "MK02";
        expected.MEDIA_MATERIAL_CD = "PVC0";
        expected.F_FIGURE = "F0000009";
        expected.szMediaName = "Vinyl";
        expected.szInfoComment = "comment";
        // Joins the fields into one string, so that a mismatch prints both records in full. A
        // field missing from this list is not compared, so a new member of RegisteredInfo has to
        // be added here too.
        const auto fields = [](const RegisteredInfo& r) {
            return QStringList{QString::number(r.INDEX_NO), r.MACHINE_CD, r.MACHINE_SUB_CD, r.MACHINE_INNER_CD,
                               QString::number(r.FILE_SIZE), r.INK_VARIATION_CD, QString::number(r.COLOR_SET_CD),
                               r.OUTPUT_SETTING_CD, r.INFO_URL, r.VARIABLE_KIND, QString::number(r.OUTPUT_PATH_CNT),
                               QString::number(r.PRINT_DIRECTION), QString::number(r.HIGH_SPEED_PRINT),
                               QString::number(r.COAT_CNT), QString::number(r.HALFTONE_CD),
                               QString::number(r.HALFTONE_KIND), r.PROFILE_SAVE_YMD, r.PROFILE_VERSION, r.MEDIA_CD,
                               r.CREATE_USER_NAME, r.REQ_VERSION_FARM, QString::number(r.REQ_VERSION_KT),
                               r.MEDIA_MAKER_CD, r.MEDIA_MATERIAL_CD, r.F_FIGURE, r.MODEL_NAME, r.szMediaName,
                               r.szMediaNameJP, r.szInfoComment, r.szInfoCommentJP}
                .join(u'|')
                .toStdString();
        };
        EXPECT_EQ(fields(*back), fields(expected));

        // The known file keeps index 3; its row is replaced, not added.
        RegisteredInfo changed = device;
        changed.MEDIA_CD = "MC00000077";
        ProfileInfo again = Profile(QStringLiteral("Demo_Canvas.prf"), &changed);
        // An index given by the caller doesn't count for a known file: 99 is overwritten with the
        // stored 3.
        again.nIndexNo = 99;
        ASSERT_TRUE(reg.SetDeviceProfile(&again, &m_error));
        EXPECT_EQ(again.nIndexNo, 3);
    }
    // Asked only after the block has ended and the register has been destroyed.
    EXPECT_FALSE(CProfileDataBase::IsExistInstance(7));
    // Two demo rows plus the new file make 3; the replaced row adds nothing.
    EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM DEVICEPROFILE"), 3);
    EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM DEVICEPROFILE WHERE FILE_NAME = 'Demo_Canvas.prf'"), 1);
    EXPECT_EQ(Column("INDEX_NO", "Demo_Canvas.prf"), "3");
    EXPECT_EQ(Column("MEDIA_CD", "Demo_Canvas.prf"), "MC00000077");
    // Neither Device nor Profile sets this column, so the 1 comes from the register itself.
    EXPECT_EQ(Column("PROFILE_SYSTEM_CD", "Kid's new.prf"), "1");
}

// With both Japanese texts empty, one row for ALL is written; as soon as either is filled, a pair
// for NJP and JP takes its place. All cases write to index 3, so each one also proves that the
// rows of the case before are gone.
TEST_F(QMRTest, LocaleRowsReplaceTheOldOnes)
{
    const struct
    {
        QString nameJP, commentJP, comment;
        QStringList rows;
    } cases[] = {
        {"", "", "comment", {"AREA_CD=ALL | MEDIA_NAME=Vinyl | INFO_COMMENT=comment"}},
        {"", "", "", {"AREA_CD=ALL | MEDIA_NAME=Vinyl | INFO_COMMENT=<null>"}},
        {"塩ビ",
         "",
         "comment",
         {"AREA_CD=NJP | MEDIA_NAME=Vinyl | INFO_COMMENT=comment", "AREA_CD=JP | MEDIA_NAME=塩ビ | INFO_COMMENT=<null>"}},
        // Without a Japanese name the Japanese row shows the plain one.
        {"",
         "コメント",
         "",
         {"AREA_CD=NJP | MEDIA_NAME=Vinyl | INFO_COMMENT=<null>", "AREA_CD=JP | MEDIA_NAME=Vinyl | INFO_COMMENT=コメント"}},
    };
    // The rows of index 1 serve as a control: replacing those of index 3 must not touch them.
    const QStringList otherProfile = Locale(1);
    CQMRRegister reg(m_path);
    for (const auto& c : cases) {
        ProfileInfo p = Profile(QStringLiteral("Demo_Canvas.prf"), nullptr);
        // Set by hand because SetDeviceProfile, which would fill it in, is not called here.
        p.nIndexNo = 3;
        p.szMediaNameJP = c.nameJP;
        p.szInfoCommentJP = c.commentJP;
        p.szInfoComment = c.comment;
        ASSERT_TRUE(reg.SetProfileLocale(&p, &m_error));
        EXPECT_EQ(Locale(3), c.rows) << c.nameJP.toStdString() << "/" << c.commentJP.toStdString();
        EXPECT_EQ(Locale(1), otherProfile);

        const RegisteredInfo* back = reg.GetRegisteredInfo(QStringLiteral("Demo_Canvas.prf"), &m_error);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->szMediaName, "Vinyl");
        // An empty comment is stored as null. QString treats null and empty as equal, so the
        // comparison holds either way.
        EXPECT_EQ(back->szInfoComment, c.comment);
        const bool split = c.rows.size() == 2;
        // The fallback name is really stored, so it doesn't read back as it was given: an empty
        // Japanese name with a Japanese comment returns as "Vinyl".
        EXPECT_EQ(back->szMediaNameJP, split ? (c.nameJP.isEmpty() ? "Vinyl" : c.nameJP) : QString());
        EXPECT_EQ(back->szInfoCommentJP, split ? c.commentJP : QString());
    }
}

// Covers the overload that takes its device data from a CProfileDataInfo. For format 2.1 the
// halftone is stored as -1, the user name as null, and the creation date serves as save date; for
// 3.0 the halftone 5, the user name and the real save date are stored.
TEST_F(QMRTest, FirstFormFormatsByFormatVersion)
{
    const struct
    {
        int major, minor;
        const char *halftone, *userName, *saved, *version;
    } cases[] = {
        {2, 1, "-1", "<null>", "20090307", "2.1"},
        {3, 0, "5", "Operator", "20111201", "3.0"},
    };
    for (const auto& c : cases) {
        CProfileDataInfo data;
        _tagDBDeviceProfileInfo& info = data.GetInfo();
        info.OutputInfo.szModelCode = "VM16";
        info.OutputInfo.szModelSubCode = "01";
        info.OutputInfo.szInternalCode = "001";
        // Type 1, maker 2 and version 3 are padded with zeros and joined to 0010203. The three
        // values differ, so a swapped pair would show up.
        info.InkTypeCode = 1;
        info.InkMakerCode = 2;
        info.InkVersion = 3;
        info.ColorsetCode = 6;
        info.OutputSettingCode = "OS720V";
        info.DotTypeCode = 2;
        info.DefaultPass = 8;
        info.DefaultDirection = 1;
        info.DefaultPrintMode = 0;
        info.LayerCount = 2;
        info.DefaultHalfToneCode = 5;
        info.HalfToneGroupCode = 1;
        // The two dates differ, so the stored text reveals which was used: 2009, 3 and 7 become
        // 20090307, with month and day padded to two digits.
        info.CreateDate.wYear = 2009;
        info.CreateDate.wMonth = 3;
        info.CreateDate.wDay = 7;
        info.SaveDate.wYear = 2011;
        info.SaveDate.wMonth = 12;
        info.SaveDate.wDay = 1;
        info.MajorFormatVersion = c.major;
        info.MinorFormatVersion = c.minor;
        info.MediaCode = "MC00000001";
        info.CreateUserName = "Operator";
        info.ModelName = "Ardent 160";
        // The major version makes the names v2.prf and v3.prf, so the cases don't replace each
        // other's row. Profile also brings its own version "3.2" and save date "20120405", but the
        // columns must show the values from data.
        ProfileInfo p = Profile(QStringLiteral("v%1.prf").arg(c.major), nullptr);
        p.szInfoURL = "https://profiles.example/first";
        // An empty value must reach the column as null, not as an empty string.
        p.szReqVersionFarm.clear();
        {
            CQMRRegister reg(m_path);
            ASSERT_TRUE(reg.SetDeviceProfile(&p, &data, &m_error)) << m_error.GetErrorCommentW().toStdString();
        }
        const QString file = p.szFileName;
        EXPECT_EQ(Column("HALFTONE_CD", file), c.halftone);
        EXPECT_EQ(Column("CREATE_USER_NAME", file), c.userName);
        EXPECT_EQ(Column("PROFILE_SAVE_YMD", file), c.saved);
        EXPECT_EQ(Column("PROFILE_VERSION", file), c.version);
        EXPECT_EQ(Column("INK_VARIATION_CD", file), "0010203");
        EXPECT_EQ(Column("VARIABLE_KIND", file), "2");
        EXPECT_EQ(Column("OUTPUT_PATH_CNT", file), "8");
        EXPECT_EQ(Column("COAT_CNT", file), "2");
        EXPECT_EQ(Column("INFO_URL", file), "https://profiles.example/first");
        EXPECT_EQ(Column("REQ_VERSION_FARM", file), "<null>");
        EXPECT_EQ(Column("MODEL_NAME", file), "Ardent 160");
    }
}

TEST_F(QMRTest, ReadsRegisteredProfiles)
{
    CQMRRegister reg(m_path);
    const RegisteredInfo* canvas = reg.GetRegisteredInfo(QStringLiteral("Demo_Canvas.prf"), &m_error);
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->INDEX_NO, 3);
    EXPECT_EQ(canvas->REQ_VERSION_FARM, ""); // stored "0"
    EXPECT_EQ(canvas->CREATE_USER_NAME, "");
    EXPECT_EQ(canvas->HALFTONE_CD, -1);
    EXPECT_EQ(canvas->szMediaName, "Canvas");
    EXPECT_EQ(canvas->szMediaNameJP, "キャンバス");
    EXPECT_EQ(canvas->szInfoCommentJP, "マットなキャンバス");
    const RegisteredInfo* gloss = reg.GetRegisteredInfo(QStringLiteral("Demo_Gloss_vinyl.prf"), &m_error);
    ASSERT_TRUE(gloss);
    EXPECT_EQ(gloss->REQ_VERSION_FARM, "110");
    EXPECT_EQ(gloss->szMediaName, "Gloss vinyl");
    EXPECT_EQ(gloss->szMediaNameJP, "");
    // An unknown file gives null or false without setting an error, so null alone doesn't mean
    // that a read failed.
    EXPECT_EQ(reg.GetRegisteredInfo(QStringLiteral("Unknown.prf"), &m_error), nullptr);
    EXPECT_FALSE(reg.IsRegisteredInfo(QStringLiteral("Unknown.prf"), &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);

    // Every row, the last included; then the rows of one model.
    QStringList models;
    QString name, code, sub;
    // The start call places the cursor on the first row; each read then fills the arguments and
    // moves on, until it returns false at the end. Starting again is needed before another pass.
    ASSERT_TRUE(reg.GetRegisteredModelStartPos(&m_error));
    while (reg.GetRegisteredModel(name, code, sub, &m_error))
        models << name + "/" + code + "/" + sub;
    EXPECT_EQ(models, QStringList({"Ardent 160/VM16/01", "Brisa 64/VB64/02"}));
    QStringList files;
    ASSERT_TRUE(reg.GetRegisteredProfileStartPos(QStringLiteral("VB64"), QStringLiteral("02"), &m_error));
    while (reg.GetRegisteredProfile(name, &m_error))
        files << name;
    EXPECT_EQ(files, QStringList({"Demo_Canvas.prf"}));
    // The quote has to be matched as part of the value. Put into SQL as it is, it would break the
    // statement and set a reason; here no row matches and the reason stays 0.
    EXPECT_FALSE(reg.GetRegisteredProfileStartPos(QStringLiteral("VB64"), QStringLiteral("0'2"), &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

TEST_F(QMRTest, FailedRegistrationStoresNothing)
{
    // Taken before any write, so that later dumps can be compared with the untouched tables.
    const QStringList devices = DumpTable(m_path, QStringLiteral("DEVICEPROFILE"));
    const QStringList locales = DumpTable(m_path, QStringLiteral("PROFILELOCALE"));
    const RegisteredInfo device = Device();
    {
        CQMRRegister reg(m_path);
        // The commit refuses a value too long for its column: the old row stays.
        ProfileInfo tooLong = Profile(QStringLiteral("Demo_Canvas.prf"), &device);
        // Ten characters, against the eight of the value that Profile supplies and other tests
        // store.
        tooLong.szFFigure = "F000000099";
        EXPECT_FALSE(reg.SetDeviceProfile(&tooLong, &m_error));
        EXPECT_NE(m_error.GetErrorReason(), 0u);
        EXPECT_EQ(DumpTable(m_path, QStringLiteral("DEVICEPROFILE")), devices);
        // The withdrawn deletion does not ride along with the next commit.
        ProfileInfo other = Profile(QStringLiteral("Other.prf"), &device);
        ASSERT_TRUE(reg.SetDeviceProfile(&other, &m_error));
        EXPECT_TRUE(reg.IsRegisteredInfo(QStringLiteral("Demo_Canvas.prf"), &m_error));
        // The two demo rows and Other.prf make 3. Had the deletion of Demo_Canvas.prf stayed
        // pending, this commit would have carried it out and left 2.
        EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM DEVICEPROFILE"), 3);

        ProfileInfo locale = Profile(QStringLiteral("Demo_Canvas.prf"), nullptr);
        locale.nIndexNo = 3;
        // Only the JP row of the pair is too long. The unchanged dump shows that the NJP row and
        // the deletion of the old rows were withdrawn with it.
        locale.szMediaNameJP = QString(300, u'長');
        m_error.Reset();
        EXPECT_FALSE(reg.SetProfileLocale(&locale, &m_error));
        EXPECT_NE(m_error.GetErrorReason(), 0u);
        EXPECT_EQ(DumpTable(m_path, QStringLiteral("PROFILELOCALE")), locales);
    }
    // A register whose table lacks a column: the first setter that fails withdraws the row.
    RunSql(m_path, "DELETE FROM DEVICEPROFILE WHERE FILE_NAME = 'Other.prf';"
                   "ALTER TABLE DEVICEPROFILE DROP COLUMN MODEL_NAME;");
    // Removing Other.prf and the column changed the table, so the snapshot from the start no
    // longer fits and a new one is needed.
    const QStringList narrowed = DumpTable(m_path, QStringLiteral("DEVICEPROFILE"));
    CQMRRegister reg(m_path);
    // A file that is already registered, so its old row must also survive the failure.
    ProfileInfo again = Profile(QStringLiteral("Demo_Gloss_vinyl.prf"), &device);
    m_error.Reset();
    EXPECT_FALSE(reg.SetDeviceProfile(&again, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), kReasonWriteField);
    EXPECT_EQ(DumpTable(m_path, QStringLiteral("DEVICEPROFILE")), narrowed);
}

} // namespace
} // namespace ledgerwell::test
