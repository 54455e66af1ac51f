#include "QueryFixture.h"
#include "TableDump.h"

#include "ledgerwell/catalogue/InputProfileInfo.h"
#include "ledgerwell/migration/NewDBAccess.h"
#include "ledgerwell/migration/OldDBAccess.h"
#include "ledgerwell/catalogue/ProfileDataInfo.h"

#include <QFile>
#include <functional>

namespace ledgerwell::test {
namespace {

// The previous RIP database: the demo one with a profile whose label is composed on a model
// without alias (3, its medium without a material) and one on a model no longer handled (4).
// The current one: the demo catalogue with no profiles, input profiles or media names yet.
class MigrationTest : public QueryFixture
{
protected:
    void SetUp() override
    {
        QueryFixture::SetUp();
        ASSERT_TRUE(QFile::copy(New(), Old()));
        RunSql(Old(),
               "INSERT INTO DeviceProfile (DeviceProfileCode, FileName, ModelCode, ModelSubCode, InternalCode, "
               "InksetCode, MediaCode, OutputSettingCode, ProfileComment, UserComment, Label, DeviceTintwright, "
               "LayerCount, DefaultPass, DefaultDirection, DefaultPrintMode, DefaultHalfToneCode, SeparationCode, "
               "HalfToneGroupCode, MajorFormatVersion, MinorFormatVersion, ProfileNo, ReplaceICC, Uninstall, "
               "UsePrinterMask, PassForDisp, LayerCntForDisp, PrintModeSetNumber, WaveInfo, HQ, Action, CreateDate, "
               "InstallDate) VALUES "
               "(3, 'Brisa_film.prf', 'VB64', '02', '001', '0040200101', 'MC00000003', 'OS720F', 'made for film', "
               "'my note', 'None', 0, 2, 4, 0, 1, 2, 1, 1, 3, 1, 3, 1, 0, 1, 4, 2, 1, -1, 0, 0, '23:59:59 12/31/09', "
               "'07:30:00 01/02/10'),"
               "(4, 'Ardent260.prf', 'VM26', '01', '001', '0040100101', 'MC00000001', 'OS720V', '', '', 'Standard', "
               "0, 1, 8, 1, 0, 1, 1, 1, 3, 0, 4, 0, 0, 0, 0, 0, 1, 3, 0, 0, '10:00:00 05/05/10', '10:00:00 05/05/10');"
               "INSERT INTO MediaName (MediaCode, Name, MediaMaterialCode, DeviceTintwright) VALUES "
               "('MC00000003', 'Clear film', NULL, 0);");
        ASSERT_TRUE(QFile::copy(Old(), Seed()));
        RunSql(New(), "DELETE FROM DeviceProfile; DELETE FROM InputProfile; DELETE FROM MediaName;"
                      "UPDATE ProfileCodeManage SET DeviceProfileCodeSource = 1, InputProfileCodeSource = 1;");
    }

    QString Old() const { return Rip(QStringLiteral("Profile_old.mdb")); }
    QString Seed() const { return Rip(QStringLiteral("old.seed")); }
    QString New() const { return Rip(QStringLiteral("Profile.mdb")); }

    // What the current database must hold after a migration: the previous rows as the
    // migration carries them.
    QString Expected()
    {
        const QString path = Rip(QStringLiteral("expected.mdb"));
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(Old(), path));
        RunSql(path, "DELETE FROM DeviceProfile WHERE ModelCode = 'VM26';"
                     "UPDATE DeviceProfile SET ProfileComment = '';"
                     "UPDATE DeviceProfile SET LayerCount = -1, DefaultPass = -1, DefaultDirection = -1, "
                     "  DefaultPrintMode = -1, DefaultHalfToneCode = -1 WHERE MajorFormatVersion IN (1, 2);"
                     "UPDATE DeviceProfile SET Label = 'Fine 1440 Variable dot' WHERE DeviceProfileCode = 2;"
                     "UPDATE DeviceProfile SET Label = '720x720 Fixed dot' WHERE DeviceProfileCode = 3;"
                     "DELETE FROM MediaName WHERE DeviceTintwright = 1;"
                     "UPDATE MediaName SET MediaMaterialCode = '0000' WHERE MediaMaterialCode IS NULL;");
        return path;
    }

    // Reads one previous profile by code.
    bool ReadOld(int32_t code, CProfileDataInfo& data)
    {
        COldDBAccess old;
        if (!old.GetDeviceProfileListStartPos(&m_error))
            return false;
        for (;;) {
            CProfileDataInfo row;
            if (!old.GetDeviceProfileNext(&row, &m_error))
                return false;
            if (row.GetInfo().DeviceProfileCode == code) {
                data = row;
                return true;
            }
        }
    }

