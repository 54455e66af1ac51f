/*
 * Feeds header and data texts straight into the IT8 readers and checks what they hold and what
 * they write back. Reading goes line by line: header words fill single fields, the format block
 * gives the column names, and the data block gives rows stored under their sample number. Writing
 * takes a half-open range of those numbers from the same reader, so a test reads first and then
 * writes. The last two tests cover the number conversions and a small matrix class that needs no
 * reader.
 */
#include "calibration/3Matrix.h"
#include "calibration/MeasureData.h"
#include "calibration/MeasureFileIT8.h"
#include "calibration/MeasureFileReference.h"
#include "calibration/MeasureLineReader.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QDate>

#include <gtest/gtest.h>

namespace {

// Reads text with the reader; the header and the rows stay in the reader.
bool Read(CMeasureFileIT8& reader, QByteArray text, int code = MEASURE_CS_LAB)
{
    // The buffer works on the array it is pointed at, so the text is taken by value and lives
    // until the read is finished.
    QBuffer device(&text);
    device.open(QIODevice::ReadOnly);
    CMeasureLineReader in(device);
    CMeasureData set;
    return reader.ReadData(in, set, code);
}

// The argument is the sample number, not a position. Cells are converted by pointer and length, so
// they need no terminating null.
QStringList RowOf(const CMeasureFileIT8& reader, int sample)
{
    QStringList out;
    const CMeasureFileIT8::Row row = reader.GetRow(sample);
    for (size_t i = 0; i < row.size(); ++i)
        out << QString::fromUtf8(row[i].data(), static_cast<qsizetype>(row[i].size()));
    return out;
}

// Passes no set, since the rows come from the reader. Rows from first up to but not including last
// are written.
QByteArray Write(CMeasureFileIT8& reader, int first, int last)
{
    QByteArray out;
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    EXPECT_TRUE(reader.WriteData(device, nullptr, first, last));
    return out;
}

// Stops before NUMBER_OF_SETS so that each test can state its own count, right or wrong.
const QByteArray kHead = "IT8.7/2\r\nNUMBER_OF_FIELDS 3\r\nBEGIN_DATA_FORMAT\r\nSAMPLE_ID SAMPLE_NAME LAB_L\r\n"
                         "END_DATA_FORMAT\r\n";

} // namespace

TEST(MeasureFileIT8, LineEndsCrLfLoneCrAndLoneLf)
{
    const QList<QByteArray> lines = {"IT8.7/2", "NUMBER_OF_FIELDS 3", "BEGIN_DATA_FORMAT", "SAMPLE_ID SAMPLE_NAME LAB_L",
                                     "END_DATA_FORMAT", "", "NUMBER_OF_SETS 2", "BEGIN_DATA", "1 a 10", "2 b 20",
                                     "END_DATA"};
    // The blank header line is skipped whatever ends it.
    for (const QByteArray eol : {"\r\n", "\r", "\n"}) {
        // CR LF must count as one line end. Taken as two, it would put a blank line between the
        // rows, and that raises an exception.
        CMeasureFileIT8 reader;
        ASSERT_TRUE(Read(reader, lines.join(eol) + eol)) << eol.toHex().toStdString();
        EXPECT_EQ(reader.GetFieldNames(), QStringList({"SAMPLE_ID", "SAMPLE_NAME", "LAB_L"}));
        // The input has a small a; lines are upper-cased while reading, the sample names included.
        EXPECT_EQ(RowOf(reader, 1), QStringList({"1", "A", "10"}));
        EXPECT_EQ(RowOf(reader, 2), QStringList({"2", "B", "20"}));
    }
    // Mixed ends, and a last line without one.
    CMeasureFileIT8 reader;
    ASSERT_TRUE(Read(reader, kHead + "NUMBER_OF_SETS 2\nBEGIN_DATA\r1 a 10\r\n2 b 20"));
    EXPECT_EQ(reader.GetRowCount(), 2);
    EXPECT_EQ(RowOf(reader, 2), QStringList({"2", "B", "20"}));
}

