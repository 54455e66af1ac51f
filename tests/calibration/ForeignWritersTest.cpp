// Measurement files written by other programs: Little CMS's CGATS writer and Argyll's
// chart generator, made at test time from values the test chose.
#include "MeasureTestUtil.h"

#include "calibration/MeasureCtrl.h"
#include "calibration/MeasureFileAGFA.h"
#include "calibration/MeasureKeywordFile.h"
#include "calibration/MeasureLineReader.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>

using namespace measuretest;

namespace {

constexpr int kPatches = 50;

double LabValue(int patch, int column)
{
    return patch * 1.25 + column * 0.5 - 10; // exact in binary and in "%.10g"
}

double CmykValue(int patch, int column)
{
    return (patch * 7 + column * 13) % 101;
}

// Writes a CMYK + L*a*b* chart of kPatches patches with Little CMS.
bool WriteWithLittleCms(const QString& path)
{
    cmsHANDLE it8 = cmsIT8Alloc(nullptr);
    if (!it8)
        return false;
    cmsIT8SetSheetType(it8, "CGATS.5");
    cmsIT8SetPropertyStr(it8, "ORIGINATOR", "lcms");
    const char* fields[] = {"SAMPLE_ID", "SAMPLE_NAME", "CMYK_C", "CMYK_M", "CMYK_Y",
                            "CMYK_K",    "LAB_L",       "LAB_A",  "LAB_B"};
    cmsIT8SetPropertyDbl(it8, "NUMBER_OF_FIELDS", 9);
    for (int i = 0; i < 9; ++i)
        cmsIT8SetDataFormat(it8, i, fields[i]);
    cmsIT8SetPropertyDbl(it8, "NUMBER_OF_SETS", kPatches);
    for (int p = 0; p < kPatches; ++p) {
        cmsIT8SetDataRowCol(it8, p, 0, std::to_string(p + 1).c_str());
        cmsIT8SetDataRowCol(it8, p, 1, ("A" + std::to_string(p + 1)).c_str());
        for (int c = 0; c < 4; ++c)
            cmsIT8SetDataRowColDbl(it8, p, 2 + c, CmykValue(p, c));
        for (int c = 0; c < 3; ++c)
            cmsIT8SetDataRowColDbl(it8, p, 6 + c, LabValue(p, c));
    }
    const bool ok = cmsIT8SaveToFile(it8, path.toLocal8Bit().constData());
    cmsIT8Free(it8);
    return ok;
}

// Reads every row whatever the columns, for files that no reader recognises.
class CAnyColumnsReader : public CMeasureFileAGFA
{
public:
    bool ReadHeader(CMeasureLineReader& file) override { return CMeasureFileIT8::ReadHeader(file); }
};

} // namespace

TEST(ForeignWriters, LittleCmsChartReadsWithItsValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lcms.it8");
    ASSERT_TRUE(WriteWithLittleCms(path));

    for (const int code : {MEASURE_CS_LAB, MEASURE_CS_CMYK}) {
        CMeasureCtrl ctrl;
        int error = 0;
        ASSERT_TRUE(ctrl.LoadFile(path, code, error)) << error;
        const CMeasureData* set = ctrl.GetMeasureData();
        ASSERT_EQ(set->GetCount(), kPatches);
        for (int p = 0; p < kPatches; ++p) {
            const CMeasureDataEntry* e = set->GetEntry(p);
            EXPECT_EQ(e->GetTexts(), QStringList({QString::number(p + 1), "A" + QString::number(p + 1)}));
            const int n = code == MEASURE_CS_LAB ? 3 : 4;
            ASSERT_EQ(e->GetValueCount(), n);
            for (int c = 0; c < n; ++c)
                EXPECT_EQ(e->GetValue(c), code == MEASURE_CS_LAB ? LabValue(p, c) : CmykValue(p, c)) << p << "/" << c;
        }
    }
    int error = 0;
    EXPECT_EQ(CMeasureCtrl::GetFileColorSpace(path, error), 0); // L*a*b* stands last
}

