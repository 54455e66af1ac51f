/*
 * Offers drop sizes either as a list of ready selections or as editable rows, and copies them to
 * and from the controller. The constructor fixes the layout, which decides whether the choice or
 * the row methods apply. The controller's array holds Small, Middle and Large at indexes 0, 1 and
 * 2, the same order as the three rows. Row limits depend on each other, so LoadRows finishes by
 * running ApplyLimitChain.
 */
#include "conditions/mediainfo/MediaDropSizeModel.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "foundation/params/SelectionDotSize_SDParamCtrl.h"
#include "platform/Format.h"
#include "platform/StringTable.h"

namespace {

CMediaRow* FindRow(std::vector<CMediaRow>& rows, int key)
{
    for (CMediaRow& row : rows)
        if (row.nKey == key)
            return &row;
    return nullptr;
}

int InitialValue(const CMediaPropertyCtrl& ctrl, int mark)
{
    // A mark without an initial record gives 0 instead of an error.
    const CDotSize_SDData* record = ctrl.FindInitialDropSize(mark);
    return record ? record->m_nValue : 0;
}

} // namespace

CMediaDropSizeModel::CMediaDropSizeModel(const CMediaPropertyCtrl& ctrl, bool variableDot) : m_bVariableDot(variableDot)
{
    if (ctrl.m_nDropSizeMode == 2) {
        m_layout = LAYOUT_CHOICE;
        const QString format = platform::LoadString(IDS_SELECTION);
        for (int i = 0; i < ctrl.GetDropSelectionCount(); ++i) {
            int large = 0, middle = 0, small = 0;
            ctrl.GetDropSizes(i, large, middle, small);
            // The choice stores the selection index, from which LoadChoice and SaveChoice fetch
            // the sizes again.
            m_choices.push_back(
                {variableDot ? platform::Format(format, {large, middle, small}) : QString::number(large), i});
        }
        return;
    }
    if (ctrl.m_nDropSizeCount != 3)
        return;
    m_layout = LAYOUT_ROWS;
    const int smallest = ctrl.GetDropSizeMinValue();
    const int largest = ctrl.GetDropSizeMaxValue();
    const int initialLarge = InitialValue(ctrl, CSelectionDotSize_SDParamCtrl::kInitialLarge);
    if (variableDot) {
        const int initialMiddle = InitialValue(ctrl, CSelectionDotSize_SDParamCtrl::kInitialMiddle);
        // Each row's upper limit is the initial value of the next larger size. With initial sizes
        // 6, 12 and 20, Small may reach 12 and Middle 20, while Large may reach the model's
        // maximum.
        m_rows.push_back({KEY_SMALL, QStringLiteral("Small"), smallest, initialMiddle,
                          InitialValue(ctrl, CSelectionDotSize_SDParamCtrl::kInitialSmall)});
        m_rows.push_back({KEY_MIDDLE, QStringLiteral("Middle"), smallest, initialLarge, initialMiddle});
    }
    m_rows.push_back({KEY_LARGE, variableDot ? QStringLiteral("Large") : QString(), smallest, largest, initialLarge});
}

int CMediaDropSizeModel::LoadChoice(const CMediaPropertyCtrl& ctrl) const
{
    if (ctrl.m_arrDropSize.size() < 3)
        return 0;
    for (const CMediaChoice& choice : m_choices) {
        int large = 0, middle = 0, small = 0;
        // Large alone identifies the selection, even with variable dots. If two selections share a
        // Large size, the first is returned.
        if (ctrl.GetDropSizes(choice.nValue, large, middle, small) && large == ctrl.m_arrDropSize[2])
            return choice.nValue;
    }
    return 0;
}

void CMediaDropSizeModel::LoadRows(const CMediaPropertyCtrl& ctrl, std::vector<CMediaRow>& rows) const
{
    if (m_bVariableDot) {
        for (size_t i = 0; i < rows.size() && i < ctrl.m_arrDropSize.size(); ++i)
            rows[i].nValue = ctrl.m_arrDropSize[i];
    } else if (!rows.empty() && ctrl.m_arrDropSize.size() >= 3) {
        // Without variable dots the sole row is Large, so it pairs with index 2 and not with its
        // own position 0.
        rows.front().nValue = ctrl.m_arrDropSize[2];
    }
    // The limits still come from the initial sizes at this point and must follow the loaded Large
    // value.
    if (const CMediaRow* large = FindRow(rows, KEY_LARGE))
        ApplyLimitChain(rows, KEY_LARGE, large->nValue);
}

void CMediaDropSizeModel::SaveChoice(CMediaPropertyCtrl& ctrl, int selection) const
{
    int large = 0, middle = 0, small = 0;
    // Nothing is written unless all three sizes can be, so an unknown selection leaves the
    // controller as it was.
    if (ctrl.m_arrDropSize.size() < 3 || !ctrl.GetDropSizes(selection, large, middle, small))
        return;
    ctrl.m_arrDropSize[0] = small;
    ctrl.m_arrDropSize[1] = middle;
    ctrl.m_arrDropSize[2] = large;
}

void CMediaDropSizeModel::SaveRows(CMediaPropertyCtrl& ctrl, const std::vector<CMediaRow>& rows) const
{
    if (m_bVariableDot) {
        for (size_t i = 0; i < rows.size() && i < ctrl.m_arrDropSize.size(); ++i)
            ctrl.m_arrDropSize[i] = rows[i].nValue;
    } else if (!rows.empty() && ctrl.m_arrDropSize.size() >= 3) {
        // Small and Middle keep their stored values here, whereas SaveChoice replaces all three.
        ctrl.m_arrDropSize[2] = rows.front().nValue;
    }
}

void CMediaDropSizeModel::ApplyLimitChain(std::vector<CMediaRow>& rows, int changedKey, int value)
{
    // Each row below the changed one is capped by the row above it: values only ever come down,
    // so what was loaded or typed below stays unless it would exceed the row above.
    int cap = value;
    // Middle has to come before Small, because its lowered value is the cap for Small. With Large
    // 20, Middle 25 and Small 22, both end at 20; with Middle 12 and Small 15, Middle stays and
    // Small drops to 12.
    for (int key : {KEY_MIDDLE, KEY_SMALL}) {
        // Keys rise with size, so this skips the changed row and those above it. A change of Small
        // thus alters no row.
        if (key >= changedKey)
            continue;
        if (CMediaRow* row = FindRow(rows, key)) {
            row->nMax = cap;
            row->nValue = std::min(row->nValue, cap);
            cap = row->nValue;
        }
    }
}