TEST(MeasureFileIT8, LongLinesAreReadWhole)
{
    // A spectral row of well over 255 bytes stays one row.
    QByteArray names = "SAMPLE_ID SAMPLE_NAME";
    QByteArray row = "1 LONG";
    // From 380 to 730 in steps of 10 gives 36 columns, which with the two leading names makes 38.
    // The row grows to 6 + 36 * 9 = 330 bytes.
    for (int nm = 380; nm <= 730; nm += 10) {
        names += " SPECTRAL_NM" + QByteArray::number(nm);
        row += " " + QByteArray::number(nm / 1000.0, 'f', 6);
    }
    // Guards the purpose of the test: if the texts were shortened, it would pass without testing
    // long lines.
    ASSERT_GT(row.size(), 255);
    ASSERT_GT(names.size(), 255);
    // The second row has just three cells. It is accepted, and it shows that reading goes on at
    // the right place after the long line.
    const QByteArray text = "CGATS.5\r\nBEGIN_DATA_FORMAT\r\n" + names + "\r\nEND_DATA_FORMAT\r\nNUMBER_OF_SETS 2\r\n"
                            "BEGIN_DATA\r\n" + row + "\r\n2 SHORT 1\r\nEND_DATA\r\n";
    CMeasureFileIT8 reader;
    ASSERT_TRUE(Read(reader, text));
    EXPECT_EQ(reader.GetFieldNames().size(), 38);
    EXPECT_EQ(reader.GetRowCount(), 2);
    EXPECT_EQ(RowOf(reader, 1).size(), 38);
    EXPECT_EQ(RowOf(reader, 1).last(), "0.730000");
}

TEST(MeasureFileIT8, LineRules)
{
    struct Case {
        const char* what;
        QByteArray text;
        bool ok;
        // Rows held after the read, also after a refused one: rows stored before the failing line
        // stay in the reader.
        int rows;
    };
    // The count covers lines in the data block, not rows. In the first case a count of 3 is used
    // up by row 1, the comment and row 2, so two rows are held and END_DATA is not reached.
    const Case cases[] = {
        {"# alone is a comment, also in the data block where it counts as a line",
         "# c\r\n" + kHead + "NUMBER_OF_SETS 3\r\nBEGIN_DATA\r\n1 a 1\r\n# x\r\n2 b 2\r\nEND_DATA\r\n", true, 2},
        {"#NOTE is no comment", "#NOTE x\r\n" + kHead + "NUMBER_OF_SETS 1\r\nBEGIN_DATA\r\n1 a 1\r\n", false, 0},
        {"CGATS.17 is no identification", "CGATS.17\r\nNUMBER_OF_SETS 1\r\nBEGIN_DATA\r\n1 a 1\r\n", false, 0},
        {"IT8.7/2X begins like IT8.7/2", "IT8.7/2X\r\nNUMBER_OF_SETS 1\r\nBEGIN_DATA\r\n1 a 1\r\n", true, 1},
        {"fewer sets than rows: the rest is ignored",
         kHead + "NUMBER_OF_SETS 1\r\nBEGIN_DATA\r\n1 a 1\r\n2 b 2\r\nrubbish\r\n", true, 1},
        {"more sets than rows: END_DATA counts, then the file ends",
         kHead + "NUMBER_OF_SETS 4\r\nBEGIN_DATA\r\n1 a 1\r\n2 b 2\r\nEND_DATA\r\n", false, 2},
        {"a line after END_DATA inside the count is refused",
         kHead + "NUMBER_OF_SETS 3\r\nBEGIN_DATA\r\n1 a 1\r\nEND_DATA\r\n2 b 2\r\n", false, 1},
        {"no NUMBER_OF_SETS: no rows", kHead + "BEGIN_DATA\r\n1 a 1\r\nEND_DATA\r\n", true, 0},
        {"end of file before BEGIN_DATA", kHead + "NUMBER_OF_SETS 1\r\n", false, 0},
        {"lower-case keywords", "it8.7/2\r\nnumber_of_sets 1\r\nbegin_data\r\n1 a 1\r\nend_data\r\n", true, 1},
        {"an unknown word outside the blocks", kHead + "FOO 1\r\nNUMBER_OF_SETS 1\r\nBEGIN_DATA\r\n1 a 1\r\n", false, 0},
        {"an empty file", "", false, 0},
    };
    for (const auto& c : cases) {
        CMeasureFileIT8 reader;
        EXPECT_EQ(Read(reader, c.text), c.ok) << c.what;
        EXPECT_EQ(reader.GetRowCount(), c.rows) << c.what;
    }
}

