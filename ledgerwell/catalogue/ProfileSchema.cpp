/*
 * Creates the SQLite files of the three database kinds and fills them from tab-separated files.
 * SchemaOf and CatalogueFolders choose the table definitions and the data folders by kind;
 * InsertCatalogue hands the files of those folders one by one to InsertFile, which takes the table
 * from the file name and the columns from the header line. The work runs inside InOneTransaction,
 * so a failure leaves no half-filled tables. Result codes are those of SQLite, with -1 added for a
 * file that cannot be read or is malformed, and the public functions turn them into a bool and a
 * report.
 */
#include "ledgerwell/catalogue/ProfileSchema.h"

#include "ledgerwell/engine/Snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <sqlite3.h>

namespace ledgerwell {

namespace {

constexpr const char* kSource = "ProfileSchema";

// In the table definitions below "TEXT(n)" is a case-insensitive text of at most n characters
// (the field sizes are enforced, as the readers of these files rely on them) and "TEXT" one
// without a limit; they are expanded before the statements run.

// The catalogue of printer models, ink sets, print modes and ink volumes, in both profile
// database kinds. The name tables and the stored queries over them are our own design.
const char* const kCatalogueSql = R"SQL(
CREATE TABLE Lang (LangCode INTEGER NOT NULL PRIMARY KEY);
CREATE TABLE DBInfo (Version TEXT(32), Memo TEXT(255));
CREATE TABLE Model (ModelCode TEXT(4) NOT NULL, ModelSubCode TEXT(2) NOT NULL, InternalCode TEXT(3) NOT NULL,
  Name TEXT(64), InternalName TEXT(64) DEFAULT '', ModelJointCode TEXT(9), IsHandling INTEGER DEFAULT 0,
  IsPrintDirection INTEGER DEFAULT 0, Headunit INTEGER DEFAULT 0, InksetMax INTEGER DEFAULT 0,
  InkCountMax INTEGER DEFAULT 0, InksetUseHeadSet INTEGER DEFAULT 0,
  UNIQUE (ModelCode, ModelSubCode, InternalCode));
CREATE TABLE ColorsetName (ColorsetCode INTEGER NOT NULL, LangCode INTEGER NOT NULL, Name TEXT(64),
  PRIMARY KEY (ColorsetCode, LangCode));
CREATE TABLE InkTypeName (InkTypeCode INTEGER NOT NULL, LangCode INTEGER NOT NULL, Name TEXT(64),
  PRIMARY KEY (InkTypeCode, LangCode));
CREATE TABLE InkMaker (InkMakerCode INTEGER NOT NULL, LangCode INTEGER NOT NULL, Name TEXT(64),
  PRIMARY KEY (InkMakerCode, LangCode));
CREATE TABLE InkVariation (InkVariationCode TEXT(7) NOT NULL PRIMARY KEY, InkTypeCode INTEGER,
  InkMakerCode INTEGER, InkVersion INTEGER);
CREATE TABLE InkVariationName (InkVariationCode TEXT(7) NOT NULL, LangCode INTEGER NOT NULL, Name TEXT(64),
  PRIMARY KEY (InkVariationCode, LangCode));
CREATE TABLE InkColorName (InkColorCode INTEGER NOT NULL, LangCode INTEGER NOT NULL, Name TEXT(64),
  PRIMARY KEY (InkColorCode, LangCode));
CREATE TABLE ModelInkset (ModelCode TEXT(4) NOT NULL, ModelSubCode TEXT(2) NOT NULL, InternalCode TEXT(3) NOT NULL,
  InksetCode TEXT(10) NOT NULL, ColorsetCode INTEGER, InkVariationCode TEXT(7),
  PRIMARY KEY (ModelCode, ModelSubCode, InternalCode, InksetCode));
CREATE TABLE StatusInkset (ModelCode TEXT(4), ModelSubCode TEXT(2), InternalCode TEXT(3), InksetCode TEXT(10),
  StatusInkTypeName TEXT(64));
CREATE TABLE ModelUseInk (ModelCode TEXT(4), ModelSubCode TEXT(2), InternalCode TEXT(3), InksetCode TEXT(10),
  InkColorCode INTEGER, ExChangeColorCode INTEGER DEFAULT 0, SlotNo INTEGER, ColorShiftGroupIndex INTEGER DEFAULT 0,
  DataLineOffsetMode INTEGER DEFAULT 0);
CREATE TABLE OutputSettingCanUseDotSize (ModelCode TEXT(4), ModelSubCode TEXT(2), OutputSettingCode TEXT(10),
  DotSizeName TEXT(64), DotSizeCode INTEGER);
CREATE TABLE HalfToneGroup (HalfToneGroupCode INTEGER NOT NULL PRIMARY KEY);
CREATE TABLE HalfToneName (HalfToneGroupCode INTEGER, HalfToneCode INTEGER, LangCode INTEGER, Name TEXT(64));
CREATE TABLE SpecialColorsetName (ModelCode TEXT(4), ModelSubCode TEXT(2), InternalCode TEXT(3),
  SpecialColorsetCode INTEGER, LangCode INTEGER, Name TEXT(64));
CREATE TABLE SpecialColorsetUseInk (ModelCode TEXT(4), ModelSubCode TEXT(2), InternalCode TEXT(3),
  SpecialColorsetCode INTEGER, LangCode INTEGER, InkColorCode INTEGER, Name TEXT(64), SlotNo INTEGER,
  HighConcentrationPrint INTEGER DEFAULT 0, OrderNo INTEGER);
CREATE TABLE ModelUseSpecialColorset (ModelCode TEXT(4), ModelSubCode TEXT(2), InternalCode TEXT(3),
  InksetCode TEXT(10), SpecialColorsetCode INTEGER, ColorShiftGroupIndex INTEGER DEFAULT 0);
CREATE TABLE DefaultInkDot (ModelCode TEXT(4), ModelSubCode TEXT(2), ScanResolution INTEGER, DotTypeCode INTEGER,
  ShotL INTEGER, ShotM INTEGER, ShotS INTEGER);
CREATE TABLE UvMode_Localize (ModelCode TEXT(4), ModelSubCode TEXT(2), UVMode INTEGER, LocalizeKey INTEGER);
CREATE TABLE Uv_Illumination (ModelCode TEXT(4), ModelSubCode TEXT(2), PrintMethod INTEGER, UVMode INTEGER,
  IlluminationValue TEXT(16));
CREATE TABLE DotType (DotTypeCode INTEGER NOT NULL PRIMARY KEY, DotTypeName TEXT(64));
CREATE TABLE OutputSetting (OutputSettingCode TEXT(10) NOT NULL PRIMARY KEY, ScanResolution INTEGER,
  FeedResolution INTEGER, DotTypeCode INTEGER);
CREATE TABLE ModelOutputSetting (ModelCode TEXT(4), ModelSubCode TEXT(2), InternalCode TEXT(3),
  OutputSettingCode TEXT(10));
CREATE TABLE AliasOutputSettingName (ModelCode TEXT(4), ModelSubCode TEXT(2), ScanResolution INTEGER,
  FeedResolution INTEGER, Name TEXT(64));
CREATE TABLE Pass (ModelJointCode TEXT(9), ModelCode TEXT(4), ModelSubCode TEXT(2), InternalCode TEXT(3),
  PrinterSerialNo TEXT(8), InksetCode TEXT(10), OutputSettingCode TEXT(10), PrintModeSetNumber INTEGER,
  Action INTEGER, WaveInfo INTEGER, HQ INTEGER DEFAULT 0, Pass INTEGER, Label TEXT(255), PrintModeSetLabel TEXT(255),
  HighSpeed INTEGER DEFAULT 0, PrintDirection INTEGER DEFAULT 0, QualityCode TEXT(4), AdditionalSpeed TEXT(255),
  OverPrintDef INTEGER DEFAULT 0, OverPrint TEXT(254), PassDef INTEGER DEFAULT 0, PrintDirectionDef INTEGER DEFAULT 0,
  HighSpeedDef INTEGER DEFAULT 0, LayerLevel TEXT(64));
CREATE TABLE SeparationName (SeparationCode INTEGER, LangCode INTEGER, Name TEXT(64));
CREATE TABLE InkDotVolume (ModelCode TEXT(4), ModelSubCode TEXT(2), OutputSettingCode TEXT(10),
  InkVariationCode TEXT(7), DotSizeCode INTEGER, InkColorCode INTEGER, Dot1 INTEGER, Dot2 INTEGER, Dot3 INTEGER);
CREATE TABLE InkDotVolumeSD (ModelCode TEXT(4), ModelSubCode TEXT(2), InkVariationCode TEXT(7),
  OutputSettingCode TEXT(10), InkColorCode INTEGER, Shot1 TEXT(64));
CREATE TABLE InkDotVolumeWF (ModelCode TEXT(4), ModelSubCode TEXT(2), InkVariationCode TEXT(7),
  WaveformCode INTEGER, DotSizeCode INTEGER, InkColorCode INTEGER, Dot1 INTEGER, Dot2 INTEGER, Dot3 INTEGER);
CREATE TABLE MediaMaterial (MediaMaterialCode TEXT(4) NOT NULL PRIMARY KEY, MediaGroupCode TEXT(4),
  MaterialLocalizeKey INTEGER);

CREATE VIEW DisplayModel AS
  SELECT ModelCode, ModelSubCode, min(Name) AS Name, max(IsHandling) AS IsHandling FROM Model
  GROUP BY ModelCode, ModelSubCode ORDER BY min(rowid);
CREATE VIEW CheckInkset AS
  SELECT mi.ModelCode, mi.ModelSubCode, mi.InternalCode, mi.InksetCode, cn.Name AS "ColorsetName.Name",
         vn.Name AS "InkVariationName.Name", mi.ColorsetCode, iv.InkTypeCode, iv.InkMakerCode, iv.InkVersion,
         cn.LangCode, m.IsHandling
  FROM ModelInkset mi
  JOIN Model m ON m.ModelCode = mi.ModelCode AND m.ModelSubCode = mi.ModelSubCode AND m.InternalCode = mi.InternalCode
  JOIN InkVariation iv ON iv.InkVariationCode = mi.InkVariationCode
  JOIN ColorsetName cn ON cn.ColorsetCode = mi.ColorsetCode
  JOIN InkVariationName vn ON vn.InkVariationCode = mi.InkVariationCode AND vn.LangCode = cn.LangCode
  ORDER BY mi.rowid, cn.LangCode;
CREATE VIEW CheckInksetForStatus AS
  SELECT s.ModelCode, s.ModelSubCode, s.InternalCode, s.StatusInkTypeName, mi.InkVariationCode,
         cn.Name AS "ColorsetName.Name", vn.Name AS "InkVariationName.Name", mi.ColorsetCode, cn.LangCode
  FROM StatusInkset s
  JOIN ModelInkset mi ON mi.ModelCode = s.ModelCode AND mi.ModelSubCode = s.ModelSubCode
                     AND mi.InternalCode = s.InternalCode AND mi.InksetCode = s.InksetCode
  JOIN ColorsetName cn ON cn.ColorsetCode = mi.ColorsetCode
  JOIN InkVariationName vn ON vn.InkVariationCode = mi.InkVariationCode AND vn.LangCode = cn.LangCode
  ORDER BY s.rowid, cn.LangCode;
CREATE VIEW ModelInkSlot AS
  SELECT u.ModelCode, u.ModelSubCode, u.InternalCode, u.InksetCode, mi.InkVariationCode, n.Name, mi.ColorsetCode,
         n.LangCode, u.SlotNo, u.InkColorCode, u.DataLineOffsetMode
  FROM ModelUseInk u
  JOIN ModelInkset mi ON mi.ModelCode = u.ModelCode AND mi.ModelSubCode = u.ModelSubCode
                     AND mi.InternalCode = u.InternalCode AND mi.InksetCode = u.InksetCode
  JOIN InkColorName n ON n.InkColorCode = u.InkColorCode
  ORDER BY u.rowid, n.LangCode;
CREATE VIEW ModelSpecialColorsetName AS
  SELECT u.ModelCode, u.ModelSubCode, u.InternalCode, u.InksetCode, n.Name, u.SpecialColorsetCode, n.LangCode
  FROM ModelUseSpecialColorset u
  JOIN SpecialColorsetName n ON n.ModelCode = u.ModelCode AND n.ModelSubCode = u.ModelSubCode
                            AND n.InternalCode = u.InternalCode AND n.SpecialColorsetCode = u.SpecialColorsetCode
  ORDER BY u.rowid, n.LangCode;
CREATE VIEW CheckOutputSetting AS
  SELECT mo.ModelCode, mo.ModelSubCode, mo.InternalCode, mo.OutputSettingCode, d.DotTypeName, o.ScanResolution,
         o.FeedResolution
  FROM ModelOutputSetting mo
  JOIN OutputSetting o ON o.OutputSettingCode = mo.OutputSettingCode
  JOIN DotType d ON d.DotTypeCode = o.DotTypeCode
  ORDER BY mo.rowid;
CREATE VIEW CheckOutputSettingDistinct AS
  SELECT DISTINCT o.OutputSettingCode, o.ScanResolution, o.FeedResolution, o.DotTypeCode, d.DotTypeName
  FROM ModelOutputSetting mo
  JOIN OutputSetting o ON o.OutputSettingCode = mo.OutputSettingCode
  JOIN DotType d ON d.DotTypeCode = o.DotTypeCode;
)SQL";

// The RIP's database: installed device and input profiles and the RIP's media names.
const char* const kRipSql = R"SQL(
CREATE TABLE MediaName (MediaCode TEXT(10) NOT NULL, Name TEXT(64), MediaMaterialCode TEXT(4),
  DeviceTintwright INTEGER NOT NULL DEFAULT 0, UNIQUE (MediaCode, DeviceTintwright));
CREATE TABLE DeviceProfile (DeviceProfileCode INTEGER PRIMARY KEY, FileName TEXT(255), ModelCode TEXT(4),
  ModelSubCode TEXT(2), InternalCode TEXT(3), InksetCode TEXT(10), MediaCode TEXT(10), OutputSettingCode TEXT(10),
  ProfileComment TEXT(255) DEFAULT '', UserComment TEXT(255) DEFAULT '', Label TEXT(255), DeviceTintwright INTEGER,
  LayerCount INTEGER, DefaultPass INTEGER, DefaultDirection INTEGER, DefaultPrintMode INTEGER,
  DefaultHalfToneCode INTEGER, SeparationCode INTEGER, HalfToneGroupCode INTEGER, MajorFormatVersion INTEGER,
  MinorFormatVersion INTEGER, ProfileNo INTEGER, ReplaceICC INTEGER DEFAULT 0, Uninstall INTEGER NOT NULL DEFAULT 0,
  UsePrinterMask INTEGER DEFAULT 0, PassForDisp INTEGER DEFAULT 0, LayerCntForDisp INTEGER DEFAULT 0,
  PrintModeSetNumber INTEGER, WaveInfo INTEGER, HQ INTEGER DEFAULT 0, Action INTEGER, CreateDate TEXT(17),
  InstallDate TEXT(17));
CREATE TABLE ProfileCodeManage (DeviceProfileCodeSource INTEGER, InputProfileCodeSource INTEGER);
CREATE TABLE InksetUseColor (ModelCode TEXT(4), ModelSubCode TEXT(2), InternalCode TEXT(3), InksetCode TEXT(10),
  Name TEXT(64), LangCode INTEGER, InkColorCode INTEGER, InfoID INTEGER, SlotNo INTEGER, InkColorCodeReal INTEGER);
CREATE TABLE PrinterSirialNo (ModelJointCode TEXT(9), PrinterSerialNo TEXT(8));
CREATE TABLE PrinterActionNo (ModelJointCode TEXT(9), PrinterSerialNo TEXT(8), Action INTEGER);
CREATE TABLE MaskDataInfo (MaskID INTEGER NOT NULL PRIMARY KEY);
CREATE TABLE CalibrationInfo (DeviceProfileCode INTEGER, CalibrationDate TEXT(17));
CREATE TABLE ProfileInkVolume (FileName TEXT(255), DotSizeCode INTEGER, InkColorCode INTEGER, Dot1 INTEGER,
  Dot2 INTEGER, Dot3 INTEGER, InkDotStatus INTEGER DEFAULT 0);
CREATE TABLE ProfileInkVolumeSD (FileName TEXT(255), OutputSettingCode TEXT(10), InkColorCode INTEGER,
  Shot1 TEXT(64), InkDotStatus INTEGER DEFAULT 0);
CREATE TABLE ProfileInkVolumeWF (FileName TEXT(255), WaveformCode INTEGER, DotSizeCode INTEGER, InkColorCode INTEGER,
  Dot1 INTEGER, Dot2 INTEGER, Dot3 INTEGER, InkDotStatus INTEGER DEFAULT 0);
CREATE TABLE ColorMode (ColorModeCode INTEGER NOT NULL PRIMARY KEY, Name TEXT(64));
CREATE TABLE InputProfile (InputProfileCode INTEGER PRIMARY KEY, FileName TEXT(255), UserComment TEXT(255) DEFAULT '',
  ColorModeCode INTEGER, Uninstall INTEGER NOT NULL DEFAULT 0, InstallDate TEXT(17), CreateDate TEXT(17));

CREATE VIEW CheckDeviceProfileAndInternalCode AS
  SELECT ModelCode, ModelSubCode, InternalCode, SeparationCode, Uninstall, DeviceProfileCode FROM DeviceProfile
  ORDER BY DeviceProfileCode;
CREATE VIEW CheckDeviceProfileAndInternalCodeV3 AS
  SELECT ModelCode, ModelSubCode, InternalCode, SeparationCode, Uninstall, DeviceProfileCode FROM DeviceProfile
  WHERE MajorFormatVersion >= 3 ORDER BY DeviceProfileCode;
CREATE VIEW ProfileSupportMedia AS
  SELECT m.MediaCode, m.Name, m.MediaMaterialCode, p.DeviceProfileCode
  FROM DeviceProfile p JOIN MediaName m ON m.MediaCode = p.MediaCode AND m.DeviceTintwright = p.DeviceTintwright
  ORDER BY p.DeviceProfileCode;
CREATE VIEW ProfileSupportOutputSetting AS
  SELECT d.DotTypeName, p.DeviceProfileCode, o.ScanResolution, o.FeedResolution, o.DotTypeCode
  FROM DeviceProfile p JOIN OutputSetting o ON o.OutputSettingCode = p.OutputSettingCode
  JOIN DotType d ON d.DotTypeCode = o.DotTypeCode
  ORDER BY p.DeviceProfileCode;
CREATE VIEW ProfileSupportHalfTone AS
  SELECT p.DeviceProfileCode, h.HalfToneGroupCode, h.HalfToneCode, h.LangCode, h.Name
  FROM DeviceProfile p JOIN HalfToneName h ON h.HalfToneGroupCode = p.HalfToneGroupCode
  ORDER BY p.DeviceProfileCode;
CREATE VIEW InksetDetail AS
  SELECT mi.InksetCode, mi.InkVariationCode, cn.Name AS "ColorsetName.Name", tn.Name AS "InkTypeName.Name",
         vn.Name AS "InkVariationName.Name", km.Name AS "InkMaker.Name", mi.ColorsetCode, iv.InkTypeCode,
         iv.InkMakerCode, iv.InkVersion, cn.LangCode
  FROM (SELECT DISTINCT InksetCode, ColorsetCode, InkVariationCode FROM ModelInkset) mi
  JOIN InkVariation iv ON iv.InkVariationCode = mi.InkVariationCode
  JOIN ColorsetName cn ON cn.ColorsetCode = mi.ColorsetCode
  JOIN InkTypeName tn ON tn.InkTypeCode = iv.InkTypeCode AND tn.LangCode = cn.LangCode
  JOIN InkVariationName vn ON vn.InkVariationCode = mi.InkVariationCode AND vn.LangCode = cn.LangCode
  JOIN InkMaker km ON km.InkMakerCode = iv.InkMakerCode AND km.LangCode = cn.LangCode
  ORDER BY mi.InksetCode, cn.LangCode;
CREATE VIEW DisplayInputProfile AS
  SELECT i.InputProfileCode, i.FileName, i.UserComment, i.ColorModeCode, i.Uninstall, i.InstallDate, i.CreateDate,
         c.Name
  FROM InputProfile i LEFT JOIN ColorMode c ON c.ColorModeCode = i.ColorModeCode
  ORDER BY i.InputProfileCode;
)SQL";

