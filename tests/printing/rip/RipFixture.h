#pragma once
// A temporary installation for the RIP settings tests: the demo media database (printer models
// VM1601001, VM1601002 and VB6402001 with their ink sets and output settings), a model table
// that gives the three models the command versions 5, 3 and 2 and the features the record is
// filled from, the port settings and the further-values INI. Profiles are written per test
// from a ProfileSpec. Message boxes are recorded and answered with the chosen button.

#include "support/DemoDatabases.h"
#include "support/TempInstallation.h"

#include "platform/MessageBox.h"
#include "printing/condition/PrintCondition.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/wrapper/ProfileCtrl.h"

#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace rip::test {

// Models of the table and the demo catalogue.
inline const QString kModelV5 = QStringLiteral("VM1601001");
inline const QString kModelV3 = QStringLiteral("VM1601002");
inline const QString kModelV2 = QStringLiteral("VB6402001");

// What a test profile holds.
struct ProfileSpec
{
    struct UVPattern
    {
        int pass = -1, speed = -1, direction = -1, layer = -1;
        std::vector<int> values;      // Q values
        std::vector<int> splitCounts; // one per split
    };

    int fileKind = 4;             // 3 RIP V2, 4 RIP V3
    int major = 3, minor = 5;     // library version of the header
    int scan = 720, feed = 1440, dotKind = 2;
    int waveForm = 0;             // the header's wave-form number
    bool maskByte = false;        // the header marks a pass mask
    // Media property records: used type and values.
    std::vector<std::pair<int, std::vector<int>>> media;
    bool mask = false; // a pass-mask block (kind 6) with these parameters
    std::vector<int> maskParams, printerMaskParams;
    std::vector<UVPattern> uv;
    int uvModeRecommend = -1; // a lamp preset record when 0 or more
    int calibrations = 0;     // containers in the calibration history
    // The header's model code (code and sub-code) and ink type, maker and version: what the ink
    // volumes are looked up by.
    QString modelCode, modelSubCode;
    int inkType = 0, inkMaker = 0, inkVersion = 0;
    // Device curves: per ink id the 256 points of its linearization curve (8-bit for a RIP V2
    // profile, 16-bit for V3), and the maximum of its ink-limit curve (8-bit, 255 = 100 %).
    std::map<int, std::vector<int>> linearization;
    std::map<int, int> inkLimits;
};

class RipTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The installation's model table (Param/ModelData.ini), written by SetUp.
    void WriteModelTable();
    // Writes the profile to the installation's folder and returns its path.
    QString WriteProfile(const QString& name, const ProfileSpec& spec) const;
    // A condition over the store: model, ink-set code and the model's first output setting of
    // that feed resolution.
    std::unique_ptr<CProfileCondition> Condition(const QString& model, const QString& inkSet, int feed) const;
    // A new profile wrapper whose condition is that of Condition.
    bool NewProfile(CProfileCtrl& profile, const QString& model, const QString& inkSet, int feed) const;

    TempInstallation m_install;
    QStringList m_messages;
    int m_answer = platform::IDNO;
    platform::MessageBoxHandler m_previousHandler;
};

} // namespace rip::test