    // A whole migration in the order a RIP would run it; the codes of the profiles it skipped.
    QList<int32_t> Migrate()
    {
        QList<int32_t> skipped;
        COldDBAccess old;
        CNewDBAccess current;
        EXPECT_TRUE(old.GetDeviceProfileListStartPos(&m_error));
        CProfileDataInfo data;
        while (old.GetDeviceProfileNext(&data, &m_error)) {
            if (!current.IsSupportSetting(&data, &m_error)) {
                skipped << data.GetInfo().DeviceProfileCode;
                continue;
            }
            current.IsExistMediaMaterial(&data, nullptr);
            EXPECT_TRUE(current.AddDeviceProfile(&data, &m_error)) << m_error.GetErrorCommentW().toStdString();
        }
        EXPECT_TRUE(old.GetInputProfileListStartPos(&m_error));
        CInputProfileInfo input;
        while (old.GetInputProfileNext(&input, &m_error))
            EXPECT_TRUE(current.AddInputProfile(&input, &m_error));
        int32_t device = 0, inputCode = 0;
        EXPECT_TRUE(old.GetProfileCodeManage(device, inputCode, &m_error));
        EXPECT_TRUE(current.SetProfileCodeManage(device, inputCode, &m_error));
        old.CloseDB();
        EXPECT_EQ(m_error.GetErrorReason(), 0u) << m_error.GetErrorCommentW().toStdString();
        return skipped;
    }
};

TEST_F(MigrationTest, CarriesEveryRowOver)
{
    QFile file(Old());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = file.readAll();
    file.close();

    EXPECT_EQ(Migrate(), QList<int32_t>{4}); // its model variant is not handled any more
    EXPECT_FALSE(CProfileDataBase::IsExistInstance(1));
    CProfileDataBase::DeleteAllInstance();

    const QString expected = Expected();
    for (const char* table : {"DeviceProfile", "MediaName", "InputProfile", "ProfileCodeManage"})
        EXPECT_EQ(DumpTable(New(), table, "1, 2"), DumpTable(expected, table, "1, 2")) << table;
    // The few transformations, spelt out: format 2 drops its defaults, the installed state and
    // the codes stay, a "None" label is composed, a medium without material gets "0000".
    EXPECT_EQ(QueryText(New(), "SELECT LayerCount || DefaultPass || DefaultDirection || DefaultPrintMode || "
                               "DefaultHalfToneCode FROM DeviceProfile WHERE DeviceProfileCode = 2"),
              "-1-1-1-1-1");
    EXPECT_EQ(QueryText(New(), "SELECT group_concat(DeviceProfileCode || ':' || Uninstall) FROM DeviceProfile"),
              "1:0,2:1,3:0");
    EXPECT_EQ(QueryText(New(), "SELECT Label FROM DeviceProfile WHERE DeviceProfileCode = 2"),
              "Fine 1440 Variable dot");
    EXPECT_EQ(QueryText(New(), "SELECT MediaMaterialCode FROM MediaName WHERE MediaCode = 'MC00000003'"), "0000");
    EXPECT_EQ(QueryText(New(), "SELECT group_concat(InputProfileCode || ':' || Uninstall) FROM InputProfile"),
              "1:0,2:0,3:1");

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), oldBytes); // the previous database is only read
}

