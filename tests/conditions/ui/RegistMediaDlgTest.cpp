// The media registration dialog offscreen on the demo installation: registering with its
// refusals, deleting, sorting, exporting, the metallic-colour companion, Cancel and Close, the
// put-back after a failed write, and failures injected while copying or putting back.

#include "registration/RegistrationFixture.h"

#include "conditions/registration/MediaRegistration.h"
#include "conditions/ui/RegistMediaDlg.h"
#include "conditions/ui/RegistMediaList.h"
#include "foundation/controls/StringEdit.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/Singleton.h"
#include "platform/StringTable.h"
#include "support/Gallery.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <stdexcept>

namespace conditions::test {
namespace {

using platform::MB_ICONERROR;
using platform::MB_ICONQUESTION;
using platform::MB_ICONWARNING;

// Works the registration dialog with mouse and key events on a seeded database and compares the
// list, the database rows and the media store afterwards. Message boxes never block: a handler
// records them as Box entries and answers from a queue or with Yes or OK, and TakeBoxes hands them
// to the test as text. The usual order is to seed, open, act, take the boxes and then compare with
// rows saved earlier. The dialog copies the database when it opens, and Cancel, a refused write or
// an exception puts that copy back, which is why many tests compare whole snapshots. Two
// subclasses of the registration class throw from the database step to reach the paths for
// unforeseen errors.
struct Box
{
    QString text;
    unsigned style = 0;
};

class RegistMediaDlgTest : public RegistrationTest
{
protected:
    void SetUp() override
    {
        RegistrationTest::SetUp();
        // The sort column and directions are static and outlive a dialog. Without the reset, a
        // header click in an earlier test would turn round the order expected in this one.
        CRegistMediaList::ResetSortState();
        m_previous = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_boxes.push_back({r.text, r.style});
            // Queued answers go first, one per box in the order the boxes appear.
            if (!m_answers.empty()) {
                const int answer = m_answers.front();
                m_answers.pop_front();
                return answer;
            }
            // The style also carries icon bits, so the button type is masked out before comparing.
            // A box with no queued answer is agreed to: Yes for Yes/No, OK for the rest, which
            // includes OK/Cancel questions.
            const unsigned type = r.style & platform::MB_TYPEMASK;
            return type == platform::MB_YESNO ? int(platform::IDYES) : int(platform::IDOK);
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it has to be gone before the fixture is destroyed.
        platform::SetMessageBoxHandler(m_previous);
        CRegistMediaList::ResetSortState();
        RegistrationTest::TearDown();
    }

    // A dialog shown and laid out, as the main view opens it.
    std::unique_ptr<CRegistMediaDlg> Open(std::unique_ptr<CMediaRegistration> data = nullptr)
    {
        // The dialog takes ownership of the data. A test that keeps a reference to its own
        // registration object may use it only while the dialog lives.
        auto dlg = std::make_unique<CRegistMediaDlg>(nullptr, std::move(data));
        dlg->show();
        // Clicks are aimed at coordinates of header sections and cells, which are right only after
        // the pending layout events have run.
        QApplication::processEvents();
        return dlg;
    }

    // A missing control is reported with its number, but the test is not stopped and null is
    // returned.
    template <class T = QWidget> static T* Control(QWidget& dlg, int id)
    {
        T* control = dlg.findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static QPushButton* Button(QWidget& dlg, int id) { return Control<QPushButton>(dlg, id); }
    // A disabled button ignores the click, so a test that expects an effect should be sure that
    // the button is enabled.
    static void Click(QWidget& dlg, int id) { QTest::mouseClick(Button(dlg, id), Qt::LeftButton); }

    // Replaces the whole text by way of key events, so that the edit's own key handling takes
    // part, which setText would bypass. The old text is selected and deleted first; an empty text
    // therefore just clears the edit.
    static void Type(QWidget& dlg, int id, const QString& text)
    {
        auto* edit = Control<CStringEdit>(dlg, id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Key events carry any character as their text (the test library names only ASCII keys).
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &release);
        }
    }
    // Fills only the first name edit. On a Japanese system the English name must be typed as well
    // before Register accepts the entry.
    static void Register(QWidget& dlg, const QString& name)
    {
        Type(dlg, CRegistMediaDlg::IDC_NAME, name);
        Click(dlg, CRegistMediaDlg::IDC_REGISTER);
    }

