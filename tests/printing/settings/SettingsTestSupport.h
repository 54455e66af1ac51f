#pragma once
// The print settings without a profile or a database: a model table of two models written to a
// temporary INI, an output setting with its passes, an ink set, and a context stating the rest
// (a single-image print of a 1000 x 500 mm image by default).

#include "conditions/records/DpiData.h"
#include "conditions/records/InkSetData.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "printing/condition/PrintCondition.h"
#include "printing/condition/PrintFlags.h"
#include "printing/settings/PrintSettingRules.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace velmora::test {

// The full model: command version 5, mask limit, colour-reverse and slot-exchange ink set
// 0060100101, the pass-mask mode 720x720, a stored special-colour selection, every port.
inline const QString kFullModel = QStringLiteral("VM1601001");
// A model without ports and without any of those.
inline const QString kPlainModel = QStringLiteral("VB6402001");
inline const QString kWhiteInkSet = QStringLiteral("0060100101");

class PrintSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QByteArray common = "RZ_FLT=0\r\nVariable=0\r\nDotSize=1\r\nMediaRevisionMax=0\r\nMediaRevisionMin=0\r\n"
                                  "InputRGB=Demo sRGB.icc\r\nInputCMYK=Demo Coated.icc\r\nMediaFeedCorrectParm=0\r\n";
        const QByteArray ini =
            "[MODEL]\r\nCOUNT=2\r\n[0]\r\nCode=VM1601001\r\n" + common +
            "CmdVer=5\r\nPrintDirection=257\r\nPort_1394=1\r\nPort_USB2=1\r\nPort_Ether=1\r\nHeadRes=360\r\n"
            "MskLimit=16\r\nMskLimitFWVer=1.20\r\nWhiteInkSetCode=4\r\nSupportDriverVersion=210\r\n"
            "WhiteInksetCount=1\r\nWhiteInksetID1=0060100101\r\nWhiteInkSetting1=0x800F02\r\n"
            "ColorReverseInksetCount=1\r\nColorReverseInksetID1=0060100101\r\n"
            "SlotExchangeInksetCount=1\r\nSlotExchangeInksetID1=0060100101\r\n"
            "SpecialColorInfoCount=1\r\nSpecialColorInfoID1=1\r\nTOVARes=720x720\r\nDisplayPass=3\r\nDisplayLayer=5\r\n"
            "i1InputRGB=Demo sRGB i1.icc\r\ni1InputCMYK=Demo Coated i1.icc\r\ni1RenderingIntent=3\r\nMovableLamp=1\r\n"
            "[1]\r\nCode=VB6402001\r\n" +
            common + "CmdVer=2\r\nPrintDirection=1\r\nPort_1394=0\r\nPort_USB2=0\r\n";
        const QString path = m_dir.filePath(QStringLiteral("ModelData.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
        file.close();
        m_models = std::make_unique<CModelDataParamSingleton>(path);
        ASSERT_EQ(m_models->GetModelCount(), 2);
        Reset();
    }

    // A fresh output setting, ink set, context and print condition.
    void Reset()
    {
        m_pSetting = std::make_unique<CDpiData>(QStringLiteral("720x720"));
        m_pInkSet = std::make_unique<CInkSetData>(QStringLiteral("0040100101"), QStringLiteral("CMYK"));
        m_pPrint = std::make_unique<CPrintCondition>();
        m_context = tagPrintSettingContext();
        m_pSetting->SetKeys(QStringLiteral("0OS720V00"), QStringLiteral("OS720V0001"));
        m_pSetting->m_nFeedResolution = 720;
        // Pass 4 only "OFF" uni-directional, pass 8 only "ON" bi-directional, pass 16 both.
        m_pSetting->AddPass(4, 0, 0, 0, 0, 1, false);
        m_pSetting->AddPass(8, 1, 1, 0, 1, 0, true);
        m_pSetting->AddPass(16, 2, 0, 0, 2, 1, false);
        m_pSetting->SetOverprints(QStringLiteral("1,2,3"), 1);

        m_context.pModels = m_models.get();
        m_context.strModelCode = kFullModel;
        m_context.strInkSetCode = QStringLiteral("0040100101");
        m_context.nFlags = PRINT_SINGLE_IMAGE;
        m_context.nInstallCode = 2;
        m_context.pOutputSetting = m_pSetting.get();
        m_context.pInkSet = m_pInkSet.get();
        m_context.nFeedResolution = 720;
        m_context.nProfilePass = 8;
        m_context.nProfileDirection = 0;
        m_context.nProfileHighSpeed = 1;
        m_context.nProfileHalftone = 1;
        m_context.nProfileOverprint = 2;
        m_context.rgbProfiles = {QStringLiteral("/in/RGB/Demo sRGB.icc"), QStringLiteral("/in/RGB/Demo sRGB i1.icc")};
        m_context.cmykProfiles = {QStringLiteral("/in/CMYK/Demo Uncoated.icc"), QStringLiteral("/in/CMYK/Demo Coated.icc")};

        m_pPrint->m_dImageWidth = 1000;
        m_pPrint->m_dImageHeight = 500;
    }

    // The white ink set of the full model with a white setting.
    void UseWhiteInkSet(int whiteSetting)
    {
        m_context.strInkSetCode = kWhiteInkSet;
        m_context.bWhiteInkSet = true;
        m_context.nWhiteSetting = whiteSetting;
    }

    std::unique_ptr<CPrintSettingRules> MakeRules() const
    {
        return std::make_unique<CPrintSettingRules>(m_context, *m_pPrint);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CModelDataParamSingleton> m_models;
    std::unique_ptr<CDpiData> m_pSetting;
    std::unique_ptr<CInkSetData> m_pInkSet;
    std::unique_ptr<CPrintCondition> m_pPrint;
    tagPrintSettingContext m_context;
};

} // namespace velmora::test
