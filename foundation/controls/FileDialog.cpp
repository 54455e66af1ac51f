/*
 * Runs the file dialogs and interprets their filter texts. The four Show functions end in
 * RunFileDialog, which sets up a QFileDialog, fills the result and remembers the chosen folder for
 * a later dialog whose caller names none. ToNameFilters walks the pairs between '|' signs, while
 * FindFilterIndex and ParseFilterExtensions count parenthesised groups. RunFileDialog uses one
 * index for both, so each description needs exactly one group to keep them in step.
 * BrowseForFolder stands apart and neither reads nor sets the remembered folder.
 */
#include "foundation/controls/FileDialog.h"

#include "foundation/files/FileSpec.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/Singleton.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {

// The desktop's own dialogs where there is a desktop; Qt's dialog on the offscreen platform,
// so that tests can drive it.
void ChooseDialogKind(QFileDialog& dialog)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        dialog.setOption(QFileDialog::DontUseNativeDialog);
}

// Keeps the dot: "a.tar.gz" gives ".gz", and a path without a dot gives an empty string.
QString ExtensionOf(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? QString() : path.mid(dot);
}

// The first extension of a parsed filter entry (".icm,*.icc" gives "icm"), for the dialog's
// default suffix; none for ".*".
QString DefaultSuffix(const QString& entry)
{
    QString first = entry.section(QRegularExpression(QStringLiteral("[,;]")), 0, 0).trimmed();
    if (first.startsWith(u'.'))
        first.remove(0, 1);
    // The dialog appends the suffix literally to a name typed without one, so a wildcard must not
    // get through.
    return first.contains(u'*') || first.contains(u'?') ? QString() : first;
}

// The folder of the file chosen last in a dialog of this program, as the desktop's own dialogs
// keep it for a program.
QString& LastFolder()
{
    static QString folder;
    // A static initialiser runs once, so the reset is registered a single time however often the
    // folder is asked for.
    static const bool reset = [] {
        platform::RegisterTestReset([] { folder.clear(); });
        return true;
    }();
    (void)reset;
    return folder;
}

// Where a dialog opens when its caller names no folder: the folder of the file chosen last, else
// the installation's folder.
QString FolderWithoutCaller()
{
    // The remembered folder may have been removed since, so it is checked again before use.
    if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir())
        return LastFolder();
    // Stays empty when there are no settings; RunFileDialog then sets no directory and the dialog
    // keeps its own start folder.
    QString root;
    if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(CAppParamSingleton::PATH_ROOT, root);
    return root;
}

enum class DialogKind
{
    Open,
    OpenMany,
    Save
};

// The initial path supplies a folder for any kind of dialog, but a file name just for a save
// dialog with chooseByName.
void RunFileDialog(QString& result, const QString& filter, const QString& initialPath, DialogKind kind,
                   bool chooseByName, QStringList* list)
{
    // Cleared before anything else, so a cancelled dialog leaves an empty result rather than the
    // caller's old text.
    result.clear();
    const CFileSpec spec(initialPath);
    const QStringList nameFilters = ToNameFilters(filter);
    QStringList extensions;
    ParseFilterExtensions(filter, extensions);

    QFileDialog dialog(QApplication::activeWindow());
    ChooseDialogKind(dialog);
    dialog.setNameFilters(nameFilters);
    int filterIndex = 1;
    const bool callerFolder = !spec.Folder().isEmpty();
    if (const QString folder = callerFolder ? spec.GetFolder() : FolderWithoutCaller(); !folder.isEmpty())
        dialog.setDirectory(folder);
    if (!spec.GetFileName().isEmpty()) {
        if (kind == DialogKind::Save && chooseByName) {
            // The index is 1-based, hence the subtractions below. With "Images
            // (*.png)|*.png|Photos (*.jpg)|*.jpg||" and the name "a.jpg" it is 2, which selects
            // "Photos (*.jpg)" and the default suffix "jpg".
            filterIndex = FindFilterIndex(filter, spec.GetFileName());
            dialog.selectFile(spec.GetFileName());
        }
    }
    // The bounds checks matter for an empty filter, where even the default index 1 has no entry.
    if (filterIndex - 1 < nameFilters.size())
        dialog.selectNameFilter(nameFilters[filterIndex - 1]);
    if (filterIndex - 1 < extensions.size())
        dialog.setDefaultSuffix(DefaultSuffix(extensions[filterIndex - 1]));
    if (kind == DialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Both open modes demand existing files; ExistingFiles also permits a multiple selection.
        dialog.setFileMode(kind == DialogKind::OpenMany ? QFileDialog::ExistingFiles
                                                        : QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return;
    result = chosen.first();
    // The list is appended to, not cleared, so entries the caller already had stay in front.
    if (list)
        list->append(chosen);
    // Reached after an accepted choice, so cancelling keeps the earlier folder.
    LastFolder() = QFileInfo(result).absolutePath();
}

} // namespace

QStringList ToNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    // Advances by description and pattern pairs. The closing "||" leaves an empty pair, which ends
    // the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        if (description.isEmpty() && patterns.isEmpty())
            break;
        // The description ends in its pattern in parentheses; the dialog reads the patterns
        // from there, so they are given again in its own form.
        if (description.endsWith(u')')) {
            const qsizetype open = description.lastIndexOf(u'(');
            if (open >= 0)
                description = description.left(open).trimmed();
        }
        // Patterns are separated by spaces in Qt's form: "Data (*.y;*.z)|*.y;*.z||" becomes the
        // single entry "Data (*.y *.z)".
        QString own = patterns;
        own.replace(u';', u' ');
        result.append(description + QStringLiteral(" (") + own.simplified() + u')');
    }
    return result;
}

