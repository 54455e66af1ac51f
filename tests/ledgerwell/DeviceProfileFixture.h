#pragma once
// The demo RIP database with an English system language and a fixed clock, a device-profile
// record that passes every check against the demo catalogue, and table dumps straight from
// SQLite to compare a database before and after an operation.

#include "QueryFixture.h"

#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/catalogue/ProfileDataInfo.h"
#include "platform/Locale.h"

#include <QStringList>

namespace ledgerwell::test {

// Every row of a table or query, cells joined by '|', in the order given.
inline QStringList Dump(const QString& path, const char* sql)
{
    QStringList rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            rows << cells.join(u'|');
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

class DeviceProfileFixture : public QueryFixture
{
protected:
    void SetUp() override
    {
        platform::SetSystemDefaultLangIdForTest(platform::LANG_ID_ENGLISH_US);
        SetClock([] { return QDateTime(QDate(2026, 4, 5), QTime(6, 7, 8)); });
        QueryFixture::SetUp();
    }

    void TearDown() override
    {
        QueryFixture::TearDown();
        SetClock({});
        platform::SetSystemDefaultLangIdForTest(std::nullopt);
    }

    QString RipDb() const { return Rip(QStringLiteral("Profile.mdb")); }

    // Demo profile 1's conditions: Ardent 160 (VM16-01-001), SX ink CMYK, 720x720 variable dot,
    // print mode "Standard" (set 1, wave form 3), half-tone group 1, separation 1.
    static _tagDBDeviceProfileInfo Standard()
    {
        _tagDBDeviceProfileInfo info;
        info.FileName = QStringLiteral("New_Profile.prf");
        info.OutputInfo.szModelCode = QStringLiteral("VM16");
        info.OutputInfo.szModelSubCode = QStringLiteral("01");
        info.OutputInfo.szInternalCode = QStringLiteral("001");
        info.OutputInfo.nScanResolution = 720;
        info.OutputInfo.nFeedResolution = 720;
        info.ColorsetCode = 4;
        info.InkTypeCode = 10;
        info.DotTypeCode = 2;
        info.InkMakerCode = 1;
        info.InkVersion = 1;
        info.MediaCode = QStringLiteral("MC00000001");
        info.MediaName = QStringLiteral("Gloss vinyl");
        info.MediaMaterialCode = QStringLiteral("PVC0");
        info.LayerCount = 1;
        info.DefaultPass = 8;
        info.DefaultDirection = 1;
        info.DefaultHalfToneCode = 1;
        info.HalfToneGroupCode = 1;
        info.SeparationCode = 1;
        info.MajorFormatVersion = 3;
        info.ProfileNo = 7;
        info.ProfileComment = QStringLiteral("made by a test");
        info.CreateDate.wYear = 2026;
        info.CreateDate.wMonth = 1;
        info.CreateDate.wDay = 2;
        info.CreateDate.wHour = 3;
        info.CreateDate.wMinute = 4;
        info.CreateDate.wSecond = 5;
        info.WaveInfo = 3;
        info.PrintModeSetNumber = 1;
        info.SetActionValue(0);
        info.PassLabel = QStringLiteral("Standard");
        return info;
    }
};

} // namespace ledgerwell::test
