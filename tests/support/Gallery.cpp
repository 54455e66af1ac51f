/*
 * Saves a window as a picture with its caption and title, in a form that does not change with the
 * random names of temporary folders. SaveGalleryPicture first lets the window settle with its
 * timers held. It then swaps the texts through StableTexts just for the grab, and writes the files
 * once the real texts are back. GalleryStableText alone decides what is replaced, and a text it
 * returns unchanged is never touched.
 */
#include "support/Gallery.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <vector>

namespace {

// The texts of a window in their fixed form while it is pictured; the destructor puts every
// text back, signals blocked both ways, so that the test goes on with what it had.
class StableTexts
{
public:
    explicit StableTexts(QWidget* widget)
    {
        QWidget* window = widget->window();
        Swap(window->windowTitle(), [window](const QString& t) { window->setWindowTitle(t); });
        QList<QWidget*> widgets = widget->findChildren<QWidget*>();
        // findChildren returns descendants only, so the widget itself is added in case it is, say,
        // a single label.
        widgets.prepend(widget);
        for (QWidget* w : widgets) {
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                SwapLineEdit(edit);
            else if (auto* label = qobject_cast<QLabel*>(w))
                Swap(label->text(), [label](const QString& t) { label->setText(t); });
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                Swap(
                    button->text(), [button](const QString& t) { button->setText(t); }, button);
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < combo->count(); ++i)
                    Swap(
                        combo->itemText(i), [combo, i](const QString& t) { combo->setItemText(i, t); },
                        combo);
            else if (auto* tree = qobject_cast<QTreeWidget*>(w))
                for (int i = 0; i < tree->topLevelItemCount(); ++i)
                    SwapTreeItem(tree, tree->topLevelItem(i));
            else if (auto* list = qobject_cast<QListWidget*>(w))
                for (int i = 0; i < list->count(); ++i) {
                    QListWidgetItem* item = list->item(i);
                    // An item is no QObject; its change is signalled by the list, so the list is
                    // what gets blocked. Trees and tables work the same way.
                    Swap(
                        item->text(), [item](const QString& t) { item->setText(t); }, list);
                }
            else if (auto* table = qobject_cast<QTableWidget*>(w))
                for (int r = 0; r < table->rowCount(); ++r)
                    for (int c = 0; c < table->columnCount(); ++c)
                        if (QTableWidgetItem* item = table->item(r, c))
                            Swap(
                                item->text(), [item](const QString& t) { item->setText(t); }, table);
        }
    }
    ~StableTexts()
    {
        // Undone in reverse order, so that where two swaps touch the same text the first original
        // wins. The entries hold plain pointers and combo indexes, so the widgets and their items
        // must stay in place until here.
        for (auto it = m_restore.rbegin(); it != m_restore.rend(); ++it)
            (*it)();
    }
    StableTexts(const StableTexts&) = delete;
    StableTexts& operator=(const StableTexts&) = delete;

private:
    // quiet is the object whose signals are blocked during the change; it is null for labels and
    // the window title, and QSignalBlocker then does nothing.
    void Swap(const QString& text, const std::function<void(const QString&)>& set, QObject* quiet = nullptr)
    {
        const QString stable = GalleryStableText(text);
        if (stable == text)
            return;
        // Captures by value, because the copy kept in m_restore runs long after set and text of
        // this call are gone.
        const auto apply = [set, quiet](const QString& t) {
            const QSignalBlocker blocker(quiet);
            set(t);
        };
        apply(stable);
        m_restore.push_back([apply, text] { apply(text); });
    }
    void SwapLineEdit(QLineEdit* edit)
    {
        const QString text = edit->text();
        const QString stable = GalleryStableText(text);
        if (stable == text)
            return;
        // setText drops the selection and moves the caret to the end, so both are noted first.
        const int caret = edit->cursorPosition();
        const int start = edit->selectionStart();
        const int length = int(edit->selectedText().size());
        {
            const QSignalBlocker blocker(edit);
            edit->setText(stable);
            // The caret decides which part of a long text the edit shows. With "/tmp/a-Ab12Cd" (13
            // characters) shown as "/home/operator/a" (16), a caret at the end moves from 13 to
            // 16, while one at 4 stays at 4.
            edit->setCursorPosition(caret == text.size() ? int(stable.size())
                                                         : std::min(caret, int(stable.size())));
        }
        m_restore.push_back([edit, text, caret, start, length] {
            const QSignalBlocker blocker(edit);
            edit->setText(text);
            // setSelection places the caret itself, so the noted caret serves only when nothing
            // was selected.
            if (length > 0)
                edit->setSelection(start, length);
            else
                edit->setCursorPosition(caret);
        });
    }
    void SwapTreeItem(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        for (int c = 0; c < item->columnCount(); ++c)
            Swap(
                item->text(c), [item, c](const QString& t) { item->setText(c, t); }, tree);
        for (int i = 0; i < item->childCount(); ++i)
            SwapTreeItem(tree, item->child(i));
    }