// The main program's database: media groups and the user's media names.
const char* const kMainSql = R"SQL(
CREATE TABLE MediaGroup (MediaGroupCode TEXT(4) NOT NULL PRIMARY KEY, GroupLocalizeKey INTEGER);
CREATE TABLE MediaName_TWR (MediaCode TEXT(10) NOT NULL PRIMARY KEY, NameJP TEXT(64), NameEN TEXT(64),
  NameIN TEXT(64), MediaMaterialCode TEXT(4));
CREATE VIEW DisplayMediaName_TWR AS
  SELECT t.MediaCode, t.NameEN, t.NameJP, t.NameIN, t.MediaMaterialCode, m.MaterialLocalizeKey
  FROM MediaName_TWR t LEFT JOIN MediaMaterial m ON m.MediaMaterialCode = t.MediaMaterialCode
  ORDER BY t.rowid;
)SQL";

// The second database: a catalogue of media makers and materials and a register of
// downloaded device profiles. Its names are written in capitals.
const char* const kSecondSql = R"SQL(
CREATE TABLE MEDIAMAKER (MEDIA_MAKER_CD TEXT(4) NOT NULL, MEDIA_MAKER_NAME TEXT(125));
CREATE TABLE MEDIAMATERIAL (MEDIA_MATERIAL_CD TEXT(4) NOT NULL, MEDIA_MATERIAL_NAME TEXT(125), LANG_ID TEXT(4));
CREATE TABLE KTXVERSION (REQ_VERSION_KT INTEGER NOT NULL, KTX_VER_NAME TEXT(63));
CREATE TABLE DEVICEPROFILE (INDEX_NO INTEGER NOT NULL, PROFILE_SYSTEM_CD INTEGER DEFAULT 1, MACHINE_CD TEXT(4),
  MACHINE_SUB_CD TEXT(2), MACHINE_INNER_CD TEXT(3), INK_VARIATION_CD TEXT(11), COLOR_SET_CD INTEGER,
  OUTPUT_SETTING_CD TEXT(10), FILE_NAME TEXT(255), FILE_SIZE INTEGER, INFO_URL TEXT(270), VARIABLE_KIND TEXT(1),
  OUTPUT_PATH_CNT INTEGER, PRINT_DIRECTION INTEGER, HIGH_SPEED_PRINT INTEGER, COAT_CNT INTEGER, HALFTONE_CD INTEGER,
  HALFTONE_KIND INTEGER, PROFILE_SAVE_YMD TEXT(8), PROFILE_VERSION TEXT(10), MEDIA_CD TEXT(10),
  CREATE_USER_NAME TEXT(64), REQ_VERSION_FARM TEXT(9), REQ_VERSION_KT INTEGER, MEDIA_MAKER_CD TEXT(4),
  MEDIA_MATERIAL_CD TEXT(4), F_FIGURE TEXT(8), MODEL_NAME TEXT(63));
