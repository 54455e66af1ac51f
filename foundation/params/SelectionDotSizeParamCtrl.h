#pragma once
// The dot-size selection lists (path id 71, FILE_DOTSIZE): per printer model and mode key,
// and optionally per ink set, how many dot-size choices a medium offers and their values and
// names. The ink-set section ("<model>:<mode key>:<last seven digits of the ink set>") is
// read first, the mode-key section ("<model>:<mode key>") when it lacks the key.

#include "foundation/params/ParameterCtrl.h"

class CSelectionDotSizeParamCtrl : public CParameterCtrl
{
public:
    CSelectionDotSizeParamCtrl();

    // SelectionCount; 1 when neither section has it.
    int GetSelectionCount(const QString& model, const QString& modeKey, const QString& inksetCode) const;
    // Value and Name of choice <index> (sections with ":<index>" appended), both from the
    // section that has Value. False when neither has Value or that section lacks Name.
    bool ReadChoice(const QString& model, const QString& modeKey, const QString& inksetCode, int index,
                    int& value, QString& name) const;
    // Fills a dot-size choice record (m_nValue, m_strName).
    template <class Choice>
    bool ReadChoice(const QString& model, const QString& modeKey, const QString& inksetCode, int index,
                    Choice& choice) const
    {
        return ReadChoice(model, modeKey, inksetCode, index, choice.m_nValue, choice.m_strName);
    }
};
