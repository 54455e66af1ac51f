// The gallery helper of the tests: the temporary folders of a run are pictured under fixed
// names, so that two galleries compare picture by picture, and the window pictured keeps its
// own texts without hearing of the swap.

#include "support/Gallery.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(Gallery, TemporaryFoldersReadAsFixedNames)
{
    // The first two cases show that a velmora-install folder gets the name velmora-demo, under
    // /tmp as well as /dev/shm. In the third, other names only lose their last hyphen and the six
    // characters after it, so b-q-000000 becomes b-q, twice in one text. The suffix toolong7 has
    // eight characters and "fixed" has none, so both paths stay as they are.
    const std::pair<QString, QString> cases[] = {
        {"/dev/shm/velmora-install-pNqHfI/profiles/original.icc",
         "/home/operator/velmora-demo/profiles/original.icc"},
        {"/tmp/velmora-install-AbC123/", "/home/operator/velmora-demo/"},
        {"Saved to /tmp/foundation_tests-x1Y2z3/a.icc and /tmp/b-q-000000",
         "Saved to /home/operator/foundation_tests/a.icc and /home/operator/b-q"},
        {"/tmp/fixed/file.icc", "/tmp/fixed/file.icc"},
        {"/tmp/name-toolong7/x", "/tmp/name-toolong7/x"},
        {"Pass:6   Uni-directional", "Pass:6   Uni-directional"},
        {"", ""},
    };
    for (const auto& [text, stable] : cases)
        EXPECT_EQ(GalleryStableText(text), stable) << text.toStdString();
}

// A dialog that shows the folder in its title, an edit, a label and a combo box, and counts the
// change signals of the edit and the combo. The dialog must stay the first member, because the
// initialisers after it pass it as parent.
struct Window
{
    QDialog dialog;
    QLineEdit* path = new QLineEdit(&dialog);
    QLabel* label = new QLabel(&dialog);
    QComboBox* combo = new QComboBox(&dialog);
    int changes = 0;

    explicit Window(const QString& folder)
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(path);
        layout->addWidget(label);
        layout->addWidget(combo);
        dialog.setWindowTitle(QStringLiteral("Save ") + folder + QStringLiteral("/a.icc"));
        path->setText(folder + QStringLiteral("/profiles/a.icc"));
        // Setting the text leaves the caret at the end, so position 3 makes a lost caret visible
        // later.
        path->setCursorPosition(3);
        label->setText(QStringLiteral("Folder: ") + folder);
        combo->addItems({folder + QStringLiteral("/x"), QStringLiteral("Other")});
        // Connected only after the texts are set, so that filling the widgets does not count and
        // changes starts from 0.
        QObject::connect(path, &QLineEdit::textChanged, [this] { ++changes; });
        QObject::connect(combo, &QComboBox::currentTextChanged, [this] { ++changes; });
        dialog.resize(420, 160);
    }
};

QByteArray Read(const QString& path)
{
    // A file that cannot be opened reads as empty, the same as an empty file, so callers must
    // check for emptiness before they compare two results.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Gallery, TwoRunsGiveTheSamePictureAndTheWindowKeepsItsTexts)
{
    // Keeps "not set" apart from "set but empty", so that the variable can be put back as it was
    // for the tests that follow in this process.
    const std::optional<QByteArray> before = qEnvironmentVariableIsSet("VELMORA_GALLERY")
                                                 ? std::optional(qgetenv("VELMORA_GALLERY"))
                                                 : std::nullopt;
    QTemporaryDir gallery;
    qputenv("VELMORA_GALLERY", QFile::encodeName(gallery.path()));
    QTemporaryDir first(QDir::tempPath() + QStringLiteral("/velmora-install-XXXXXX"));
    QTemporaryDir second(QDir::tempPath() + QStringLiteral("/velmora-install-XXXXXX"));
    // With equal folders the picture comparison below would prove nothing.
    ASSERT_NE(first.path(), second.path());
    Window a(first.path());
    Window b(second.path());
    EXPECT_TRUE(SaveGalleryPicture(&a.dialog, QStringLiteral("CFirst"), QStringLiteral("One")));
    EXPECT_TRUE(SaveStandInGalleryPicture(&b.dialog, QStringLiteral("CSecond"), QStringLiteral("Two")));
    if (before)
        qputenv("VELMORA_GALLERY", *before);
    else
        qunsetenv("VELMORA_GALLERY");

    const QByteArray picture = Read(gallery.filePath(QStringLiteral("CFirst.png")));
    // Two missing pictures would both read as empty and compare equal, so this check has to go
    // with the next one.
    EXPECT_FALSE(picture.isEmpty());
    EXPECT_EQ(picture, Read(gallery.filePath(QStringLiteral("CSecond.png"))));
    EXPECT_EQ(Read(gallery.filePath(QStringLiteral("CFirst.title"))),
              "Save /home/operator/velmora-demo/a.icc");
    EXPECT_EQ(Read(gallery.filePath(QStringLiteral("CFirst.txt"))), "One");
    EXPECT_EQ(Read(gallery.filePath(QStringLiteral("CSecond.txt"))), "Two (shown with test stand-in pages)");

    // The window goes on with its own texts, caret included, and heard nothing.
    EXPECT_EQ(a.path->text(), first.path() + QStringLiteral("/profiles/a.icc"));
    EXPECT_EQ(a.path->cursorPosition(), 3);
    EXPECT_EQ(a.label->text(), QStringLiteral("Folder: ") + first.path());
    EXPECT_EQ(a.combo->itemText(0), first.path() + QStringLiteral("/x"));
    EXPECT_EQ(a.dialog.windowTitle(), QStringLiteral("Save ") + first.path() + QStringLiteral("/a.icc"));
    EXPECT_EQ(a.changes, 0);
}

} // namespace
