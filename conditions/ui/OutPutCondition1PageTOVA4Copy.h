#pragma once
// The output-condition page of the copy wizard: every preselection comes from the source
// profile, and the lists are filled again only when the source changed since the page was
// last shown, so going back and forth keeps the operator's choices. A metallic-colour source
// brings the special-colour INI into the rules.

#include "conditions/firstsheet/OutPutCondition1ModelTOVA4Copy.h"
#include "conditions/ui/OutPutCondition1PageTOVA4.h"

class COutPutCondition1PageTOVA4Copy : public COutPutCondition1PageTOVA4
{
    Q_OBJECT

public:
    COutPutCondition1PageTOVA4Copy(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool OnSetActive() override;

    COutPutCondition1ModelTOVA4Copy& GetCopyModel() const;

    // The source profile; not owned. Set by the launcher.
    CProfileCtrl* m_pSourceProfile = nullptr;
    // The source's file path when the lists were last filled.
    QString m_strShownSource;
};
