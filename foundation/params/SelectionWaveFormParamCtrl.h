#pragma once
// The wave-form selection lists (path id 72, FILE_WAVEFORM). The choices of a print
// condition stand in the first of eight section forms, from the most particular to the
// model alone:
//   1 <model>:<ink set>:<scan><feed><vd>   5 <model>:<ink7>:<scan>
//   2 <model>:<ink set>:<scan><vd>         6 <model>:<ink set>
//   3 <model>:<ink7>:<scan><vd>            7 <model>:<ink7>
//   4 <model>:<ink set>:<scan>             8 <model>
// (<ink7> the last seven digits of the ink set, <vd> the variable-dot flag as two digits).
// GetSelectionCount remembers the form it matched in m_nLevel; ReadChoice reads from it.

#include "foundation/params/ParameterCtrl.h"

class CSelectionWaveFormParamCtrl : public CParameterCtrl
{
public:
    static constexpr int kLevels = 8;

    CSelectionWaveFormParamCtrl();

    // SelectionCount of the first form that has it; 1 (and level 8) when none has.
    int GetSelectionCount(const QString& model, int scan, int feed, const QString& inksetCode,
                          int variableDot);
    // Value and Name of choice <index> in the form of the last GetSelectionCount (called with
    // the same condition). A missing Value leaves the value as it was; true when Name is there.
    bool ReadChoice(const QString& model, int scan, int feed, const QString& inksetCode, int variableDot,
                    int index, int& value, QString& name) const;
    // Fills a wave-form choice record (m_nValue, m_strName).
    template <class Choice>
    bool ReadChoice(const QString& model, int scan, int feed, const QString& inksetCode, int variableDot,
                    int index, Choice& choice) const
    {
        return ReadChoice(model, scan, feed, inksetCode, variableDot, index, choice.m_nValue, choice.m_strName);
    }

    // The section of a form (1 to 8); empty for any other level.
    static QString Section(int level, const QString& model, int scan, int feed, const QString& inksetCode,
                           int variableDot);

    int m_nLevel = 0;
};