    // The texts come in list order, so a comparison checks the sorting too. Hidden columns can be
    // read in the same way, as the tests do with the code column on an English system.
    static QStringList Column(const CRegistMediaList& list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list.rowCount(); ++row)
            texts << list.GetText(row, column);
        return texts;
    }
    // The number column expected of a list numbered without gaps from its first row;
    // FormatRowNumber takes the row counted from zero.
    static QStringList Numbers(int count)
    {
        QStringList numbers;
        for (int i = 0; i < count; ++i)
            numbers << CRegistMediaList::FormatRowNumber(i);
        return numbers;
    }
    // Double-clicks the divider at the right of the column.
    static void DoubleClickDivider(CRegistMediaList& list, int column)
    {
        QHeaderView* header = list.horizontalHeader();
        // One pixel inside the right edge, where the header still takes the mouse as being on the
        // divider: a column that starts at 100 and is 50 wide is hit at 149.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                        header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    static void ClickHeader(CRegistMediaList& list, int column)
    {
        QHeaderView* header = list.horizontalHeader();
        // The middle of the section keeps clear of both dividers, so the click sorts and does not
        // start a resize: start 100 and width 50 give 125.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // Clicks the first row, then Ctrl-clicks the others.
    static void SelectRows(CRegistMediaList& list, const QList<int>& rows)
    {
        // The plain first click drops any earlier selection. Ctrl-clicks toggle, so a row given
        // twice would end up unselected.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // The English name column is visible on both systems, whereas the Japanese name and
            // code columns are hidden on an English one and have no cell to click.
            const QRect cell = list.GetCellRect(rows[i], CRegistMediaList::COL_NAME_EN);
            QTest::mouseClick(list.viewport(), Qt::LeftButton,
                              i == 0 ? Qt::KeyboardModifiers{} : Qt::ControlModifier, cell.center());
        }
        // The list reports its selection in row order whatever the click order: clicking {1, 0}
        // must read back as {0, 1}.
        QList<int> sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(list.GetSelectedRows(), sorted);
    }
    // Answers the save dialog with the path.
    static void Accept(QFileDialog* files, const QString& path)
    {
        // This is the object name inside Qt's own file dialog, so the helper depends on that
        // dialog and not on a native one being shown.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    }
    // Exports through the Option menu into a file of the installation root, answering the save
    // dialog after check has looked at it; the file's bytes.
    QByteArray Export(QWidget& dlg, const QString& name, const std::function<void(QFileDialog*)>& check = {})
    {
        const QString path = m_install.Root() + name;
        // Choose does not return until the save dialog is closed, so the answer is queued
        // beforehand and runs inside that dialog's event loop. The captured references are still
        // valid then, because this function is waiting.
        QTimer::singleShot(0, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            if (check)
                check(files);
            Accept(files, path);
        });
        EXPECT_TRUE(Choose(dlg, CRegistMediaDlg::ID_EXPORT_CSV));
        QFile file(path);
        // The marker text tells a file that was never written from one that was written empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // Drops the Option menu (its entries update) and chooses the entry; false when it is disabled.
    static bool Choose(QWidget& dlg, int id)
    {
        auto* action = dlg.findChild<QAction*>(QString::number(id));
        auto* menu = dlg.findChild<QMenu*>();
        if (!action || !menu)
            return false;
        // The dialog sets the enabled state of its entries when the menu is about to show. The
        // menu is not really dropped here, so the signal is emitted by hand; isEnabled read before
        // it would be the state of an earlier selection.
        emit menu->aboutToShow();
        if (!action->isEnabled())
            return false;
        action->trigger();
        return true;
    }
    static QString CountText(QWidget& dlg)
    {
        return Control<QLabel>(dlg, CRegistMediaDlg::IDC_COUNT)->text();
    }

    QString Text(unsigned id) const { return platform::LoadString(id); }
    // The boxes shown since the last call, "text@style".
    QStringList TakeBoxes()
    {
        QStringList boxes;
        // The style is appended in hexadecimal, as BoxOf does, so both sides compare as plain
        // strings. Taking also empties the record: boxes a test leaves untaken turn up in its next
        // comparison.
        for (const Box& b : m_boxes)
            boxes << QStringLiteral("%1@%2").arg(b.text).arg(b.style, 0, 16);
        m_boxes.clear();
        return boxes;
    }
    QString BoxOf(unsigned id, unsigned style) const
    {
        return QStringLiteral("%1@%2").arg(Text(id)).arg(style, 0, 16);
    }

    std::vector<Box> m_boxes;
    // Answers left over stay in the queue and go to later boxes, so queue no more than the next
    // action asks for.
    std::deque<int> m_answers;
    platform::MessageBoxHandler m_previous;
};

TEST_F(RegistMediaDlgTest, RegistersUnderTheNextCodeAndRefusesWhatIsTakenOrEmpty)
{
    // Seeding goes before Open because the dialog reads the database and makes its copy while it
    // is being opened.
    SeedDemoMedia();
    auto dlg = Open();
    CRegistMediaList& list = *dlg->GetList();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Media registration"));
    EXPECT_EQ(Column(list, CRegistMediaList::COL_NAME_EN),
              (QStringList{"Gloss vinyl", "Photo paper", "Banner 510"}));
    EXPECT_EQ(Column(list, CRegistMediaList::COL_NUMBER), Numbers(3));
    EXPECT_EQ(CountText(*dlg), QStringLiteral("A number of registered media: 3"));
    // Button 2 is Cancel and button 1 is Close. Cancel stays disabled until the session has
    // changed something.
    EXPECT_FALSE(Button(*dlg, 2)->isEnabled()) << "nothing to cancel yet";
    EXPECT_TRUE(list.isColumnHidden(CRegistMediaList::COL_NAME_JP) &&
                list.isColumnHidden(CRegistMediaList::COL_CODE));
    DoubleClickDivider(list, CRegistMediaList::COL_TYPE);
    EXPECT_EQ(list.columnWidth(CRegistMediaList::COL_TYPE), 100) << "no column is fitted on this system";
    EXPECT_TRUE(QFileInfo::exists(CopyPath()));
    auto* group = Control<QComboBox>(*dlg, CRegistMediaDlg::IDC_GROUP);
    auto* type = Control<QComboBox>(*dlg, CRegistMediaDlg::IDC_TYPE);
    EXPECT_EQ(group->currentText(), QStringLiteral("Vinyl and banner"));
    EXPECT_EQ(type->currentText(), QStringLiteral("Banner"));

    // The trailing ideographic space and the ordinary blanks are both trimmed, which leaves "Mesh
    // banner" as the stored name.
    Register(*dlg, QStringLiteral("Mesh banner \u3000 "));
    EXPECT_EQ(TakeBoxes(), QStringList());
    EXPECT_EQ(Column(list, CRegistMediaList::COL_NAME_EN).last(), QStringLiteral("Mesh banner"));
    // The next code follows the highest one of this installation: the demo media have 3, 7 and 41,
    // so 42 is given. The gaps are not filled, and the demo medium of another installation,
    // 000900050, does not count.
    EXPECT_EQ(Column(list, CRegistMediaList::COL_CODE).last(), QStringLiteral("000100042"));
    EXPECT_EQ(Column(list, CRegistMediaList::COL_TYPE).last(), QStringLiteral("Banner"));
    EXPECT_EQ(Column(list, CRegistMediaList::COL_NUMBER), Numbers(4));
    EXPECT_EQ(CountText(*dlg), QStringLiteral("A number of registered media: 4"));
    // A row reads code, Japanese name, English name, display name, material. On an English system
    // the one typed name fills all three name fields.
    EXPECT_TRUE(
        DatabaseRows().contains(QStringLiteral("000100042|Mesh banner|Mesh banner|Mesh banner|BAN0")));
    auto* name = Control<CStringEdit>(*dlg, CRegistMediaDlg::IDC_NAME);
    // The name stays in the edit, selected and focused, so that typing the next one replaces it.
    EXPECT_EQ(name->text(), QStringLiteral("Mesh banner"));
    EXPECT_EQ(name->selectedText(), QStringLiteral("Mesh banner"));
    EXPECT_TRUE(name->hasFocus());
    EXPECT_TRUE(Button(*dlg, 2)->isEnabled());

    // Taken after the successful registration, so the refusals are measured against a database
    // that already holds the new row.
    const QStringList before = DatabaseRows();
    // "Mesh banner" was registered a moment ago, so its refusal shows that the check knows this
    // session's names too. "Chrome Si" gets a box of its own, and three blanks count as no input.
    const struct
    {
        QString name;
        QString box;
    } refused[] = {
        {"Gloss vinyl", BoxOf(CMediaRegistration::IDS_SAME_DISPLAY_NAME, MB_ICONWARNING)},
        {"Mesh banner", BoxOf(CMediaRegistration::IDS_SAME_DISPLAY_NAME, MB_ICONWARNING)},
        {"Chrome Si", BoxOf(3532, MB_ICONWARNING)},
        {"   ", BoxOf(CMediaRegistration::IDS_NO_INPUT, MB_ICONWARNING)},
    };
    for (const auto& r : refused) {
        Register(*dlg, r.name);
        EXPECT_EQ(TakeBoxes(), QStringList{r.box}) << r.name.toStdString();
        EXPECT_EQ(list.rowCount(), 4);
    }
    EXPECT_EQ(name->text(), QString()) << "the blanks were trimmed away";
    EXPECT_EQ(DatabaseRows(), before);

    // The type follows the group; a group without materials registers nothing.
    group->setCurrentIndex(2);
    EXPECT_EQ(type->currentText(), QStringLiteral("Textile"));
    Register(*dlg, QStringLiteral("Canvas"));
    // The four refusals used up no number: after 42 comes 43. The material is TEX0, from the type
    // that the group change selected.
    EXPECT_TRUE(DatabaseRows().contains(QStringLiteral("000100043|Canvas|Canvas|Canvas|TEX0")));
    group->setCurrentIndex(3);
    EXPECT_EQ(type->count(), 0);
    // A name alone is not enough. With no type to choose, the dialog answers as for an empty name,
    // and the list stays at five rows: three seeded and two registered.
    Register(*dlg, QStringLiteral("Nothing"));
    EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(CMediaRegistration::IDS_NO_INPUT, MB_ICONWARNING)});
    EXPECT_EQ(list.rowCount(), 5);
}

TEST_F(RegistMediaDlgTest, DeletionSelectsTheRowThatMovesUpAndStopsAtAForeignMedium)
{
    SeedDemoMedia();
    auto dlg = Open();
    CRegistMediaList& list = *dlg->GetList();

    // Nothing is selected yet, so a warning comes instead of the question.
    Click(*dlg, CRegistMediaDlg::IDC_DELETE);
    EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(1151, MB_ICONWARNING)});

    SelectRows(list, {1});
    m_answers = {platform::IDCANCEL};
    Click(*dlg, CRegistMediaDlg::IDC_DELETE);
    EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(1152, platform::MB_OKCANCEL | MB_ICONQUESTION)});
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_TRUE(list.hasFocus());

    // The cancelled attempt left row 1 selected, so no new selection is needed. With the queue
    // empty the handler now agrees to the question.
    Click(*dlg, CRegistMediaDlg::IDC_DELETE);
    TakeBoxes();
    EXPECT_EQ(Column(list, CRegistMediaList::COL_NAME_EN), (QStringList{"Gloss vinyl", "Banner 510"}));
    // Rows 0, 1 and 2 lose row 1, so the former row 2 takes its index and the selection. Repeated
    // clicks on Delete can thus work down the list.
    EXPECT_EQ(list.GetSelectedRows(), QList<int>{1}) << "the row that moved up";
    EXPECT_EQ(Column(list, CRegistMediaList::COL_NUMBER), Numbers(2));
    EXPECT_EQ(CountText(*dlg), QStringLiteral("A number of registered media: 2"));
    EXPECT_FALSE(DatabaseRows().join(u' ').contains(QStringLiteral("000100007")));
    // The store in memory must follow the database at once, before the dialog is closed.
    EXPECT_EQ(Store()->GetMediaCount(), 2);
    EXPECT_TRUE(Button(*dlg, 2)->isEnabled());

    // Index 1 of two rows goes and nothing moves up into its place, so the selection has to step
    // back to index 0.
    Click(*dlg, CRegistMediaDlg::IDC_DELETE); // the selected last row
    EXPECT_EQ(Column(list, CRegistMediaList::COL_NAME_EN), QStringList{"Gloss vinyl"});
    EXPECT_EQ(list.GetSelectedRows(), QList<int>{0}) << "the new last row";
}