    std::vector<std::function<void()>> m_restore;
};

// Timer events of the pictured window wait while it is laid out for its picture, so that a
// moving progress block stays where the test put it (a timer that fires later is only late).
class FrozenTimers : public QObject
{
public:
    explicit FrozenTimers(QWidget* window) : m_pWindow(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FrozenTimers() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    // Installed on the application, the filter sees the events of other windows too, so it walks
    // up the QObject parents and holds back only timers of the window or of something it owns,
    // QTimer objects included.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            for (QObject* o = object; o; o = o->parent())
                if (o == m_pWindow)
                    return true;
        return false;
    }

private:
    QWidget* m_pWindow;
};

bool WriteText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here: QSaveFile remembers a failed write and commit then returns
    // false, leaving an existing file as it was.
    file.write(text.toUtf8());
    return file.commit();
}

} // namespace

QString GalleryStableText(const QString& text)
{
    // A temporary folder: one of the usual bases, then "<name>-" and six random characters.
    static const QRegularExpression folder = [] {
        QStringList bases = {QStringLiteral("/tmp"), QStringLiteral("/dev/shm"), QStringLiteral("/var/tmp")};
        // Read at the first call only, as the expression is static; a later change of the
        // temporary path has no effect.
        const QString temp = QDir::cleanPath(QDir::tempPath());
        if (!bases.contains(temp))
            bases << temp;
        // Escaped so that a dot or plus sign in a path stands for itself.
        for (QString& base : bases)
            base = QRegularExpression::escape(base);
        // The name may contain hyphens, and the lookahead finds the real suffix. In
        // "/tmp/velmora-install-Ab12Cd/x" the try with "-instal" fails because another "l"
        // follows, so the name grows to "velmora-install" and "-Ab12Cd" is dropped.
        return QRegularExpression(
            QStringLiteral("(?:%1)/([A-Za-z0-9_.]+(?:-[A-Za-z0-9_.]+)*?)-[A-Za-z0-9]{6}(?![A-Za-z0-9])")
                .arg(bases.join(u'|')));
    }();
    if (!text.contains(u'/'))
        return text;
    QString out;
    // End of the previous match; the text between matches is copied as it is.
    qsizetype last = 0;
    for (auto it = folder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        // "/tmp/velmora-install-Ab12Cd/x" becomes "/home/operator/velmora-demo/x", and
        // "/tmp/scan-Ab12Cd" becomes "/home/operator/scan". Folders that differ only in their
        // suffix come out alike.
        out += name == QLatin1String("velmora-install") ? QStringLiteral("/home/operator/velmora-demo")
                                                        : QStringLiteral("/home/operator/") + name;
        last = match.capturedEnd();
    }
    return out + text.mid(last);
}

bool SaveGalleryPicture(QWidget* widget, const QString& name, const QString& caption)
{
    const QString folder = qEnvironmentVariable("VELMORA_GALLERY");
    if (folder.isEmpty() || !widget)
        return true;
    if (!QDir().mkpath(folder))
        return false;
    // A widget shown here stays shown after the call.
    if (!widget->isVisible())
        widget->show();
    // Let pending layouts and paints run so the picture shows what an operator sees.
    {
        const FrozenTimers frozen(widget->window());
        // Handling one round of events can post new ones, such as a paint after a layout, hence
        // several rounds.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    QPixmap picture;
    QString title;
    {
        // No events meanwhile: the program never sees the fixed texts.
        const StableTexts stable(widget);
        picture = widget->grab();
        // Read inside this scope, since the destructor of stable puts the real title back.
        title = widget->window()->windowTitle();
    }
    const QDir dir(folder);
    // A failed picture ends the call before its caption and title are written.
    if (picture.isNull() || !picture.save(dir.filePath(name + QStringLiteral(".png"))))
        return false;
    return WriteText(dir.filePath(name + QStringLiteral(".txt")), caption) &&
           WriteText(dir.filePath(name + QStringLiteral(".title")), title);
}

bool SaveStandInGalleryPicture(QWidget* widget, const QString& name, const QString& caption)
{
    // The note goes into the .txt file only; the picture itself carries no mark.
    return SaveGalleryPicture(widget, name, caption + QStringLiteral(" (shown with test stand-in pages)"));
}