CREATE TABLE PROFILELOCALE (INDEX_NO INTEGER NOT NULL, AREA_CD TEXT(3), MEDIA_NAME TEXT(255),
  INFO_COMMENT TEXT(255));
)SQL";

// Turns the short type notation of the definitions into real SQLite column clauses. SQLite does
// not enforce a length given with a type, so the limit becomes a CHECK on the column: a text of 65
// characters is refused where 64 are allowed. A NULL passes, because a CHECK fails only on a false
// result and the length of NULL is NULL.
QString Expand(const char* sql)
{
    QString s = QString::fromUtf8(sql);
    static const QRegularExpression sized(QStringLiteral("(\\w+) TEXT\\((\\d+)\\)"));
    static const QRegularExpression plain(QStringLiteral("(\\w+) TEXT\\b"));
    // The column name is captured because the CHECK has to repeat it. After this step "Name
    // TEXT(64)" reads "Name TEXT COLLATE NOCASE CHECK (length(Name) <= 64)".
    s.replace(sized, QStringLiteral("\\1 TEXT COLLATE NOCASE CHECK (length(\\1) <= \\2)"));
    // Must run second: the plain pattern also matches the beginning of a sized type and would make
    // "Name TEXT COLLATE NOCASE(64)" of "Name TEXT(64)", which the sized pattern no longer finds.
    // Columns already expanded match here as well and carry the same COLLATE clause twice.
    s.replace(plain, QStringLiteral("\\1 TEXT COLLATE NOCASE"));
    return s;
}

