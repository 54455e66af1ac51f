/*
 * Describes the model's heaters as page rows, loads their states from the controller, and checks
 * and stores what was entered. Rows exist for used heaters only, so a row index can differ from a
 * heater index; m_arrRowOfHeater translates between them. States run parallel to the rows, while
 * the controller's arrays go by heater. Save validates each checked heater against its own range
 * and, through CheckLimits, against the other heaters' entered states.
 */
#include "conditions/mediainfo/MediaHeaterModel.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/StringTable.h"

CMediaHeaterModel::CMediaHeaterModel(const CMediaPropertyCtrl& ctrl, bool metallic) : m_strModel(ctrl.GetModelCode())
{
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    if (!models || models->FindModelIndex(m_strModel) < 0)
        return;
    m_nHeaterCount = std::max(models->GetHeaterCount(m_strModel), 0);
    // The value -1 marks a heater without a row, and unused heaters keep it.
    m_arrRowOfHeater.assign(size_t(m_nHeaterCount), -1);
    for (int i = 0; i < m_nHeaterCount; ++i) {
        if (!models->IsHeaterUsed(i, m_strModel))
            continue;
        CMediaHeaterRow row;
        row.nHeater = i;
        row.strName = platform::LoadString(unsigned(models->GetHeaterNameID(i, m_strModel)));
        const int choices = models->GetHeaterCmbSelCount(i, m_strModel);
        // A metallic profile gets a typed value with the model's minimum, maximum and silver
        // default even where the heater has a choice list.
        if (!metallic && choices > 0) {
            for (int j = 0; j < choices; ++j) {
                row.strChoiceTexts << platform::LoadString(unsigned(models->GetHeaterValueID(i, j, m_strModel)));
                row.nChoiceValues << models->GetHeaterValue(i, j, m_strModel);
            }
            ctrl.GetHeaterRange(i, row.nMin, row.nMax);
            row.strValue = QString::number(models->GetHeaterDef(i, m_strModel));
        } else {
            row.nMin = models->GetHeaterMin(i, m_strModel);
            row.nMax = models->GetHeaterMax(i, m_strModel);
            row.strValue = QString::asprintf(
                "%d", metallic ? models->GetHeaterSilverDef(i, m_strModel) : models->GetHeaterDef(i, m_strModel));
        }
        // The size before push_back is the index that the new row will get.
        m_arrRowOfHeater[size_t(i)] = int(m_rows.size());
        m_rows.push_back(row);
    }
}

int CMediaHeaterModel::RowOfHeater(int number) const
{
    // A limit that names no heater of the model, or one not in use, has no row to compare with.
    if (number < 1 || number > m_nHeaterCount)
        return -1;
    // Limit numbers count from 1 and cover unused heaters. If the second of three heaters is
    // unused, number 3 leads to element 2, which holds row 1.
    return m_arrRowOfHeater[size_t(number - 1)];
}

std::vector<CMediaHeaterRowState> CMediaHeaterModel::LoadStates(const CMediaPropertyCtrl& ctrl) const
{
    std::vector<CMediaHeaterRowState> states;
    for (const CMediaHeaterRow& row : m_rows) {
        const size_t heater = size_t(row.nHeater);
        CMediaHeaterRowState state;
        // With the heaters switched off as a whole every row loads unchecked, though its stored
        // value is still shown.
        state.bChecked = ctrl.m_bHeatersSet && heater < ctrl.m_arrHeaterOn.size() && ctrl.m_arrHeaterOn[heater];
        state.nValue = heater < ctrl.m_arrHeaterValue.size() ? ctrl.m_arrHeaterValue[heater] : 0;
        // A stored value that the list does not offer is replaced by the first choice, so the
        // state always matches an entry.
        if (row.IsChoice() && !row.nChoiceValues.contains(state.nValue))
            state.nValue = row.nChoiceValues.front();
        states.push_back(state);
    }
    return states;
}

bool CMediaHeaterModel::CheckLimits(int heater, int value, const std::vector<CMediaHeaterRowState>& states,
                                    CMediaRefusal& refusal) const
{
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    // The heater index counts from 0 and must belong to a heater with a row, which Save checks
    // before the call.
    const QString& name = m_rows[size_t(m_arrRowOfHeater[size_t(heater)])].strName;
    const int maxRow = RowOfHeater(models->GetHeaterMaxLimitHeaterID(heater, m_strModel));
    if (maxRow >= 0 && size_t(maxRow) < states.size()) {
        const CMediaHeaterRowState& limit = states[size_t(maxRow)];
        // The upper-limit heater must itself be checked. If it stands at 45, a value of 50 is
        // refused; if it is unchecked, any value is.
        if (value > limit.nValue || !limit.bChecked) {
            refusal = {IDS_ABOVE_LIMIT, {name, m_rows[size_t(maxRow)].strName}};
            return false;
        }
    }
    const int minRow = RowOfHeater(models->GetHeaterMinLimitHeaterID(heater, m_strModel));
    if (minRow >= 0 && size_t(minRow) < states.size()) {
        const CMediaHeaterRowState& limit = states[size_t(minRow)];
        // The lower limit counts only while its heater is checked: 40 is refused against a checked
        // 45 but accepted against an unchecked one.
        if (value < limit.nValue && limit.bChecked) {
            refusal = {IDS_BELOW_LIMIT, {name, m_rows[size_t(minRow)].strName}};
            return false;
        }
    }
    return true;
}

bool CMediaHeaterModel::Save(CMediaPropertyCtrl& ctrl, bool heatersOn, const std::vector<CMediaHeaterRowState>& states,
                             CMediaRefusal& refusal) const
{
    if (!heatersOn) {
        // Switching off clears just this flag; the individual values and on-states stay in the
        // controller.
        ctrl.m_bHeatersSet = false;
        return true;
    }
    ctrl.m_bHeatersSet = true;
    // Bounded by the shortest of the three, since the loop indexes both controller arrays by
    // heater.
    const int count = std::min({m_nHeaterCount, int(ctrl.m_arrHeaterValue.size()), int(ctrl.m_arrHeaterOn.size())});
    for (int i = 0; i < count; ++i) {
        int& value = ctrl.m_arrHeaterValue[size_t(i)];
        int& on = ctrl.m_arrHeaterOn[size_t(i)];
        const int row = m_arrRowOfHeater[size_t(i)];
        // A heater that has no row, no state or no tick is stored as 0 and off, so its typed value
        // is not kept.
        if (row < 0 || size_t(row) >= states.size() || !states[size_t(row)].bChecked) {
            value = 0;
            on = 0;
            continue;
        }
        const CMediaHeaterRow& shown = m_rows[size_t(row)];
        const int typed = states[size_t(row)].nValue;
        // Choice rows skip both the range and the limit checks. For the others the range comes
        // first, so its message wins when both would fail.
        if (!shown.IsChoice() && (!CMediaChoiceModel::CheckRange(shown.strName, typed, shown.nMin, shown.nMax, refusal) ||
                                  !CheckLimits(i, typed, states, refusal)))
            return false;
        value = typed;
        on = 1;
    }
    return true;
}