TEST(MeasureFileIT8, BlocksKeysAndHeaderValues)
{
    {
        // Without END_DATA_FORMAT the rows become further field names.
        CMeasureFileIT8 reader;
        ASSERT_TRUE(Read(reader, "IT8.7/2\r\nBEGIN_DATA_FORMAT\r\nSAMPLE_ID LAB_L\r\nNUMBER_OF_SETS 1\r\n"
                                 "BEGIN_DATA\r\n1 50\r\n"));
        // The lines with NUMBER_OF_SETS and BEGIN_DATA are still treated as keywords inside the
        // open block, so just 1 and 50 are added to the names.
        EXPECT_EQ(reader.GetFieldNames(), QStringList({"SAMPLE_ID", "LAB_L", "1", "50"}));
        EXPECT_EQ(reader.GetRowCount(), 0);
    }
    {
        // A repeated sample number replaces the row; numbers are cut to 16 bits.
        CMeasureFileIT8 reader;
        ASSERT_TRUE(Read(reader, kHead + "NUMBER_OF_SETS 3\r\nBEGIN_DATA\r\n1 a 1\r\n1 b 2\r\n65538 c 3\r\n"));
        // 65538 - 65536 = 2, so the third line is stored as sample 2. Its first cell keeps the
        // full text, because only the key is cut.
        EXPECT_EQ(reader.GetRowCount(), 2);
        EXPECT_EQ(RowOf(reader, 1), QStringList({"1", "B", "2"}));
        EXPECT_EQ(RowOf(reader, 2), QStringList({"65538", "C", "3"}));
    }
    {
        CMeasureFileIT8 reader;
        ASSERT_TRUE(Read(reader, "IT8.7/2\r\nORIGINATOR \"Two words\"\r\nCREATED \"Dec 1, 2025\"\r\n"
                                 "ILLUMINANT \"D50\" # x y\r\nOBSERVER \" 2 \"\r\nKEYWORD\r\nSAMPLE_BACKING \"white\"\r\n"
                                 "LGOROWLENGTH 12\r\nNUMBER_OF_SETS 0\r\nBEGIN_DATA\r\n"));
        // The originator is cut at the first blank and keeps its opening quotation mark, while
        // CREATED below loses its mark.
        EXPECT_EQ(reader.GetOriginator(), "\"TWO");
        EXPECT_EQ(reader.GetCreated(), "DEC");
        EXPECT_EQ(reader.GetIlluminant(), QStringList({"D50"}));
        // Blanks inside the quotation marks separate words, so a blank at either end gives an
        // empty word.
        EXPECT_EQ(reader.GetObserver(), QStringList({"", "2", ""}));
        // A keyword line without a value still adds an entry, an empty one.
        EXPECT_EQ(reader.GetKeywords(), QStringList({""}));
        EXPECT_EQ(reader.GetSampleBacking(), "WHITE");
        EXPECT_EQ(reader.GetRowLength(), 12);
    }
}

TEST(MeasureFileIT8, BlankLineAmongRowsRaisesInvalidArgument)
{
    CMeasureFileIT8 reader;
    // Blank lines are skipped in the header but not here: a row needs a sample number in its first
    // cell. Callers get an exception, not false.
    EXPECT_THROW(Read(reader, kHead + "NUMBER_OF_SETS 3\r\nBEGIN_DATA\r\n1 a 1\r\n\r\n2 b 2\r\n"),
                 platform::CInvalidArgException);
    EXPECT_THROW(Read(reader, kHead + "NUMBER_OF_SETS 3\r\nBEGIN_DATA\r\n1 a 1\n\n2 b 2\n"),
                 platform::CInvalidArgException);
}

TEST(MeasureFileIT8, ColorSpaceOfTheDeviceGroupStandingLast)
{
    struct Case {
        QByteArray names;
        int code;
    };
    // The device group has to end the list. In the 5CLR case there are six names, so a group of
    // five starts at index 1, where 5CLR_1 stands. CMYK followed by LAB_L is no longer last and
    // gives none.
    const Case cases[] = {
        {"SAMPLE_ID LAB_L LAB_A LAB_B CMYK_C CMYK_M CMYK_Y CMYK_K", MEASURE_CS_CMYK},
        {"SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L", MEASURE_CS_NONE},
        {"SAMPLE_ID 5CLR_1 A B C D", MEASURE_CS_5CLR}, // only the first name of a group counts
        {"SAMPLE_ID 6CLR_1 2 3 4 5 6", MEASURE_CS_6CLR},
        {"7CLR_1 2 3 4 5 6 7", MEASURE_CS_7CLR},
        {"SAMPLE_ID RGB_R RGB_G RGB_B", MEASURE_CS_NONE},
        {"SAMPLE_ID LAB_L LAB_A LAB_B XYZ_X XYZ_Y XYZ_Z", MEASURE_CS_NONE},
    };
    for (const auto& c : cases) {
        CMeasureFileIT8 reader;
        // No rows are given; the names alone decide the result.
        ASSERT_TRUE(Read(reader, "IT8.7/2\r\nBEGIN_DATA_FORMAT\r\n" + c.names + "\r\nEND_DATA_FORMAT\r\nBEGIN_DATA\r\n"));
        EXPECT_EQ(reader.GetColorSpace(), c.code) << c.names.toStdString();
    }
}

