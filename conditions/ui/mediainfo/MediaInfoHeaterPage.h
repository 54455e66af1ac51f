#pragma once
// The heater page: a switch for all heater settings and one check-box row per heater the model
// uses, a number within the heater's range or one of its value choices. Saving refuses a value
// outside its range or across the heater that bounds it (3535 / 3536).

#include "conditions/mediainfo/MediaHeaterModel.h"
#include "conditions/ui/mediainfo/MediaInfoSubPage.h"

class CPropertyItemEx;
class CPropertyListCtrlEx;

class CMediaInfoHeaterPage : public CMediaInfoSubPage
{
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 136;
    enum : unsigned
    {
        IDC_SWITCH = 1030,
        IDC_LIST = 1031,
    };
    static constexpr int kListHeight = 81;

    CMediaInfoHeaterPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);
    ~CMediaInfoHeaterPage() override;

    bool OnInitDialog() override;
    bool LoadValues(const CMediaPropertyCtrl& ctrl) override;
    bool SaveValues(CMediaPropertyCtrl& ctrl) override;

    // One row per used heater, made from the model's rows.
    virtual void BuildHeaterRows();

    CPropertyListCtrlEx* GetList() const { return m_pList; }
    int GetRowCount() const { return int(m_arrRows.size()); }
    CPropertyItemEx* GetRow(int index) const;

protected:
    void MakeRows(const CMediaHeaterModel& model);
    void OnSwitch(bool on);
    std::vector<CMediaHeaterRowState> ReadStates() const;

    std::unique_ptr<CMediaHeaterModel> m_pModel;
    std::vector<std::unique_ptr<CPropertyItemEx>> m_arrRows;
    QCheckBox* m_pSwitch;
    CPropertyListCtrlEx* m_pList;
};
