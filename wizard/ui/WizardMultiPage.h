#pragma once
// A carrier page whose sub-pages are activated, left and committed together with it. It owns
// its sub-pages.

#include "wizard/ui/WizardCarrierPage.h"

#include <QFont>

class CWizardMultiPage : public CWizardCarrierPage
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 318;

    CWizardMultiPage(unsigned captionId, int wizardKind, int childExStyle, CWizardPageOwner* owner,
                     QWidget* parent = nullptr);
    ~CWizardMultiPage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    // When the page is complete, every sub-page writes its entry back first.
    int OnWizardNext() override;
    bool OnWizardFinish() override;

private:
    void CommitSubPages();

    QFont m_font; // the program font of Japanese systems
};
