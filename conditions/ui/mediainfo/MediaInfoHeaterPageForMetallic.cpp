/*
 * Builds the heater rows from a model made with true as its second argument, where the base page
 * passes false; the base page does the rest.
 */
#include "conditions/ui/mediainfo/MediaInfoHeaterPageForMetallic.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"

CMediaInfoHeaterPageForMetallic::CMediaInfoHeaterPageForMetallic(unsigned captionId, int wizardKind, int unused,
                                                                 CProfileEntryCtrl* owner)
    : CMediaInfoHeaterPage(captionId, wizardKind, unused, owner)
{
}

void CMediaInfoHeaterPageForMetallic::BuildHeaterRows()
{
    if (const CMediaPropertyCtrl* ctrl = GetMediaCtrl())
        MakeRows(CMediaHeaterModel(*ctrl, true));
}
