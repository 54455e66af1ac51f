/*
 * Shows a check box and a list of whole-number rows and moves their values between the controls
 * and a CMediaPropertyCtrl. The rows are built in OnInitDialog from the model's table, and a row's
 * position in m_rows is also its position in the model's Values array, so their order matters
 * throughout. Loading keeps the model's high byte aside, and saving hands it back together with
 * the switch and the row values. Row 0 decides whether the later rows can be edited.
 */
#include "conditions/ui/mediainfo/MediaInfoMaskParamPage.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

#include <QCheckBox>
#include <QLabel>
#include <cmath>

CMediaInfoMaskParamPage::CMediaInfoMaskParamPage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CMediaInfoSubPage(kTemplate, captionId, wizardKind, owner, QString())
{
    GetDlgItem(IDC_GUIDE)->hide();
    m_pSwitch = AddCheck(IDC_SWITCH, QStringLiteral("Switch serrated edge pass configurations on/off"),
                         QRect(10, 6, 400, 20));
    AddStatic(IDC_GUIDE_EDGE, QStringLiteral("Set serrated edge pass configurations."), QRect(10, 30, 400, 20));
    m_pList = AddList(IDC_LIST, QRect(10, 54, kPageWidth - 20, 100));
    // clicked comes from the user only, not from setChecked, so LoadValues and OnInitDialog call
    // EnableList themselves after they set the tick.
    connect(m_pSwitch, &QCheckBox::clicked, this,
            [this](bool on) { RunCommand([this, on] { m_pList->EnableList(on, true); }); });
}

bool CMediaInfoMaskParamPage::OnInitDialog()
{
    CMediaInfoSubPage::OnInitDialog();
    for (const CMediaRow& source : CMediaSerratedEdgeModel::Rows()) {
        auto* row = m_rows.Make<CPropertyItemDecimal>(source.nKey);
        row->SetLabel(source.strLabel);
        row->SetUnit(QString());
        row->m_fMin = float(source.nMin);
        row->m_fMax = float(source.nMax);
        row->m_fStep = 1.0f;
        row->m_nDecimals = 0;
        row->m_nWidth = 3;
        row->SetValue(float(source.nValue));
    }
    m_rows.AddAllTo(m_pList);
    m_pList->FitHeightToRows(kVisibleRows);
    m_pSwitch->setChecked(false);
    m_pList->EnableList(false, true);
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    // Hiding removes only the view: the rows still exist and hold values, so LoadValues and
    // SaveValues work the same way.
    if (!settings || settings->GetFlag(CAppParamSingleton::FLG_PASSGIZA) < 5) {
        m_pList->hide();
        GetDlgItem(IDC_GUIDE_EDGE)->hide();
    }
    return true;
}

CMediaSerratedEdgeModel::Values CMediaInfoMaskParamPage::ReadValues() const
{
    CMediaSerratedEdgeModel::Values values{};
    // An entry without a row keeps the zero it was initialised with. Fractions are cut towards
    // zero, so 2.9 is read as 2.
    for (size_t i = 0; i < values.size() && i < m_rows.Rows().size(); ++i)
        values[i] = int(std::trunc(static_cast<const CPropertyItemDecimal*>(m_rows.Rows()[i])->GetValue()));
    return values;
}

void CMediaInfoMaskParamPage::EnableDetails()
{
    const bool details = CMediaSerratedEdgeModel::DetailsEnabled(ReadValues()[0]);
    // Starts at 1 so that the deciding row is not locked by its own value. The flags are set
    // directly on the items, hence the repaint afterwards.
    for (size_t i = 1; i < m_rows.Rows().size(); ++i)
        m_rows.Rows()[i]->m_bEnabled = details;
    m_pList->viewport()->update();
}

bool CMediaInfoMaskParamPage::LoadValues(const CMediaPropertyCtrl& ctrl)
{
    // No control shows this byte, so it is remembered here for SaveValues to pass back.
    m_nHighByte = CMediaSerratedEdgeModel::HighByte(ctrl);
    CMediaSerratedEdgeModel::Values values{};
    const bool on = CMediaSerratedEdgeModel::Load(ctrl, values);
    m_pSwitch->setChecked(on);
    m_pList->EnableList(on, true);
    // When Load reports off, the rows keep the values they already had, at first the defaults of
    // the model's table.
    if (on)
        for (size_t i = 0; i < values.size() && i < m_rows.Rows().size(); ++i)
            static_cast<CPropertyItemDecimal*>(m_rows.Rows()[i])->SetValue(float(values[i]));
    // Must follow the loop above, because it reads the mode back from row 0.
    EnableDetails();
    return true;
}

bool CMediaInfoMaskParamPage::SaveValues(CMediaPropertyCtrl& ctrl)
{
    CMediaSerratedEdgeModel::Save(ctrl, m_pSwitch->isChecked(), ReadValues(), m_nHighByte);
    return true;
}

void CMediaInfoMaskParamPage::OnListChanged(CPropertyItem* item)
{
    if (item && item->m_nKey == 0)
        EnableDetails();
}
