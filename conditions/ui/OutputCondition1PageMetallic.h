#pragma once
// The output-condition page of the metallic-colour creation: every combo, restricted to
// what the special-colour INI and the metallic colour sets allow.

#include "conditions/firstsheet/OutputCondition1ModelMetallic.h"
#include "conditions/ui/OutPutCondition1Page.h"

class COutputCondition1PageMetallic : public COutPutCondition1Page
{
    Q_OBJECT

public:
    COutputCondition1PageMetallic(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner);

    // Reads the special-colour INI once.
    bool OnInitDialog() override;
};