TEST(MeasureFileIT8, WritesTheHeaderAndRowsByteForByte)
{
    CMeasureFileIT8 reader;
    // Values come with and without quotation marks and in small letters, to show that the output
    // has one form for all.
    ASSERT_TRUE(Read(reader, "IT8.7/2\r\nLGOROWLENGTH 5\r\nORIGINATOR \"me\"\r\nDESCRIPTOR x\r\nCREATED \"1/1/2000\"\r\n"
                             "INSTRUMENTATION \"SP\"\r\nMEASUREMENT_SOURCE \"M0\"\r\nILLUMINANT \"D50\"\r\n"
                             "OBSERVER 2\r\nPRINT_CONDITIONS \"P\"\r\nSAMPLE_BACKING black\r\nKEYWORD \"K1\"\r\n"
                             "KEYWORD K2\r\nNUMBER_OF_FIELDS 3\r\nBEGIN_DATA_FORMAT\r\nSAMPLE_ID SAMPLE_NAME LAB_L\r\n"
                             "END_DATA_FORMAT\r\nNUMBER_OF_SETS 3\r\nBEGIN_DATA\r\n1 a 10\r\n2 b 20\r\n3 c 30\r\n"
                             "END_DATA\r\n"));
    const QByteArray today = QDate::currentDate().toString("MM/dd/yyyy").toLatin1();
    // The name line ends with a tab before CR LF, whereas the data rows do not. Both are compared
    // exactly.
    const QByteArray header = "IT8.7/2\r\n"
                              "LGOROWLENGTH\t5\r\n"
                              "ORIGINATOR\t\"ME\"\r\n"
                              "DESCRIPTOR\t\"X\"\r\n"
                              "CREATED\t\"" + today + "\"\r\n"
                              "INSTRUMENTATION\t\"SP\"\r\n"
                              "MEASUREMENT_SOURCE\t\"M0\"\r\n"
                              "ILLUMINANT\t\"D50\"\r\n"
                              "OBSERVER\t\"2\"\r\n"
                              "PRINT_CONDITIONS\t\"P\"\r\n"
                              "SAMPLE_BACKING\t\"BLACK\"\r\n"
                              "KEYWORD\t\"K1\"\r\n"
                              "KEYWORD\t\"K2\"\r\n"
                              "NUMBER_OF_FIELDS\t3\r\n"
                              "BEGIN_DATA_FORMAT\r\n"
                              "SAMPLE_ID\tSAMPLE_NAME\tLAB_L\t\r\n"
                              "END_DATA_FORMAT\r\n";
    // All rows with their own numbers.
    EXPECT_EQ(Write(reader, 1, 4), header + "NUMBER_OF_SETS\t3\r\nBEGIN_DATA\r\n1\tA\t10\r\n2\tB\t20\r\n3\tC\t30\r\n"
                                            "END_DATA\r\n");
    // From 0: row 1 becomes 2, row 3 is outside; the count states the rows written.
    EXPECT_EQ(Write(reader, 0, 3), header + "NUMBER_OF_SETS\t2\r\nBEGIN_DATA\r\n2\tA\t10\r\n3\tB\t20\r\nEND_DATA\r\n");
    // Negative ends: from 0 up to the number of rows held.
    EXPECT_EQ(Write(reader, -5, -1), Write(reader, 0, 3));
    // A range far beyond the rows, and an empty range.
    EXPECT_EQ(Write(reader, 3, 2000000000), header + "NUMBER_OF_SETS\t1\r\nBEGIN_DATA\r\n1\tC\t30\r\nEND_DATA\r\n");
    // An empty range leaves out NUMBER_OF_SETS and the data block altogether, so the output equals
    // that of WriteHeader below.
    EXPECT_EQ(Write(reader, 2, 2), header);

    QByteArray only;
    QBuffer device(&only);
    device.open(QIODevice::WriteOnly);
    EXPECT_TRUE(reader.WriteHeader(device));
    EXPECT_EQ(only, header);
}