TEST_F(RegistMediaDlgTest, ADeletionReachingAnotherInstallationsMediumStopsThere)
{
    // Without this flag the list leaves out media of other installations, and the deletion could
    // not run into one. It is set before the dialog reads the list.
    SetFlag("FLG_OTHER_USER_MEDIA", 1);
    // The codes are given out of name order on purpose. Sorted by name, the foreign medium
    // 000900001 comes third, with own media before and after it.
    SeedMedia({{"000100001", "Ab", "Ab", "Ab", "PVC0"},
               {"000900001", "Ac", "Ac", "Ac", "PVC0"},
               {"000100002", "Aa", "Aa", "Aa", "PVC0"},
               {"000100003", "Ad", "Ad", "Ad", "PVC0"}});
    auto dlg = Open();
    CRegistMediaList& list = *dlg->GetList();
    ClickHeader(list, CRegistMediaList::COL_NAME_EN);
    // The first click on a column sorts descending, the second ascending.
    ClickHeader(list, CRegistMediaList::COL_NAME_EN);
    ASSERT_EQ(Column(list, CRegistMediaList::COL_NAME_EN).mid(0, 4), (QStringList{"Aa", "Ab", "Ac", "Ad"}));
    EXPECT_EQ(list.GetBackground(2), QColor(220, 220, 220))
        << "another installation's medium";

    // Deletion runs in list order: Aa and Ab go, Ac belongs to another installation and stops the
    // run. Ad is this installation's own and selected, but it stays because it comes after the
    // stop. What was deleted before the stop is not undone.
    SelectRows(list, {0, 1, 2, 3});
    Click(*dlg, CRegistMediaDlg::IDC_DELETE);
    EXPECT_EQ(TakeBoxes(), (QStringList{BoxOf(1152, platform::MB_OKCANCEL | MB_ICONQUESTION),
                                        BoxOf(CMediaRegistration::IDS_NOT_OWN_MEDIA, platform::MB_OK)}));
    EXPECT_EQ(Column(list, CRegistMediaList::COL_NAME_EN).mid(0, 2), (QStringList{"Ac", "Ad"}));
    EXPECT_EQ(Column(list, CRegistMediaList::COL_NUMBER), Numbers(list.rowCount()));
    EXPECT_EQ(CountText(*dlg), QStringLiteral("A number of registered media: %1").arg(list.rowCount()));
    const QString rows = DatabaseRows().join(u' ');
    EXPECT_FALSE(rows.contains(QStringLiteral("000100001")) || rows.contains(QStringLiteral("000100002")));
    EXPECT_TRUE(rows.contains(QStringLiteral("000100003")) && rows.contains(QStringLiteral("000900001")));
}

