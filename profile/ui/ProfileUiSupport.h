#pragma once
// Small helpers the profile pages and the save dialog share: controls named by their ids, the
// typed-path check, the per-user values and the installation code.

#include <QString>
#include <QWidget>

class QLineEdit;

// Per-user values that remember the last file of a kind.
inline const QString kSaveProfileValue = QStringLiteral("FILE_SAVE_PROFILE");

// A control of the parent with the system's id as its object name.
template <class Control, class... Args> Control* MakeControl(QWidget* parent, unsigned id, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(QString::number(id));
    return control;
}

// A typed path: one of 256 characters or more is refused with 5318 (false); otherwise the
// result of the completeness test.
bool CheckTypedPath(QWidget* parent, const QString& path, bool (*complete)(const QString&));

// "Browse..." of a save path: the save-file dialog from the edit's path (by its name), or from
// the last saved profile when the edit is empty; a chosen path goes into the edit and is
// remembered. True when one was chosen.
bool BrowseSaveProfilePath(QLineEdit* edit, unsigned filterId);

// The value, or empty when it is missing ("None").
QString ReadUserValue(const QString& name);
void StoreUserValue(const QString& name, const QString& value);
// CODE_RIP; 0 when the settings are not loaded.
int InstallCode();
