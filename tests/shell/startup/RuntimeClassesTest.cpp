// The classes the program creates by name: each is made from its name as its own type, and
// never from a name it is not registered under or as a type it is not.

#include "calibration/MeasureCtrl.h"
#include "calibration/MeasureDataEntry.h"
#include "conditions/selection/SelectConditionSingleton.h"
#include "platform/RuntimeClass.h"
#include "shell/startup/RuntimeClasses.h"

#include <gtest/gtest.h>

namespace {

using platform::RuntimeClasses;

TEST(RuntimeClasses, TheProgramsClassesAreMadeByName)
{
    RegisterRuntimeClasses();
    EXPECT_NE(RuntimeClasses::Create<CMeasureCtrl>(QStringLiteral("CMeasureCtrl")), nullptr);
    EXPECT_NE(RuntimeClasses::Create<CMeasureDataEntry>(QStringLiteral("CMeasureDataEntry")), nullptr);
    const auto selected = RuntimeClasses::Create<CSelectConditionSingleton>(QStringLiteral("CSelectConditionSingleton"));
    ASSERT_NE(selected, nullptr);
    EXPECT_NE(selected.get(), CSelectConditionSingleton::GetInstance()) << "a new object, not the process's store";
    CSelectConditionSingleton::DeleteInstance();

    // A name of another class, an unknown name, a name removed: nothing.
    EXPECT_EQ(RuntimeClasses::Create<CMeasureCtrl>(QStringLiteral("CMeasureDataEntry")), nullptr);
    EXPECT_EQ(RuntimeClasses::Create<CMeasureCtrl>(QStringLiteral("CMeasureCtrlX")), nullptr);
    RuntimeClasses::Unregister(QStringLiteral("CMeasureCtrl"));
    EXPECT_FALSE(RuntimeClasses::IsRegistered(QStringLiteral("CMeasureCtrl")));
    EXPECT_EQ(RuntimeClasses::Create<CMeasureCtrl>(QStringLiteral("CMeasureCtrl")), nullptr);
    RegisterRuntimeClasses();
    EXPECT_TRUE(RuntimeClasses::IsRegistered(QStringLiteral("CMeasureCtrl")));
}

} // namespace
