/*
 * Sets up the full output-condition page with the metallic rule model and sees to it that the
 * model has a reader for the special-colour data.
 */
#include "conditions/ui/OutputCondition1PageMetallic.h"

#include "conditions/specialcolor/SpecialColorInfoReader.h"
#include "conditions/store/OutPutConditionDataSingleton.h"

COutputCondition1PageMetallic::COutputCondition1PageMetallic(unsigned captionId, int wizardKind, int value,
                                                             CProfileEntryCtrl* owner)
    : COutPutCondition1Page(
          captionId, wizardKind, value, owner, kTemplateAll,
          std::make_unique<COutputCondition1ModelMetallic>(COutPutConditionDataSingleton::GetInstance()))
{
}

bool COutputCondition1PageMetallic::OnInitDialog()
{
    COutPutCondition1Page::OnInitDialog();
    // A reader the model already has is kept, so opening the page does not replace it.
    if (!GetModel().GetSpecialColorReader())
        GetModel().SetSpecialColorReader(std::make_unique<SpecialColorInfoReader>());
    SetCompleted(1);
    return true;
}