TEST(MeasureFileIT8, CountOfWrittenRowsReadsBack)
{
    // Rows 2 and 4 are missing from 1 ... 5: the header must not claim five.
    CMeasureFileIT8 reader;
    ASSERT_TRUE(Read(reader, kHead + "NUMBER_OF_SETS 3\r\nBEGIN_DATA\r\n1 a 1\r\n3 c 3\r\n5 e 5\r\nEND_DATA\r\n"));
    // The range spans five numbers, of which three are held. A count of 5 would make the reader
    // take END_DATA for a row and then run into the end of the file, so the output could not be
    // read back.
    const QByteArray out = Write(reader, 1, 6);
    EXPECT_TRUE(out.contains("NUMBER_OF_SETS\t3\r\n"));
    CMeasureFileIT8 again;
    ASSERT_TRUE(Read(again, out));
    EXPECT_EQ(again.GetRowCount(), 3);
    // Gaps are kept: the last row is still sample 5 and does not move up to 3.
    EXPECT_EQ(RowOf(again, 5), QStringList({"5", "E", "5"}));
}

TEST(MeasureFileIT8, ReferenceHeaderWords)
{
    CMeasureFileReference reader;
    ASSERT_TRUE(Read(reader, "IT8.7/2\r\nDATE: 1/2/2003 10:00\r\nNUMBEROFSTRIPS 7\r\nLGOROWLENGTH 9\r\n"
                             "BEGIN_DATA_FORMAT\r\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K\r\nEND_DATA_FORMAT\r\n"
                             "NUMBER_OF_SETS 1\r\nBEGIN_DATA\r\n1 10 20 30 40\r\n",
                     MEASURE_CS_CMYK));
    EXPECT_EQ(reader.GetDateWords(), QStringList({"1/2/2003", "10:00"}));
    // Taken from NUMBEROFSTRIPS, although the format block names five columns. The writer then
    // states this 7 as well.
    EXPECT_EQ(reader.GetNumberOfFields(), 7);
    EXPECT_EQ(reader.GetOwnRowLength(), 9);
    // The row length went into the reference reader's own field, so the base class value remains
    // 0.
    EXPECT_EQ(reader.GetRowLength(), 0);
    EXPECT_EQ(reader.GetDetectedColorSpace(), MEASURE_CS_CMYK);
    EXPECT_TRUE(Write(reader, 1, 2).contains("NUMBER_OF_FIELDS\t7\r\n"));
}

TEST(MeasureFileIT8, DecimalValuesAsTheCLibraryReadsThem)
{
    // Conversion stops at the first character that does not fit and keeps what was read so far;
    // without any digits the result is 0.
    EXPECT_EQ(CMeasureFileIT8::ToInt("12AB"), 12);
    EXPECT_EQ(CMeasureFileIT8::ToInt("-3"), -3);
    EXPECT_EQ(CMeasureFileIT8::ToInt("X"), 0);
    // A number too large for int is held at the upper limit and does not wrap round.
    EXPECT_EQ(CMeasureFileIT8::ToInt("99999999999999"), INT_MAX);
    EXPECT_EQ(CMeasureFileIT8::ToDouble("-1.5E2"), -150.0);
    EXPECT_EQ(CMeasureFileIT8::ToDouble("+.25X"), 0.25);
    EXPECT_EQ(CMeasureFileIT8::ToDouble("ABC"), 0.0);
    EXPECT_EQ(CMeasureFileIT8::ToDouble("1E999"), HUGE_VAL);
}

TEST(C3Matrix, MultipliesItsInput)
{
    C3Matrix m;
    EXPECT_EQ(m.GetSize(), 3);
    m.SetElement(0, 0, 1);
    m.SetElement(0, 2, 2);
    m.SetElement(2, 1, -1);
    m.SetInput(0, 3);
    m.SetInput(1, 4);
    m.SetInput(2, 5);
    m.Multiply();
    // Row 0 is (1, 0, 2), so 1 * 3 + 2 * 5 = 13. Row 1 was never set and gives 0, and row 2 gives
    // -1 * 4 = -4.
    EXPECT_EQ(m.GetOutput(0), 13);
    EXPECT_EQ(m.GetOutput(1), 0);
    EXPECT_EQ(m.GetOutput(2), -4);
    m.Resize(2);
    EXPECT_EQ(m.GetSize(), 2);
    m.Multiply();
    // Had the old elements and inputs been kept, this would be 1 * 3 + 0 * 4 = 3. Resizing
    // therefore means filling the matrix again.
    EXPECT_EQ(m.GetOutput(0), 0);
}
