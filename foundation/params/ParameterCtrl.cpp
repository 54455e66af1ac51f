/*
 * Wraps the private-profile calls, which signal a missing key by returning a default, in calls
 * that return false and leave the output alone. Callers can therefore preset a default and ignore
 * the result, or try several sections in turn with one variable. Reads and writes go to
 * m_strFilePath, which the constructor taking a path id fills from the settings.
 */
#include "foundation/params/ParameterCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/PrivateProfile.h"
#include "platform/StringTable.h"

CParameterCtrl::CParameterCtrl(int pathId)
{
    if (CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(pathId, m_strFilePath);
}

CParameterCtrl::~CParameterCtrl() = default;

bool CParameterCtrl::ReadInt(const QString& section, const QString& key, int& value) const
{
    // The reserved number goes in as the default, so getting it back marks absence, and a stored 0
    // still counts as present.
    const int read = platform::GetPrivateProfileInt(section, key, kAbsentInt, m_strFilePath);
    if (read == kAbsentInt)
        return false;
    value = read;
    return true;
}

bool CParameterCtrl::ReadString(const QString& section, const QString& key, QString& text) const
{
    const QString absent = QString::fromLatin1(kAbsentText);
    const QString read =
        platform::GetPrivateProfileString(section, key, absent, m_strFilePath, kTextBufferChars);
    if (read == absent)
        return false;
    text = read;
    return true;
}

bool CParameterCtrl::WriteString(const QString& section, const QString& key, const QString& text) const
{
    return platform::WritePrivateProfileString(section, key, text, m_strFilePath);
}

bool CParameterCtrl::WriteStrings(const QList<platform::PrivateProfileWrite>& writes) const
{
    return platform::WritePrivateProfileStrings(writes, m_strFilePath);
}

void CParameterCtrl::ReportSaveFailure(const QString& file)
{
    platform::MessageBox(nullptr, platform::Format(platform::LoadString(IDS_SAVE_FAILED), {file}), QString(),
                         platform::MB_OK | platform::MB_ICONERROR);
}