// The RIP and main kinds both need the catalogue part, since their own stored queries join its
// tables: DisplayMediaName_TWR, for one, reads MediaMaterial. A value outside the three kinds
// gives an empty text, which holds no statement to run.
QString SchemaOf(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Rip:
        return Expand(kCatalogueSql) + Expand(kRipSql);
    case DatabaseKind::Main:
        return Expand(kCatalogueSql) + Expand(kMainSql);
    case DatabaseKind::Second:
        return Expand(kSecondSql);
    }
    return QString();
}

// Has to stay in step with SchemaOf. Files under "common" are loaded into both the RIP and the
// main kind, so their tables must come from kCatalogueSql; a table that one of the two lacks would
// make the insert fail there.
QStringList CatalogueFolders(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Rip:
        return {QStringLiteral("common"), QStringLiteral("rip")};
    case DatabaseKind::Main:
        return {QStringLiteral("common"), QStringLiteral("main")};
    case DatabaseKind::Second:
        return {QStringLiteral("second")};
    }
    return {};
}

// Here rc is the SQLite code and reason the library's own. Callers pass their own __LINE__, so the
// report points to the place where the failure was noticed rather than to this function. Without
// an error object nothing is reported.
void Report(CError* error, uint32_t reason, int rc, const QString& comment, int line)
{
    if (error)
        error->SetErrorW(uint32_t(rc), reason, kSource, line, comment);
}

