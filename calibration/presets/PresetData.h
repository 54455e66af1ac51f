#pragma once
// One preset curve: the curves of one preset file, with the title and comment of the comment
// INI in the current language. The code ties it to an ink-set kind; it is the last three
// characters of the name, or empty when the comment INI has no entry for the preset.

#include "tintcore/CurveData.h"

#include <QString>

class CPresetData
{
public:
    CPresetData() = default;
    virtual ~CPresetData();

    QString GetRecordName() const { return m_strName; }
    QString GetTitle() const { return m_strTitle; }
    QString GetComment() const { return m_strComment; }
    QString GetCode() const { return m_strCode; }

    QString m_strName; // the file title: no folder, no ".curve8" / ".curve16"
    tintcore::CCurveData m_curveData;
    QString m_strTitle;
    QString m_strComment;
    QString m_strCode;
};
