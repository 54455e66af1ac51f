#pragma once
// Media registration on the demo installation: media of this installation (prefix "0001")
// seeded into the media database before the store is made, the database's rows and the
// store's media for comparison, and a limit on the size of the files the process may write,
// which makes a copy or a write fail half-way as a full disk would.

#include "ConditionsFixture.h"

#include "conditions/records/MediaData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/AppParamSingleton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>

namespace conditions::test {

// While it lives, no file may grow beyond the limit: writes past it fail with EFBIG.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

class RegistrationTest : public ConditionsTest
{
protected:
    // code, NameJP, NameEN, NameIN, material code
    struct Media
    {
        QString code, jp, en, in, material;
    };

    void SeedMedia(const std::vector<Media>& media)
    {
        QStringList values;
        for (const Media& m : media)
            values << QStringLiteral("('%1','%2','%3','%4','%5')")
                          .arg(m.code, Quote(m.jp), Quote(m.en), Quote(m.in), m.material);
        Sql(QStringLiteral("INSERT INTO MediaName_TWR (MediaCode, NameJP, NameEN, NameIN, MediaMaterialCode) "
                           "VALUES ") +
            values.join(u','));
    }

    void SetFlag(const char* name, quint32 value)
    {
        m_install.SetMachineDword(TempInstallation::MachineKey(), QString::fromLatin1(name), value);
    }

    // Every row of the media table, "code|JP|EN|IN|material", in code order.
    QStringList DatabaseRows()
    {
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        QStringList rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(MediaDatabase().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db);
            return {QStringLiteral("<cannot open>")};
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(
                db,
                "SELECT MediaCode, NameJP, NameEN, NameIN, MediaMaterialCode FROM MediaName_TWR "
                "ORDER BY MediaCode",
                -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                QStringList fields;
                for (int i = 0; i < 5; ++i)
                    fields << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
                rows << fields.join(u'|');
            }
        } else {
            rows << QStringLiteral("<cannot read>");
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }

    // "ok" when SQLite finds the media database whole.
    QString IntegrityCheck()
    {
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        sqlite3* db = nullptr;
        QString result = QStringLiteral("<cannot open>");
        if (sqlite3_open_v2(MediaDatabase().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW)
                result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            else
                result = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return result;
    }

    static COutPutConditionDataSingleton* Store() { return COutPutConditionDataSingleton::GetInstance(); }

    // The store's media, "code|JP|EN|IN|material", in store order.
    static QStringList StoreRows()
    {
        QStringList rows;
        if (const COutPutConditionDataSingleton* store = Store())
            for (int i = 0; i < store->GetMediaCount(); ++i) {
                const CMediaData& m = *store->GetMediaAt(i);
                rows << QStringList{m.m_strCode, m.m_strNameJP, m.m_strNameEN, m.m_strNameIN,
                                    m.m_strMaterialCode}
                            .join(u'|');
            }
        return rows;
    }

    QString CopyPath() const { return LocalFolder() + QStringLiteral("CopiedByMedia"); }
    QString TempFolder() const { return m_install.Root() + QStringLiteral("Tmp/"); }
    QStringList ErrorLogs() const
    {
        return QDir(TempFolder()).entryList({QStringLiteral("MediaErr*.log")}, QDir::Files, QDir::Name);
    }

    // Three media of this installation and one of installation 0009.
    void SeedDemoMedia()
    {
        SeedMedia({{"000100003", "光沢塩ビ", "Gloss vinyl", "Gloss vinyl", "PVC0"},
                   {"000100041", "バナー", "Banner 510", "Banner 510", "BAN0"},
                   {"000100007", "写真紙", "Photo paper", "Photo paper", "PAP0"},
                   {"000900050", "他社", "Foreign film", "Foreign film", "FLM0"}});
    }

private:
    static QString Quote(const QString& text)
    {
        QString quoted = text;
        return quoted.replace(u'\'', QStringLiteral("''"));
    }
};

} // namespace conditions::test