TEST(ForeignWriters, LittleCmsReadsOurExtract)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("lcms.it8");
    ASSERT_TRUE(WriteWithLittleCms(source));
    CMeasureCtrl ctrl;
    int error = 0;
    ASSERT_TRUE(ctrl.LoadFile(source, MEASURE_CS_LAB, error));
    const QString extract = dir.filePath("extract.it8");
    ASSERT_TRUE(ctrl.SaveFile(extract, nullptr, error, 11, 21));

    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, extract.toLocal8Bit().constData());
    ASSERT_NE(it8, nullptr);
    EXPECT_EQ(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"), 10);
    for (int p = 0; p < 10; ++p) {
        const std::string id = std::to_string(p + 1);
        EXPECT_EQ(cmsIT8GetDataDbl(it8, id.c_str(), "LAB_L"), LabValue(p + 10, 0));
        EXPECT_EQ(cmsIT8GetDataDbl(it8, id.c_str(), "CMYK_K"), CmykValue(p + 10, 3));
    }
    cmsIT8Free(it8);
}

TEST(ForeignWriters, ArgyllTargenChart)
{
    const QString targen = QStandardPaths::findExecutable("targen");
    ASSERT_FALSE(targen.isEmpty()) << "targen (Debian package argyll) is needed";
    QTemporaryDir dir;
    // CMYK: three white patches and single-channel steps 0, 50, 100 per colorant.
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(targen, {"-v0", "-d4", "-e3", "-B0", "-s3", "-f0", "chart"});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString chart = dir.filePath("chart.ti1");

    // Argyll's own header words are no CGATS keywords; the keyword file lets them through.
    const QString ini = dir.filePath("MeasureKeyword.ini");
    ASSERT_TRUE(WriteAll(ini, "[KEYWORD]\r\nCOUNT=5\r\nKEYWORD.00=CTI1\r\nKEYWORD.01=APPROX_WHITE_POINT\r\n"
                              "KEYWORD.02=COLOR_REP\r\nKEYWORD.03=WHITE_COLOR_PATCHES\r\nKEYWORD.04=SINGLE_DIM_STEPS\r\n"));
    CMeasureKeywordFile::SetPathOverride(ini);

    // CMYK followed by expected XYZ, without L*a*b*: none of the readers takes it.
    CMeasureCtrl ctrl;
    int error = 0;
    EXPECT_FALSE(ctrl.LoadFile(chart, MEASURE_CS_CMYK, error));
    EXPECT_EQ(error, 4112);

    // Its rows still read whole: 3 white patches and 50 % and 100 % of each colorant.
    QFile file(chart);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    CMeasureLineReader in(file);
    CAnyColumnsReader reader;
    CMeasureData set;
    const bool ok = reader.ReadData(in, set, MEASURE_CS_CMYK);
    CMeasureKeywordFile::SetPathOverride(QString());
    ASSERT_TRUE(ok);
    // Every line of an extra word is taken as the identification line: the last one stands.
    EXPECT_EQ(reader.GetIdentification(), QStringLiteral("SINGLE_DIM_STEPS"));
    std::vector<std::array<double, 4>> got;
    for (int i = 0; i < set.GetCount(); ++i) {
        const CMeasureDataEntry* e = set.GetEntry(i);
        ASSERT_EQ(e->GetValueCount(), 4);
        got.push_back({e->GetValue(0), e->GetValue(1), e->GetValue(2), e->GetValue(3)});
    }
    std::vector<std::array<double, 4>> expected(3, {0, 0, 0, 0});
    for (int c = 0; c < 4; ++c) {
        for (const double level : {50.0, 100.0}) {
            std::array<double, 4> v{0, 0, 0, 0};
            v[static_cast<size_t>(c)] = level;
            expected.push_back(v);
        }
    }
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
}
