/*
 * Checks the rules that decide which presets a selection page lists and which light-ink preset it
 * proposes. The first test feeds hand-made presets and code strings to the pure rules. The second
 * runs against the factory libraries of the demo installation, where a condition of model, ink
 * set, output setting and variable preset leads to a default light-ink preset and from there to a
 * filter code. The filter code 999 stands for listing everything.
 */
#include "calibration/curves/PresetSelectRules.h"
#include "calibration/presets/PresetLibraries.h"
#include "support/TempInstallation.h"
#include "tintcore/CurveData.h"

#include <gtest/gtest.h>

namespace {

// Only the code and the number of curves matter to the listing rules, so the curves are left
// without ink or points.
CPresetData Preset(const QString& code, int curves)
{
    CPresetData preset;
    preset.m_strCode = code;
    for (int i = 0; i < curves; ++i)
        preset.m_curveData.AddTail(tintcore::CCurveDataEntry::CreateCurveDataEntry(1));
    return preset;
}

TEST(PresetSelectRulesTest, LabelsAndListing)
{
    // Only the text up to the first " : " is dropped; a later one belongs to the title.
    EXPECT_EQ(CPresetSelectRules::TitleOfLabel(QStringLiteral("Light ink : Soft : separation")),
              QStringLiteral("Soft : separation"));
    EXPECT_EQ(CPresetSelectRules::TitleOfLabel(QStringLiteral("Standard dots")),
              QStringLiteral("ndard dots"));
    EXPECT_EQ(CPresetSelectRules::TitleOfLabel(QString()), QString());

    // Filter 999 accepts any code, even an empty one. Another filter needs the same code, so an
    // empty code fails against 006.
    EXPECT_TRUE(
        CPresetSelectRules::IsLightInkListed(QStringLiteral("999"), Preset(QStringLiteral("006"), 2)));
    EXPECT_TRUE(CPresetSelectRules::IsLightInkListed(QStringLiteral("999"), Preset(QString(), 2)));
    EXPECT_TRUE(
        CPresetSelectRules::IsLightInkListed(QStringLiteral("006"), Preset(QStringLiteral("006"), 2)));
    EXPECT_FALSE(
        CPresetSelectRules::IsLightInkListed(QStringLiteral("006"), Preset(QStringLiteral("004"), 2)));
    EXPECT_FALSE(CPresetSelectRules::IsLightInkListed(QStringLiteral("006"), Preset(QString(), 2)));

    // A variable preset needs both the right code, where the number 6 matches "006", and at least
    // three curves. Eighteen curves do not make up for a wrong code.
    EXPECT_TRUE(CPresetSelectRules::IsVariableListed(6, Preset(QStringLiteral("006"), 3)));
    EXPECT_FALSE(CPresetSelectRules::IsVariableListed(6, Preset(QStringLiteral("006"), 2)));
    EXPECT_FALSE(CPresetSelectRules::IsVariableListed(4, Preset(QStringLiteral("006"), 18)));

    // The first three digits of the ink-set code decide: 008 and 014 have keys of their own, while
    // 006 falls back to the general key ending in 000.
    EXPECT_EQ(CPresetSelectRules::LightInkKeyOfInkSet(QStringLiteral("0080100101")),
              QStringLiteral("Variable000_008"));
    EXPECT_EQ(CPresetSelectRules::LightInkKeyOfInkSet(QStringLiteral("0140100101")),
              QStringLiteral("Variable000_014"));
    EXPECT_EQ(CPresetSelectRules::LightInkKeyOfInkSet(QStringLiteral("0060100101")),
              QStringLiteral("Variable000_000"));
    // The first three digits change from 004 to 001 or from 005 to 002 and the next three from 003
    // to 010, while the last four stay. A code starting with 006 passes unchanged.
    EXPECT_EQ(CPresetSelectRules::FilterInkSetCode(QStringLiteral("0040030301")),
              QStringLiteral("0010100301"));
    EXPECT_EQ(CPresetSelectRules::FilterInkSetCode(QStringLiteral("0050030301")),
              QStringLiteral("0020100301"));
    EXPECT_EQ(CPresetSelectRules::FilterInkSetCode(QStringLiteral("0060100101")),
              QStringLiteral("0060100101"));
}

TEST_F(InstallationTest, LightInkDefaultsAndFilterCodesOfTheDemoLibraries)
{
    const CPresetDataInit* light = CPresetDataLightInkSingleton16::GetInstance();
    const CPresetDataInit* variable = CPresetDataVariableSingleton16::GetInstance();
    // The pointers are tested before IsLoaded is called on them, and the test stops here if a
    // library is missing, because both are dereferenced below.
    ASSERT_TRUE(light && variable && light->IsLoaded() && variable->IsLoaded());

    // This one condition is changed step by step, so the expectations depend on the order of the
    // assignments that follow.
    CPresetSelectRules::Condition condition;
    condition.strModelCode = QStringLiteral("VM1601001");
    condition.strInkSetCode = QStringLiteral("0060100101");
    condition.strOutputSetting = QStringLiteral("Fine 1440");
    // Without variable dots: the ink set's key, Variable000_000.
    EXPECT_EQ(CPresetSelectRules::DefaultLightInkName(*light, condition), QStringLiteral("LightInk001_006"));
    EXPECT_EQ(CPresetSelectRules::LightInkFilterCode(*light, *variable, condition), QStringLiteral("006"));

    // Variable dots: the preset chosen there, else the condition's default variable preset.
    condition.bVariableDot = true;
    // DefaultLightInkName looks only at the variable preset named in the condition, which is still
    // empty. LightInkFilterCode goes further and falls back to the default variable preset.
    EXPECT_EQ(CPresetSelectRules::DefaultLightInkName(*light, condition), QString());
    EXPECT_EQ(CPresetSelectRules::LightInkFilterCode(*light, *variable, condition), QStringLiteral("006"))
        << "Fine 1440 defaults to Variable004_006, whose light ink is LightInk002_006";
    // A preset chosen explicitly is the key into the light-ink defaults; Variable003_006 leads to
    // LightInk001_006.
    condition.strVariablePreset = QStringLiteral("Variable003_006");
    EXPECT_EQ(CPresetSelectRules::DefaultLightInkName(*light, condition), QStringLiteral("LightInk001_006"));
    // The chosen preset has to be cleared first, as it would win over the default of the new model
    // code.
    condition.strVariablePreset.clear();
    condition.strModelCode = QStringLiteral("VB6402001");
    EXPECT_EQ(CPresetSelectRules::LightInkFilterCode(*light, *variable, condition), QStringLiteral("999"))
        << "no default for the condition lists every preset";
    // This preset exists, but the light-ink defaults have no entry for it, so the filter opens up
    // to 999 as well.
    condition.strVariablePreset = QStringLiteral("Variable001_004");
    EXPECT_EQ(CPresetSelectRules::LightInkFilterCode(*light, *variable, condition), QStringLiteral("999"))
        << "no light ink for that variable preset";
}

} // namespace
