#pragma once
// A wizard page that shows several sub-pages at once, as tabs of a child sheet inside the page
// (the sub-pages are pages of their own, driven by the child sheet). The plain carrier does not
// own its sub-pages: their creator deletes them, before or after the carrier. The child sheet
// exists only when there are sub-pages; it fills the page unless an edge is set. The page asks
// for room enough to show its largest sub-page whole.

#include "wizard/ui/WizardPage.h"

#include <vector>

class CProfileEditSheet;

class CWizardCarrierPage : public CWizardPage
{
    Q_OBJECT

public:
    CWizardCarrierPage(unsigned templateId, unsigned captionId, int wizardKind, int childExStyle,
                       CWizardPageOwner* owner, QWidget* parent = nullptr);
    ~CWizardCarrierPage() override;

    // Loads the guidance message from messageId and keeps stepTitleId as the step title;
    // returns stepTitleId.
    virtual unsigned SetTexts(unsigned messageId, unsigned stepTitleId);
    virtual void SetMessage(const QString& message);

    // Before the page is first shown.
    void AddSubPage(CWizardPage* page);
    int GetSubPageCount() const { return int(m_apSubPages.size()); }
    CWizardPage* GetSubPage(int index) const;
    // One edge of the child sheet in the page; negative values are ignored.
    void SetSheetTop(int y);
    void SetSheetLeft(int x);
    void SetSheetBottom(int y);
    void SetSheetRight(int x);
    CProfileEditSheet* GetChildSheet() const { return m_pChildSheet; }

    bool OnInitDialog() override;
    bool IsInputValid() override;
    QString GetStepTitle() override;

    // The child sheet with its largest sub-page and tab rows, the band below it and the page's
    // own controls.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    QRect ChildSheetRect() const;
    // A band of the page's own controls under the child sheet (an "Option" frame): as the page
    // grows it keeps its distance to the page's sides and bottom, and the sheet's bottom edge
    // stays gap pixels above it. Call before OnInitDialog, with the band at its place in the
    // page's minimum size.
    void SetBandBelowSheet(QWidget* band, int gap);

    std::vector<QPointer<CWizardPage>> m_apSubPages;
    unsigned m_nStepTitleId = 0;
    int m_nSheetTop = -1;
    int m_nSheetLeft = -1;
    int m_nSheetBottom = -1;
    int m_nSheetRight = -1;
    int m_nChildExStyle;
    CProfileEditSheet* m_pChildSheet = nullptr;

private:
    void PlaceBand();

    QPointer<QWidget> m_pBand;
    int m_nBandGap = 0;
    int m_nBandSide = 0;   // from the page's left and right
    int m_nBandBottom = 0; // from the page's bottom
};
