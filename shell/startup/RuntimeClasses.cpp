/*
 * Ties class name strings to their C++ types; the compiler does not check that the two match, so
 * renaming a class means checking its string too.
 */
#include "shell/startup/RuntimeClasses.h"

#include "calibration/MeasureCtrl.h"
#include "calibration/MeasureDataEntry.h"
#include "conditions/selection/SelectConditionSingleton.h"
#include "platform/RuntimeClass.h"

void RegisterRuntimeClasses()
{
    platform::RuntimeClasses::Register<CMeasureCtrl>(QStringLiteral("CMeasureCtrl"));
    platform::RuntimeClasses::Register<CMeasureDataEntry>(QStringLiteral("CMeasureDataEntry"));
    platform::RuntimeClasses::Register<CSelectConditionSingleton>(QStringLiteral("CSelectConditionSingleton"));
}
