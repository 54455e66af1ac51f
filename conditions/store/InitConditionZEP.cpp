/*
 * Selects the INI pair by passing two path ids to the base constructor; the load steps are
 * inherited.
 */
#include "conditions/store/InitConditionZEP.h"

#include "foundation/settings/AppParamSingleton.h"

CInitConditionZEP::CInitConditionZEP()
    : CInitCondition(CAppParamSingleton::PATH_FILE_ZEP_CHANG, CAppParamSingleton::PATH_FILE_ZEP_REGIST_LIST)
{
}