TEST_F(RegistMediaDlgTest, ColumnClicksSortDescendingThenAscendingAndTheDirectionOutlivesTheDialog)
{
    SeedDemoMedia();
    {
        auto dlg = Open();
        CRegistMediaList& list = *dlg->GetList();
        ClickHeader(list, CRegistMediaList::COL_NUMBER);
        // The column stays at -1, which means unsorted, because with plain row numbers a click on
        // this header is ignored.
        EXPECT_EQ(CRegistMediaList::GetSortColumn(), -1) << "No. does not sort";
        ClickHeader(list, CRegistMediaList::COL_NAME_EN);
        EXPECT_EQ(Column(list, CRegistMediaList::COL_NAME_EN),
                  (QStringList{"Photo paper", "Gloss vinyl", "Banner 510"}));
        // The numbers belong to the positions and not to the media, so after sorting they still
        // run from the top.
        EXPECT_EQ(Column(list, CRegistMediaList::COL_NUMBER), Numbers(3));
        ClickHeader(list, CRegistMediaList::COL_NAME_EN);
        EXPECT_EQ(Column(list, CRegistMediaList::COL_NAME_EN),
                  (QStringList{"Banner 510", "Gloss vinyl", "Photo paper"}));
        ClickHeader(list, CRegistMediaList::COL_TYPE);
        // The second letters decide between two of them: "V" has a lower code than "a", so "PVC"
        // is below "Paper". Descending order therefore puts Paper first and Banner last.
        EXPECT_EQ(Column(list, CRegistMediaList::COL_TYPE), (QStringList{"Paper", "PVC", "Banner"}))
            << "by code units: small letters after capitals";
        EXPECT_EQ(CRegistMediaList::GetSortDirection(CRegistMediaList::COL_TYPE),
                  CRegistMediaList::SORT_DESCENDING);
        Click(*dlg, 1);
    }
    // A new dialog, but the type column's direction is still noted as descending, so the first
    // click here turns it to ascending.
    auto dlg = Open();
    ClickHeader(*dlg->GetList(), CRegistMediaList::COL_TYPE);
    EXPECT_EQ(Column(*dlg->GetList(), CRegistMediaList::COL_TYPE), (QStringList{"Banner", "PVC", "Paper"}))
        << "the next click of that column sorts ascending";
}

TEST_F(RegistMediaDlgTest, WithMediaIdsTheCodeColumnSortsAndIsExported)
{
    SeedDemoMedia();
    // With this flag the number column shows media codes instead of row numbers, and that column
    // then sorts as well.
    SetFlag("FLG_MEDIA_ID_EXPORT", 1);
    auto dlg = Open();
    CRegistMediaList& list = *dlg->GetList();
    EXPECT_EQ(Column(list, CRegistMediaList::COL_NUMBER),
              (QStringList{"000100003", "000100007", "000100041"}));
    ClickHeader(list, CRegistMediaList::COL_NUMBER);
    EXPECT_EQ(Column(list, CRegistMediaList::COL_NUMBER),
              (QStringList{"000100041", "000100007", "000100003"}));

    // The file follows the order on screen, here codes descending, and its first field is the code
    // as the column shows it.
    EXPECT_EQ(Export(*dlg, QStringLiteral("ids.csv")),
              QByteArray("000100041,Banner 510,Banner\r\n000100007,Photo paper,Paper\r\n"
                         "000100003,Gloss vinyl,PVC\r\n"));
}

TEST_F(RegistMediaDlgTest, ExportWritesTheRowsAsListedWithNamesQuotedWhereNeeded)
{
    {
        // The list is empty at this point. The menu entry is enabled even so, and a warning comes
        // before any save dialog, which is why no answer is queued for one.
        auto empty = Open();
        ASSERT_TRUE(Choose(*empty, CRegistMediaDlg::ID_EXPORT_CSV));
        EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(1154, MB_ICONWARNING)});
        Click(*empty, 1);
    }
    SeedDemoMedia();
    // The store may have read the database while it was still empty, and seeding writes only to
    // the database, so the store is reloaded to match.
    ASSERT_TRUE(Store()->ReloadMedia());
    auto dlg = Open();
    // The comma in the name would split the field in the exported file, so this is the row that
    // has to come out in quotes.
    Register(*dlg, QStringLiteral("Mesh, coarse"));
    // The check runs before the path is typed, while the dialog still shows the file name it
    // proposes.
    const QByteArray bytes = Export(*dlg, QStringLiteral("MediaNameList.csv"), [](QFileDialog* files) {
        EXPECT_EQ(files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
                  QStringLiteral("MediaNameList.csv"));
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
    });
    EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(1155, platform::MB_ICONINFORMATION)});
    EXPECT_EQ(bytes, QByteArray("1,Gloss vinyl,PVC\r\n2,Photo paper,Paper\r\n3,Banner 510,Banner\r\n"
                                "4,\"Mesh, coarse\",Banner\r\n"));
}

