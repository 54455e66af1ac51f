#pragma once
// The UV-irradiation page: for lamp mode 2 a drop-down of the UV-curing presets, otherwise one
// integer row per lamp parameter (shown for lamp mode 1 only).

#include "conditions/mediainfo/MediaCuringModel.h"
#include "conditions/ui/mediainfo/MediaInfoSubPage.h"

class CMediaInfoCuringPage : public CMediaInfoSubPage
{
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 352;
    enum : unsigned
    {
        IDC_LIST = 1328,
        IDC_LABEL = 1329,
        IDC_PRESET = 1330,
    };

    CMediaInfoCuringPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool LoadValues(const CMediaPropertyCtrl& ctrl) override;
    bool SaveValues(CMediaPropertyCtrl& ctrl) override;

    CPropertyListCtrl* GetList() const { return m_pList; }
    QComboBox* GetPresetCombo() const { return m_pPreset; }
    // The rows built, shown or not.
    int GetRowCount() const { return int(m_rows.Rows().size()); }

private:
    std::unique_ptr<CMediaCuringModel> m_pModel;
    CPropertyListCtrl* m_pList;
    QComboBox* m_pPreset;
    CMediaRowOwner m_rows;
};
