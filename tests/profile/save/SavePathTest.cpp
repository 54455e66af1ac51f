/*
 * Checks the path rules that saving and opening rely on: when a typed path is usable, which
 * extension a filter adds, where the files beside a profile go, and when a file counts as
 * read-only. The usability and read-only tests work on real files in the fixture's folder, since
 * the answers depend on what exists there. The extension tests only compare strings.
 */
#include "ProfilePagesFixture.h"

#include "profile/save/SavePath.h"

namespace profile::test {
namespace {

using SavePathTest = ProfilePagesTest;

TEST_F(SavePathTest, TypedPathsCompleteOnlyWhenUsable)
{
    const QString folder = Folder();
    ASSERT_TRUE(WriteBytes(folder + QStringLiteral("old.icc"), "x"));
    QDir().mkpath(folder + QStringLiteral("sub"));
    // Pads the name so that the whole path, folder included, has exactly kMaxProfilePathChars
    // characters. That length is already too long; one character less is accepted.
    const QString longName = folder + QString(kMaxProfilePathChars - folder.size(), u'a');
    ASSERT_EQ(longName.size(), kMaxProfilePathChars);

    struct Case
    {
        QString path;
        bool tooLong, save, open;
    } cases[] = {
        {QString(), false, false, false},
        {folder + QStringLiteral("new.icc"), false, true, false},
        {folder + QStringLiteral("old.icc"), false, true, true},
        {folder + QStringLiteral("sub"), false, false, false},
        {folder + QStringLiteral("missing/new.icc"), false, false, false},
        {QStringLiteral("new.icc"), false, false, false},
        {QStringLiteral("C:"), false, false, false},
        {longName.left(kMaxProfilePathChars - 1), false, true, false},
        {longName, true, true, false},
    };
    // The three answers are independent: the overlong path still counts as complete for saving, so
    // a caller has to ask about the length separately. Saving needs an existing folder and a full
    // path, opening also needs the file itself, and a folder satisfies neither.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(IsProfilePathTooLong(c.path), c.tooLong);
        EXPECT_EQ(IsSavePathComplete(c.path), c.save);
        EXPECT_EQ(IsOpenPathComplete(c.path), c.open);
    }
    EXPECT_TRUE(IsBareDrive(QStringLiteral("C:")));
    EXPECT_FALSE(IsBareDrive(QStringLiteral("C:/")));
}

TEST_F(SavePathTest, ExtensionsAndFilesBesideTheProfile)
{
    // The extension is appended, never exchanged, and only an exact lower-case match counts as
    // present. That is why a.ICC becomes a.ICC.icc. A dot in a folder name is not taken for an
    // extension.
    struct Case
    {
        QString typed;
        unsigned filter;
        QString saved;
    } cases[] = {
        {QStringLiteral("/p/a"), 1059, QStringLiteral("/p/a.icc")},
        {QStringLiteral("/p/a.icc"), 1059, QStringLiteral("/p/a.icc")},
        {QStringLiteral("/p/a.ICC"), 1059, QStringLiteral("/p/a.ICC.icc")},
        {QStringLiteral("/p/a.cot"), 1059, QStringLiteral("/p/a.cot.icc")},
        {QStringLiteral("/p/a"), 1056, QStringLiteral("/p/a.cot")},
        {QStringLiteral("/p.d/a"), 1056, QStringLiteral("/p.d/a.cot")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithFilterExtension(c.typed, c.filter), c.saved) << c.typed.toStdString();

    // The label path swaps only the last extension of the file name, so a.b.cot keeps its b. The
    // companion path keeps the full name and adds an S.
    EXPECT_EQ(LabelFilePath(QStringLiteral("/p/a.icc")), QStringLiteral("/p/a.txt"));
    EXPECT_EQ(LabelFilePath(QStringLiteral("/p/a.b.cot")), QStringLiteral("/p/a.b.txt"));
    EXPECT_EQ(LabelFilePath(QStringLiteral("/p.d/a")), QStringLiteral("/p.d/a.txt"));
    EXPECT_EQ(CompanionFilePath(QStringLiteral("/p/job.vovoro")), QStringLiteral("/p/job.vovoroS"));
}

// A missing file counts as not read-only, so the question can be asked about a name that is still
// free.
TEST_F(SavePathTest, ReadOnlyIsTheOwnersWriteBit)
{
    const QString path = Folder() + QStringLiteral("a.icc");
    EXPECT_FALSE(IsReadOnlyFile(path)) << "missing";
    ASSERT_TRUE(WriteBytes(path, "x"));
    EXPECT_FALSE(IsReadOnlyFile(path));
    SetReadOnly(path, true);
    EXPECT_TRUE(IsReadOnlyFile(path));
    EXPECT_TRUE(ClearReadOnly(path));
    EXPECT_FALSE(IsReadOnlyFile(path));
}

} // namespace
} // namespace profile::test
