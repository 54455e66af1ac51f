#pragma once
// The curve and ink-limit controller tests: a new V3 profile for printer VM1601001 of the demo
// store whose ink set is made by the test (UseInks), so that any list of ink ids can be tried.
// An ink set the store does not know counts as an EX001 target; without a printer the profile
// is no target. Curves are described compactly as "id:extend" texts.

#include "ProfileFixture.h"

#include "conditions/records/InkSetData.h"
#include "conditions/records/PrintData.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"

#include <QStringList>
#include <memory>

namespace profile::test {

inline QString InkName(int id)
{
    switch (id) {
    case 1: return QStringLiteral("Cyan");
    case 2: return QStringLiteral("Magenta");
    case 3: return QStringLiteral("Yellow");
    case 4: return QStringLiteral("Black");
    case 5: return QStringLiteral("Light cyan");
    case 6: return QStringLiteral("Light magenta");
    default: return QStringLiteral("Ink %1").arg(id);
    }
}

// "id:extend" of every curve, in list order.
inline QString Describe(const tintcore::CCurveData& curves)
{
    QStringList items;
    for (int i = 0; i < curves.GetCount(); ++i)
        items << QStringLiteral("%1:%2").arg(curves.GetAt(i)->GetInkID()).arg(curves.GetAt(i)->GetExtendInfo());
    return items.join(u' ');
}

inline long Point(const tintcore::CCurveDataEntry* curve, int index)
{
    long value = -1;
    curve->GetPoint(index, value);
    return value;
}

inline tintcore::CCurveData* Curves(tintcore::CProfileDataEntry* entry)
{
    auto* curves = dynamic_cast<tintcore::CProfileCurveEntry*>(entry);
    return curves ? curves->GetCurveData() : nullptr;
}

class CurveTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        ASSERT_NE(Store(), nullptr);
        ASSERT_TRUE(m_ctrl.CreateNew());
        ASSERT_TRUE(Condition()->SelectPrinter(QStringLiteral("VM1601001")));
        Condition()->SetOutputSetting(Condition()->GetPrinter()->GetOutputSettingAt(0));
        m_ctrl.SetProcessDataType(tintcore::CURVE_16BIT);
        m_ctrl.GetProfileData()->GetProfileInfo().nHeaderVersion = 3;
        UseInks({1, 2, 3, 4});
    }

    CProfileCondition* Condition() const { return m_ctrl.GetCondition(); }

    // An ink set of these ink ids (slots 1, 2, …) under the code given.
    void UseInks(std::initializer_list<int> ids, const QString& code = QStringLiteral("0019900101"))
    {
        m_inkSet = std::make_unique<CInkSetData>(code, QStringLiteral("Test set"));
        m_inkSet->SetInkColorCount(int(ids.size()));
        int index = 0;
        for (const int id : ids) {
            m_inkSet->SetInkColor(index, id, 0, InkName(id), index + 1);
            ++index;
        }
        Condition()->SetInkSet(m_inkSet.get());
    }
    // No printer: the profile is no EX001 target.
    void DropPrinter() { Condition()->SetPrinter(nullptr); }
    void SetMetallic(bool metallic) { m_ctrl.GetProfileData()->GetProfileInfo().nProcessKind = metallic ? 3 : 0; }

    // A controller of that class on the wrapper, bound to nothing.
    template <typename Ctrl> std::unique_ptr<Ctrl> Make()
    {
        auto ctrl = std::make_unique<Ctrl>();
        ctrl->SetProfileCtrl(&m_ctrl);
        return ctrl;
    }

    // A new entry of that type with the controller's default content (owned by the test).
    std::unique_ptr<tintcore::CProfileDataEntry> Defaults(CProfileEntryCtrl& ctrl, int type)
    {
        std::unique_ptr<tintcore::CProfileDataEntry> entry(tintcore::CProfileDataEntry::CreateDataEntry(type));
        EXPECT_TRUE(ctrl.InitEntry(entry.get()));
        return entry;
    }

    // The default curves a controller of that class gives an entry of that type.
    template <typename Ctrl> QString DefaultCurves(int type)
    {
        auto ctrl = Make<Ctrl>();
        const auto entry = Defaults(*ctrl, type);
        return Describe(*Curves(entry.get()));
    }

    CProfileCtrl m_ctrl;
    std::unique_ptr<CInkSetData> m_inkSet;
};

} // namespace profile::test
