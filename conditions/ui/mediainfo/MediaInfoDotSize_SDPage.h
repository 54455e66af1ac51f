#pragma once
// The drop-size page: in drop-size mode 2 one choice among the model's selections, with a count
// of three integer rows Small, Middle and Large kept in that order of size, otherwise nothing.

#include "conditions/mediainfo/MediaDropSizeModel.h"
#include "conditions/ui/mediainfo/MediaInfoSubPage.h"

class CPropertyItemCombo;

class CMediaInfoDotSize_SDPage : public CMediaInfoSubPage
{
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 320;
    enum : unsigned
    {
        IDC_LIST = 1299,
        IDC_LABEL = 1032,
    };
    static constexpr unsigned IDS_DOT_SIZE = 1174;

    CMediaInfoDotSize_SDPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool LoadValues(const CMediaPropertyCtrl& ctrl) override;
    bool SaveValues(CMediaPropertyCtrl& ctrl) override;

    CPropertyListCtrl* GetList() const { return m_pList; }

protected:
    void OnListChanged(CPropertyItem* item) override;

private:
    std::vector<CMediaRow> ReadRows() const;
    void WriteRows(const std::vector<CMediaRow>& rows);

    std::unique_ptr<CMediaDropSizeModel> m_pModel;
    CPropertyListCtrl* m_pList;
    CMediaRowOwner m_rows;
    CPropertyItemCombo* m_pChoice = nullptr;
};
