/*
 * Shows one row per heater with a check box and a number or a choice, under a switch for them all.
 * OnInitDialog calls the virtual BuildHeaterRows, which picks the model's variant and hands it to
 * MakeRows. m_arrRows owns the rows while the list refers to them, so the list must be emptied
 * before rows are destroyed. Row states are matched to the model by index.
 */
#include "conditions/ui/mediainfo/MediaInfoHeaterPage.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/SpinButtonCtrl.h"
#include "foundation/propertylist/PropertyItemEx.h"
#include "foundation/propertylist/PropertyListCtrlEx.h"

#include <QCheckBox>
#include <QComboBox>
#include <cmath>

CMediaInfoHeaterPage::CMediaInfoHeaterPage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CMediaInfoSubPage(kTemplate, captionId, wizardKind, owner,
                        QStringLiteral("Check heaters where you want to set.\nAdjust a heater temperature on the "
                                       "printer, and then put the value."))
{
    m_pSwitch = AddCheck(IDC_SWITCH, QStringLiteral("Switch heater settings on/off"), QRect(10, 44, 300, 20));
    m_pList = new CPropertyListCtrlEx(this);
    m_pList->setObjectName(QString::number(IDC_LIST));
    m_pList->setGeometry(10, 68, kPageWidth - 20, 90);
    connect(m_pSwitch, &QCheckBox::clicked, this, [this](bool on) { RunCommand([this, on] { OnSwitch(on); }); });
}

CMediaInfoHeaterPage::~CMediaInfoHeaterPage()
{
    // The list refers to the rows: empty it before they go.
    m_pList->ResetContent();
}

CPropertyItemEx* CMediaInfoHeaterPage::GetRow(int index) const
{
    return index >= 0 && index < GetRowCount() ? m_arrRows[size_t(index)].get() : nullptr;
}

void CMediaInfoHeaterPage::BuildHeaterRows()
{
    if (const CMediaPropertyCtrl* ctrl = GetMediaCtrl())
        MakeRows(CMediaHeaterModel(*ctrl, false));
}

void CMediaInfoHeaterPage::MakeRows(const CMediaHeaterModel& model)
{
    // Keeps a copy, since the callers pass a temporary.
    m_pModel = std::make_unique<CMediaHeaterModel>(model);
    m_pList->ResetContent();
    m_arrRows.clear();
    for (const CMediaHeaterRow& source : model.GetRows()) {
        auto row = std::make_unique<CPropertyItemEx>(source.strName, source.strValue);
        row->m_fMin = float(source.nMin);
        row->m_fMax = float(source.nMax);
        // Zero when the heater has no value choices.
        row->m_nChoices = int(source.nChoiceValues.size());
        row->m_strChoiceTexts = source.strChoiceTexts;
        row->m_nChoiceValues = source.nChoiceValues;
        m_arrRows.push_back(std::move(row));
    }
}

bool CMediaInfoHeaterPage::OnInitDialog()
{
    CMediaInfoSubPage::OnInitDialog();
    BuildHeaterRows();
    // Needed even though MakeRows empties the list: without a controller MakeRows is not called.
    m_pList->ResetContent();
    for (const auto& row : m_arrRows)
        m_pList->AddItem(row.get());
    m_pList->resize(m_pList->width(), kListHeight);
    // Stays disabled until LoadValues or the switch enables it.
    m_pList->setEnabled(false);
    return true;
}

void CMediaInfoHeaterPage::OnSwitch(bool on)
{
    // Overwrites the check of every row, so any mix the user had set is lost.
    m_pList->SetAllChecks(on ? 1 : 0);
    m_pList->setEnabled(on);
}

bool CMediaInfoHeaterPage::LoadValues(const CMediaPropertyCtrl& ctrl)
{
    if (!m_pModel)
        return true;
    if (!ctrl.m_bHeatersSet) {
        m_pSwitch->setChecked(false);
        // Called directly because setChecked does not emit clicked.
        OnSwitch(false);
        return true;
    }
    m_pSwitch->setChecked(true);
    const std::vector<CMediaHeaterRowState> states = m_pModel->LoadStates(ctrl);
    for (int i = 0; i < GetRowCount() && size_t(i) < states.size(); ++i) {
        CPropertyItemEx* row = GetRow(i);
        if (!row->m_pCheck)
            continue;
        row->m_pCheck->setChecked(states[size_t(i)].bChecked);
        row->m_nCheck = states[size_t(i)].bChecked ? 1 : 0;
        // An unchecked row keeps the value it already shows.
        if (states[size_t(i)].bChecked) {
            if (row->m_pCombo) {
                // A value missing from the choices gives -1, which is raised to 0 and selects the
                // first one.
                row->m_pCombo->setCurrentIndex(std::max(row->m_pCombo->findData(states[size_t(i)].nValue), 0));
            } else if (row->m_pEdit) {
                row->m_pEdit->SetValue(float(states[size_t(i)].nValue));
                // Edit and spin button are set separately and must hold the same number.
                if (row->m_pSpin)
                    row->m_pSpin->SetPos(states[size_t(i)].nValue);
            }
        }
        m_pList->UpdateRowEnable(i);
    }
    // OnSwitch(true) would tick every row and undo the states just loaded, so the list is only
    // enabled here.
    m_pList->setEnabled(true);
    return true;
}

std::vector<CMediaHeaterRowState> CMediaInfoHeaterPage::ReadStates() const
{
    std::vector<CMediaHeaterRowState> states;
    for (const auto& row : m_arrRows) {
        CMediaHeaterRowState state;
        state.bChecked = row->m_pCheck && row->m_pCheck->isChecked();
        if (row->m_pCombo)
            state.nValue = row->m_pCombo->currentData().toInt();
        else if (row->m_pEdit)
            state.nValue = int(std::trunc(row->m_pEdit->GetValue()));
        // Unchecked rows are added too, which keeps each state at its row's index. Fractions are
        // dropped: 45.9 is read as 45.
        states.push_back(state);
    }
    return states;
}

bool CMediaInfoHeaterPage::SaveValues(CMediaPropertyCtrl& ctrl)
{
    if (!m_pModel)
        return true;
    CMediaRefusal refusal;
    // The model does the checking and the writing; on refusal the message is shown and false
    // reports that the values were not accepted.
    if (!m_pModel->Save(ctrl, m_pSwitch->isChecked(), ReadStates(), refusal)) {
        ShowRefusal(refusal);
        return false;
    }
    return true;
}