TEST_F(RegistMediaDlgTest, OnAJapaneseSystemBothNamesAreAskedAndExported)
{
    m_install.SetJapanese(true);
    // The singletons are dropped after the language change and before the database is seeded and
    // opened, so that they come up Japanese.
    platform::ResetSingletonsForTest();
    SeedDemoMedia();
    auto dlg = Open();
    CRegistMediaList& list = *dlg->GetList();
    EXPECT_FALSE(list.isColumnHidden(CRegistMediaList::COL_NAME_JP));
    EXPECT_EQ(list.columnWidth(CRegistMediaList::COL_NAME_JP), 192);
    EXPECT_EQ(list.columnWidth(CRegistMediaList::COL_NAME_EN), 192);
    // Only the Japanese name column is fitted by a double click; this one has to keep its 192
    // pixels.
    DoubleClickDivider(list, CRegistMediaList::COL_NAME_EN);
    EXPECT_EQ(list.columnWidth(CRegistMediaList::COL_NAME_EN), 192) << "the name column is not fitted";
    DoubleClickDivider(list, CRegistMediaList::COL_NAME_JP);
    EXPECT_LT(list.columnWidth(CRegistMediaList::COL_NAME_JP), 192)
        << "the Japanese one is fitted to its texts";
    auto* english = Control<CStringEdit>(*dlg, CRegistMediaDlg::IDC_NAME_EN);
    EXPECT_TRUE(english->isVisible());
    EXPECT_FALSE(english->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(Control<QComboBox>(*dlg, CRegistMediaDlg::IDC_TYPE)->currentText(), QStringLiteral("バナー"));

    // Only the first of the two names is typed. The attempt is refused as missing input, but the
    // typed text stays, so the next step adds just the English name.
    Type(*dlg, CRegistMediaDlg::IDC_NAME, QStringLiteral("メッシュ"));
    Click(*dlg, CRegistMediaDlg::IDC_REGISTER);
    EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(CMediaRegistration::IDS_NO_INPUT, MB_ICONWARNING)})
        << "the English name is wanted too";
    Type(*dlg, CRegistMediaDlg::IDC_NAME_EN, QStringLiteral("Mesh"));
    Click(*dlg, CRegistMediaDlg::IDC_REGISTER);
    EXPECT_EQ(TakeBoxes(), QStringList());
    // With two names typed, the display name in the fourth field is the English one.
    EXPECT_TRUE(DatabaseRows().contains(QStringLiteral("000100042|メッシュ|Mesh|Mesh|BAN0")));

    // Both names are exported here, so a line has four fields instead of the three of an English
    // system.
    EXPECT_EQ(QString::fromUtf8(Export(*dlg, QStringLiteral("jp.csv"))),
              QStringLiteral(
                  "1,光沢塩ビ,Gloss vinyl,塩ビ\r\n2,写真紙,Photo paper,紙\r\n3,バナー,Banner 510,バナー\r\n"
                  "4,メッシュ,Mesh,バナー\r\n"));
}

TEST_F(RegistMediaDlgTest, CancelPutsTheDatabaseBackAndCloseKeepsAndCompacts)
{
    SeedDemoMedia();
    m_install.EditMachineHive([this](platform::RegistryHive& hive) {
        velmora::test::RegisterProfileDirs(hive, m_install.DemoDir() + QStringLiteral("/Isolarc/"),
                                           QString());
    });
    const QStringList database = DatabaseRows();
    // The store is brought up before the dialog changes anything, so that StoreRows gives the
    // state to return to.
    ASSERT_NE(Store(), nullptr);
    const QStringList store = StoreRows();
    {
        auto dlg = Open();
        // One registration and one deletion, so that the put-back has to undo a change of each
        // sort.
        Register(*dlg, QStringLiteral("Mesh"));
        SelectRows(*dlg->GetList(), {0});
        Click(*dlg, CRegistMediaDlg::IDC_DELETE);
        ASSERT_NE(DatabaseRows(), database);
        TakeBoxes();

        // Only the first question gets No. The second click on Cancel finds the queue empty and is
        // answered with Yes.
        m_answers = {platform::IDNO};
        Click(*dlg, 2);
        EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(1158, platform::MB_YESNO | MB_ICONQUESTION)});
        EXPECT_TRUE(dlg->isVisible()) << "No leaves the dialog open";

        Click(*dlg, 2);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_EQ(DatabaseRows(), database);
        EXPECT_EQ(StoreRows(), store);
        // The copy has done its work once it is put back. It must not lie about for the next
        // session.
        EXPECT_FALSE(QFileInfo::exists(CopyPath()));
    }
    // Run modally through the main view's entry point. The opening lets the event loop run
    // while it reads, so the answer waits until the dialog is up.
    int result = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<CRegistMediaDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        // Stopped before the clicks, because they can let the event loop run and the timer would
        // then enter this code again.
        poll.stop();
        Register(*dlg, QStringLiteral("Kept"));
        Click(*dlg, 1);
    });
    poll.start(10);
    CRegistMediaDlg modal;
    result = modal.DoModal();
    EXPECT_EQ(result, platform::IDOK);
    // The code is 42 again: the cancelled session had given it to "Mesh", and putting the database
    // back made it free.
    EXPECT_TRUE(DatabaseRows().contains(QStringLiteral("000100042|Kept|Kept|Kept|BAN0")));
    EXPECT_FALSE(QFileInfo::exists(CopyPath()));
    EXPECT_TRUE(QFileInfo::exists(LocalFolder() + QStringLiteral("Profile_Backup"))) << "compacted";
}

TEST_F(RegistMediaDlgTest, ADatabaseRefusalPutsBackTheWholeSessionAndEndsTheDialog)
{
    SeedDemoMedia();
    const QStringList database = DatabaseRows();
    ASSERT_NE(Store(), nullptr);
    const QStringList store = StoreRows();
    auto dlg = Open();
    // A first change that succeeds, so that the refusal that follows has more to undo than its own
    // write.
    Register(*dlg, QStringLiteral("First"));
    // Another program has registered the name since the start.
    SeedMedia({{"000100090", "Taken", "Taken", "Taken", "PVC0"}});
    // The dialog read its names before "Taken" was added, so its own duplicate check lets the name
    // pass and the database is what refuses it.
    Register(*dlg, QStringLiteral("Taken"));
    EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(CMediaRegistration::IDS_REGISTER_OVERLAP, MB_ICONERROR)});
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    // The copy from the opening replaces the database as a whole. "First" disappears, and so does
    // the row that was added from outside after the copy was made.
    EXPECT_EQ(DatabaseRows(), database);
    EXPECT_EQ(StoreRows(), store);
    EXPECT_EQ(ErrorLogs().size(), 1);
}

