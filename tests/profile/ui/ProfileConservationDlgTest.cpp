// The save dialog on its own: the media it offers, its two layouts, what OK stores and when
// it stays open.

#include "ProfilePagesUi.h"

#include "conditions/records/MediaData.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/ui/ProfileConservationDlg.h"

#include <QComboBox>
#include <QPushButton>

namespace profile::test {
namespace {

using namespace tintcore;
using Dlg = CProfileConservationDlg;

// RunDialog hands the open dialog to a callback that inspects and operates it, then returns the
// dialog's result code. Checks on widgets belong inside the callback; checks on the profile and
// the files come after it.
class ConservationDlgTest : public ProfilePagesTest
{
protected:
    // Two metallic media beside the two plain ones of the fixture.
    void AddMetallicMedia()
    {
        // The third value of each row is the text the media list shows, as the metallic test
        // expects. The first is the code by which a condition selects the medium.
        Sql(QStringLiteral("INSERT INTO MediaName_TWR VALUES "
                           "('000100003','銀 Si','Silver film Si','Silver film IN Si','PVC0'),"
                           "('000100004','鏡 Si','Mirror Si','Mirror IN Si','PVC0');"));
        // The rows go straight into the database, so the store has to read its media again before
        // a dialog can offer them.
        ASSERT_TRUE(Store()->ReloadMedia());
    }

    static QStringList Items(const Dlg& dialog)
    {
        QStringList items;
        const auto* combo = Find<QComboBox>(dialog, Dlg::IDC_MEDIA);
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        return items;
    }

    // Parses the model entry if that has not happened yet. When there is none, or it cannot be
    // parsed, the marker text makes the comparison fail with a readable reason.
    static QString ModelMediaName(const CProfileCtrl& profile)
    {
        auto* model = dynamic_cast<CModelEntry*>(profile.GetProfileData()->GetProfileDataEntryFromList(ENTRY_MODEL));
        if (!model || (!model->IsParsed() && !model->BufferToData()))
            return QStringLiteral("<no model entry>");
        return QString::fromUtf8(model->GetMediaName());
    }
};

TEST_F(ConservationDlgTest, OtherUsersProfileChoosesARegisteredMedium)
{
    // The metallic media have to be present here, otherwise the check for plain media only would
    // pass without any filtering.
    AddMetallicMedia();
    CProfileCtrl profile;
    BuildV3Profile(profile, kUnlisted);
    Dlg dialog(1059, Dlg::MODE_OTHER_USER);
    dialog.SetProfileCtrl(&profile);
    const QString folder = Folder();
    dialog.SetProfilePath(folder + QStringLiteral("theirs.icc"));
    const int result = RunDialog(dialog, [&] {
        EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("Gloss vinyl"), QStringLiteral("Canvas")}))
            << "plain media only";
        EXPECT_EQ(Find<QLabel>(dialog, Dlg::IDC_PROMPT)->text(), platform::LoadString(7090));
        EXPECT_EQ(Find<QLineEdit>(dialog, Dlg::IDC_PATH)->text(), folder + QStringLiteral("theirs.icc"));
        EXPECT_EQ(Find<QLineEdit>(dialog, Dlg::IDC_CREATOR)->text(), QStringLiteral("Demo Operator"));
        auto* combo = Find<QComboBox>(dialog, Dlg::IDC_MEDIA);
        EXPECT_EQ(combo->currentIndex(), 0) << "the unlisted medium matches no item";
        // Choosing an item has to update the label at once; the profile itself is checked only
        // after OK.
        combo->setCurrentIndex(1);
        EXPECT_EQ(Find<QLabel>(dialog, Dlg::IDC_PREFIX_MEDIA)->text(), QStringLiteral("Canvas"));
        Type(Find<QLineEdit>(dialog, Dlg::IDC_PATH), folder + QStringLiteral("mine"));
        Type(Find<QLineEdit>(dialog, Dlg::IDC_CREATOR), QStringLiteral("Jun Mori"));
        SaveGalleryPicture(&dialog, QStringLiteral("CProfileConservationDlg"),
                           QStringLiteral("Saving another user's profile: the registered medium, path and creator"));
        QTest::mouseClick(Find<QPushButton>(dialog, platform::IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, platform::IDOK);
    // The path was typed without an extension, and filter 1059 adds .icc when OK takes it.
    EXPECT_EQ(dialog.GetProfilePath(), folder + QStringLiteral("mine.icc"));
    // The choice has to reach two places: the condition gets the code of the medium, and the model
    // entry gets its name. That name is Canvas IN, not the Canvas shown in the list.
    EXPECT_EQ(profile.GetCondition()->GetMediaCode(), kCanvas);
    EXPECT_TRUE(profile.GetCondition()->HasListedMedia());
    EXPECT_EQ(ModelMediaName(profile), QStringLiteral("Canvas IN"));
    EXPECT_EQ(CreatorOf(profile), QStringLiteral("Jun Mori"));
    EXPECT_EQ(ReadBytes(UserNameFile()), QByteArray("Jun Mori"));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "the dialog writes no profile";
}

TEST_F(ConservationDlgTest, MetallicProfileOffersMetallicMediaOnly)
{
    CProfileCtrl profile;
    BuildV3Profile(profile, kGloss);
    // This value alone turns the list around: the same profile would otherwise be offered the
    // plain media.
    profile.GetProfileData()->GetProfileInfo().nProcessKind = CProfileCtrl::kProcessKindMetallic;
    {
        // Only the two plain media exist at this point, so nothing is left to offer and the dialog
        // says so. The block ends this dialog before the media change.
        Dlg dialog(1059, Dlg::MODE_OTHER_USER);
        dialog.SetProfileCtrl(&profile);
        RunDialog(dialog, [&] { EXPECT_TRUE(Items(dialog).isEmpty()); });
        EXPECT_EQ(m_messages, QStringList{QStringLiteral("There is no media name!")});
    }
    AddMetallicMedia();
    // The medium is selected before the second dialog is built. It is the second item, so a list
    // that simply started at index 0 would fail the check.
    profile.GetCondition()->SelectMedia(QStringLiteral("000100004"));
    Dlg dialog(1059, Dlg::MODE_OTHER_USER);
    dialog.SetProfileCtrl(&profile);
    RunDialog(dialog, [&] {
        EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("Silver film Si"), QStringLiteral("Mirror Si")}));
        EXPECT_EQ(Find<QComboBox>(dialog, Dlg::IDC_MEDIA)->currentText(), QStringLiteral("Mirror Si"))
            << "the condition's medium is preselected";
        EXPECT_EQ(Find<QLabel>(dialog, Dlg::IDC_PREFIX_MEDIA)->text(), QStringLiteral("Mirror Si"));
    });
}

