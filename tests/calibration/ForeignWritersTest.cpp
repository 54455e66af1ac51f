// Measurement files written by other programs: Little CMS's CGATS writer and Argyll's
// chart generator, made at test time from values the test chose.
#include "MeasureTestUtil.h"

#include "calibration/MeasureCtrl.h"
#include "calibration/MeasureFileIT8.h"
#include "calibration/MeasureFileAGFA.h"
#include "calibration/MeasureKeywordFile.h"
#include "calibration/MeasureLineReader.h"

#include <QProcess>
#include <QRegularExpression>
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

namespace {

// The header values of a reader; originator and descriptor without the quote characters that
// the reader keeps of them.
QStringList HeaderValues(const CMeasureFileIT8& r)
{
    auto unquoted = [](QString v) { return v.remove(u'"'); };
    QStringList values{r.GetIdentification(), unquoted(r.GetOriginator()), unquoted(r.GetDescriptor()),
                       r.GetInstrumentation(), r.GetSampleBacking()};
    for (const QStringList* list : {&r.GetKeywords(), &r.GetMeasurementSource(), &r.GetIlluminant(),
                                    &r.GetObserver(), &r.GetPrintConditions(), &r.GetFieldNames()})
        values << QString::number(list->size()) << *list;
    return values;
}

} // namespace

// A file read and saved must be a CGATS file that other readers take, and read back the same.
TEST(ForeignWriters, ASavedFileIsValidCgatsAndReadsBackTheSame)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("source.txt");
    ASSERT_TRUE(WriteAll(source, "IT8.7/2\r\nORIGINATOR\t\"Print, Lab\"\r\nDESCRIPTOR\t\"X\"\r\n"
                                 "CREATED\t\"12/01/2025\"\r\nINSTRUMENTATION\t\"SP62\"\r\n"
                                 "MEASUREMENT_SOURCE\t\"Illumination=D50\tObserverAngle=2\"\r\n"
                                 "ILLUMINANT\t\"D50\"\r\nOBSERVER\t\"2\"\r\nSAMPLE_BACKING\t\"white\"\r\n"
                                 "KEYWORD\t\"SAMPLE_NAME\"\r\nNUMBER_OF_FIELDS\t9\r\nBEGIN_DATA_FORMAT\r\n"
                                 "SAMPLE_ID\tSAMPLE_NAME\tLAB_L\tLAB_A\tLAB_B\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\r\n"
                                 "END_DATA_FORMAT\r\nNUMBER_OF_SETS\t2\r\nBEGIN_DATA\r\n"
                                 "1\tA1\t95.5\t-0.5\t2.25\t0\t0\t0\t0\r\n2\tA2\t52.5\t-33\t-48.75\t100\t0\t0\t0\r\n"
                                 "END_DATA\r\n"));
    CMeasureCtrl ctrl;
    int error = 0;
    ASSERT_TRUE(ctrl.LoadFile(source, MEASURE_CS_LAB, error));
    const QString saved = dir.filePath("saved.txt");
    ASSERT_TRUE(ctrl.SaveFile(saved, nullptr, error, 1, 3));
    const QByteArray text = ReadAll(saved);
    EXPECT_FALSE(text.contains("\"\"")) << text.toStdString();
    // Every keyword line of the header: the keyword, one tab and one value token.
    const QByteArray header = text.left(text.indexOf("NUMBER_OF_FIELDS"));
    const QRegularExpression line(QStringLiteral(R"(^[A-Z_]+\t("[^"]*"|\d+)$)"));
    const QList<QByteArray> lines = header.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].trimmed().isEmpty()) {
            EXPECT_TRUE(line.match(QString::fromLatin1(lines[i].chopped(1))).hasMatch()) << lines[i].toStdString();
        }
    }

    // Another CGATS reader takes it.
    cmsHANDLE it8 = cmsIT8LoadFromMem(nullptr, text.constData(), static_cast<cmsUInt32Number>(text.size()));
    ASSERT_NE(it8, nullptr) << text.toStdString();
    EXPECT_STREQ(cmsIT8GetProperty(it8, "ORIGINATOR"), "PRINT");
    EXPECT_STREQ(cmsIT8GetProperty(it8, "DESCRIPTOR"), "X");
    EXPECT_EQ(cmsIT8GetDataDbl(it8, "2", "LAB_A"), -33);
    cmsIT8Free(it8);

    // Ours reads back the same values, and saving that again changes nothing.
    CMeasureCtrl again;
    ASSERT_TRUE(again.LoadFile(saved, MEASURE_CS_LAB, error));
    const auto* first = dynamic_cast<const CMeasureFileIT8*>(ctrl.GetReader());
    const auto* second = dynamic_cast<const CMeasureFileIT8*>(again.GetReader());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(HeaderValues(*second), HeaderValues(*first));
    ASSERT_EQ(again.GetMeasureData()->GetCount(), 2);
    for (int i = 0; i < 2; ++i)
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(again.GetMeasureData()->GetEntry(i)->GetValue(v), ctrl.GetMeasureData()->GetEntry(i)->GetValue(v));
    const QString twice = dir.filePath("twice.txt");
    ASSERT_TRUE(again.SaveFile(twice, nullptr, error, 1, 3));
    EXPECT_EQ(ReadAll(twice), text);
}
