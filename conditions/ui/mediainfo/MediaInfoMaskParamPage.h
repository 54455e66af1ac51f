#pragma once
// The serrated-edge page: a switch and four rows (mode, height, width, shape); height, width and
// shape are edited in mode 2 only. Without FLG_PASSGIZA 5 the rows stay hidden and the switch
// alone turns the serrated edge on (in the mode loaded) or off.

#include "conditions/mediainfo/MediaSerratedEdgeModel.h"
#include "conditions/ui/mediainfo/MediaInfoSubPage.h"

class CMediaInfoMaskParamPage : public CMediaInfoSubPage
{
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 325;
    enum : unsigned
    {
        IDC_SWITCH = 1316,
        IDC_LIST = 1319,
        IDC_GUIDE_EDGE = 1144,
    };
    // Some 100 pixels: the four rows whole, without a scroll bar.
    static constexpr int kVisibleRows = 4;

    CMediaInfoMaskParamPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool LoadValues(const CMediaPropertyCtrl& ctrl) override;
    bool SaveValues(CMediaPropertyCtrl& ctrl) override;

    CPropertyListCtrl* GetList() const { return m_pList; }
    QCheckBox* GetSwitch() const { return m_pSwitch; }

protected:
    void OnListChanged(CPropertyItem* item) override;

private:
    CMediaSerratedEdgeModel::Values ReadValues() const;
    void EnableDetails();

    QCheckBox* m_pSwitch;
    CPropertyListCtrl* m_pList;
    CMediaRowOwner m_rows;
    int m_nHighByte = 0;
};