// The cells of one line: "\N" stands for an empty cell.
QList<QVariant> Cells(const QString& line)
{
    // The split keeps empty parts, so two tabs in a row give an empty text and not a NULL: a line
    // of A, tab, tab, \N yields "A", "" and a null variant. That keeps the number of cells equal
    // to the number of tabs plus one, which InsertFile compares with the header.
    QList<QVariant> out;
    for (const QString& cell : line.split(u'\t'))
        out << (cell == QStringLiteral("\\N") ? QVariant() : QVariant(cell));
    return out;
}

// Inserts the rows of one file; the SQLite result code, or -1 with *why for a malformed file.
int InsertFile(sqlite3* db, const QString& file, QString* why)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = f.errorString();
        return -1;
    }
    // The file name without its last suffix is the table name, so Model.tsv fills Model. A name
    // that is no table of the database fails when the statement is prepared.
    const QString table = QFileInfo(file).completeBaseName();
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    // Files with Windows line ends leave a carriage return at the end of each line, which would
    // otherwise become part of the last column name and of the last cell in every row.
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // The line break that ends the file leaves an empty last line after the split. Removing all of
    // these at the end also makes a file of nothing but line breaks count as one without a header.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        *why = QStringLiteral("no header line");
        return -1;
    }
    // The header decides which columns are written and in what order; a column it leaves out gets
    // its default from the table definition.
    const QStringList columns = lines.first().split(u'\t');
    QStringList names, marks;
    for (const QString& c : columns) {
        // Names cannot be bound as parameters, so they go into the statement as quoted identifiers
        // with any inner quote doubled. The values get one placeholder per column instead.
        names << u'"' + QString(c).replace(u'"', QStringLiteral("\"\"")) + u'"';
        marks << QStringLiteral("?");
    }
    // For Lang.tsv with the single header LangCode this gives INSERT INTO "Lang" ("LangCode")
    // VALUES (?). All three texts go into one arg call, so a percent sign with a digit inside a
    // name is not taken for a further placeholder.
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                            .arg(QString(table).replace(u'"', QStringLiteral("\"\"")),
                                 names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare16_v2(db, sql.utf16(), -1, &stmt, nullptr);
    for (qsizetype n = 1; rc == SQLITE_OK && n < lines.size(); ++n) {
        // Blank lines between rows are passed over, so in a file of one column an empty text
        // cannot be given as a row.
        if (lines[n].isEmpty())
            continue;
        const QList<QVariant> cells = Cells(lines[n]);
        if (cells.size() != columns.size()) {
            *why = QStringLiteral("line %1: %2 cells for %3 columns")
                       .arg(n + 1)
                       .arg(cells.size())
                       .arg(columns.size());
            sqlite3_finalize(stmt);
            return -1;
        }
        // A statement that has been stepped must be reset before it takes new bindings. The old
        // ones need no clearing, as the loop below sets every placeholder again.
        sqlite3_reset(stmt);
        for (int i = 0; i < cells.size(); ++i) {
            if (cells[i].isNull()) {
                // SQLite numbers its placeholders from 1, the cells count from 0.
                sqlite3_bind_null(stmt, i + 1);
            } else {
                const QString v = cells[i].toString();
                // The length is in bytes, two for each UTF-16 unit. SQLITE_TRANSIENT makes SQLite
                // copy the text, which is needed because v is gone before the statement is
                // stepped. Every value is bound as text; in an INTEGER column the column's
                // affinity turns "12" into the number 12.
                sqlite3_bind_text16(stmt, i + 1, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
            }
        }
        rc = sqlite3_step(stmt);
        // A finished insert answers SQLITE_DONE, which is mapped to SQLITE_OK so that the loop
        // goes on. Otherwise the extended code is taken, as it tells for instance a broken unique
        // key from a failed CHECK. It and the message must be read before another call on the
        // connection replaces them.
        rc = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
        if (rc != SQLITE_OK)
            *why = QStringLiteral("line %1: %2").arg(n + 1).arg(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    // Reached with an empty text when the prepare failed, for example on an unknown table or
    // column, since no row has then filled it in.
    if (rc != SQLITE_OK && why->isEmpty())
        *why = QString::fromUtf8(sqlite3_errmsg(db));
    // The statement is still null after a failed prepare, which sqlite3_finalize accepts.
    sqlite3_finalize(stmt);
    return rc;
}

} // namespace

namespace {

// Runs build between BEGIN and COMMIT: a new file's statements sync once, not one by one.
int InOneTransaction(sqlite3* db, const std::function<int()>& build)
{
    // IMMEDIATE takes the write lock at once, so a database that another connection is writing to
    // fails here, before build has done any work.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = build();
    // Commits only when build gave SQLITE_OK; the -1 of a malformed file counts as a failure like
    // any SQLite code.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Also runs after a failed COMMIT, which can leave the transaction open. Its own result is
    // dropped so that rc keeps the first failure. After a failed BEGIN there is nothing to roll
    // back and the call has no effect on the data. It can replace the connection's error message,
    // which is why InsertFile copies that text earlier.
    if (rc != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// sqlite3_exec runs the statements of the text in turn and stops at the first that fails. The
// temporary UTF-8 copy lives until the call has returned.
int CreateSchema(sqlite3* db, DatabaseKind kind)
{
    return sqlite3_exec(db, SchemaOf(kind).toUtf8().constData(), nullptr, nullptr, nullptr);
}

// Inserts every catalogue file of the kind; the SQLite result code, or -1, with the report made.
int InsertCatalogue(sqlite3* db, DatabaseKind kind, const QString& folder, CError* error)
{
    // Folders go in the listed order and files by name, which fixes the order of the rows. Stored
    // queries such as CheckInkset sort by rowid, so the order of the lines in a file shows in
    // their results. A folder that does not exist lists no files and counts as success with
    // nothing inserted.
    for (const QString& sub : CatalogueFolders(kind)) {
        const QDir dir(QDir(folder).filePath(sub));
        for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
            QString why;
            const int rc = InsertFile(db, dir.filePath(name), &why);
            if (rc != SQLITE_OK) {
                // -1 is no SQLite code, so the report carries 0 in its place and the text says
                // what was wrong with the file. The caller still gets the -1, which makes
                // InOneTransaction roll back the files inserted before this one.
                Report(error, kReasonCommand, rc < 0 ? 0 : rc,
                       QStringLiteral("%1: %2").arg(dir.filePath(name), why), __LINE__);
                return rc;
            }
        }
    }
    return SQLITE_OK;
}

} // namespace

// Makes the tables and stored queries of the kind without any catalogue rows; LoadCatalogue can
// add those afterwards. A statement that fails rolls back the whole schema, and its code reaches
// CreateDatabaseFile as the result of the callback.
bool CreateProfileDatabase(const QString& path, DatabaseKind kind, CError* error)
{
    const int rc = detail::CreateDatabaseFile(
        path, [kind](sqlite3* db) { return InOneTransaction(db, [&] { return CreateSchema(db, kind); }); });
    if (rc != SQLITE_OK) {
        Report(error, kReasonChange, rc, QStringLiteral("DataBase: Cannot create %1").arg(path), __LINE__);
        return false;
    }
    return true;
}

// Adds the catalogue rows to a database that already has its schema, all of them or none. Existing
// rows are not removed first: loading the same files twice fails on a keyed table such as Lang,
// whereas tables without a key, such as Pass, have nothing to stop a repeated row.
bool LoadCatalogue(const QString& path, DatabaseKind kind, const QString& folder, CError* error)
{
    detail::Connection db;
    // A missing file is answered with SQLITE_CANTOPEN straight away and takes the same report as
    // an open that fails. The flags ask for reading and writing but not for creation.
    int rc = QFileInfo::exists(path) ? detail::OpenConnection(path, SQLITE_OPEN_READWRITE, &db.db)
                                     : SQLITE_CANTOPEN;
    if (rc != SQLITE_OK) {
        Report(error, kReasonOpenDatabase, rc, QStringLiteral("Databases:Cannot open %1.").arg(path),
               __LINE__);
        return false;
    }
    // Tells who has reported a failure. It turns false only when InsertCatalogue failed, which has
    // then already named the file and line in error; starting at true leaves failures of the
    // transaction itself to the report below.
    bool inserted = true;
    rc = InOneTransaction(db.db, [&] {
        const int result = InsertCatalogue(db.db, kind, folder, error);
        inserted = result == SQLITE_OK;
        return result;
    });
    if (rc != SQLITE_OK) {
        // Without this test the general text would overwrite the precise one from InsertCatalogue.
        if (inserted)
            Report(error, kReasonCommand, rc, QStringLiteral("%1: commit failed").arg(path), __LINE__);
        return false;
    }
    return true;
}

bool CreateDemoDatabase(const QString& path, DatabaseKind kind, const QString& folder, CError* error)
{
    // The schema and the rows in one transaction of a temporary file that takes the path only
    // when complete.
    bool inserted = true;
    // InsertCatalogue writes its report from inside the callbacks, so error and inserted are
    // captured by reference and read once CreateDatabaseFile has returned.
    const int rc = detail::CreateDatabaseFile(path, [&](sqlite3* db) {
        return InOneTransaction(db, [&] {
            int result = CreateSchema(db, kind);
            // The inserts are prepared against the new tables, so they can run only after the
            // schema is in place. Within the same transaction they see it before the commit.
            if (result == SQLITE_OK) {
                result = InsertCatalogue(db, kind, folder, error);
                inserted = result == SQLITE_OK;
            }
            return result;
        });
    });
    if (rc != SQLITE_OK) {
        // Still true when the file could not be made, the schema failed or the commit failed, none
        // of which has been reported yet.
        if (inserted)
            Report(error, kReasonChange, rc, QStringLiteral("DataBase: Cannot create %1").arg(path), __LINE__);
        return false;
    }
    return true;
}

} // namespace ledgerwell
