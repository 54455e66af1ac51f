/*
 * Fills database files with the rows of the source tree's demo catalogue through
 * ledgerwell::CreateDemoDatabase, and reports a failed build both as a gtest failure and as false.
 * MakeInstallationDatabase first resets library settings that hold for the whole process. It then
 * builds from the catalogue itself or, for DemoMedia::None, from a filtered temporary copy of it.
 */
#include "DemoDatabases.h"

#include "TempInstallation.h"
#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/RegistryHive.h"
#include "tools/lay-out-demo/DemoLayout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::test {

QString DemoCatalogueFolder()
{
    return QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/profile-db");
}

bool MakeDemoDatabase(const QString& path, ledgerwell::DatabaseKind kind)
{
    ledgerwell::CError error;
    const bool ok = ledgerwell::CreateDemoDatabase(path, kind, DemoCatalogueFolder(), &error);
    EXPECT_TRUE(ok) << error.GetErrorCommentW().toStdString();
    return ok;
}

bool MakeDemoProfileDatabases(const QString& ripFolder, const QString& localFolder)
{
    bool ok = true;
    // An empty folder name skips its database and leaves ok true, so two empty names succeed
    // without writing. A failure here also skips the second database.
    if (!ripFolder.isEmpty())
        ok = QDir().mkpath(ripFolder) &&
             MakeDemoDatabase(QDir(ripFolder).filePath(QStringLiteral("Profile.mdb")),
                              ledgerwell::DatabaseKind::Rip);
    if (ok && !localFolder.isEmpty())
        ok = QDir().mkpath(localFolder) &&
             MakeDemoDatabase(QDir(localFolder).filePath(QStringLiteral("Profile")),
                              ledgerwell::DatabaseKind::Main);
    return ok;
}

void RegisterProfileDirs(platform::RegistryHive& machineHive, const QString& ripFolder,
                         const QString& localFolder)
{
    demolayout::RegisterProfileDirs(machineHive, ripFolder, localFolder);
}

QString LocalProfileFolder(const TempInstallation& install)
{
    return install.DemoDir() + QStringLiteral("/LocalProfile/");
}

namespace {

// The demo catalogue without the media of the installation's codes (prefix "0001" and a
// five-digit number), in a folder of the caller's.
bool CopyCatalogueWithoutMedia(const QString& to)
{
    const QString from = DemoCatalogueFolder();
    QDirIterator it(from, QStringList{QStringLiteral("*.tsv")}, QDir::Files, QDirIterator::Subdirectories);
    // The tab ends the code, so "000112345" followed by a tab matches but a code with a sixth
    // digit after the prefix does not.
    const QRegularExpression registered(QStringLiteral("^0001\\d{5}\t"));
    while (it.hasNext()) {
        const QString source = it.next();
        // from has no trailing slash, so the remainder starts with one: "<from>/a/x.tsv" becomes
        // "<to>/a/x.tsv" and subfolders are kept.
        const QString target = to + source.mid(from.size());
        QFile in(source);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !in.open(QIODevice::ReadOnly))
            return false;
        QByteArray rows;
        for (const QByteArray& line : in.readAll().split('\n'))
            if (!(source.endsWith(QStringLiteral("/MediaName_TWR.tsv")) &&
                  registered.match(QString::fromUtf8(line)).hasMatch()))
                rows += line + '\n';
        // Each piece got a newline back, one more than split removed: "a\nb" is now "a\nb\n".
        // Dropping the last byte leaves an unfiltered file byte for byte as it was.
        rows.chop(1);
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(rows) != rows.size())
            return false;
    }
    return true;
}

} // namespace

bool MakeInstallationDatabase(const TempInstallation& install, DemoMedia media)
{
    // The wait stays 0 after the return, for later tests of the same process too.
    ledgerwell::SetOpenWaitMilliseconds(0);
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    if (media == DemoMedia::Listed)
        return MakeDemoProfileDatabases(QString(), LocalProfileFolder(install));
    // MakeDemoDatabase reads the full catalogue, so this branch calls the library itself. The
    // temporary folder must outlive that call, since its destructor deletes the copy.
    QTemporaryDir catalogue;
    EXPECT_TRUE(catalogue.isValid() && CopyCatalogueWithoutMedia(catalogue.path()));
    ledgerwell::CError error;
    const QString local = LocalProfileFolder(install);
    const bool ok = QDir().mkpath(local) &&
                    ledgerwell::CreateDemoDatabase(QDir(local).filePath(QStringLiteral("Profile")),
                                                   ledgerwell::DatabaseKind::Main, catalogue.path(), &error);
    EXPECT_TRUE(ok) << error.GetErrorCommentW().toStdString();
    return ok;
}

} // namespace velmora::test
