#include "TestDb.h"
#include "support/DemoDatabases.h"

#include "ledgerwell/catalogue/ProfileSchema.h"

#include <QFile>

namespace ledgerwell::test {
namespace {

using velmora::test::DemoCatalogueFolder;
using velmora::test::MakeDemoDatabase;

QStringList Names(const QString& path)
{
    QStringList out;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name", -1,
                       &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

class SchemaTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    CError m_error;
};

TEST_F(SchemaTest, EveryTableAndStoredQueryOpensWithTheDemoRows)
{
    const struct
    {
        DatabaseKind kind;
        const char* file;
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
        for (const QString& n : k.mustHave)
            EXPECT_TRUE(names.contains(n)) << n.toStdString();
        CDataBase db;
        ASSERT_TRUE(db.Open(path, QString(), &m_error));
        for (const QString& n : names) {
            std::unique_ptr<RecordsetAccess> rs(db.OpenTable(n, {}, true, &m_error));
            EXPECT_TRUE(rs) << n.toStdString() << ": " << m_error.GetErrorCommentW().toStdString();
        }
        EXPECT_EQ(CountRows(path, "SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'delete'"),
                  1);
    }
}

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
    ASSERT_TRUE(rs->SetSort(QStringLiteral("InkVariationName.Name ASC, ColorsetName.Name ASC")));
    QString name;
    ASSERT_TRUE(rs->GetText(QStringLiteral("ColorsetName.Name"), name));
    EXPECT_EQ(name, QStringLiteral("4色"));
    // No English fallback for a language that has no rows.
    std::unique_ptr<RecordsetAccess> half(db.OpenTable(QStringLiteral("HalfToneName"), {}, true, &m_error));
    ASSERT_TRUE(half);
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
    EXPECT_TRUE(model->SetFilter(variant));
    EXPECT_FALSE(model->SetFilter(variant + QStringLiteral(" AND IsHandling = '1'")));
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
    ASSERT_TRUE(media->SetFilter(QStringLiteral("Name = '%1'").arg(detail::FilterQuote(name))));
    EXPECT_EQ(media->GetRecordCount(), 1);

    std::unique_ptr<RecordsetAccess> volumes(
        db.OpenTable(QStringLiteral("InkDotVolumeSD"), {}, true, &m_error));
    ASSERT_TRUE(volumes);
    const QString any =
        QStringLiteral("(ModelCode = 'VM16' AND ModelSubCode = '01' AND InkVariationCode = '0100101' "
                       "AND InkColorCode = '%1' AND OutputSettingCode = '%2')");
    ASSERT_TRUE(volumes->SetFilter(any.arg(3).arg(QStringLiteral("OS720V")) + QStringLiteral(" OR ") +
                                   any.arg(0).arg(QStringLiteral("OS720V")) + QStringLiteral(" OR ") +
                                   any.arg(0).arg(QStringLiteral("0"))));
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
    EXPECT_EQ(CountRows(path, "SELECT count(*) FROM MediaName_TWR"), 4);

    const QString broken = m_dir.filePath(QStringLiteral("catalogue"));
    QDir().mkpath(broken + QStringLiteral("/main"));
    QFile good(broken + QStringLiteral("/main/MediaGroup.tsv"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write("MediaGroupCode\tGroupLocalizeKey\nG009\t1\n");
    good.close();
    QFile bad(broken + QStringLiteral("/main/MediaName_TWR.tsv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("MediaCode\tNameJP\nTOO-LONG-MEDIA-CODE\tx\n");
    bad.close();
    m_error.Reset();
    EXPECT_FALSE(LoadCatalogue(path, DatabaseKind::Main, broken, &m_error));
    EXPECT_TRUE(m_error.GetErrorCommentW().contains(QStringLiteral("MediaName_TWR.tsv")));
    EXPECT_EQ(CountRows(path, "SELECT count(*) FROM MediaGroup WHERE MediaGroupCode = 'G009'"), 0);
    const QString second = m_dir.filePath(QStringLiteral("Other"));
    EXPECT_FALSE(CreateDemoDatabase(second, DatabaseKind::Main, broken, &m_error));
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Profile")});
}

} // namespace
} // namespace ledgerwell::test
