#pragma once
// The rules of the heater pages: one row per heater in use (a free value within the heater's
// range, or one of its value choices), the rows' states for the controller's values, and the
// save with its checks. A heater may be bounded by another heater (HeaterMaxLimitHeaterID /
// HeaterMinLimitHeaterID, numbered from 1 over all heaters); the metallic page makes every row
// a free one starting at HeaterSilverDef.

#include "conditions/mediainfo/MediaChoiceModel.h"

#include <QList>

class CMediaPropertyCtrl;

struct CMediaHeaterRow
{
    int nHeater = 0; // 0-based heater index
    QString strName;
    QString strValue; // initial value text
    int nMin = 0;
    int nMax = 0;
    QStringList strChoiceTexts;
    QList<int> nChoiceValues;
    bool IsChoice() const { return !nChoiceValues.isEmpty(); }
};

// A row as the page shows it: ticked, and its value (the edit's number truncated, or the
// selected choice's value).
struct CMediaHeaterRowState
{
    bool bChecked = false;
    int nValue = 0;
    bool operator==(const CMediaHeaterRowState&) const = default;
};

class CMediaHeaterModel
{
public:
    static constexpr unsigned IDS_ABOVE_LIMIT = 3535;
    static constexpr unsigned IDS_BELOW_LIMIT = 3536;

    CMediaHeaterModel(const CMediaPropertyCtrl& ctrl, bool metallic);

    const std::vector<CMediaHeaterRow>& GetRows() const { return m_rows; }
    // The row of heater number m (1-based); -1 when m names no heater of the model or one
    // without a row.
    int RowOfHeater(int number) const;
    // The rows for the controller's values: ticked when the heater is on, with its value (for
    // a choice row the matching choice's value, else the first choice's).
    std::vector<CMediaHeaterRowState> LoadStates(const CMediaPropertyCtrl& ctrl) const;
    // The page's save: heaters-set from the switch, each heater's value and on flag from its
    // row (0 and off without a row or unticked). False, with the refusal, at the first free
    // value outside its range or across its limit heater; the heaters before it keep what
    // they were given.
    bool Save(CMediaPropertyCtrl& ctrl, bool heatersOn, const std::vector<CMediaHeaterRowState>& states,
              CMediaRefusal& refusal) const;

private:
    bool CheckLimits(int heater, int value, const std::vector<CMediaHeaterRowState>& states,
                     CMediaRefusal& refusal) const;

    QString m_strModel;
    int m_nHeaterCount = 0;
    std::vector<CMediaHeaterRow> m_rows;
    std::vector<int> m_arrRowOfHeater; // per heater index, -1 without a row
};
