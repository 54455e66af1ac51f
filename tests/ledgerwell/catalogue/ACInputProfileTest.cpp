/*
 * Exercises the whole life of an input profile row: registration, renewed installation,
 * uninstalling, deletion, listing, lookup, counting and the choice of defaults. Direct SQL
 * prepares special rows and reads results back from the file, independent of the classes being
 * tested. New rows take their code from a counter in ProfileCodeManage, while uninstalling merely
 * sets a flag in the row. Listings are walked by placing the start position first and then asking
 * for the next row until the answer is false, and that last answer still carries a valid row.
 */
#include "QueryFixture.h"

#include "ledgerwell/catalogue/ACInfoInputProfile.h"
#include "ledgerwell/catalogue/ACInputProfile.h"

#include <vector>

namespace ledgerwell::test {
namespace {

// The demo's input profiles: 1 "Press CMYK.icc" (CMYK, installed), 2 "Office RGB.icc" (RGB,
// installed), 3 "Old CMYK.icc" (CMYK, uninstalled).
class InputProfileTest : public QueryFixture
{
protected:
    // The base must set up first. The fixed clock makes install dates predictable: this moment is
    // stored as "10:11:12 03/04/26".
    void SetUp() override
    {
        QueryFixture::SetUp();
        SetClock([] { return QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12)); });
    }

    // Takes the fixed time away before the base class cleans up, in the reverse order of SetUp.
    void TearDown() override
    {
        SetClock({});
        QueryFixture::TearDown();
    }

    QString Db() const { return Rip(QStringLiteral("Profile.mdb")); }

