#pragma once
// The base of the first-sheet pages: Enter never ends the page; a line under the controls
// says why Next waits while a list Next needs is empty; and Next writes the choice only when
// nothing is missing, reporting a failure of the writes and keeping the page.

#include "wizard/ui/WizardPage.h"

#include <functional>

class CMissingChoiceLabel;
class QGridLayout;

class CFirstSheetPage : public CWizardPage
{
    Q_OBJECT

public:
    CFirstSheetPage(unsigned templateId, unsigned captionId, int wizardKind, int value, CWizardPageOwner* owner);

protected:
    // The page's layout: a grid of labelled controls (labels in column 0), the line that says
    // why Next waits under it, and room below. formLike: a label column of fixed width and
    // spaced rows; else the grid takes the room.
    QGridLayout* MakePageLayout(bool formLike = true);
    // The line that says why Next waits.
    CMissingChoiceLabel* GetMissingChoiceLabel() const { return m_pMissing; }
    // Shows the reason of that string id (0: none) and marks the page completed when there is
    // none, so that Next follows.
    void ShowMissingChoice(unsigned missing);
    // Next's check and writes: a missing choice is said in a message box; a CTWRException of
    // the writes is reported. True when the page may go on.
    bool CommitChoice(unsigned missing, const std::function<void()>& write);
    void keyPressEvent(QKeyEvent* event) override;

private:
    CMissingChoiceLabel* m_pMissing;
};
