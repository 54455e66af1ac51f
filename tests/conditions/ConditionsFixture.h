#pragma once
// A temporary installation with the demo media database in its local profile folder, without
// the demo's own media (each test registers those it needs), for the tests of the output
// conditions. Every singleton and database instance is reset around each
// test.

#include "support/DemoDatabases.h"
#include "support/TempInstallation.h"

#include "ledgerwell/engine/ProfileDataBase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace conditions::test {

class ConditionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install, velmora::test::DemoMedia::None));
    }

    void TearDown() override { ledgerwell::CProfileDataBase::DeleteAllInstance(); }

    QString LocalFolder() const { return velmora::test::LocalProfileFolder(m_install); }
    QString MediaDatabase() const { return LocalFolder() + QStringLiteral("Profile"); }

    // Runs SQL on the media database file; the file must not be open in the library.
    void Sql(const QString& sql)
    {
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(MediaDatabase().toUtf8().constData(), &db), SQLITE_OK);
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
        const std::string text = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << text << "\n" << sql.toStdString();
    }

    // An INI of the installation's Param folder, lines joined with CR LF.
    void WriteParam(const QString& name, const QStringList& lines)
    {
        m_install.WriteFile(QStringLiteral("Parameter/") + name, (lines.join(QStringLiteral("\r\n")) +
                                                             QStringLiteral("\r\n")).toUtf8());
    }

    TempInstallation m_install;
};

} // namespace conditions::test
