/*
 * Writes three small parameter files into a temporary installation and lets the matching reader
 * fill one record from each. Sections are found by the model code, joined with the mode key, a
 * choice index or both, so the section names and the arguments of the calls have to agree.
 */
#include "conditions/records/DotSize_SDData.h"
#include "conditions/records/WaveFormData.h"
#include "foundation/params/SelectionDotSizeParamCtrl.h"
#include "foundation/params/SelectionDotSize_SDParamCtrl.h"
#include "foundation/params/SelectionWaveFormParamCtrl.h"

#include "support/TempInstallation.h"

// The selection readers fill the choice records of the media settings.
TEST_F(InstallationTest, SelectionReadersFillChoiceRecords)
{
    m_install.WriteFile(QStringLiteral("Parameter/DotSize.ini"), "[VM1601001:000100303:0]\r\nValue=2\r\nName=M\r\n");
    // The SD choice is put together from two sections: value and name come from the one ending in
    // index 1, the two initial marks from the one ending in "00010", the first five characters of
    // the key.
    m_install.WriteFile(QStringLiteral("Parameter/DotSizeSD.ini"),
                        "[VM1601001:1]\r\nValue=4\r\nName=SD\r\n[VM1601001:00010]\r\nInitial_L=1\r\nInitial_S=1\r\n");
    m_install.WriteFile(QStringLiteral("Parameter/WaveForm.ini"),
                        "[VM1601001]\r\nSelectionCount=1\r\n[VM1601001:0]\r\nValue=6\r\nName=W\r\n");
    const QString model = QStringLiteral("VM1601001"), key = QStringLiteral("000100303"),
                  inkset = QStringLiteral("0010030301");

    CDotSizeData dot;
    ASSERT_TRUE(CSelectionDotSizeParamCtrl().ReadChoice(model, key, inkset, 0, dot));
    EXPECT_EQ(dot.m_nValue, 2);
    EXPECT_EQ(dot.m_strName, QStringLiteral("M"));

    CDotSize_SDData sd;
    ASSERT_TRUE(CSelectionDotSize_SDParamCtrl().ReadChoice(model, key, inkset, 1, sd));
    EXPECT_EQ(sd.m_nValue, 4);
    EXPECT_EQ(sd.m_nInitialCount, 2);
    EXPECT_TRUE(sd.HasInitial(1));
    EXPECT_TRUE(sd.HasInitial(4));

    CWaveFormData wave;
    CSelectionWaveFormParamCtrl reader;
    // The count is asserted first, since index 0 is valid only when there is at least one choice.
    ASSERT_EQ(reader.GetSelectionCount(model, 720, 720, inkset, 1), 1);
    ASSERT_TRUE(reader.ReadChoice(model, 720, 720, inkset, 1, 0, wave));
    EXPECT_EQ(wave.m_nValue, 6);
    EXPECT_EQ(wave.m_strName, QStringLiteral("W"));
}