    // One text straight from the file.
    QString Text(const char* sql) const
    {
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        QString out = QStringLiteral("<none>");
        if (sqlite3_open_v2(Db().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }

    // Reads the counter itself, not a number of rows: it is the code the next new profile will
    // get.
    int CodeSource() const { return CountRows(Db(), "SELECT InputProfileCodeSource FROM ProfileCodeManage"); }
    int RowCount() const { return CountRows(Db(), "SELECT count(*) FROM InputProfile"); }

    // A code of -1 marks a record that is not registered yet, which makes InstallInputProfile
    // create a row. The minutes and seconds are not set, so the creation date is stored as
    // "08:00:00 12/24/25".
    static CInputProfileInfo Record(const QString& fileName, int32_t colorMode, int32_t code = -1)
    {
        CInputProfileInfo info;
        info.GetInfo().FileName = fileName;
        info.GetInfo().ColorModeCode = colorMode;
        info.GetInfo().InputProfileCode = code;
        info.GetInfo().CreateDate.wYear = 2025;
        info.GetInfo().CreateDate.wMonth = 12;
        info.GetInfo().CreateDate.wDay = 24;
        info.GetInfo().CreateDate.wHour = 8;
        return info;
    }
};

// Each registration takes the counter's value, writes it back into the caller's record and moves
// the counter on by one. Starting at 10, the two profiles get 10 and 11 and the counter ends at
// 12.
TEST_F(InputProfileTest, NewProfilesTakeConsecutiveCodesFromTheCounter)
{
    RunSql(Db(), "UPDATE ProfileCodeManage SET InputProfileCodeSource = 10");
    CACInputProfile profiles;
    CInputProfileInfo first = Record("Proof.icc", kColorModeCMYK);
    CInputProfileInfo second = Record("Screen.icc", kColorModeRGB);
    ASSERT_TRUE(profiles.InstallInputProfile(&first, &m_error));
    ASSERT_TRUE(profiles.InstallInputProfile(&second, &m_error));
    EXPECT_EQ(first.GetInfo().InputProfileCode, 10);
    EXPECT_EQ(second.GetInfo().InputProfileCode, 11);
    EXPECT_EQ(CodeSource(), 12);
    EXPECT_EQ(first.GetInfo().InstallDate.wYear, 2026);
    EXPECT_EQ(Text("SELECT FileName || '|' || ColorModeCode || '|' || Uninstall || '|' || InstallDate || '|' || "
                   "CreateDate FROM InputProfile WHERE InputProfileCode = 11"),
              "Screen.icc|2|0|10:11:12 03/04/26|08:00:00 12/24/25");
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

// Code 3 belongs to "Old CMYK.icc", so the insert fails, but the counter has already moved on to
// 4. The record must return to -1: if it kept 3, the next attempt would count as a renewed
// installation and overwrite the old profile's row.
TEST_F(InputProfileTest, AFailedRegistrationStoresNoRowButConsumesItsCode)
{
    // The counter names a code that is already taken.
    RunSql(Db(), "UPDATE ProfileCodeManage SET InputProfileCodeSource = 3");
    CACInputProfile profiles;
    CInputProfileInfo info = Record("Proof.icc", kColorModeCMYK);
    EXPECT_FALSE(profiles.InstallInputProfile(&info, &m_error));
    EXPECT_NE(m_error.GetErrorReason(), 0u);
    EXPECT_EQ(info.GetInfo().InputProfileCode, -1);
    EXPECT_EQ(RowCount(), 3);
    EXPECT_EQ(CodeSource(), 4);
    // A second attempt is a new registration again, with the next code.
    EXPECT_TRUE(profiles.InstallInputProfile(&info, &m_error));
    EXPECT_EQ(info.GetInfo().InputProfileCode, 4);
    EXPECT_EQ(RowCount(), 4);
}

TEST_F(InputProfileTest, ARecordWithACodeIsInstalledAgainInItsOwnRow)
{
    {
        // Gives row 3 a comment first, so that the test can show what a renewed installation does
        // to it. The empty file name does not matter, because the row is found by its code.
        CACInputProfile profiles;
        CInputProfileInfo old = Record("", kColorModeCMYK, 3);
        old.GetInfo().UserComment = QStringLiteral("kept for reprints");
        ASSERT_TRUE(profiles.SetUserComment(&old, &m_error));
    }
    CACInputProfile profiles;
    CInputProfileInfo info = Record("Old CMYK v2.icc", kColorModeCMYK, 3);
    ASSERT_TRUE(profiles.InstallInputProfile(&info, &m_error));
    // The empty third field shows that the record's empty comment replaced the stored one. It must
    // be an empty text and not NULL, because joining with NULL in SQLite would make the whole
    // result NULL.
    EXPECT_EQ(Text("SELECT FileName || '|' || Uninstall || '|' || UserComment || '|' || InstallDate FROM "
                   "InputProfile WHERE InputProfileCode = 3"),
              "Old CMYK v2.icc|0||10:11:12 03/04/26");
    // Still three rows, so the existing row was updated and none was added.
    EXPECT_EQ(RowCount(), 3);
    EXPECT_EQ(CodeSource(), 4);
    EXPECT_TRUE(profiles.IsProfileInstallNow(3, &m_error));
    // No row of that code: nothing to install again.
    CInputProfileInfo missing = Record("Gone.icc", kColorModeRGB, 42);
    // An unknown code is refused and does not turn into a new registration.
    EXPECT_FALSE(profiles.ReInstallProfile(&missing, &m_error));
    EXPECT_EQ(RowCount(), 3);
}

// Uninstalling and deleting differ: the first keeps the row and sets its flag, the second removes
// it. Row 3 starts out uninstalled, so after rows 1 and 2 the flag count is 3. Deleting row 2 then
// leaves two rows, which the calls with code 99 must not change.
TEST_F(InputProfileTest, WritesByCode)
{
    CACInputProfile profiles;
    CInputProfileInfo press = Record("Press CMYK.icc", kColorModeCMYK, 1);
    EXPECT_TRUE(profiles.UnInstallInputProfile(&press, &m_error));
    EXPECT_FALSE(profiles.IsProfileInstallNow(1, &m_error));
    EXPECT_TRUE(profiles.UnInstallInputProfile(2, &m_error));
    EXPECT_EQ(CountRows(Db(), "SELECT count(*) FROM InputProfile WHERE Uninstall = 1"), 3);
    EXPECT_TRUE(profiles.DeleteInputProfileData(2, &m_error));
    EXPECT_EQ(CountRows(Db(), "SELECT count(*) FROM InputProfile WHERE InputProfileCode = 2"), 0);
    EXPECT_EQ(m_error.GetErrorReason(), 0u);

    // Unknown codes change nothing and are no error.
    CError error;
    // Both ways of naming a profile, by record and by plain code, answer false when no row has the
    // code.
    CInputProfileInfo unknown = Record("x.icc", kColorModeRGB, 99);
    EXPECT_FALSE(profiles.UnInstallInputProfile(&unknown, &error));
    EXPECT_FALSE(profiles.UnInstallInputProfile(99, &error));
    EXPECT_FALSE(profiles.DeleteInputProfileData(99, &error));
    EXPECT_FALSE(profiles.SetUserComment(&unknown, &error));
    EXPECT_FALSE(profiles.IsProfileInstallNow(99, &error));
    EXPECT_EQ(error.GetErrorReason(), 0u);
    EXPECT_EQ(RowCount(), 2);
}

// The added row has the highest code but the first file name among the CMYK profiles, so it leads
// the list only if sorting goes by name and not by code. "Old CMYK.icc" is uninstalled and must
// not appear.
TEST_F(InputProfileTest, ListingShowsInstalledProfilesByColourModeAndFileName)
{
    RunSql(Db(), "INSERT INTO InputProfile (InputProfileCode, FileName, ColorModeCode, Uninstall, InstallDate, "
                 "CreateDate) VALUES (7, 'Art CMYK.icc', 1, 0, '01:02:03 05/06/09', '04:05:06 07/08/98')");
    CACInputProfile profiles;
    ASSERT_TRUE(profiles.GetInputProfileDataStartPos(&m_error));
    std::vector<QString> seen;
    CInputProfileInfo info;
    bool more = true;
    while (more) {
        // The record is used before the result is tested, because false comes together with the
        // last row. A loop that stopped on false without reading would lose "Office RGB.icc".
        more = profiles.GetNextInputProfile(&info, &m_error);
        const tagInputProfileInfo& r = info.GetInfo();
        seen.push_back(QStringLiteral("%1 %2 %3 %4").arg(r.InputProfileCode).arg(r.FileName).arg(r.ColorModeCode).arg(r.Name));
        // Stored years have two digits and are read into different centuries: 09 becomes 2009 and
        // 98 becomes 1998.
        if (r.InputProfileCode == 7) {
            EXPECT_EQ(r.InstallDate.wYear, 2009);
            EXPECT_EQ(r.CreateDate.wYear, 1998);
            EXPECT_EQ(r.CreateDate.wSecond, 6);
        }
    }
    EXPECT_EQ(seen, (std::vector<QString>{"7 Art CMYK.icc 1 CMYK", "1 Press CMYK.icc 1 CMYK",
                                          "2 Office RGB.icc 2 RGB"}));
    // A null record is answered with false and raises no error.
    EXPECT_FALSE(profiles.GetNextInputProfile(nullptr, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

// Sorting is a convenience, so its failure must neither stop the listing nor reach the caller as a
// failed start.
TEST_F(InputProfileTest, ListingWorksWhenTheSortIsRefused)
{
    // A stored query without the colour mode: the sort cannot be made, the rows keep table order.
    RunSql(Db(), "DROP VIEW DisplayInputProfile; CREATE VIEW DisplayInputProfile AS SELECT InputProfileCode, "
                 "FileName, UserComment, Uninstall, InstallDate, CreateDate FROM InputProfile ORDER BY "
                 "InputProfileCode");
    CACInputProfile profiles;
    ASSERT_TRUE(profiles.GetInputProfileDataStartPos(&m_error));
    std::vector<int32_t> codes;
    CInputProfileInfo info;
    bool more = true;
    while (more) {
        more = profiles.GetNextInputProfile(&info, &m_error);
        codes.push_back(info.GetInfo().InputProfileCode);
    }
    // Code 3 is still left out: the replaced view keeps the Uninstall column, so the choice of
    // installed rows works without the sort.
    EXPECT_EQ(codes, (std::vector<int32_t>{1, 2}));
}

// File names are data and must not act as SQL text, format strings or patterns. The installed name
// contains an apostrophe, a percent sign, %s and %d, and has to come back unchanged.
TEST_F(InputProfileTest, LookupsByFileNameTakeNamesAsTheyAre)
{
    RunSql(Db(), "UPDATE ProfileCodeManage SET InputProfileCodeSource = 10");
    CACInputProfile profiles;
    CInputProfileInfo quoted = Record("Kid's 100%s %d.icc", kColorModeRGB);
    ASSERT_TRUE(profiles.InstallInputProfile(&quoted, &m_error));

    struct Case
    {
        QString fileName;
        bool found;
        int32_t code;
        QString name;
        bool installed;
    };
    const Case cases[] = {
        {"Kid's 100%s %d.icc", true, quoted.GetInfo().InputProfileCode, "RGB", true},
        {"Old CMYK.icc", true, 3, "CMYK", false},
        {"old cmyk.icc", false, 0, "", false}, // names compare exactly
        {"Kid%", false, 0, "", false},         // no wildcard
    };
    CACInputProfile lookups;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        // The probe has colour mode 0 and no code, so a match can rest only on the file name.
        CInputProfileInfo probe = Record(c.fileName, 0);
        int32_t code = 0;
        QString fileName, name;
        SYSTEMTIME created;
        bool installed = false;
        CError error;
        // Uninstalled profiles are found too: "Old CMYK.icc" gives true with the installed flag
        // false. The return value says that a row exists, and the flag says whether it is in use.
        EXPECT_EQ(lookups.IsSameProfile(&probe, code, fileName, name, &created, installed, &error), c.found);
        EXPECT_EQ(error.GetErrorReason(), 0u);
        if (!c.found)
            continue;
        EXPECT_EQ(fileName, c.fileName);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(installed, c.installed);
        // Starts at a value that no profile has, so a call that returned true without setting the
        // code would be noticed.
        int32_t dataCode = -5;
        EXPECT_TRUE(lookups.IsSameData(&probe, dataCode, &error));
        EXPECT_EQ(dataCode, c.code);
    }
}

// The row stores just the colour mode's number, and the name "RGB" is looked up from it. Unknown
// profile codes and colour modes give false without an error.
TEST_F(InputProfileTest, ProfileDataAndColourModeNames)
{
    CACInputProfile profiles;
    CInputProfileInfo info;
    ASSERT_TRUE(profiles.GetProfileData(2, &info, &m_error));
    EXPECT_EQ(info.GetInfo().InputProfileCode, 2);
    EXPECT_EQ(info.GetInfo().FileName, "Office RGB.icc");
    EXPECT_EQ(info.GetInfo().ColorModeCode, 2);
    EXPECT_EQ(info.GetInfo().Name, "RGB");
    EXPECT_EQ(info.GetInfo().InstallDate.wHour, 10);
    EXPECT_EQ(info.GetInfo().CreateDate.wYear, 2010);
    EXPECT_FALSE(profiles.GetProfileData(99, &info, &m_error));

    QString name;
    EXPECT_TRUE(profiles.GetColorModeName(1, name, &m_error));
    EXPECT_EQ(name, "CMYK");
    EXPECT_FALSE(profiles.GetColorModeName(5, name, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

// The three rows are two CMYK and one RGB, with one CMYK uninstalled. After the RGB profile is
// uninstalled its installed count drops to 0, while the total stays at 3 because the row remains.
TEST_F(InputProfileTest, CountsOfEveryRowAndOfOneColourMode)
{
    CACInputProfile profiles;
    // Without onlyInstalled a colour-mode count counts that colour mode, not the whole table.
    EXPECT_EQ(profiles.GetCount(false, &m_error), 3);
    EXPECT_EQ(profiles.GetCount(true, &m_error), 2);
    EXPECT_EQ(profiles.GetCMYKProfileCount(false, &m_error), 2);
    EXPECT_EQ(profiles.GetCMYKProfileCount(true, &m_error), 1);
    EXPECT_EQ(profiles.GetRGBProfileCount(false, &m_error), 1);
    EXPECT_EQ(profiles.GetRGBProfileCount(true, &m_error), 1);
    EXPECT_TRUE(profiles.UnInstallInputProfile(2, &m_error));
    EXPECT_EQ(profiles.GetRGBProfileCount(true, &m_error), 0);
    EXPECT_EQ(profiles.GetCount(false, &m_error), 3);
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

TEST_F(InputProfileTest, InstalledCountsAndDefaults)
{
    {
        // This object ends with the block, before the database is changed through another class. A
        // new one reads the state afterwards.
        CACInfoInputProfile info;
        EXPECT_EQ(info.GetInstallRGBProfileCount(&m_error), 1);
        EXPECT_EQ(info.GetInstallCMYKProfileCount(&m_error), 1);
        int32_t code = 0;
        EXPECT_TRUE(info.GetDefaultRGBProfile(code, &m_error));
        EXPECT_EQ(code, 2);
        EXPECT_TRUE(info.GetDefaultCMYKProfile(code, &m_error));
        EXPECT_EQ(code, 1);
        EXPECT_EQ(m_error.GetErrorReason(), 0u);
    }
    CACInputProfile profiles;
    ASSERT_TRUE(profiles.UnInstallInputProfile(2, &m_error));

    // Only CMYK profiles are installed now.
    CACInfoInputProfile info;
    // A count of zero is a normal result and leaves the error object clear, in contrast to the
    // missing default below.
    EXPECT_EQ(info.GetInstallRGBProfileCount(&m_error), 0);
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
    int32_t code = 0;
    // A missing default is reported in three ways: false, a code of -1 and an error with its own
    // reason and text. The other lookups in these tests report a missing row with false alone.
    EXPECT_FALSE(info.GetDefaultRGBProfile(code, &m_error));
    EXPECT_EQ(code, -1);
    EXPECT_EQ(m_error.GetErrorReason(), kReasonRowMissing);
    EXPECT_EQ(m_error.GetErrorCommentW(), "Profile DB: Default RGB input profile none. ");
    // The filter is gone again: the CMYK default is still there.
    EXPECT_TRUE(info.GetDefaultCMYKProfile(code, &m_error));
    EXPECT_EQ(code, 1);
}

// Covers the lists limited to one colour mode and the building of file names. In the database the
// added name begins with a single backslash, which matters when the folder is put in front of it.
TEST_F(InputProfileTest, ListsOfOneColourModeAndFileNames)
{
    RunSql(Db(), "INSERT INTO InputProfile (InputProfileCode, FileName, ColorModeCode, Uninstall) VALUES "
                 "(8, '\\Sub CMYK.icc', 1, 0)");
    CACInfoInputProfile info;
    ASSERT_TRUE(info.GetHeadPosCMYKProfile(&m_error));
    std::vector<std::pair<int32_t, QString>> rows;
    bool more = true;
    while (more) {
        // The row is stored before the loop looks at the result, since the last row arrives with
        // false.
        int32_t code = 0;
        QString fileName;
        more = info.GetNextCMYKProfile(code, fileName, &m_error);
        rows.emplace_back(code, fileName);
    }
    EXPECT_EQ(rows, (std::vector<std::pair<int32_t, QString>>{{1, "Press CMYK.icc"}, {8, "\\Sub CMYK.icc"}}));

    ASSERT_TRUE(info.GetHeadPosRGBProfile(&m_error));
    int32_t code = 0;
    QString fileName;
    EXPECT_FALSE(info.GetNextRGBProfile(code, fileName, &m_error)); // one row: valid with false
    EXPECT_EQ(code, 2);
    EXPECT_EQ(fileName, "Office RGB.icc");

    // The folder and the stored name are joined as they are.
    EXPECT_TRUE(info.GetProfileFileName(8, fileName, &m_error, false));
    EXPECT_EQ(fileName, "\\Sub CMYK.icc");
    // The stored backslash separates folder and name here and comes back as a slash. Without the
    // last argument set, the name is returned exactly as stored.
    EXPECT_TRUE(info.GetProfileFileName(8, fileName, &m_error, true));
    EXPECT_EQ(fileName, m_rip + "/Input/Sub CMYK.icc");
    // No separator is added for a name that does not bring its own, so "Input" and "Office
    // RGB.icc" run together.
    EXPECT_TRUE(info.GetProfileFileName(2, fileName, &m_error, true));
    EXPECT_EQ(fileName, m_rip + "/InputOffice RGB.icc");
    EXPECT_FALSE(info.GetProfileFileName(99, fileName, &m_error, true));
    EXPECT_FALSE(info.IsInstallProfile(1, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

} // namespace
} // namespace ledgerwell::test
