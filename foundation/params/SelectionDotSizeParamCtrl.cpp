/*
 * Finds dot-size choices by trying two section names, the narrower first. Both lookups take the
 * order from Sections but fall back separately, so the count may come from one section and a
 * choice from the other.
 */
#include "foundation/params/SelectionDotSizeParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

#include <QStringList>

namespace {

// The ink-set section first, then the mode-key section.
QStringList Sections(const QString& model, const QString& modeKey, const QString& inksetCode)
{
    // Model M, mode key 12 and ink set 001234567 give M:12:1234567, then M:12. A shorter ink-set
    // code is used whole.
    return {model + u':' + modeKey + u':' + inksetCode.right(7), model + u':' + modeKey};
}

} // namespace

CSelectionDotSizeParamCtrl::CSelectionDotSizeParamCtrl()
    : CParameterCtrl(CAppParamSingleton::PATH_FILE_DOTSIZE)
{
}

int CSelectionDotSizeParamCtrl::GetSelectionCount(const QString& model, const QString& modeKey,
                                                  const QString& inksetCode) const
{
    int count = 1;
    for (const QString& section : Sections(model, modeKey, inksetCode))
        if (ReadInt(section, QStringLiteral("SelectionCount"), count))
            break;
    return count;
}

bool CSelectionDotSizeParamCtrl::ReadChoice(const QString& model, const QString& modeKey,
                                            const QString& inksetCode, int index, int& value,
                                            QString& name) const
{
    for (const QString& base : Sections(model, modeKey, inksetCode)) {
        const QString section = base + u':' + QString::number(index);
        // Value alone picks the section, so value and name never come from different ones. If Name
        // is then missing, value has already been overwritten.
        if (ReadInt(section, QStringLiteral("Value"), value))
            return ReadString(section, QStringLiteral("Name"), name);
    }
    return false;
}
