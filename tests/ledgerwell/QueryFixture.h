#pragma once
// The demo databases of a temporary installation, registered in a machine hive of their own,
// for the tests of the query classes; every static of the library is reset around each test.

#include "support/DemoDatabases.h"
#include "TestDb.h"

#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/RegistryHive.h"

#include <QDir>

namespace ledgerwell::test {

class QueryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_hivePath = m_dir.filePath(QStringLiteral("machine.reg"));
        qputenv("VELMORA_MACHINE_HIVE", m_hivePath.toUtf8());
        m_rip = m_dir.filePath(QStringLiteral("rip"));
        m_local = m_dir.filePath(QStringLiteral("local"));
        platform::RegistryHive hive;
        velmora::test::RegisterProfileDirs(hive, m_rip, m_local);
        ASSERT_TRUE(hive.Save(m_hivePath));
        ASSERT_TRUE(velmora::test::MakeDemoProfileDatabases(m_rip, m_local));
        SetOpenWaitMilliseconds(0);
        CProfileDataBase::DeleteAllInstance();
    }

    void TearDown() override
    {
        CProfileDataBase::DeleteAllInstance();
        qunsetenv("VELMORA_MACHINE_HIVE");
    }

    QString Rip(const QString& name) const { return QDir(m_rip).filePath(name); }
    QString Local(const QString& name) const { return QDir(m_local).filePath(name); }

    QTemporaryDir m_dir;
    QString m_hivePath, m_rip, m_local;
    CError m_error;
};

} // namespace ledgerwell::test
