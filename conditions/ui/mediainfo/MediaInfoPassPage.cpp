/*
 * Edits a list of percentages whose rows come from a CMediaPassDensityModel, sized by the
 * controller's effective pass count when the dialog is initialised. Values travel as CMediaRow
 * vectors: ReadRows copies the list out, the model or the limit rule supplies changes to the copy,
 * and WriteRows puts it back in the same order. Without a media controller no model is made, and
 * loading and saving then leave the density array alone.
 */
#include "conditions/ui/mediainfo/MediaInfoPassPage.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/propertylist/PropertyListCtrl.h"

#include <QLabel>
#include <cmath>

namespace {

constexpr int kRowWidth = 3;

// Used both for new rows and for rewriting old ones, so limits and value are renewed together. The
// range is set first, so SetValue runs with the new limits in place.
void Shape(CPropertyItemDecimal* row, const CMediaRow& source)
{
    row->m_fMin = float(source.nMin);
    row->m_fMax = float(source.nMax);
    row->m_nDecimals = 0;
    row->m_fStep = 1.0f;
    row->m_nWidth = kRowWidth;
    row->SetValue(float(source.nValue));
}

} // namespace

CMediaInfoPassPage::CMediaInfoPassPage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CMediaInfoSubPage(kTemplate, captionId, wizardKind, owner, QString())
{
    // This page's guidance is its own static.
    GetDlgItem(IDC_GUIDE)->hide();
    AddStatic(IDC_GUIDE_PASS,
              QStringLiteral("Specify the density achieved a pass.\nThe value of the last pass should be 100%."),
              QRect(10, 6, kPageWidth - 20, 34));
    m_pList = AddList(IDC_LIST, QRect(10, 44, kPageWidth - 20, 100));
}

bool CMediaInfoPassPage::OnInitDialog()
{
    CMediaInfoSubPage::OnInitDialog();
    const CMediaPropertyCtrl* ctrl = GetMediaCtrl();
    if (!ctrl)
        return true;
    // The pass count is read at this point and fixes the number of rows; LoadValues fills these
    // rows and does not build others.
    m_pModel = std::make_unique<CMediaPassDensityModel>(ctrl->GetEffectivePassCount());
    for (const CMediaRow& source : m_pModel->GetRows()) {
        auto* row = m_rows.Make<CPropertyItemDecimal>(source.nKey);
        row->SetLabel(source.strLabel);
        row->SetUnit(QStringLiteral("%"));
        Shape(row, source);
    }
    m_rows.AddAllTo(m_pList);
    m_pList->FitHeightToRows(kVisibleRows);
    m_pList->EnableList(true, false);
    return true;
}

std::vector<CMediaRow> CMediaInfoPassPage::ReadRows() const
{
    std::vector<CMediaRow> rows;
    for (CPropertyItem* item : m_rows.Rows()) {
        const auto* row = static_cast<const CPropertyItemDecimal*>(item);
        // The limits were set from whole numbers, but the value may have a fraction, which is cut
        // off: 99.8 becomes 99.
        rows.push_back({row->m_nKey, row->m_strLabel, int(row->m_fMin), int(row->m_fMax),
                        int(std::trunc(row->GetValue()))});
    }
    return rows;
}

void CMediaInfoPassPage::WriteRows(const std::vector<CMediaRow>& rows)
{
    // Rows are matched by position, and the shorter of the two lists sets the end. Key and label
    // of the list row stay as they are.
    for (size_t i = 0; i < rows.size() && i < m_rows.Rows().size(); ++i)
        Shape(static_cast<CPropertyItemDecimal*>(m_rows.Rows()[i]), rows[i]);
    m_pList->viewport()->update();
}

bool CMediaInfoPassPage::LoadValues(const CMediaPropertyCtrl& ctrl)
{
    if (!m_pModel)
        return true;
    // Starting from the present rows carries key, label and limits over, so that only nValue has
    // to be replaced.
    std::vector<CMediaRow> rows = ReadRows();
    const std::vector<int> values = m_pModel->LoadRows(ctrl.m_anPassDensity);
    for (size_t i = 0; i < rows.size() && i < values.size(); ++i)
        rows[i].nValue = values[i];
    WriteRows(rows);
    return true;
}

bool CMediaInfoPassPage::SaveValues(CMediaPropertyCtrl& ctrl)
{
    // Set ahead of the model check, so the flag is raised even when there are no densities to
    // write.
    ctrl.m_bPassDensitySet = true;
    if (!m_pModel)
        return true;
    std::vector<int> values;
    for (const CMediaRow& row : ReadRows())
        values.push_back(row.nValue);
    m_pModel->SaveRows(values, ctrl.m_anPassDensity);
    return true;
}

void CMediaInfoPassPage::OnListDecimalLeft(CPropertyItem* item)
{
    // The kind check is what makes the cast to CPropertyItemDecimal below valid.
    if (!item || item->m_nKind != CPropertyItem::kDecimal)
        return;
    std::vector<CMediaRow> rows = ReadRows();
    // The limits change in the copied rows only; WriteRows then brings them into the list and
    // repaints it.
    CMediaPassDensityModel::ApplyNeighbourLimits(rows, item->m_nKey,
                                                 int(std::trunc(static_cast<CPropertyItemDecimal*>(item)->GetValue())));
    WriteRows(rows);
}