int FindFilterIndex(const QString& filter, const QString& path)
{
    const QString ext = ExtensionOf(path);
    if (ext.isEmpty())
        return 1;
    // The search is case-sensitive and the first matching group wins, so "A.JPG" finds nothing in
    // "(*.jpg)" and falls back to 1.
    const QString wanted = u'*' + ext;
    int index = 0;
    for (qsizetype open = filter.indexOf(u'('); open >= 0; open = filter.indexOf(u'(', open + 1)) {
        ++index;
        const qsizetype close = filter.indexOf(u')', open);
        // A group without a closing parenthesis runs to the end of the filter.
        const QString group = filter.mid(open + 1, close < 0 ? -1 : close - open - 1);
        if (group.contains(wanted))
            return index;
    }
    return 1;
}

// Appends one entry per group, not per pattern: "(*.y;*.z)" gives the single entry ".y;*.z". The
// caller's list is not cleared first.
void ParseFilterExtensions(const QString& filter, QStringList& extensions)
{
    for (qsizetype open = filter.indexOf(u'('); open >= 0; open = filter.indexOf(u'(', open + 1)) {
        // Skips "(*", so that an entry starts at the dot.
        const qsizetype start = open + 2;
        const qsizetype close = filter.indexOf(u')', start);
        extensions.append(close < 0 ? filter.mid(start) : filter.mid(start, close - start));
    }
}

bool IsFilterExtensionOf(const QString& filter, const QString& path)
{
    const QString ext = ExtensionOf(path);
    if (ext.isEmpty())
        return false;
    QStringList extensions;
    ParseFilterExtensions(filter, extensions);
    // Compares with whole entries, the leading dot included, so "b.icm" matches a group written
    // "(*.icm)".
    return extensions.contains(ext, Qt::CaseSensitive);
}

bool IsFilterExtension(unsigned filterId, const QString& path)
{
    return IsFilterExtensionOf(platform::LoadString(filterId), path);
}

void ShowOpenFileDialogWithFilter(QString& result, const QString& filter, const QString& initialPath,
                                  QStringList* list)
{
    // The presence of a list is what turns on multiple selection.
    RunFileDialog(result, filter, initialPath, list ? DialogKind::OpenMany : DialogKind::Open, false, list);
}

void ShowOpenFileDialog(QString& result, unsigned filterId, const QString& initialPath, QStringList* list)
{
    ShowOpenFileDialogWithFilter(result, platform::LoadString(filterId), initialPath, list);
}

void ShowSaveFileDialogWithFilter(QString& result, const QString& filter, const QString& initialPath,
                                  bool chooseByName)
{
    RunFileDialog(result, filter, initialPath, DialogKind::Save, chooseByName, nullptr);
}

void ShowSaveFileDialog(QString& result, unsigned filterId, const QString& initialPath, bool chooseByName)
{
    ShowSaveFileDialogWithFilter(result, platform::LoadString(filterId), initialPath, chooseByName);
}

void BrowseForFolder(QString& result, QWidget* owner, const QString& title, const QString& initialFolder)
{
    result.clear();
    QFileDialog dialog(owner, title);
    ChooseDialogKind(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Without an initial folder the dialog keeps its own start folder; the one remembered by the
    // file dialogs is not consulted.
    if (!initialFolder.isEmpty())
        dialog.setDirectory(initialFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString folder = dialog.selectedFiles().first();
    // The size check keeps the root "/" from being cut to an empty text, which would read as a
    // cancelled dialog.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    result = folder;
}