// A registration whose database write throws something unforeseen once the row is in.
class ThrowingRegistration : public CMediaRegistration
{
public:
    // While false, the class works like its base, which lets a test make a good registration
    // before the failing one.
    bool armed = false;

protected:
    int AddMediaName(const CMediaData& media) override
    {
        const int result = CMediaRegistration::AddMediaName(media);
        if (armed)
            throw std::runtime_error("injected");
        return result;
    }
};

TEST_F(RegistMediaDlgTest, AWriteThatThrowsAnythingPutsTheDatabaseBack)
{
    SeedDemoMedia();
    const QStringList database = DatabaseRows();
    ASSERT_NE(Store(), nullptr);
    const QStringList store = StoreRows();
    {
        auto data = std::make_unique<ThrowingRegistration>();
        // Kept before the pointer is moved away, since the flag must be set after the dialog has
        // taken the object over.
        ThrowingRegistration& registration = *data;
        auto dlg = Open(std::move(data));
        Register(*dlg, QStringLiteral("First"));
        registration.armed = true;
        Register(*dlg, QStringLiteral("Thrown"));
        EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(0xF020, MB_ICONERROR)}) << "never reported as done";
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_EQ(DatabaseRows(), database) << "the whole session is put back";
        EXPECT_EQ(StoreRows(), store);
        EXPECT_FALSE(QFileInfo::exists(CopyPath()));
    }
    // The metallic companion: put back as well, and the dialog stays with the list as stored.
    auto data = std::make_unique<ThrowingRegistration>();
    // The companion goes through the same AddMediaName, so the same injection serves, but the
    // outcome differs: this dialog stays open and can be used further.
    ThrowingRegistration& registration = *data;
    auto dlg = Open(std::move(data));
    registration.armed = true;
    SelectRows(*dlg->GetList(), {0});
    ASSERT_TRUE(Choose(*dlg, CRegistMediaDlg::ID_REGISTER_METALLIC));
    // The question about the new name comes first, so only the last box is the error.
    EXPECT_EQ(TakeBoxes().last(), BoxOf(0xF020, MB_ICONERROR));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(DatabaseRows(), database);
    EXPECT_EQ(StoreRows(), store);
    EXPECT_EQ(dlg->GetList()->rowCount(), 3);
    // Shows that the dialog works on after the failure. The row written before the throw had taken
    // 42, and the next medium gets that same code.
    registration.armed = false;
    Register(*dlg, QStringLiteral("Next"));
    EXPECT_TRUE(DatabaseRows().contains(QStringLiteral("000100042|Next|Next|Next|BAN0")))
        << "the failed write used up no number";
}

TEST_F(RegistMediaDlgTest, ACancelWhosePutBackFailsReportsItAndLosesNoRow)
{
    SeedDemoMedia();
    auto dlg = Open();
    Register(*dlg, QStringLiteral("Mesh"));
    const QStringList changed = DatabaseRows();
    {
        // With files held to this size the database cannot be put back. The limit covers the click
        // alone; it has to be lifted before the checks below open the database.
        FileSizeLimit limit(4096);
        Click(*dlg, 2);
    }
    EXPECT_EQ(TakeBoxes(),
              (QStringList{BoxOf(1158, platform::MB_YESNO | MB_ICONQUESTION), BoxOf(1159, MB_ICONERROR)}));
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(IntegrityCheck(), QStringLiteral("ok"));
    // A put-back that fails must leave the database usable and complete: the state with "Mesh" is
    // kept, not something half written.
    EXPECT_EQ(DatabaseRows(), changed);
    EXPECT_EQ(StoreRows().size(), 4);
}

TEST_F(RegistMediaDlgTest, WithoutAFreshCopyAtTheOpeningNothingCanChange)
{
    SeedDemoMedia();
    // The leftover stands where this session's copy would go. It is there to show that an old copy
    // is not taken for a fresh one.
    ASSERT_TRUE(QFile::copy(MediaDatabase(), CopyPath())); // a crashed session's
    ASSERT_NE(Store(), nullptr);
    std::unique_ptr<CRegistMediaDlg> dlg;
    {
        // The copy is made in the constructor, so the dialog is built directly here instead of
        // through Open, and the limit ends before it is shown.
        FileSizeLimit limit(4096);
        dlg = std::make_unique<CRegistMediaDlg>();
    }
    dlg->show();
    EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(CMediaRegistration::IDS_NO_DATABASE_COPY, MB_ICONWARNING)});
    // The old copy is removed as well. If it stayed, a later put-back could bring back the data of
    // another session.
    EXPECT_FALSE(QFileInfo::exists(CopyPath()));
    EXPECT_FALSE(Button(*dlg, CRegistMediaDlg::IDC_REGISTER)->isEnabled());
    EXPECT_FALSE(Button(*dlg, CRegistMediaDlg::IDC_DELETE)->isEnabled());
    EXPECT_FALSE(Button(*dlg, 2)->isEnabled());
    // An ordinary medium that would otherwise allow a companion, so the disabled entry must come
    // from the missing copy.
    SelectRows(*dlg->GetList(), {0});
    EXPECT_FALSE(Choose(*dlg, CRegistMediaDlg::ID_REGISTER_METALLIC));
    Click(*dlg, 1);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

// Deletion whose database step throws something unforeseen.
class ThrowingDeletion : public CMediaRegistration
{
protected:
    // Throws without calling the base class, so the row is still in the database when the error
    // arrives.
    bool DeleteMediaName(const QString&) override { throw std::runtime_error("injected"); }
};

