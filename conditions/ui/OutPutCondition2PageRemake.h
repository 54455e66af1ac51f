#pragma once
// The media page of a resumed creation whose medium is not registered: it has no owner and
// works on the profile being resumed. The English name stays visible on every system. Next
// without a condition goes on without selecting.

#include "conditions/ui/OutPutCondition2Page.h"

class COutPutCondition2PageRemake : public COutPutCondition2Page
{
    Q_OBJECT

public:
    COutPutCondition2PageRemake(unsigned captionId, int wizardKind, int value);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

    // The profile being resumed; not owned. Set by the launcher.
    CProfileCtrl* m_pRemakeSource = nullptr;
};
