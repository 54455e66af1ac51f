#pragma once
// The SD dot-size selection lists (path id 73, FILE_DOTSIZE_SD). Sections, with <mk5> the
// first five characters of the mode key:
//   count:          <model>:<mk5>, else <model>:0, else <model>       SelectionCount
//   choice <i>:     <model>:<i>                                        Value, Name
//   initial marks:  <model>:<mode key> when it has Initial_S, else <model>:<mk5>
//                                                                      Initial_S, _M, _L
//   sizes of <i>:   <model>:<mk5>:<i>, else <model>:0:<i>              SD_Large, SD_Middle,
//                          SD_Small, SD_Calc_Large, SD_Calc_Middle, SD_Calc_Small

#include "foundation/params/ParameterCtrl.h"

#include <QList>

class CSelectionDotSize_SDParamCtrl : public CParameterCtrl
{
public:
    // The initial-size marks.
    static constexpr int kInitialSmall = 1;
    static constexpr int kInitialMiddle = 2;
    static constexpr int kInitialLarge = 4;

    CSelectionDotSize_SDParamCtrl();

    // SelectionCount, at most kMaxSelections; 1 when no section has it.
    int GetSelectionCount(const QString& model, const QString& modeKey) const;
    // Value and Name of choice <index>, false when either is missing; then the initial marks
    // whose key names this index (in the order small, middle, large).
    bool ReadChoice(const QString& model, const QString& modeKey, const QString& inksetCode, int index,
                    int& value, QString& name, QList<int>& initialMarks) const;
    // Fills an SD dot-size choice record (m_nValue, m_strName, AddInitial).
    template <class Choice>
    bool ReadChoice(const QString& model, const QString& modeKey, const QString& inksetCode, int index,
                    Choice& choice) const
    {
        QList<int> marks;
        const bool read = ReadChoice(model, modeKey, inksetCode, index, choice.m_nValue, choice.m_strName, marks);
        for (int mark : marks)
            choice.AddInitial(mark);
        return read;
    }

    // -1 when the key is missing in both sections; a missing SD_Calc_ key gives the
    // matching SD_ size.
    int GetSDLarge(int index, const QString& model, const QString& modeKey) const;
    int GetSDMiddle(int index, const QString& model, const QString& modeKey) const;
    int GetSDSmall(int index, const QString& model, const QString& modeKey) const;
    int GetSDCalcLarge(int index, const QString& model, const QString& modeKey) const;
    int GetSDCalcMiddle(int index, const QString& model, const QString& modeKey) const;
    int GetSDCalcSmall(int index, const QString& model, const QString& modeKey) const;

private:
    bool ReadSize(const QString& key, int index, const QString& model, const QString& modeKey, int& size) const;
    // The key, else the fallback key (when given), else -1.
    int ReadSizeOr(const char* key, const char* fallbackKey, int index, const QString& model,
                   const QString& modeKey) const;
};