TEST_F(RegistMediaDlgTest, FailedDeletionsDisableCloseOrPutTheSessionBack)
{
    SeedDemoMedia();
    const QStringList database = DatabaseRows();
    {
        auto dlg = Open();
        // The trigger makes SQLite refuse deletions on this table. It is created after the dialog
        // has made its copy, so the copy does not contain it.
        Sql(QStringLiteral(
            "CREATE TRIGGER keep BEFORE DELETE ON MediaName_TWR BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        SelectRows(*dlg->GetList(), {0});
        Click(*dlg, CRegistMediaDlg::IDC_DELETE);
        EXPECT_EQ(TakeBoxes(), (QStringList{BoxOf(1152, platform::MB_OKCANCEL | MB_ICONQUESTION),
                                            BoxOf(CMediaRegistration::IDS_DELETE_FAILED, MB_ICONERROR)}));
        EXPECT_EQ(dlg->GetList()->rowCount(), 3);
        // After a failed deletion the session may not be kept: Close is disabled, and the way left
        // is the put-back through Cancel.
        EXPECT_FALSE(Button(*dlg, 1)->isEnabled()) << "the dialog can only be cancelled";
        EXPECT_TRUE(Button(*dlg, 2)->isEnabled());
        Click(*dlg, 2); // the put-back also takes the trigger away
    }
    // Drops the question that Cancel asked, so that it does not mix with the boxes of the second
    // part.
    TakeBoxes();
    ASSERT_NE(Store(), nullptr);
    const QStringList store = StoreRows();
    auto dlg = Open(std::make_unique<ThrowingDeletion>());
    // Gives the session a change that succeeded, so the comparison at the end shows that it is
    // undone together with the failed deletion.
    Register(*dlg, QStringLiteral("Registered first"));
    SelectRows(*dlg->GetList(), {0});
    Click(*dlg, CRegistMediaDlg::IDC_DELETE);
    EXPECT_EQ(TakeBoxes(), (QStringList{BoxOf(1152, platform::MB_OKCANCEL | MB_ICONQUESTION),
                                        BoxOf(0xF020, platform::MB_OK)}));
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(DatabaseRows(), database);
    EXPECT_EQ(StoreRows(), store) << "the store is reloaded with the put-back database";
}

TEST_F(RegistMediaDlgTest, TheMetallicCompanionTakesItsSourcesMaterialAndNeverAnSiSource)
{
    SeedDemoMedia();
    auto dlg = Open();
    CRegistMediaList& list = *dlg->GetList();
    EXPECT_FALSE(Choose(*dlg, CRegistMediaDlg::ID_REGISTER_METALLIC)) << "nothing selected";

    SelectRows(list, {0});
    // With No the name is only proposed: the box is shown and the list keeps its three rows.
    m_answers = {platform::IDNO};
    ASSERT_TRUE(Choose(*dlg, CRegistMediaDlg::ID_REGISTER_METALLIC));
    // The question names the companion by the Japanese name with " Si" added, even on an English
    // system where the list shows the English one.
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("%1@%2")
                                           .arg(platform::Format(Text(3531), {QStringLiteral("光沢塩ビ Si")}))
                                           .arg(platform::MB_YESNO | MB_ICONQUESTION, 0, 16)});
    EXPECT_EQ(list.rowCount(), 3);

    ASSERT_TRUE(Choose(*dlg, CRegistMediaDlg::ID_REGISTER_METALLIC));
    TakeBoxes();
    ASSERT_EQ(list.rowCount(), 4);
    EXPECT_EQ(Column(list, CRegistMediaList::COL_NAME_EN).last(), QStringLiteral("Gloss vinyl Si"));
    EXPECT_EQ(Column(list, CRegistMediaList::COL_TYPE).last(), QStringLiteral("PVC"));
    // Media with the Si ending have their own background in the list, different from the grey of
    // another installation's media.
    EXPECT_EQ(list.GetBackground(3), QColor(200, 255, 255));
    EXPECT_TRUE(
        DatabaseRows().contains(QStringLiteral("000100042|光沢塩ビ Si|Gloss vinyl Si|Gloss vinyl Si|PVC0")))
        << "the source's material, not the type chosen for new names (Banner)";

    SelectRows(list, {3});
    EXPECT_FALSE(Choose(*dlg, CRegistMediaDlg::ID_REGISTER_METALLIC)) << "an Si medium has no companion";
    // Codes descending: the Si medium comes first, then 41, 7 and 3.
    ClickHeader(list, CRegistMediaList::COL_NAME_EN);
    // The code column is hidden on this system and has no header to click, so the model is sorted
    // directly. The order becomes 42, 41, 7, 3.
    list.model()->sort(CRegistMediaList::COL_CODE, Qt::DescendingOrder);
    ASSERT_EQ(list.GetText(0, CRegistMediaList::COL_NAME_EN), QStringLiteral("Gloss vinyl Si"));
    SelectRows(list, {0, 1});
    EXPECT_FALSE(Choose(*dlg, CRegistMediaDlg::ID_REGISTER_METALLIC))
        << "the first selected row, here the list's first, is an Si medium";
    // The same two rows with row 1 clicked first, an ordinary medium. The entry stays disabled,
    // since the choice of the source does not follow the clicks.
    SelectRows(list, {1, 0});
    EXPECT_FALSE(Choose(*dlg, CRegistMediaDlg::ID_REGISTER_METALLIC)) << "first in list order, not in clicks";

    // Registering the companion again is refused as a duplicate.
    SelectRows(list, {3});
    // Descending by code, the source medium with code 3 is now the last of the four rows.
    ASSERT_EQ(list.GetText(3, CRegistMediaList::COL_NAME_EN), QStringLiteral("Gloss vinyl"));
    // The entry is enabled although the companion exists already. The duplicate is found only when
    // registering, after the question.
    ASSERT_TRUE(Choose(*dlg, CRegistMediaDlg::ID_REGISTER_METALLIC));
    EXPECT_EQ(TakeBoxes().last(), BoxOf(CMediaRegistration::IDS_SAME_NAME_EN, MB_ICONWARNING))
        << "its display name is the English one, so the English name clashes first";
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(RegistMediaDlgTest, AMediumListedFromTheDatabaseButMissingInTheStoreHasNoMetallicEntry)
{
    SetFlag("FLG_OTHER_USER_MEDIA", 1);
    SeedDemoMedia();
    // The store has to be loaded before the next medium is seeded; loaded later, it would contain
    // that medium and the case would not arise.
    ASSERT_NE(Store(), nullptr);
    SeedMedia({{"000100060", "Late", "Late", "Late", "PVC0"}});
    auto dlg = Open();
    CRegistMediaList& list = *dlg->GetList();
    const int late = int(Column(list, CRegistMediaList::COL_CODE).indexOf(QStringLiteral("000100060")));
    const int foreign = int(Column(list, CRegistMediaList::COL_CODE).indexOf(QStringLiteral("000900050")));
    ASSERT_GE(late, 0);
    SelectRows(list, {late});
    EXPECT_FALSE(Choose(*dlg, CRegistMediaDlg::ID_REGISTER_METALLIC));
    // A medium of another installation offers no companion either, although this flag has it
    // listed.
    SelectRows(list, {foreign});
    EXPECT_FALSE(Choose(*dlg, CRegistMediaDlg::ID_REGISTER_METALLIC));

    SelectRows(list, {late});
    // Deletion does not need the medium to be in the store. The question is the only box, and the
    // row goes from the database.
    Click(*dlg, CRegistMediaDlg::IDC_DELETE);
    EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(1152, platform::MB_OKCANCEL | MB_ICONQUESTION)});
    EXPECT_FALSE(DatabaseRows().join(u' ').contains(QStringLiteral("000100060")));
}

