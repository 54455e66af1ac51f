/*
 * Edits the UV settings in one of two forms, a preset combo or a list of integer rows, and the
 * model built in OnInitDialog decides which. Without a controller no model is made, and loading
 * and saving then succeed without doing anything. Row values travel to and from the model as plain
 * numbers matched by position, so the order of the rows must not change.
 */
#include "conditions/ui/mediainfo/MediaInfoCuringPage.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "foundation/propertylist/PropertyItemInteger.h"
#include "foundation/propertylist/PropertyListCtrl.h"

#include <QComboBox>

CMediaInfoCuringPage::CMediaInfoCuringPage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CMediaInfoSubPage(kTemplate, captionId, wizardKind, owner,
                        QStringLiteral("Set the value of irradiation for UV lamp."))
{
    AddStatic(IDC_LABEL, QStringLiteral("Irradiation"), QRect(10, 44, 150, 20));
    m_pList = AddList(IDC_LIST, QRect(10, 66, kPageWidth - 20, 80));
    m_pPreset = AddCombo(IDC_PRESET, QRect(170, 42, 260, 24));
}

bool CMediaInfoCuringPage::OnInitDialog()
{
    CMediaInfoSubPage::OnInitDialog();
    const CMediaPropertyCtrl* ctrl = GetMediaCtrl();
    if (!ctrl)
        return true;
    m_pModel = std::make_unique<CMediaCuringModel>(*ctrl);
    m_pList->setVisible(!m_pModel->IsPresetMode());
    m_pPreset->setVisible(m_pModel->IsPresetMode());
    if (m_pModel->IsPresetMode()) {
        FillCombo(m_pPreset, m_pModel->GetPresets());
        // An empty list selects nothing (-1). Otherwise a preset that is not found falls back to
        // the first: with three presets, -1 becomes 0 and 2 stays 2.
        m_pPreset->setCurrentIndex(m_pPreset->count() > 0 ? std::max(m_pModel->FindPreset(*ctrl), 0) : -1);
        return true;
    }
    for (const CMediaRow& source : m_pModel->GetRows()) {
        auto* row = m_rows.Make<CPropertyItemInteger>(source.nKey);
        row->SetLabel(source.strLabel);
        row->m_nMin = source.nMin;
        row->m_nMax = source.nMax;
        row->m_nWidth = 2;
        row->m_bEnabled = true;
        row->SetValue(source.nValue);
    }
    // Rows of other lamp modes are built but never shown; they stay this page's.
    if (m_pModel->ShowsRows()) {
        m_rows.AddAllTo(m_pList);
        m_pList->FitHeightToRows(CMediaCuringModel::kVisibleRows);
        m_pList->SetCurSel(0);
        m_pList->viewport()->update();
    }
    return true;
}

bool CMediaInfoCuringPage::LoadValues(const CMediaPropertyCtrl& ctrl)
{
    if (!m_pModel)
        return true;
    if (m_pModel->IsPresetMode()) {
        // Unlike the first fill, a preset that is not found leaves the selection alone.
        const int index = m_pModel->FindPreset(ctrl);
        if (index >= 0)
            m_pPreset->setCurrentIndex(index);
        return true;
    }
    const std::vector<int> values = m_pModel->LoadRowValues(ctrl);
    // Stops at the shorter of the two lists. The cast holds because OnInitDialog makes integer
    // rows only.
    for (size_t i = 0; i < values.size() && i < m_rows.Rows().size(); ++i)
        static_cast<CPropertyItemInteger*>(m_rows.Rows()[i])->SetValue(values[i]);
    m_pList->viewport()->update();
    return true;
}

bool CMediaInfoCuringPage::SaveValues(CMediaPropertyCtrl& ctrl)
{
    if (!m_pModel)
        return true;
    if (m_pModel->IsPresetMode()) {
        if (m_pPreset->currentIndex() >= 0)
            CMediaCuringModel::SavePreset(ctrl, m_pPreset->currentData().toInt());
        return true;
    }
    std::vector<int> values;
    // Reads every row built, including those not shown, so hidden values are handed to SaveRows as
    // well.
    for (CPropertyItem* item : m_rows.Rows())
        values.push_back(static_cast<CPropertyItemInteger*>(item)->GetValue());
    CMediaCuringModel::SaveRows(ctrl, values);
    return true;
}
