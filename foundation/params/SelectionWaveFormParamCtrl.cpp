/*
 * Finds the wave-form choices of a print condition by walking eight section names from narrow to
 * broad. The lookup has two steps joined by m_nLevel: GetSelectionCount stores the matching level,
 * and ReadChoice rebuilds the section name from it. ReadChoice must therefore follow a count call
 * for the same condition on the same object.
 */
#include "foundation/params/SelectionWaveFormParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

CSelectionWaveFormParamCtrl::CSelectionWaveFormParamCtrl()
    : CParameterCtrl(CAppParamSingleton::PATH_FILE_WAVEFORM)
{
}

QString CSelectionWaveFormParamCtrl::Section(int level, const QString& model, int scan, int feed,
                                             const QString& inksetCode, int variableDot)
{
    const QString ink7 = inksetCode.right(7);
    const QString s = QString::number(scan);
    const QString vd = QStringLiteral("%1").arg(variableDot, 2, 10, QLatin1Char('0'));
    switch (level) {
    // Scan, feed and flag are joined without separators: scan 8, feed 2 and flag 1 give 8201 after
    // the last colon.
    case 1: return model + u':' + inksetCode + u':' + s + QString::number(feed) + vd;
    case 2: return model + u':' + inksetCode + u':' + s + vd;
    case 3: return model + u':' + ink7 + u':' + s + vd;
    case 4: return model + u':' + inksetCode + u':' + s;
    case 5: return model + u':' + ink7 + u':' + s;
    case 6: return model + u':' + inksetCode;
    case 7: return model + u':' + ink7;
    case 8: return model;
    default: return QString();
    }
}

int CSelectionWaveFormParamCtrl::GetSelectionCount(const QString& model, int scan, int feed,
                                                   const QString& inksetCode, int variableDot)
{
    int count = 1;
    // The member itself is the loop counter, so the early return leaves the matching level in it.
    for (m_nLevel = 1; m_nLevel <= kLevels; ++m_nLevel)
        if (ReadInt(Section(m_nLevel, model, scan, feed, inksetCode, variableDot), QStringLiteral("SelectionCount"),
                    count))
            return count;
    // The loop ends at 9, for which Section returns an empty name; going back to 8 lets ReadChoice
    // use the model section.
    m_nLevel = kLevels;
    return 1;
}

bool CSelectionWaveFormParamCtrl::ReadChoice(const QString& model, int scan, int feed, const QString& inksetCode,
                                             int variableDot, int index, int& value, QString& name) const
{
    const QString base = Section(m_nLevel, model, scan, feed, inksetCode, variableDot);
    // Reached when no count call has been made yet, since m_nLevel starts at 0.
    if (base.isEmpty())
        return false;
    const QString section = base + u':' + QString::number(index);
    ReadInt(section, QStringLiteral("Value"), value);
    return ReadString(section, QStringLiteral("Name"), name);
}