TEST_F(RegistMediaDlgTest, KeysNeverCloseTheDialogAndEnterActsOnlyOnItsThreeButtons)
{
    SeedDemoMedia();
    auto dlg = Open();
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());

    // The text typed here is used twice: Enter in the edit must not register it, and Enter on the
    // Register button below then does.
    Type(*dlg, CRegistMediaDlg::IDC_NAME, QStringLiteral("Typed"));
    QTest::keyClick(Control(*dlg, CRegistMediaDlg::IDC_NAME), Qt::Key_Return);
    EXPECT_EQ(dlg->GetList()->rowCount(), 3) << "Enter in the name does not register";
    EXPECT_TRUE(dlg->isVisible());

    Button(*dlg, CRegistMediaDlg::IDC_REGISTER)->setFocus();
    QTest::keyClick(Button(*dlg, CRegistMediaDlg::IDC_REGISTER), Qt::Key_Return);
    EXPECT_EQ(dlg->GetList()->rowCount(), 4);

    Button(*dlg, 2)->setFocus();
    QTest::keyClick(Button(*dlg, 2), Qt::Key_Return);
    // The session has a change by now, so pressing Cancel would have asked its question. That no
    // box came shows that Enter was ignored.
    EXPECT_TRUE(m_boxes.empty()) << "Enter does not press Cancel";
    EXPECT_TRUE(dlg->isVisible());

    // The close box undoes the changes after asking.
    m_answers = {platform::IDNO};
    // The close box goes the way of Cancel: it asks first, and No keeps the dialog and the
    // changes.
    dlg->close();
    EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(1158, platform::MB_YESNO | MB_ICONQUESTION)});
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(RegistMediaDlgTest, TheHighestMediaNumberStopsRegistration)
{
    // Leaves exactly one number free: the next registration gets 000199999, the highest one.
    SeedMedia({{"000199998", "Almost", "Almost", "Almost", "PVC0"}});
    {
        auto dlg = Open();
        Register(*dlg, QStringLiteral("Last"));
        // The last registration succeeds, and the warning follows at once, with Register disabled
        // so that no further attempt can be made.
        EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(CMediaRegistration::IDS_MAXIMUM_REACHED, MB_ICONWARNING)});
        EXPECT_FALSE(Button(*dlg, CRegistMediaDlg::IDC_REGISTER)->isEnabled());
        Click(*dlg, 1);
    }
    // The highest number is now taken from the start, so the warning comes while opening, with
    // another text than after a registration.
    auto dlg = Open();
    EXPECT_EQ(TakeBoxes(), QStringList{BoxOf(CMediaRegistration::IDS_MAXIMUM_AT_OPENING, MB_ICONWARNING)});
    EXPECT_FALSE(Button(*dlg, CRegistMediaDlg::IDC_REGISTER)->isEnabled());
    // An ordinary medium is selected, so it is the missing number that disables the entry: a
    // companion needs a code of its own.
    SelectRows(*dlg->GetList(), {0});
    EXPECT_FALSE(Choose(*dlg, CRegistMediaDlg::ID_REGISTER_METALLIC));
}

TEST_F(RegistMediaDlgTest, GalleryPicture)
{
    SeedMedia({{"000100001", "光沢塩ビ", "Gloss vinyl", "Gloss vinyl", "PVC0"},
               {"000100002", "バナー", "Frontlit banner 510", "Frontlit banner 510", "BAN0"},
               {"000100003", "写真紙", "Photo paper satin", "Photo paper satin", "PAP0"},
               {"000100004", "透明フィルム", "Clear film", "Clear film", "FLM0"}});
    auto dlg = Open();
    // Changes the material group before registering, so that the picture shows a row whose type is
    // not the preselected one.
    Control<QComboBox>(*dlg, CRegistMediaDlg::IDC_GROUP)->setCurrentIndex(2);
    Register(*dlg, QStringLiteral("Polyester canvas"));
    SelectRows(*dlg->GetList(), {0});
    ASSERT_TRUE(Choose(*dlg, CRegistMediaDlg::ID_REGISTER_METALLIC));
    Type(*dlg, CRegistMediaDlg::IDC_NAME, QStringLiteral("Backlit film"));
    SelectRows(*dlg->GetList(), {2});
    // The single box is the companion's question. More would mean that the registration or the
    // companion was refused, and the picture would not show the rows its caption names.
    EXPECT_EQ(TakeBoxes().size(), 1);
    EXPECT_TRUE(
        SaveGalleryPicture(dlg.get(), QStringLiteral("CRegistMediaDlg"),
                           QStringLiteral("Media name registration: four media of this installation, one "
                                          "registered on the Fabric group and a metallic-colour companion "
                                          "(light cyan), a next name typed")));
}

} // namespace
} // namespace conditions::test
