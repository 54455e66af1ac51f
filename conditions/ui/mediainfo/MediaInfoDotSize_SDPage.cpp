/*
 * Shows the drop size as one combo row, as integer rows or as nothing, according to the layout of
 * the model built in OnInitDialog. Integer rows are exchanged with the model as CMediaRow copies:
 * ReadRows takes them from the list items and WriteRows puts them back. An edit in the list takes
 * the same path through ApplyLimitChain, which can move the limits of the other rows. Without a
 * controller there is no model, and loading and saving do nothing.
 */
#include "conditions/ui/mediainfo/MediaInfoDotSize_SDPage.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "foundation/propertylist/PropertyItemCombo.h"
#include "foundation/propertylist/PropertyItemInteger.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"

namespace {
constexpr int kRowWidth = 2;
}

CMediaInfoDotSize_SDPage::CMediaInfoDotSize_SDPage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CMediaInfoSubPage(kTemplate, captionId, wizardKind, owner, QStringLiteral("Selects dot size."))
{
    AddStatic(IDC_LABEL, QStringLiteral("Dot size"), QRect(10, 44, 150, 20));
    m_pList = AddList(IDC_LIST, QRect(10, 66, kPageWidth - 20, 80));
}

bool CMediaInfoDotSize_SDPage::OnInitDialog()
{
    CMediaInfoSubPage::OnInitDialog();
    const CMediaPropertyCtrl* ctrl = GetMediaCtrl();
    if (!ctrl)
        return true;
    const CProfileCondition* condition = ctrl->GetCondition();
    // A missing condition counts as not variable dot.
    m_pModel = std::make_unique<CMediaDropSizeModel>(*ctrl, condition && condition->IsVariableDot());
    switch (m_pModel->GetLayout()) {
    case CMediaDropSizeModel::LAYOUT_CHOICE:
        // Set in this layout only, so a non-null m_pChoice later tells LoadValues and SaveValues
        // that the page holds a combo row.
        m_pChoice = m_rows.Make<CPropertyItemCombo>(0);
        m_pChoice->SetLabel(platform::LoadString(IDS_DOT_SIZE));
        for (const CMediaChoice& choice : m_pModel->GetChoices())
            m_pChoice->AddKeyItem(choice.strText, choice.nValue);
        // Key 0 is a starting selection; LoadValues replaces it with the controller's choice.
        m_pChoice->SelectItemByKey(0);
        break;
    case CMediaDropSizeModel::LAYOUT_ROWS:
        for (const CMediaRow& source : m_pModel->GetRows()) {
            auto* row = m_rows.Make<CPropertyItemInteger>(source.nKey);
            row->SetLabel(source.strLabel);
            row->m_nMin = source.nMin;
            row->m_nMax = source.nMax;
            row->m_nWidth = kRowWidth;
            row->SetValue(source.nValue);
        }
        break;
    case CMediaDropSizeModel::LAYOUT_NONE:
        break;
    }
    m_rows.AddAllTo(m_pList);
    m_pList->FitHeightToRows(CMediaDropSizeModel::kVisibleRows);
    m_pList->SetCurSel(0);
    return true;
}

std::vector<CMediaRow> CMediaInfoDotSize_SDPage::ReadRows() const
{
    std::vector<CMediaRow> rows;
    // Leaving early for other layouts keeps the cast below valid, since the combo row sits in the
    // same m_rows.
    if (!m_pModel || m_pModel->GetLayout() != CMediaDropSizeModel::LAYOUT_ROWS)
        return rows;
    for (CPropertyItem* item : m_rows.Rows()) {
        const auto* row = static_cast<const CPropertyItemInteger*>(item);
        rows.push_back({row->m_nKey, row->m_strLabel, row->m_nMin, row->m_nMax, row->GetValue()});
    }
    return rows;
}

void CMediaInfoDotSize_SDPage::WriteRows(const std::vector<CMediaRow>& rows)
{
    // Rows are matched by position, and key and label are not written back. Pass the rows in the
    // order ReadRows gave them.
    for (size_t i = 0; i < rows.size() && i < m_rows.Rows().size(); ++i) {
        auto* row = static_cast<CPropertyItemInteger*>(m_rows.Rows()[i]);
        row->m_nMin = rows[i].nMin;
        row->m_nMax = rows[i].nMax;
        row->m_nWidth = kRowWidth;
        row->SetValue(rows[i].nValue);
    }
    m_pList->viewport()->update();
}

bool CMediaInfoDotSize_SDPage::LoadValues(const CMediaPropertyCtrl& ctrl)
{
    if (!m_pModel)
        return true;
    if (m_pChoice) {
        m_pChoice->SelectItemByKey(m_pModel->LoadChoice(ctrl));
    } else if (m_pModel->GetLayout() == CMediaDropSizeModel::LAYOUT_ROWS) {
        std::vector<CMediaRow> rows = ReadRows();
        // LoadRows changes the copies in place, so they have to be written back to the items to
        // show.
        m_pModel->LoadRows(ctrl, rows);
        WriteRows(rows);
    }
    m_pList->viewport()->update();
    return true;
}

bool CMediaInfoDotSize_SDPage::SaveValues(CMediaPropertyCtrl& ctrl)
{
    if (!m_pModel)
        return true;
    if (m_pChoice) {
        QString text;
        // Stays 0 if GetSelectedKey does not set it.
        int key = 0;
        m_pChoice->GetSelectedKey(text, key);
        m_pModel->SaveChoice(ctrl, key);
    } else if (m_pModel->GetLayout() == CMediaDropSizeModel::LAYOUT_ROWS) {
        m_pModel->SaveRows(ctrl, ReadRows());
    }
    return true;
}

void CMediaInfoDotSize_SDPage::OnListChanged(CPropertyItem* item)
{
    // Items of another kind, such as the combo row, have no limits to pass on and must not reach
    // the integer cast.
    if (!item || item->m_nKind != CPropertyItem::kInteger)
        return;
    std::vector<CMediaRow> rows = ReadRows();
    CMediaDropSizeModel::ApplyLimitChain(rows, item->m_nKey, static_cast<CPropertyItemInteger*>(item)->GetValue());
    // Writes the whole set back, not just the edited row, because the chain may have given its
    // neighbours new limits.
    WriteRows(rows);
}
