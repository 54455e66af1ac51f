/*
 * Drives the measurement controller from input file to loaded set and back to a saved file,
 * through real fixture files and texts built in place. A load picks a reader that recognises the
 * file, fills the controller's set with one column group, and keeps the reader; a later save
 * writes from that reader, so it needs a successful load first. Failures show in two ways: a false
 * result with an error number, or an exception when a file cannot be opened. The keyword file's
 * path is state shared by all controllers, which is why the fixture resets it around each test.
 */
#include "MeasureTestUtil.h"

#include "calibration/MeasureCtrl.h"
#include "calibration/MeasureFileAGFA.h"
#include "calibration/MeasureFileGretag.h"
#include "calibration/MeasureFileReference.h"
#include "calibration/MeasureKeywordFile.h"
#include "platform/Exceptions.h"
#include "support/TempInstallation.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <typeinfo>

using namespace measuretest;

namespace {

// None stands both for no reader at all and for a reader of a type not listed here, so a failed
// load and an unexpected reader look alike in a comparison.
enum class ReaderKind { None, AGFA, Gretag, Reference };

// Compares exact dynamic types with typeid, so a class derived from one of the three readers gives
// None instead of passing as its base. A dynamic_cast chain would let such a class through.
ReaderKind KindOf(const CMeasureFile* reader)
{
    // This test must stay first: typeid on a dereferenced null pointer to a polymorphic class
    // throws std::bad_typeid.
    if (!reader)
        return ReaderKind::None;
    if (typeid(*reader) == typeid(CMeasureFileAGFA))
        return ReaderKind::AGFA;
    if (typeid(*reader) == typeid(CMeasureFileGretag))
        return ReaderKind::Gretag;
    if (typeid(*reader) == typeid(CMeasureFileReference))
        return ReaderKind::Reference;
    return ReaderKind::None;
}

// Copies the values into a vector so that a test can compare length and content in one step. The
// entry must not be null, and an entry without values gives an empty vector.
std::vector<double> Values(const CMeasureDataEntry* e)
{
    std::vector<double> v;
    for (int i = 0; i < e->GetValueCount(); ++i)
        v.push_back(e->GetValue(i));
    return v;
}

class MeasureCtrlTest : public ::testing::Test
{
protected:
    // The override is static and outlives a controller. It is cleared before the test, in case
    // something else left a path behind, and again afterwards, so that a keyword file in this
    // test's folder cannot affect later tests.
    void SetUp() override { CMeasureKeywordFile::SetPathOverride(QString()); }
    void TearDown() override { CMeasureKeywordFile::SetPathOverride(QString()); }
    QString TempPath(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    // The test framework builds a new fixture object for each test, so each test gets an empty
    // folder, which is deleted with its content when the fixture goes.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(MeasureCtrlTest, LoadsFixtureFilesThroughTheReaderThatRecognisesThem)
{
    // One expected outcome for a file and a requested colour space. For a refused load the count
    // is 0 and the name, text and value lists are left empty, because the loop stops before it
    // compares them.
    struct Case {
        const char* file;
        int code;
        int error; // 0: the load succeeds
        ReaderKind reader;
        int count;
        QStringList fieldNames;
        QStringList firstTexts;
        std::vector<double> firstValues;
        int colorSpace; // GetFileColorSpace
    };
    const QStringList two = {"SAMPLE_ID", "SAMPLE_NAME"};
    // The two error numbers mark different stages. 4112 means that no reader recognised the file;
    // 4113 means that the file was recognised but could not deliver the requested data. The same
    // file can therefore succeed with one code and give 4113 with another, as agfa_lab_cmyk.txt
    // does for L*a*b* and five colours.
    const Case cases[] = {
        {"agfa_lab_cmyk.txt", MEASURE_CS_LAB, 0, ReaderKind::AGFA, 3, two + QStringList{"LAB_L", "LAB_A", "LAB_B"},
         {"1", "A1"}, {95.12, -0.5, 2.25}, MEASURE_CS_CMYK},
        {"agfa_lab_cmyk.txt", MEASURE_CS_CMYK, 0, ReaderKind::AGFA, 3,
         two + QStringList{"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"}, {"1", "A1"}, {0, 0, 0, 0}, MEASURE_CS_CMYK},
        // An empty column list: texts without values.
        {"agfa_lab_cmyk.txt", MEASURE_CS_XYZ, 0, ReaderKind::AGFA, 3, two, {"1", "A1"}, {}, MEASURE_CS_CMYK},
        {"agfa_lab_cmyk.txt", MEASURE_CS_5CLR, 4113, ReaderKind::None, 0, {}, {}, {}, MEASURE_CS_CMYK},
        {"gretag_lab_xyz.txt", MEASURE_CS_LAB, 0, ReaderKind::Gretag, 3, two + QStringList{"LAB_L", "LAB_A", "LAB_B"},
         {"1", "G1"}, {76.07, -20.1, 30.2}, MEASURE_CS_NONE},
        {"gretag_lab_xyz.txt", MEASURE_CS_XYZ, 0, ReaderKind::Gretag, 3, two + QStringList{"XYZ_X", "XYZ_Y", "XYZ_Z"},
         {"1", "G1"}, {40, 50, 30}, MEASURE_CS_NONE},
        {"agfa_lab_xyz_cmyk.txt", MEASURE_CS_LAB, 0, ReaderKind::AGFA, 2, two + QStringList{"LAB_L", "LAB_A", "LAB_B"},
         {"1", "P1"}, {50, 1, 2}, MEASURE_CS_CMYK},
        {"agfa_6clr.txt", MEASURE_CS_6CLR, 0, ReaderKind::AGFA, 1,
         two + QStringList{"6CLR_1", "6CLR_2", "6CLR_3", "6CLR_4", "6CLR_5", "6CLR_6"}, {"1", "S1"}, {1, 2, 3, 4, 5, 6},
         MEASURE_CS_6CLR},
        {"agfa_5clr.txt", MEASURE_CS_5CLR, 0, ReaderKind::AGFA, 1,
         two + QStringList{"5CLR_1", "5CLR_2", "5CLR_3", "5CLR_4", "5CLR_5"}, {"1", "F1"}, {10, 20, 30, 40, 50},
         MEASURE_CS_5CLR},
        // The reference reader: texts up to the device group, values times 10.
        {"reference_7clr.txt", MEASURE_CS_7CLR, 0, ReaderKind::Reference, 2,
         two + QStringList{"STRIP", "LAB_L", "LAB_A", "LAB_B", "7CLR_1", "7CLR_2", "7CLR_3", "7CLR_4", "7CLR_5",
                           "7CLR_6", "7CLR_7"},
         {"1", "R1", "A", "50", "1", "2"}, {100, 0, 0, 0, 0, 0, 55}, MEASURE_CS_7CLR},
        // It cannot deliver L*a*b*: refused rather than device values handed over as L*a*b*.
        {"reference_7clr.txt", MEASURE_CS_LAB, 4113, ReaderKind::None, 0, {}, {}, {}, MEASURE_CS_7CLR},
        {"lab_only.txt", MEASURE_CS_LAB, 4112, ReaderKind::None, 0, {}, {}, {}, MEASURE_CS_NONE},
        {"not_cgats.txt", MEASURE_CS_LAB, 4112, ReaderKind::None, 0, {}, {}, {}, MEASURE_CS_NONE},
        // Sample numbers must run 1 ... N.
        {"gretag_gap.txt", MEASURE_CS_LAB, 4113, ReaderKind::None, 0, {}, {}, {}, MEASURE_CS_NONE},
        {"agfa_from_zero.txt", MEASURE_CS_LAB, 4113, ReaderKind::None, 0, {}, {}, {}, MEASURE_CS_CMYK},
        // NUMBER_OF_SETS above the rows: END_DATA counts as a row line, then the file ends.
        {"agfa_truncated.txt", MEASURE_CS_LAB, 4113, ReaderKind::None, 0, {}, {}, {}, MEASURE_CS_CMYK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " code " + std::to_string(c.code));
        // Each case runs once from disk and once from memory with the same expectations, so the
        // two ways in cannot drift apart in reader choice, error or content.
        for (const bool memory : {false, true}) {
            // A new controller for each pass keeps the reader and set of the previous pass from
            // hiding a load that did nothing.
            CMeasureCtrl ctrl;
            int error = 0;
            bool ok;
            if (memory) {
                // The array is destroyed at the end of this branch, before the checks below. They
                // therefore also require that the loaded set does not depend on the caller's
                // bytes.
                const QByteArray bytes = ReadAll(DataPath(c.file));
                ok = ctrl.LoadMemory(bytes.constData(), bytes.size(), c.code, error);
            } else {
                ok = ctrl.LoadFile(DataPath(c.file), c.code, error);
            }
            // The result and the error must agree: true goes with error 0 and false with 4112 or
            // 4113.
            EXPECT_EQ(ok, c.error == 0);
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(KindOf(ctrl.GetReader()), c.reader);
            const CMeasureData* set = ctrl.GetMeasureData();
            // The set can be asked for after a failed load too; it is then empty, not null. A
            // wrong count ends the whole test here, because the entry accesses below would be out
            // of range.
            ASSERT_EQ(set->GetCount(), c.count);
            if (c.count == 0)
                continue;
            EXPECT_EQ(set->GetFieldNames(), c.fieldNames);
            EXPECT_EQ(set->GetEntry(0)->GetTexts(), c.firstTexts);
            EXPECT_EQ(Values(set->GetEntry(0)), c.firstValues);
            // Sample numbers run from 1, so the last entry's first text equals the count: with
            // three rows, index 2 holds "3".
            EXPECT_EQ(set->GetEntry(c.count - 1)->GetTexts().front(), QString::number(c.count));
        }
        // The colour space is asked of the file alone, without a controller and without the
        // requested code. The answer is thus the same for each case of a file: agfa_lab_cmyk.txt
        // gives CMYK even where the load asks for L*a*b* or is refused.
        int error = 0;
        EXPECT_EQ(CMeasureCtrl::GetFileColorSpace(DataPath(c.file), error), c.colorSpace);
        // A load error of 4113 is no error for this query. For example, reference_7clr.txt refuses
        // to load as L*a*b*, yet its seven-colour group is still reported with error 0.
        const bool noReader = c.error == 4112;
        EXPECT_EQ(error, noReader ? 4112 : 0);
    }
}

TEST_F(MeasureCtrlTest, GretagComputesLinearDisplayColours)
{
    CMeasureCtrl ctrl;
    int error = 0;
    ASSERT_TRUE(ctrl.LoadFile(DataPath("gretag_lab_xyz.txt"), MEASURE_CS_LAB, error));
    const CMeasureData* set = ctrl.GetMeasureData();
    ASSERT_EQ(set->GetCount(), 3);
    // One colour for each row. The last one is black, whose value 0 is also what an entry without
    // a colour returns.
    const int expected[] = {0x005F9F60, 0x00FFFFFF, 0x00000000}; // (96, 159, 95) from the low byte up
    for (int i = 0; i < 3; ++i) {
        // The flag has to be checked apart from the value: for the third row a colour of 0 alone
        // would not tell black from "not set".
        EXPECT_TRUE(set->GetEntry(i)->HasDisplayColor());
        EXPECT_EQ(set->GetEntry(i)->GetDisplayColor(), expected[i]) << i;
    }
    // Other readers set none.
    ASSERT_TRUE(ctrl.LoadFile(DataPath("agfa_lab_cmyk.txt"), MEASURE_CS_LAB, error));
    // The same controller is used for the second load, so this also shows that no colours from the
    // first file remain in the new set.
    EXPECT_FALSE(ctrl.GetMeasureData()->GetEntry(0)->HasDisplayColor());
}

TEST_F(MeasureCtrlTest, SecondLoadReplacesSetAndReaderAndSaveWritesTheSecondFile)
{
    CMeasureCtrl ctrl;
    int error = 0;
    ASSERT_TRUE(ctrl.LoadFile(DataPath("agfa_lab_cmyk.txt"), MEASURE_CS_LAB, error));
    ASSERT_TRUE(ctrl.LoadFile(DataPath("gretag_lab_xyz.txt"), MEASURE_CS_XYZ, error));
    EXPECT_EQ(KindOf(ctrl.GetReader()), ReaderKind::Gretag);
    ASSERT_EQ(ctrl.GetMeasureData()->GetCount(), 3);
    // Both files have three rows, so the count alone would not reveal a stale set. The sample name
    // at index 1 does: G3 comes from the second file.
    EXPECT_EQ(ctrl.GetMeasureData()->GetEntry(2)->GetTexts().at(1), "G3");

    // Passed empty on purpose. The saved file still contains the rows, so the output comes from
    // the reader kept by the load and not from this argument.
    CMeasureData unused;
    ASSERT_TRUE(ctrl.SaveFile(TempPath("out.txt"), &unused, error, 1, 4));
    const QByteArray out = ReadAll(TempPath("out.txt"));
    EXPECT_TRUE(out.startsWith("CGATS.5\r\n"));
    // The row has six values although the load asked for XYZ alone. Saving writes the complete
    // rows of the file, not the column group that was copied into the set.
    EXPECT_TRUE(out.contains("\r\n3\tG3\t0\t0\t0\t0\t0\t0\r\nEND_DATA\r\n"));

    // A failed load drops both the reader and the set.
    EXPECT_FALSE(ctrl.LoadFile(DataPath("lab_only.txt"), MEASURE_CS_LAB, error));
    // Dropping both matters for the save below: if the Gretag reader had survived the failed load,
    // the save would write the rows of the earlier file under the new name.
    EXPECT_EQ(ctrl.GetReader(), nullptr);
    EXPECT_EQ(ctrl.GetMeasureData()->GetCount(), 0);
    // The failed load has left its own number here. Clearing it shows that 4128 is set by the
    // save.
    error = 0;
    EXPECT_FALSE(ctrl.SaveFile(TempPath("after.txt"), nullptr, error, 1, 4));
    EXPECT_EQ(error, 4128);
}

TEST_F(MeasureCtrlTest, SaveWithoutLoadFailsAndWritesNothing)
{
    CMeasureCtrl ctrl;
    int error = 0;
    // An existing file is put in place first, to prove that a refused save neither empties nor
    // replaces it.
    ASSERT_TRUE(WriteAll(TempPath("old.txt"), "old content"));
    EXPECT_FALSE(ctrl.SaveFile(TempPath("old.txt"), nullptr, error, 1, 10));
    EXPECT_EQ(error, 4128);
    EXPECT_EQ(ReadAll(TempPath("old.txt")), QByteArray("old content"));
    EXPECT_FALSE(ctrl.SaveFile(TempPath("new.txt"), nullptr, error, 1, 10));
    // The refusal must come before the target is created, otherwise an empty file would be left
    // behind.
    EXPECT_FALSE(QFile::exists(TempPath("new.txt")));
    QByteArray block("keep");
    // A length that no save can produce, so the check below can tell "left alone" from "set to 0".
    qsizetype length = -1;
    error = 0;
    EXPECT_FALSE(ctrl.SaveMemory(block, length, nullptr, error, 1, 10));
    EXPECT_EQ(error, 4128);
    EXPECT_EQ(block, QByteArray("keep"));
    EXPECT_EQ(length, -1);
}

TEST_F(MeasureCtrlTest, SaveFileReplacesALongerOldFileWhole)
{
    CMeasureCtrl ctrl;
    int error = 0;
    ASSERT_TRUE(ctrl.LoadFile(DataPath("agfa_lab_cmyk.txt"), MEASURE_CS_LAB, error));
    const QString path = TempPath("extract.txt");
    // The old file is far longer than the extract, so a save that wrote over its start without
    // cutting it would leave a tail of x. The search below is reliable because the reader
    // upper-cases its lines and the output has no small x of its own.
    ASSERT_TRUE(WriteAll(path, QByteArray(100000, 'x')));
    // The range is half open, so 2 to 3 selects row 2 alone.
    ASSERT_TRUE(ctrl.SaveFile(path, nullptr, error, 2, 3));
    const QByteArray out = ReadAll(path);
    EXPECT_FALSE(out.contains('x'));
    // Row 2 is written with number 1, that is 2 - 2 + 1. Without renumbering, the extract would
    // not start at 1 and could not be loaded again, since sample numbers must run from 1. The CMYK
    // values are present although L*a*b* was loaded.
    EXPECT_TRUE(out.endsWith("NUMBER_OF_SETS\t1\r\nBEGIN_DATA\r\n1\tA2\t52.5\t-33.1\t-48.75\t100\t0\t0\t0\r\nEND_DATA\r\n"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"extract.txt"});
}

TEST_F(MeasureCtrlTest, SaveFileIntoAMissingFolderRaisesFileErrorAndDropsTheReader)
{
    CMeasureCtrl ctrl;
    int error = 0;
    ASSERT_TRUE(ctrl.LoadFile(DataPath("agfa_lab_cmyk.txt"), MEASURE_CS_LAB, error));
    // A target that cannot be opened raises an exception and does not return false. Callers
    // therefore have to handle both kinds of failure.
    EXPECT_THROW(ctrl.SaveFile(TempPath("no/such/folder/out.txt"), nullptr, error, 1, 4), platform::CFileException);
    // After the exception the controller has no reader left, so another save needs a new load
    // first, even if the new path is good.
    EXPECT_EQ(ctrl.GetReader(), nullptr);
}

TEST_F(MeasureCtrlTest, LoadOfAMissingFileRaisesFileError)
{
    CMeasureCtrl ctrl;
    int error = 0;
    EXPECT_THROW(ctrl.LoadFile(TempPath("missing.txt"), MEASURE_CS_LAB, error), platform::CFileException);
    // The exception is the whole report here; a caller that looks at the error number alone would
    // see 0.
    EXPECT_EQ(error, 0);
    // GetFileColorSpace never raises: 0 with the error unchanged.
    error = 77;
    // 77 is a marker. Since it survives, a result of 0 with an unchanged error is the sign of a
    // file that could not be opened, whereas an unrecognised file sets 4112.
    EXPECT_EQ(CMeasureCtrl::GetFileColorSpace(TempPath("missing.txt"), error), 0);
    EXPECT_EQ(error, 77);
}

TEST_F(MeasureCtrlTest, SaveMemoryHandsBackTheBlockAndRoundTrips)
{
    CMeasureCtrl ctrl;
    int error = 0;
    ASSERT_TRUE(ctrl.LoadFile(DataPath("agfa_lab_cmyk.txt"), MEASURE_CS_LAB, error));
    // Starts with 256 null bytes so that a save which appended to the block, or kept its old size,
    // would show up in the length check or in the reload.
    QByteArray block(256, '\0');
    qsizetype length = 0;
    // [first, last): rows 2 and 3, renumbered 1 and 2.
    ASSERT_TRUE(ctrl.SaveMemory(block, length, nullptr, error, 2, 4));
    // The block and the length both describe the output exactly, so a caller may use either.
    EXPECT_EQ(length, block.size());
    EXPECT_TRUE(block.contains("NUMBER_OF_SETS\t2\r\n"));

    // A second controller shares nothing with the first, so what it finds can come only from the
    // saved bytes.
    CMeasureCtrl again;
    ASSERT_TRUE(again.LoadMemory(block.constData(), length, MEASURE_CS_LAB, error));
    const CMeasureData* set = again.GetMeasureData();
    ASSERT_EQ(set->GetCount(), 2);
    EXPECT_EQ(set->GetEntry(0)->GetTexts(), QStringList({"1", "A2"}));
    // The save range counts rows from 1, but entries count from 0. Entry 1 is therefore the second
    // saved row, which was row 3 of the source file.
    EXPECT_EQ(Values(set->GetEntry(1)), (std::vector<double>{20.0, 0.1, -0.2}));
    EXPECT_EQ(KindOf(again.GetReader()), ReaderKind::AGFA);
}

TEST_F(MeasureCtrlTest, RoundTripKeepsHeaderAndRows)
{
    CMeasureCtrl ctrl;
    int error = 0;
    ASSERT_TRUE(ctrl.LoadFile(DataPath("agfa_lab_cmyk.txt"), MEASURE_CS_CMYK, error));
    // Saved under a new name, so the fixture file stays as it is for the other tests.
    const QString path = TempPath("round.txt");
    ASSERT_TRUE(ctrl.SaveFile(path, nullptr, error, 1, 4));
    CMeasureCtrl again;
    ASSERT_TRUE(again.LoadFile(path, MEASURE_CS_CMYK, error));
    const CMeasureData* a = ctrl.GetMeasureData();
    const CMeasureData* b = again.GetMeasureData();
    // Checked before the loop because the index runs over the first set and is used on both.
    ASSERT_EQ(a->GetCount(), b->GetCount());
    for (int i = 0; i < a->GetCount(); ++i) {
        EXPECT_EQ(a->GetEntry(i)->GetTexts(), b->GetEntry(i)->GetTexts());
        EXPECT_EQ(Values(a->GetEntry(i)), Values(b->GetEntry(i)));
    }
    // The header getters belong to the common IT8 base, while the controller hands out the general
    // reader type. The cast gives null for a reader outside that family, hence the check.
    const auto* r = dynamic_cast<const CMeasureFileIT8*>(again.GetReader());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetIdentification(), "IT8.7/2");
    EXPECT_EQ(r->GetInstrumentation(), "SP62");
    EXPECT_EQ(r->GetMeasurementSource(), QStringList({"ILLUMINATION=D50", "OBSERVERANGLE=2"}));
    EXPECT_EQ(r->GetKeywords(), QStringList({"SAMPLE_ID"}));
    // The creation date is the one header value here that does not survive: a save writes the
    // current day in place of the date it read.
    EXPECT_EQ(r->GetCreated(), QDate::currentDate().toString("MM/dd/yyyy"));
    // The originator is held with its quotation marks, unlike the values above. The writer must
    // therefore not add a second pair, or each round trip would add more.
    EXPECT_EQ(r->GetOriginator(), "\"SPECTRO\"");
}

TEST_F(MeasureCtrlTest, KeywordFileAddsIdentificationWords)
{
    const QString ini = TempPath("MeasureKeyword.ini");
    // Section and key names are given in mixed case and with blanks around the equals sign, and
    // must still be found. The word at index 1 is empty and must not end the list, because the one
    // that matches stands at index 2.
    ASSERT_TRUE(WriteAll(ini, "[keyword]\r\ncount=3\r\nKEYWORD.00=spectroscan\r\nKEYWORD.01=\r\n"
                              "Keyword.02 = SPECTROSCAN\r\n"));
    CMeasureCtrl ctrl;
    int error = 0;
    // Without the file the identification word is no keyword: nothing recognises the file.
    EXPECT_FALSE(ctrl.LoadFile(DataPath("keyword_ident.txt"), MEASURE_CS_LAB, error));
    EXPECT_EQ(error, 4112);
    // The override is set while the controller already exists, and the next load must take it up.
    // The words therefore belong to the load and not to the controller's construction.
    CMeasureKeywordFile::SetPathOverride(ini);
    error = 0;
    ASSERT_TRUE(ctrl.LoadFile(DataPath("keyword_ident.txt"), MEASURE_CS_LAB, error));
    EXPECT_EQ(ctrl.GetMeasureData()->GetCount(), 1);
    EXPECT_EQ(dynamic_cast<const CMeasureFileIT8*>(ctrl.GetReader())->GetIdentification(), "SPECTROSCAN");

    // Only words in capitals match, since lines are upper-cased first.
    ASSERT_TRUE(WriteAll(ini, "[KEYWORD]\r\nCOUNT=1\r\nKEYWORD.00=spectroscan\r\n"));
    // The path is unchanged and only the content was rewritten, so this failure also shows that
    // the words of the earlier load are not reused.
    EXPECT_FALSE(ctrl.LoadFile(DataPath("keyword_ident.txt"), MEASURE_CS_LAB, error));
    EXPECT_EQ(error, 4112);
}

TEST_F(MeasureCtrlTest, KeywordFileReadsWordsInIndexOrder)
{
    const QString ini = TempPath("k.ini");
    // COUNT is only an upper limit: indexes without a key are passed over, so 0, 1 and 100 give
    // three words. C stands first in the file but comes last in the result. KEYWORD.1 does not
    // replace KEYWORD.01, because the index needs at least two digits, and the key under [OTHER]
    // is ignored.
    ASSERT_TRUE(WriteAll(ini, "[KEYWORD]\nCOUNT=2000000000\nKEYWORD.100=C\nKEYWORD.01=B\nKEYWORD.00=A\n"
                              "KEYWORD.1=X\n[OTHER]\nKEYWORD.02=Y\n"));
    EXPECT_EQ(CMeasureKeywordFile::ReadWords(ini), QList<QByteArray>({"A", "B", "C"}));
    ASSERT_TRUE(WriteAll(ini, "[KEYWORD]\nKEYWORD.00=A\n"));
    EXPECT_TRUE(CMeasureKeywordFile::ReadWords(ini).isEmpty()); // COUNT missing: 0
    // A keyword file that does not exist is an ordinary case and gives no words, without an
    // exception.
    EXPECT_TRUE(CMeasureKeywordFile::ReadWords(TempPath("none.ini")).isEmpty());
}

using MeasureKeywordInstallationTest = InstallationTest;

TEST_F(MeasureKeywordInstallationTest, KeywordFileOfTheInstallation)
{
    // No override is set here, so the path is the installation's own. This fixture does not reset
    // the override itself and relies on the other one having cleared it.
    const QString path = CMeasureKeywordFile::GetPath();
    // Stops the test before the write below if the path is not the expected one.
    ASSERT_TRUE(path.endsWith("/MeasureKeyword.ini")) << path.toStdString();
    ASSERT_TRUE(WriteAll(path, "[KEYWORD]\r\nCOUNT=1\r\nKEYWORD.00=SPECTROSCAN\r\n"));
    CMeasureCtrl ctrl;
    int error = 0;
    EXPECT_TRUE(ctrl.LoadFile(DataPath("keyword_ident.txt"), MEASURE_CS_LAB, error)) << error;
}

// Measurement files from the measuring and profiling programs of the field carry header words
// of their own; the installation's keyword file lets them through.
TEST_F(MeasureKeywordInstallationTest, TheDemoKeywordFileLetsOtherWritersFilesLoad)
{
    // Eight columns: one number, four CMYK and three L*a*b* values. Names and rows end with a
    // blank before the line end, which the reader has to tolerate, and there is no SAMPLE_NAME
    // column.
    const QByteArray table = "NUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\n"
                             "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B \nEND_DATA_FORMAT\n\n"
                             "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 0.00000 0.00000 0.00000 0.00000 95.1 -0.5 2.25 \n"
                             "2 100.000 0.00000 0.00000 0.00000 55.5 -37 -50 \nEND_DATA\n";
    // A header variant, put in front of the common table; the writer text serves to name the
    // failing variant.
    struct Style
    {
        const char* writer;
        QByteArray header;
    };
    const Style styles[] = {
        {"chart generator (.ti1)",
         "CTI1   \n\nDESCRIPTOR \"Calibration Target chart information 1\"\nORIGINATOR \"chart generator\"\n"
         "CREATED \"Thu Dec 17 10:22:45 2026\"\nAPPROX_WHITE_POINT \"96.420000 100.000000 82.490000\"\n"
         "COLOR_REP \"CMYK\"\nTOTAL_INK_LIMIT \"300.0\"\nWHITE_COLOR_PATCHES \"1\"\nBLACK_COLOR_PATCHES \"1\"\n"
         "SINGLE_DIM_STEPS \"2\"\nCOMP_GREY_STEPS \"2\"\n\n"},
        {"chart printer (.ti2)",
         "CTI2   \n\nDESCRIPTOR \"Calibration Target chart information 2\"\nORIGINATOR \"chart printer\"\n"
         "CREATED \"Thu Dec 17 10:22:45 2026\"\nTARGET_INSTRUMENT \"Spectro 1\"\nSINGLE_DIM_STEPS \"2\"\n"
         "APPROX_WHITE_POINT \"96.420000 100.000000 82.490000\"\nCOLOR_REP \"CMYK\"\nPAPER_SIZE \"210.0x297.0\"\n"
         "RANDOM_START \"11\"\nACCURATE_EXPECTED_VALUES \"true\"\nSTEPS_IN_PASS \"21\"\nPASSES_IN_STRIPS2 \"1\"\n"
         "STRIP_INDEX_PATTERN \"A-Z, A-Z\"\nPATCH_INDEX_PATTERN \"0-9,@-9,@-9;1-999\"\n"
         "INDEX_ORDER \"STRIP_THEN_PATCH\"\n\n"},
        {"chart reader (.ti3)",
         "CTI3   \n\nDESCRIPTOR \"Calibration Target chart information 3\"\nORIGINATOR \"chart reader\"\n"
         "CREATED \"Thu Dec 17 10:22:45 2026\"\nKEYWORD \"DEVICE_CLASS\"\nDEVICE_CLASS \"OUTPUT\"\n"
         "KEYWORD \"LUMINANCE_XYZ_CDM2\"\nLUMINANCE_XYZ_CDM2 \"0 0 0\"\nKEYWORD \"NORMALIZED_TO_Y_100\"\n"
         "NORMALIZED_TO_Y_100 \"YES\"\nTARGET_INSTRUMENT \"Spectro 1\"\nKEYWORD \"INSTRUMENT_TYPE\"\n"
         "INSTRUMENT_TYPE \"SPECTRAL\"\nCOLOR_REP \"CMYK_LAB\"\n\n"},
        {"ISO 28178 / CGATS.17",
         "CGATS.17\nORIGINATOR \"profiler\"\nFILE_DESCRIPTOR \"measurement\"\nCREATED \"2025-12-01T10:00:00\"\n"
         "PROD_DATE \"2025-11\"\nSERIAL \"123\"\nMATERIAL \"coated paper\"\nMANUFACTURER \"maker\"\n"
         "MANUFACTURE_DATE \"2025-10\"\nINSTRUMENTATION \"Spectro 1\"\nPROOF_CONDITIONS \"none\"\n"
         "MEASUREMENT_SOURCE \"Illumination=D50\"\nMEASUREMENT_GEOMETRY \"0:45\"\nFILTER \"none\"\n"
         "POLARIZATION \"none\"\nWEIGHTING_FUNCTION \"ILLUMINANT, D50\"\nWEIGHTING_FUNCTION \"OBSERVER, 2 degree\"\n"
         "COMPUTATIONAL_PARAMETER \"ISO 13655\"\nSAMPLE_BACKING \"white\"\n"},
    };
    QTemporaryDir dir;
    for (const Style& style : styles) {
        SCOPED_TRACE(style.writer);
        const QString path = dir.filePath(QStringLiteral("measured.txt"));
        QByteArray text = style.header + table;
        // Only the last variant starts this way and gets CR LF line ends. The others keep the lone
        // LF, so both kinds are covered.
        if (text.startsWith("CGATS"))
            text.replace("\n", "\r\n");
        ASSERT_TRUE(WriteAll(path, text));
        // The same file is read for both groups, which shows that the columns are found by name:
        // CMYK starts at column 2 and L*a*b* at column 6.
        for (const int code : {MEASURE_CS_LAB, MEASURE_CS_CMYK}) {
            CMeasureCtrl ctrl;
            int error = 0;
            ASSERT_TRUE(ctrl.LoadFile(path, code, error)) << error;
            const CMeasureData* set = ctrl.GetMeasureData();
            ASSERT_EQ(set->GetCount(), 2);
            // Uses the second row because the first has CMYK values of 0 throughout, which would
            // say little about whether the right columns were read.
            const std::vector<double> expected =
                code == MEASURE_CS_LAB ? std::vector<double>{55.5, -37, -50} : std::vector<double>{100, 0, 0, 0};
            EXPECT_EQ(Values(set->GetEntry(1)), expected);
        }
    }
}
