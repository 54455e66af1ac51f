/*
 * Shared helpers for path entry and remembered values; they work without loaded settings, where
 * reads give empty or 0 and writes are dropped.
 */
#include "profile/ui/ProfileUiSupport.h"

#include "foundation/controls/FileDialog.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/MessageBox.h"
#include "profile/save/SavePath.h"

#include <QLineEdit>

namespace {
constexpr unsigned IDS_PATH_TOO_LONG = 5318;
}

bool CheckTypedPath(QWidget* parent, const QString& path, bool (*complete)(const QString&))
{
    // The length is tested first, so the completeness test never runs on an over-long path.
    if (IsProfilePathTooLong(path)) {
        platform::MessageBoxId(parent, IDS_PATH_TOO_LONG, platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    return complete(path);
}

QString ReadUserValue(const QString& name)
{
    QString value;
    const CAppParamSingleton* app = CAppParamSingleton::GetInstance();
    // Unloaded settings, a failed read and the stored word "None" all give the same empty string.
    if (!app || !app->GetUserValue(name, value) || value == QLatin1String("None"))
        return QString();
    return value;
}

void StoreUserValue(const QString& name, const QString& value)
{
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->SetUserValue(name, value);
}

int InstallCode()
{
    const CAppParamSingleton* app = CAppParamSingleton::GetInstance();
    return app ? app->GetFlag(CAppParamSingleton::CODE_RIP) : 0;
}

bool BrowseSaveProfilePath(QLineEdit* edit, unsigned filterId)
{
    QString initial = edit->text();
    // Decided before the remembered value fills the variable; afterwards, a remembered path would
    // count as typed.
    const bool byName = !initial.isEmpty();
    if (!byName)
        initial = ReadUserValue(kSaveProfileValue);
    QString chosen;
    ShowSaveFileDialog(chosen, filterId, initial, byName);
    // No choice leaves the edit and the remembered value unchanged.
    if (chosen.isEmpty())
        return false;
    edit->setText(chosen);
    StoreUserValue(kSaveProfileValue, chosen);
    return true;
}
