// The colour-difference tables of the calibration information: each row the mean over its
// patch group, the whole chart in the first (patches 120 to 139 count there only), a head's
// block in the sibling tool's installation, and nothing touched without both measurements.

#include "ProfileFixture.h"

#include "../calibration/CalibrationTestUtil.h"
#include "foundation/settings/AppParamSingleton.h"
#include "profile/calibration/CalibrationInfoCtrl.h"
#include "tintcore/Entries.h"

namespace profile::test {
namespace {

using tintcore::CCalibrationInfoEntry;
using tintcore::CCalibrationTargetEntry;

// A measurement entry of these L*a*b* values.
std::unique_ptr<CCalibrationTargetEntry> Measured(const std::vector<std::array<double, 3>>& labs)
{
    auto entry = std::make_unique<CCalibrationTargetEntry>();
    entry->SetMeasurement(1700000000, caltest::ChartText(caltest::LabSet(labs)));
    return entry;
}

// 283 patches; patch i lies shift(i) in L* from the basis (L* 50).
std::vector<std::array<double, 3>> Shifted(const std::function<double(int)>& shift, int count = 283)
{
    std::vector<std::array<double, 3>> labs;
    for (int i = 0; i < count; ++i)
        labs.push_back({50 + shift(i), 0, 0});
    return labs;
}

class CalibrationInfoCtrlTest : public ProfileTest
{
protected:
    CCalibrationInfoCtrl m_ctrl;
    CCalibrationInfoEntry m_info;
};

TEST_F(CalibrationInfoCtrlTest, EachRowIsTheMeanOfItsGroup)
{
    const auto basis = Measured(Shifted([](int) { return 0.0; }));
    // Each group its own distance; the patches of no group (120 .. 139) far away.
    const auto current = Measured(Shifted([](int i) { return i >= 120 && i < 140 ? 30.0 : 1.0 + i / 20; }));
    ASSERT_TRUE(m_ctrl.CalcColorDifferences(basis.get(), current.get(), &m_info, 0));
    const tintcore::tagCalibrationInfoRow* rows = m_info.GetTable(1);
    const double groups[] = {1, 2, 3, 4, 5, 6, 8};
    for (int r = 1; r < 8; ++r) {
        EXPECT_EQ(rows[r].nGroup, r);
        EXPECT_NEAR(rows[r].dDeltaE, groups[r - 1], 1e-9) << r;
        EXPECT_NEAR(rows[r].dDeltaE94, groups[r - 1], 1e-9) << r; // lightness alone: both agree
    }
    double whole = 0;
    for (int i = 0; i < 283; ++i)
        whole += i >= 120 && i < 140 ? 30.0 : 1.0 + i / 20;
    EXPECT_NEAR(rows[0].dDeltaE, whole / 283, 1e-9);
    EXPECT_EQ(m_info.GetTable(0)[0], tintcore::tagCalibrationInfoRow{}) << "the first table is left alone";

    ASSERT_TRUE(m_ctrl.CalcFirstColorDifferences(basis.get(), current.get(), &m_info, 0));
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(m_info.GetTable(0)[r], rows[r]);

    // Packed and read again, the rows stay.
    ASSERT_TRUE(m_info.DataToBuffer());
    CCalibrationInfoEntry read;
    read.SetBufferData(m_info.GetBufferData());
    ASSERT_TRUE(read.BufferToData());
    EXPECT_EQ(read.GetTable(1)[3], rows[3]);
}

TEST_F(CalibrationInfoCtrlTest, AMeasurementThatCannotBeReadGivesMinusOneAndNoneGivesNothing)
{
    const auto basis = Measured(Shifted([](int) { return 0.0; }));
    const auto shortOne = Measured(Shifted([](int) { return 1.0; }, 150));
    ASSERT_TRUE(m_ctrl.CalcColorDifferences(basis.get(), shortOne.get(), &m_info, 0));
    EXPECT_EQ(m_info.GetTable(1)[1].dDeltaE, -1.0) << "the sets differ in length";

    CCalibrationInfoEntry untouched;
    EXPECT_FALSE(m_ctrl.CalcColorDifferences(nullptr, basis.get(), &untouched, 0));
    EXPECT_FALSE(m_ctrl.CalcColorDifferences(basis.get(), nullptr, &untouched, 0));
    EXPECT_FALSE(m_ctrl.CalcColorDifferences(basis.get(), basis.get(), nullptr, 0)) << "no bound entry either";
    EXPECT_EQ(untouched.GetTable(1)[0], tintcore::tagCalibrationInfoRow{});
}

TEST_F(CalibrationInfoCtrlTest, TheSiblingToolsInstallationComparesTheContainersBlock)
{
    SetInstallCode(CAppParamSingleton::CODE_RIP_ZEP);
    CAppParamSingleton::DeleteInstance();
    const auto basis = Measured(Shifted([](int) { return 0.0; }));
    // Three blocks of 283 patches, block b shifted by 2 b.
    const auto current = Measured(Shifted([](int i) { return 2.0 * (i / 283); }, 3 * 283));
    ASSERT_TRUE(m_ctrl.CalcColorDifferences(basis.get(), current.get(), &m_info, 2));
    EXPECT_NEAR(m_info.GetTable(1)[0].dDeltaE, 4.0, 1e-9);
    EXPECT_NEAR(m_info.GetTable(1)[7].dDeltaE94, 4.0, 1e-9);
    CAppParamSingleton::DeleteInstance();
}

} // namespace
} // namespace profile::test
