#pragma once
// The heater page of a metallic profile: every used heater a free number, starting at its
// metallic default, also where the model offers value choices.

#include "conditions/ui/mediainfo/MediaInfoHeaterPage.h"

class CMediaInfoHeaterPageForMetallic : public CMediaInfoHeaterPage
{
    Q_OBJECT

public:
    CMediaInfoHeaterPageForMetallic(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);

    void BuildHeaterRows() override;
};
