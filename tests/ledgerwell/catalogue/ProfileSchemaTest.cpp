/*
 * Tests the profile databases as files on disk: each test builds one or more demo databases in its
 * own temporary directory and then looks at them from two sides. CDataBase and RecordsetAccess
 * show what a program sees when it opens, filters and sorts a table, while raw SQL through
 * CountRows or SQLite itself shows what is really stored. A database has to be made before it is
 * opened, and the refusal tests depend on which files already exist. The last test compares the
 * catalogue's tables with each other and with the demo register lists in the source tree.
 */
#include "TestDb.h"
#include "support/DemoDatabases.h"

#include "ledgerwell/catalogue/ProfileSchema.h"

#include <QFile>
#include <QSettings>

namespace ledgerwell::test {
namespace {

using velmora::test::DemoCatalogueFolder;
using velmora::test::MakeDemoDatabase;

// Asks SQLite directly instead of going through CDataBase, so the list does not depend on the
// class under test. Views are included because the stored queries must be found as well as the
// tables. Opening read-only means a wrong path cannot create an empty database as a side effect.
QStringList Names(const QString& path)
{
    QStringList out;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name", -1,
                       &stmt, nullptr);
    // The text pointer belongs to the statement and is valid only until the next step, so the name
    // is copied into a QString right away.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // The statement must go first: sqlite3_close refuses to close a connection that still has an
    // unfinalized statement.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// GoogleTest builds a new fixture for each test, so no file or error carries over from one test to
// the next.
class SchemaTest : public ::testing::Test
{
protected:
    // Removed with its contents when the fixture is destroyed. That happens after the test body
    // ends, so databases and recordsets held as locals are already closed by then.
    QTemporaryDir m_dir;
    CError m_error;
};

// Takes the object names from the file itself and opens each one through OpenTable, so a table or
// view added to the schema is covered without editing this test.
TEST_F(SchemaTest, EveryTableAndStoredQueryOpensWithTheDemoRows)
{
    const struct
    {
        DatabaseKind kind;
        const char* file;
        // Names that have to be present. The loop that opens everything found would also pass on a
        // schema that lacks a table, because it can only try what exists.
        QStringList mustHave;
    } kinds[] = {
        {DatabaseKind::Rip,
         "Profile.mdb",
         {"DeviceProfile", "CheckDeviceProfileAndInternalCodeV3", "InksetDetail", "DisplayInputProfile",
          "ProfileSupportMedia", "ProfileSupportOutputSetting", "PrinterSirialNo", "Pass", "CheckInkset",
          "Lang"}},
        {DatabaseKind::Main,
         "Profile",
         {"MediaName_TWR", "DisplayMediaName_TWR", "MediaGroup", "MediaMaterial",
          "CheckOutputSettingDistinct", "ModelInkSlot", "InkDotVolumeSD", "AliasOutputSettingName"}},
        {DatabaseKind::Second, "second.mdb", {"MEDIAMAKER", "MEDIAMATERIAL", "KTXVERSION", "DEVICEPROFILE", "PROFILELOCALE"}},
    };
    for (const auto& k : kinds) {
        const QString path = m_dir.filePath(QString::fromUtf8(k.file));
        ASSERT_TRUE(MakeDemoDatabase(path, k.kind));
        const QStringList names = Names(path);
        // The comparison is case-sensitive, so the upper-case names of second.mdb must be stored
        // exactly as written here.
        for (const QString& n : k.mustHave)
            EXPECT_TRUE(names.contains(n)) << n.toStdString();
        CDataBase db;
        ASSERT_TRUE(db.Open(path, QString(), &m_error));
        for (const QString& n : names) {
            // The unique_ptr takes over the recordset that OpenTable returns. It is declared after
            // db and so is released before the database closes.
            std::unique_ptr<RecordsetAccess> rs(db.OpenTable(n, {}, true, &m_error));
            EXPECT_TRUE(rs) << n.toStdString() << ": " << m_error.GetErrorCommentW().toStdString();
        }
        // SQLite records WAL mode in the file itself, so a database left in that mode would report
        // it on this new connection and the count would be 0.
        EXPECT_EQ(CountRows(path, "SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'delete'"),
                  1);
    }
}

// Columns of a stored query can be called by a name with a dot in it, such as ColorsetName.Name,
// and that whole name must work in a sort as well as in a read.
TEST_F(SchemaTest, StoredQueriesCarryTheirDottedNamesAndLanguages)
{
    const QString path = m_dir.filePath(QStringLiteral("Profile.mdb"));
    ASSERT_TRUE(MakeDemoDatabase(path, DatabaseKind::Rip));
    CDataBase db;
    ASSERT_TRUE(db.Open(path, QString(), &m_error));
    std::unique_ptr<RecordsetAccess> rs(db.OpenTable(QStringLiteral("CheckInkset"), {}, true, &m_error));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(
        rs->SetFilter(QStringLiteral("ModelCode = 'VM16' AND ModelSubCode = '01' AND InternalCode = '001' "
                                     "AND LangCode = '17'")));
    EXPECT_EQ(rs->GetRecordCount(), 3);
    // No move call follows, so the text read next comes from the first row in the new order.
    ASSERT_TRUE(rs->SetSort(QStringLiteral("InkVariationName.Name ASC, ColorsetName.Name ASC")));
    QString name;
    ASSERT_TRUE(rs->GetText(QStringLiteral("ColorsetName.Name"), name));
    EXPECT_EQ(name, QStringLiteral("4色"));
    // No English fallback for a language that has no rows.
    std::unique_ptr<RecordsetAccess> half(db.OpenTable(QStringLiteral("HalfToneName"), {}, true, &m_error));
    ASSERT_TRUE(half);
    // A filter that matches nothing returns false but sets no error; callers need the error reason
    // to tell an empty result from a failure.
    EXPECT_FALSE(half->SetFilter(QStringLiteral("HalfToneGroupCode = '2' AND LangCode = '17'"), &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

TEST_F(SchemaTest, FilterTemplatesOverTheCatalogue)
{
    const QString path = m_dir.filePath(QStringLiteral("Profile.mdb"));
    ASSERT_TRUE(MakeDemoDatabase(path, DatabaseKind::Rip));
    CDataBase db;
    ASSERT_TRUE(db.Open(path, QString(), &m_error));
    std::unique_ptr<RecordsetAccess> model(db.OpenTable(QStringLiteral("Model"), {}, true, &m_error));
    ASSERT_TRUE(model);
    const QString variant =
        QStringLiteral("ModelCode = 'VM26' AND ModelSubCode = '01' AND InternalCode = '001'");
    // The variant is found by its codes alone and lost once the flag is added, which shows that
    // the row exists and that the flag condition turns it away.
    EXPECT_TRUE(model->SetFilter(variant));
    EXPECT_FALSE(model->SetFilter(variant + QStringLiteral(" AND IsHandling = '1'")));
    // A new filter replaces the old one. Were they combined, the previous filter, which matched
    // nothing, would leave no rows here instead of three.
    ASSERT_TRUE(model->SetFilter(QStringLiteral("IsHandling = 1")));
    EXPECT_EQ(model->GetRecordCount(), 3);
    EXPECT_EQ(m_error.GetErrorReason(), 0u);

    std::unique_ptr<RecordsetAccess> media(db.OpenTable(QStringLiteral("MediaName"), {}, true, &m_error));
    ASSERT_TRUE(media);
    ASSERT_TRUE(media->SetFilter(QStringLiteral("MediaCode = '%1' AND DeviceTintwright = '%2'")
                                     .arg(detail::FilterQuote("MC00000002"))
                                     .arg(0)));
    QString name;
    ASSERT_TRUE(media->GetText(QStringLiteral("Name"), name));
    EXPECT_EQ(name, QStringLiteral("Kid's canvas"));
    // The name just read contains an apostrophe, which would end the quoted value after Kid.
    // FilterQuote has to keep it as one value for the row to be found again.
    ASSERT_TRUE(media->SetFilter(QStringLiteral("Name = '%1'").arg(detail::FilterQuote(name))));
    EXPECT_EQ(media->GetRecordCount(), 1);

    std::unique_ptr<RecordsetAccess> volumes(
        db.OpenTable(QStringLiteral("InkDotVolumeSD"), {}, true, &m_error));
    ASSERT_TRUE(volumes);
    // A template for one alternative: the first arg fills the colour and the second the output
    // setting. Since arg returns a new string, the template can be used three times below.
    const QString any =
        QStringLiteral("(ModelCode = 'VM16' AND ModelSubCode = '01' AND InkVariationCode = '0100101' "
                       "AND InkColorCode = '%1' AND OutputSettingCode = '%2')");
    // The alternatives run from exact to general: colour 3 with OS720V, colour 0 with OS720V, then
    // colour 0 with setting 0.
    ASSERT_TRUE(volumes->SetFilter(any.arg(3).arg(QStringLiteral("OS720V")) + QStringLiteral(" OR ") +
                                   any.arg(0).arg(QStringLiteral("OS720V")) + QStringLiteral(" OR ") +
                                   any.arg(0).arg(QStringLiteral("0"))));
    // Descending order puts the most specific row first: 3 sorts before 0, and OS720V before 0
    // because a letter sorts after a digit. With no row for colour 3, the one for colour 0 and
    // OS720V leads.
    ASSERT_TRUE(volumes->SetSort(QStringLiteral("InkColorCode DESC, OutputSettingCode DESC")));
    ASSERT_TRUE(volumes->GetText(QStringLiteral("Shot1"), name));
    EXPECT_EQ(name, QStringLiteral("5,4,3")) << "the wildcard colour with the exact setting comes first";
}

TEST_F(SchemaTest, CreateRefusesAnExistingFileAndABrokenCatalogueAddsNothing)
{
    const QString path = m_dir.filePath(QStringLiteral("Profile"));
    ASSERT_TRUE(MakeDemoDatabase(path, DatabaseKind::Main));
    EXPECT_FALSE(CreateProfileDatabase(path, DatabaseKind::Main, &m_error));
    EXPECT_FALSE(CreateDemoDatabase(path, DatabaseKind::Main, DemoCatalogueFolder(), &m_error));
    // Still the nine rows of the first creation, so neither refused call emptied the table or
    // loaded it again.
    EXPECT_EQ(CountRows(path, "SELECT count(*) FROM MediaName_TWR"), 9);

    const QString broken = m_dir.filePath(QStringLiteral("catalogue"));
    QDir().mkpath(broken + QStringLiteral("/main"));
    QFile good(broken + QStringLiteral("/main/MediaGroup.tsv"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    // A valid file beside the bad one. The demo groups end at G004, so a G009 found later could
    // only have come from this load.
    good.write("MediaGroupCode\tGroupLocalizeKey\nG009\t1\n");
    // Closing flushes the buffered text to disk, where the loader reads it.
    good.close();
    QFile bad(broken + QStringLiteral("/main/MediaName_TWR.tsv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The code has 19 characters, more than the MediaCode column accepts, so storing this row must
    // fail.
    bad.write("MediaCode\tNameJP\nTOO-LONG-MEDIA-CODE\tx\n");
    bad.close();
    // The refused creations above used the same error object; it is cleared so that the comment
    // checked below comes from the load.
    m_error.Reset();
    EXPECT_FALSE(LoadCatalogue(path, DatabaseKind::Main, broken, &m_error));
    EXPECT_TRUE(m_error.GetErrorCommentW().contains(QStringLiteral("MediaName_TWR.tsv")));
    // Loading is all or nothing: the valid group must be absent too, whichever file was read
    // first.
    EXPECT_EQ(CountRows(path, "SELECT count(*) FROM MediaGroup WHERE MediaGroupCode = 'G009'"), 0);
    const QString second = m_dir.filePath(QStringLiteral("Other"));
    EXPECT_FALSE(CreateDemoDatabase(second, DatabaseKind::Main, broken, &m_error));
    // A creation that fails while loading must not leave its new file behind, or the next attempt
    // would be refused because the file exists.
    EXPECT_FALSE(QFile::exists(second));
    // Only plain files are listed, so the catalogue folder does not count, while a leftover
    // journal or temporary file would.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Profile")});
}

// The demo catalogue's tables agree with each other and with what the installation offers
// (the printer models, ink sets and output settings of the register lists): an ink-set code is
// its colour set and ink variation, an ink-variation code its ink type, maker and version (what
// a profile's header carries), every table keyed on an ink set names one of its model's, and
// every offered ink set and output setting has the dot volumes an ink estimate reads.
TEST_F(SchemaTest, DemoCatalogueTablesAgree)
{
    const QString path = m_dir.filePath(QStringLiteral("Profile"));
    ASSERT_TRUE(MakeDemoDatabase(path, DatabaseKind::Main));
    // The checks below expect zero bad rows, which empty tables would also give.
    ASSERT_GT(CountRows(path, "SELECT count(*) FROM ModelInkset"), 0);

    // Each query counts the rows that disagree.
    const struct
    {
        const char* what;
        // Codes are joined from zero-padded parts: ink type 10, maker 1 and version 1 give
        // 0100101, and colour set 4 in front of that gives 0040100101. Print modes whose ink set
        // is ten zeros are exempt from the model check. The dot-volume check accepts only rows for
        // colour 0, so volumes for single colours alone do not satisfy it.
        const char* sql;
    } checks[] = {
        {"ink-variation code of other parts", R"(SELECT count(*) FROM InkVariation
  WHERE InkVariationCode <> printf('%03d%02d%02d', InkTypeCode, InkMakerCode, InkVersion))"},
        {"ink-set code of other parts", R"(SELECT count(*) FROM ModelInkset
  WHERE InksetCode <> printf('%03d', ColorsetCode) || InkVariationCode)"},
        {"ink set without its ink variation", R"(SELECT count(*) FROM ModelInkset
  WHERE InkVariationCode NOT IN (SELECT InkVariationCode FROM InkVariation))"},
        {"ink set without a colour-set name", R"(SELECT count(*) FROM ModelInkset
  WHERE ColorsetCode NOT IN (SELECT ColorsetCode FROM ColorsetName))"},
        {"ink variation without a name", R"(SELECT count(*) FROM InkVariation
  WHERE InkVariationCode NOT IN (SELECT InkVariationCode FROM InkVariationName))"},
        {"ink type without a name", R"(SELECT count(*) FROM InkVariation
  WHERE InkTypeCode NOT IN (SELECT InkTypeCode FROM InkTypeName))"},
        {"dot volumes of an unknown ink variation",
         R"(SELECT count(*) FROM (SELECT InkVariationCode FROM InkDotVolume
  UNION SELECT InkVariationCode FROM InkDotVolumeSD UNION SELECT InkVariationCode FROM InkDotVolumeWF)
  WHERE InkVariationCode NOT IN (SELECT InkVariationCode FROM InkVariation))"},
        {"print modes of an ink set the model lacks", R"(SELECT count(*) FROM Pass p
  WHERE InksetCode <> '0000000000' AND NOT EXISTS (SELECT 1 FROM ModelInkset mi
    WHERE mi.ModelCode = p.ModelCode AND mi.ModelSubCode = p.ModelSubCode
      AND mi.InternalCode = p.InternalCode AND mi.InksetCode = p.InksetCode))"},
        {"inks of an ink set the model lacks", R"(SELECT count(*) FROM (
    SELECT ModelCode, ModelSubCode, InternalCode, InksetCode FROM ModelUseInk
    UNION SELECT ModelCode, ModelSubCode, InternalCode, InksetCode FROM StatusInkset
    UNION SELECT ModelCode, ModelSubCode, InternalCode, InksetCode FROM ModelUseSpecialColorset) u
  WHERE NOT EXISTS (SELECT 1 FROM ModelInkset mi
    WHERE mi.ModelCode = u.ModelCode AND mi.ModelSubCode = u.ModelSubCode
      AND mi.InternalCode = u.InternalCode AND mi.InksetCode = u.InksetCode))"},
        {"ink set and output setting of a handled model without dot volumes",
         R"(SELECT count(*) FROM ModelInkset mi
  JOIN Model m USING (ModelCode, ModelSubCode, InternalCode)
  JOIN ModelOutputSetting mo USING (ModelCode, ModelSubCode, InternalCode)
  WHERE m.IsHandling = 1 AND NOT EXISTS (SELECT 1 FROM InkDotVolume v
    WHERE v.ModelCode = mi.ModelCode AND v.ModelSubCode = mi.ModelSubCode
      AND v.OutputSettingCode = mo.OutputSettingCode AND v.InkVariationCode = mi.InkVariationCode
      AND v.InkColorCode = 0))"},
        {"medium of an unknown material", R"(SELECT count(*) FROM MediaName_TWR
  WHERE MediaMaterialCode NOT IN (SELECT MediaMaterialCode FROM MediaMaterial))"},
    };
    for (const auto& c : checks)
        EXPECT_EQ(CountRows(path, c.sql), 0) << c.what;

    // What the register lists offer (either program in charge) is in the catalogue.
    for (const char* list : {"StRegistList.ini", "ZepRegistList.ini"}) {
        QSettings offer(QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/Tintwright/Parameter/") +
                            QString::fromLatin1(list),
                        QSettings::IniFormat);
        ASSERT_EQ(offer.status(), QSettings::NoError) << list;
        // Reads one numbered list from a section. A missing section has a count of 0 and gives an
        // empty list.
        const auto listed = [&](const QString& section) {
            QStringList codes;
            const int count = offer.value(section + QStringLiteral("/Count")).toInt();
            // Entries count from 1 with three digits, so the seventh is List007. Only the part
            // before the first bar is the code.
            for (int i = 1; i <= count; ++i)
                codes << offer.value(section + QStringLiteral("/List%1").arg(i, 3, 10, QLatin1Char('0')))
                             .toString()
                             .section(u'|', 0, 0);
            return codes;
        };
        const QStringList models = listed(QStringLiteral("PrintCode"));
        // QSettings reports no error for a file that does not exist, so this is what catches a
        // missing list.
        EXPECT_FALSE(models.isEmpty()) << list;
        for (const QString& model : models) {
            // Both placeholders are filled in one call, so text inserted for the first is not
            // searched for the second. The temporary UTF-8 bytes live until CountRows returns.
            const auto count = [&](const char* sql, const QString& code) {
                return CountRows(path, QString::fromLatin1(sql).arg(model, code).toUtf8().constData());
            };
            // Exactly one row is required here and below, so a duplicate fails like a missing
            // entry. The listed code is compared with ModelJointCode here and with the three
            // joined parts below, for example VM16, 01 and 001 as VM1601001.
            EXPECT_EQ(count("SELECT count(*) FROM Model WHERE ModelJointCode = '%1' AND IsHandling = %2",
                            QStringLiteral("1")),
                      1)
                << list << ' ' << model.toStdString();
            for (const QString& inkSet : listed(QStringLiteral("INK_") + model))
                EXPECT_EQ(
                    count("SELECT count(*) FROM ModelInkset WHERE ModelCode || ModelSubCode || InternalCode "
                          "= '%1' AND InksetCode = '%2'",
                          inkSet),
                    1)
                    << list << ' ' << model.toStdString() << ' ' << inkSet.toStdString();
            // Output settings are listed per model in a section of their own, so each is checked
            // against this model and not just for being known somewhere.
            for (const QString& setting : listed(QStringLiteral("DPI_") + model))
                EXPECT_EQ(count("SELECT count(*) FROM ModelOutputSetting WHERE ModelCode || ModelSubCode || "
                                "InternalCode = '%1' AND OutputSettingCode = '%2'",
                                setting),
                          1)
                    << list << ' ' << model.toStdString() << ' ' << setting.toStdString();
        }
    }
}

} // namespace
} // namespace ledgerwell::test
