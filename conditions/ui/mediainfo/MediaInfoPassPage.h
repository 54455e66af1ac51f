#pragma once
// The pass-density page: one decimal row per effective pass (or block of passes), the density
// in percent reached after it, each between its neighbours.

#include "conditions/mediainfo/MediaPassDensityModel.h"
#include "conditions/ui/mediainfo/MediaInfoSubPage.h"

class CMediaInfoPassPage : public CMediaInfoSubPage
{
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 324;
    enum : unsigned
    {
        IDC_LIST = 1318,
        IDC_GUIDE_PASS = 1317,
    };
    // Some 100 pixels of whole rows; more rows scroll.
    static constexpr int kVisibleRows = 4;

    CMediaInfoPassPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool LoadValues(const CMediaPropertyCtrl& ctrl) override;
    bool SaveValues(CMediaPropertyCtrl& ctrl) override;

    CPropertyListCtrl* GetList() const { return m_pList; }

protected:
    void OnListDecimalLeft(CPropertyItem* item) override;

private:
    std::vector<CMediaRow> ReadRows() const;
    void WriteRows(const std::vector<CMediaRow>& rows);

    std::unique_ptr<CMediaPassDensityModel> m_pModel;
    CPropertyListCtrl* m_pList;
    CMediaRowOwner m_rows;
};