TEST_F(MigrationTest, ReaderRequiresSomeValuesAndDefaultsOthers)
{
    const struct
    {
        const char* change;
        bool readable;
        std::function<void(const _tagDBDeviceProfileInfo&)> check;
    } cases[] = {
        {"UPDATE DeviceProfile SET InternalCode = NULL, DefaultPass = NULL, ProfileComment = NULL", true,
         [](const _tagDBDeviceProfileInfo& i) {
             EXPECT_EQ(i.OutputInfo.szInternalCode, "");
             EXPECT_EQ(i.ProfileComment, "");
             EXPECT_EQ(i.DefaultPass, 0);
         }},
        {"UPDATE DeviceProfile SET ReplaceICC = NULL, Label = NULL, PrintModeSetNumber = NULL, Action = NULL, "
         "WaveInfo = NULL, HQ = NULL, UsePrinterMask = NULL",
         true,
         [](const _tagDBDeviceProfileInfo& i) {
             EXPECT_EQ(i.ReplaceICC, -1);
             EXPECT_EQ(i.PassLabel, "None");
             EXPECT_EQ(i.DisplayLabel, "None");
             EXPECT_EQ(i.PrintModeSetNumber, kProfileValueNone);
             EXPECT_EQ(i.ActionValue(), 255 * 256 + 255);
             EXPECT_EQ(i.WaveInfo, kProfileValueNone);
             EXPECT_EQ(i.HQ, 0);
             EXPECT_EQ(i.UsePrinterMask, 0);
         }},
        {"UPDATE MediaName SET MediaMaterialCode = NULL", true,
         [](const _tagDBDeviceProfileInfo& i) {
             EXPECT_EQ(i.MediaName, "Gloss vinyl");
             EXPECT_EQ(i.MediaMaterialCode, "0000");
         }},
        // A code that looks like a placeholder selects its own medium.
        {"UPDATE DeviceProfile SET MediaCode = 'M%2' WHERE MediaCode = 'MC00000001';"
         "UPDATE MediaName SET MediaCode = 'M%2' WHERE MediaCode = 'MC00000001'",
         true, [](const _tagDBDeviceProfileInfo& i) { EXPECT_EQ(i.MediaName, "Gloss vinyl"); }},
        {"UPDATE DeviceProfile SET SeparationCode = NULL", false, nullptr},
        {"UPDATE DeviceProfile SET CreateDate = NULL", false, nullptr},
        {"DELETE FROM MediaName", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        CProfileDataBase::DeleteAllInstance();
        QFile::remove(Old());
        ASSERT_TRUE(QFile::copy(Seed(), Old()));
        RunSql(Old(), c.change);
        CProfileDataInfo data;
        m_error.Reset();
        ASSERT_EQ(ReadOld(1, data), c.readable);
        if (c.check)
            c.check(data.GetInfo());
    }
}

TEST_F(MigrationTest, ReadsEveryPreviousRowOnce)
{
    COldDBAccess old;
    EXPECT_EQ(old.GetDeviceProfileCount(&m_error), 4);
    EXPECT_EQ(old.GetInputProfileCount(&m_error), 3);
    QStringList media;
    QString name, code, sub, internal;
    int32_t maker = -1;
    ASSERT_TRUE(old.GetMediaListStartPos(&m_error));
    while (old.GetMediaNext(name, maker, code, &m_error))
        media << QStringLiteral("%1/%2/%3").arg(code).arg(maker).arg(name);
    EXPECT_EQ(media, QStringList({"MC00000001/0/Gloss vinyl", "MC00000002/0/Kid's canvas",
                                  "MC00000001/1/Gloss vinyl", "MC00000003/0/Clear film"}));

    EXPECT_EQ(old.GetIsHandlingCount(&m_error, true), 3);
    EXPECT_EQ(old.GetIsHandlingCount(&m_error, false), 4);
    QStringList handled;
    ASSERT_TRUE(old.GetIsHandlingListStartPos(&m_error, true));
    while (old.GetIsHandlingNext(code, sub, internal, &m_error))
        handled << code + sub + internal;
    EXPECT_EQ(handled, QStringList({"VM1601001", "VM1601002", "VB6402001"}));

    CProfileDataInfo data;
    ASSERT_TRUE(old.GetDeviceProfileListStartPos(&m_error));
    int rows = 0;
    while (old.GetDeviceProfileNext(&data, &m_error))
        ++rows;
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(data.GetInfo().DeviceProfileCode, 4); // the last row is not dropped
    EXPECT_FALSE(old.GetDeviceProfileNext(nullptr, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);

    // After closing, the file is free, and a later call opens it again.
    old.CloseDB();
    EXPECT_FALSE(CProfileDataBase::IsExistInstance(1));
    EXPECT_TRUE(QFile::rename(Old(), Old() + ".moved") && QFile::rename(Old() + ".moved", Old()));
    EXPECT_EQ(old.GetDeviceProfileCount(&m_error), 4);

    CProfileDataBase::DeleteAllInstance();
    QFile::remove(Old());
    COldDBAccess missing;
    EXPECT_EQ(missing.GetDeviceProfileCount(&m_error), -1);
    EXPECT_EQ(missing.GetIsHandlingCount(&m_error, true), 0);
    EXPECT_FALSE(missing.GetDeviceProfileListStartPos(&m_error));
}

TEST_F(MigrationTest, SupportOfTheCurrentCatalogue)
{
    const struct
    {
        int32_t code;
        const char* change; // made to the read record
        bool supported;
    } cases[] = {
        {1, "", true},               // its own print mode, found under the label it showed
        {2, "", true},               // the print mode without label
        {3, "", true},               // the print mode for every ink set
        {4, "", false},              // the model variant exists but is not handled
        {1, "inkset", false},        // an ink set the model does not use
        {1, "wave", false},          // no print mode with that wave form
        {3, "label", true},          // a label the catalogue lacks still finds the print mode for every ink set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.change);
        CProfileDataInfo data;
        ASSERT_TRUE(ReadOld(c.code, data));
        _tagDBDeviceProfileInfo& info = data.GetInfo();
        if (QLatin1String(c.change) == QLatin1String("inkset"))
            info.InksetCode = "0060100199";
        else if (QLatin1String(c.change) == QLatin1String("wave"))
            info.WaveInfo = 7;
        else if (QLatin1String(c.change) == QLatin1String("label"))
            info.DisplayLabel = info.PassLabel = "Lost label";
        CNewDBAccess current;
        m_error.Reset();
        EXPECT_EQ(current.IsSupportSetting(&data, &m_error), c.supported);
        EXPECT_EQ(m_error.GetErrorReason(), 0u);
        if (c.supported) {
            EXPECT_EQ(info.ModelJointCode, info.OutputInfo.szModelCode + info.OutputInfo.szModelSubCode +
                                               info.OutputInfo.szInternalCode);
        }
    }

    // Handling a model variant is switched on once; a missing one cannot be.
    CProfileDataInfo data;
    ASSERT_TRUE(ReadOld(4, data));
    CNewDBAccess current;
    EXPECT_TRUE(current.UpdateIsHandling(&data, &m_error));
    EXPECT_FALSE(current.UpdateIsHandling(&data, &m_error));
    EXPECT_EQ(QueryText(New(), "SELECT IsHandling FROM Model WHERE ModelCode = 'VM26'"), "1");
    data.GetInfo().OutputInfo.szInternalCode = "009";
    EXPECT_FALSE(current.UpdateIsHandling(&data, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);

    // Materials: a known one gives its key, an unknown one -1.
    ASSERT_TRUE(ReadOld(1, data));
    EXPECT_TRUE(current.IsExistMediaMaterial(&data, &m_error));
    EXPECT_EQ(data.GetInfo().MaterialLocalizeKey, 4101);
    data.GetInfo().MediaMaterialCode = "0000";
    EXPECT_FALSE(current.IsExistMediaMaterial(&data, &m_error));
    EXPECT_EQ(data.GetInfo().MaterialLocalizeKey, -1);
}

// A step that fails stores nothing of itself, and nothing of it rides along with the next step.
TEST_F(MigrationTest, FailedStepLeavesBothDatabasesAsTheyWere)
{
    RunSql(New(), "INSERT INTO DeviceProfile (DeviceProfileCode, FileName) VALUES (2, 'taken.prf');");
    const auto snapshot = [this](const QString& path) {
        QStringList all;
        for (const char* table : {"DeviceProfile", "MediaName", "InputProfile", "ProfileCodeManage"})
            all << DumpTable(path, table);
        return all;
    };
    const QStringList oldBefore = snapshot(Old());
    const QStringList newBefore = snapshot(New());
    CProfileDataInfo first, second, third;
    ASSERT_TRUE(ReadOld(1, first));
    ASSERT_TRUE(ReadOld(2, second));
    ASSERT_TRUE(ReadOld(3, third));
    {
        CNewDBAccess current;
        // The profile row is refused: its code is taken.
        EXPECT_FALSE(current.AddDeviceProfile(&second, &m_error));
        EXPECT_NE(m_error.GetErrorReason(), 0u);
        // The profile row is stored, then its medium is refused: the profile row is taken back.
        CProfileDataInfo longName = first;
        longName.GetInfo().MediaName = QString(80, u'x');
        m_error.Reset();
        EXPECT_FALSE(current.AddDeviceProfile(&longName, &m_error));
        EXPECT_NE(m_error.GetErrorReason(), 0u);
        // The commit refuses a file name too long for its column.
        CInputProfileInfo input;
        input.GetInfo().FileName = QString(300, u'y');
        input.GetInfo().InputProfileCode = 9;
        m_error.Reset();
        EXPECT_FALSE(current.AddInputProfile(&input, &m_error));
        EXPECT_EQ(snapshot(New()), newBefore);

        // The next step stores only itself.
        m_error.Reset();
        ASSERT_TRUE(current.AddDeviceProfile(&third, &m_error)) << m_error.GetErrorCommentW().toStdString();
    }
    CProfileDataBase::DeleteAllInstance();
    EXPECT_EQ(CountRows(New(), "SELECT count(*) FROM DeviceProfile"), 2);
    EXPECT_EQ(QueryText(New(), "SELECT group_concat(MediaCode) FROM MediaName"), "MC00000003");
    EXPECT_EQ(CountRows(New(), "SELECT count(*) FROM InputProfile"), 0);
    EXPECT_EQ(snapshot(Old()), oldBefore);
}

} // namespace
} // namespace ledgerwell::test
