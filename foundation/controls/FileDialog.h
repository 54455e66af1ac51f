#pragma once
// The open and save file dialogs, the folder browser and the filter helpers. A filter is a
// string-table text in the form "desc (*.x)|*.x|desc2 (*.y;*.z)|*.y;*.z||": description and
// pattern pairs, each description ending in its pattern in parentheses.

#include <QString>
#include <QStringList>

class QWidget;

// An open dialog. With a list, several files may be chosen and every chosen full path is
// appended to it. result is the chosen path (the first one), empty when cancelled.
void ShowOpenFileDialog(QString& result, unsigned filterId, const QString& initialPath,
                        QStringList* list = nullptr);
void ShowOpenFileDialogWithFilter(QString& result, const QString& filter, const QString& initialPath,
                                  QStringList* list = nullptr);
// A save dialog that asks before overwriting. With chooseByName and an initial path that has a
// file name, that name is proposed and the filter of its extension preselected.
void ShowSaveFileDialog(QString& result, unsigned filterId, const QString& initialPath,
                        bool chooseByName = false);
void ShowSaveFileDialogWithFilter(QString& result, const QString& filter, const QString& initialPath,
                                  bool chooseByName = false);

// The 1-based position of the first parenthesised group of the filter that contains "*" + the
// path's extension; 1 when none does or the path has no '.'.
int FindFilterIndex(const QString& filter, const QString& path);
// For each '(' of the filter, the text from two characters after it to the next ')'.
void ParseFilterExtensions(const QString& filter, QStringList& extensions);
// True when the path's extension equals one of the filter's extensions, case included.
bool IsFilterExtension(unsigned filterId, const QString& path);
bool IsFilterExtensionOf(const QString& filter, const QString& path);
// The filter in the dialogs' own form: one "desc (*.x *.y)" entry per pair.
QStringList ToNameFilters(const QString& filter);

// The folder browser: the chosen folder's path without a trailing '/' (except the root), empty
// when cancelled.
void BrowseForFolder(QString& result, QWidget* owner, const QString& title, const QString& initialFolder);