TEST_F(ConservationDlgTest, NewProfileLayoutHidesTheMediaAndShrinks)
{
    CProfileCtrl profile;
    BuildV3Profile(profile, kGloss);
    // The other layout is opened first to supply the measures. They are taken from a real dialog
    // rather than written as numbers, so the test holds for any font or style.
    Dlg other(1059, Dlg::MODE_OTHER_USER);
    other.SetProfileCtrl(&profile);
    QRect otherGroup;
    int otherBelowGroup = 0;
    RunDialog(other, [&] {
        otherGroup = Find(other, Dlg::IDC_GROUP)->geometry();
        // The distance from the group's lower edge to the dialog's lower edge has to be the same
        // in both layouts.
        otherBelowGroup = other.height() - otherGroup.bottom();
    });

    Dlg dialog(1059, Dlg::MODE_NEW);
    dialog.SetProfileCtrl(&profile);
    const QString path = Folder() + QStringLiteral("edited.icc");
    dialog.SetProfilePath(path);
    const int result = RunDialog(dialog, [&] {
        for (const unsigned id : {Dlg::IDC_MEDIA, Dlg::IDC_PREFIX_MEDIA, Dlg::IDC_MEDIA_CAPTION, Dlg::IDC_MEDIA_NAME_CAPTION})
            EXPECT_TRUE(Find(dialog, id)->isHidden()) << id;
        // The hidden widgets keep their size and can still be measured. A list 24 high and a label
        // 16 high, for example, would make the group 24 + 16 + 20 = 60 shorter.
        const int shift = Find(dialog, Dlg::IDC_MEDIA)->height() + Find(dialog, Dlg::IDC_PREFIX_MEDIA)->height() + 20;
        const QRect group = Find(dialog, Dlg::IDC_GROUP)->geometry();
        EXPECT_EQ(group.height(), otherGroup.height() - shift);
        EXPECT_EQ(dialog.height() - group.bottom(), otherBelowGroup) << "the dialog shrinks with its group";
        EXPECT_EQ(Find<QLabel>(dialog, Dlg::IDC_PROMPT)->text(), platform::LoadString(7091));
        const QRect ok = Find(dialog, platform::IDOK)->geometry();
        EXPECT_LE(ok.bottom(), dialog.height()) << "OK moved up with the rest";
        SaveGalleryPicture(&dialog, QStringLiteral("CProfileConservationDlg-new"),
                           QStringLiteral("Saving an edited profile of one's own: path and creator"));
        // Enter does not close the dialog.
        QTest::keyClick(Find<QLineEdit>(dialog, Dlg::IDC_PATH), Qt::Key_Return);
        // Pending events are handled first, so a close set off by the key would have happened
        // before the visibility check.
        Pump();
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(Find<QPushButton>(dialog, platform::IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(dialog.GetProfilePath(), path);
    EXPECT_EQ(profile.GetCondition()->GetMediaCode(), kGloss) << "the medium stays";
}

// One dialog goes through all the obstacles in turn, and each step builds on the one before: the
// path typed here is the one the read-only check meets later.
TEST_F(ConservationDlgTest, OkStaysOpenUntilTheInputIsUsable)
{
    CProfileCtrl profile;
    BuildV3Profile(profile, kGloss);
    Dlg dialog(1059, Dlg::MODE_NEW);
    dialog.SetProfileCtrl(&profile);
    const QString folder = Folder();
    RunDialog(dialog, [&] {
        auto* ok = Find<QPushButton>(dialog, platform::IDOK);
        EXPECT_FALSE(ok->isEnabled()) << "no path";
        // The 260 letters and the folder together exceed the path limit. The text is refused with
        // a message, and OK stays disabled until a usable path replaces it.
        Paste(Find<QLineEdit>(dialog, Dlg::IDC_PATH), folder + QString(260, u'x'));
        EXPECT_TRUE(Shown(5318));
        EXPECT_FALSE(ok->isEnabled());
        Type(Find<QLineEdit>(dialog, Dlg::IDC_PATH), folder + QStringLiteral("a"));
        EXPECT_TRUE(ok->isEnabled());

        // A name cut while typing is what OK stores.
        m_messages.clear();
        Paste(Find<QLineEdit>(dialog, Dlg::IDC_CREATOR), QString(40, u'n'));
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(5316)});
        EXPECT_EQ(Find<QLineEdit>(dialog, Dlg::IDC_CREATOR)->text(), QString(32, u'n'));

        // A read-only profile the operator keeps: the dialog stays.
        ASSERT_TRUE(WriteBytes(folder + QStringLiteral("a.icc"), "old"));
        // The field holds a without an extension. OK has to add .icc before it looks for an
        // existing file, or it would not find this one.
        SetReadOnly(folder + QStringLiteral("a.icc"), true);
        m_messages.clear();
        m_answers = {platform::IDNO};
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(4050)});
        EXPECT_TRUE(dialog.isVisible());

        // A profile without an information entry: the dialog stays.
        delete profile.GetProfileData()->RemoveProfileDataEntry(
            profile.GetProfileData()->GetProfileDataEntryFromList(ENTRY_INFO));
        // The file is still read-only, so the question comes again and needs a Yes this time to
        // get as far as the missing entry. The failure text is therefore looked for at the end of
        // the list.
        m_messages.clear();
        m_answers = {platform::IDYES};
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(m_messages.last(), platform::LoadString(4051));
        EXPECT_TRUE(dialog.isVisible());
    });
    // Neither click closed the dialog, yet the shortened name is on disk: OK stores the user name
    // even when the profile cannot take the input.
    EXPECT_EQ(ReadBytes(UserNameFile()), QByteArray(32, 'n'));
}

} // namespace
} // namespace profile::test
