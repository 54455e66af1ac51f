/*
 * Checks that the selection record and the archive beneath it read and write a binary side file
 * field by field, and that bad input leaves the record alone. SideFile builds the expected bytes
 * without the record's help, so reads, writes and damaged variants are judged against one layout.
 * The record's tests go from bytes in memory through SerializeWorking to files on disk; the
 * archive's own tests cover the text and number forms below them.
 */
#include "conditions/selection/Archive.h"
#include "conditions/selection/SelectConditionSingleton.h"
#include "platform/Singleton.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A side file written field by field in the documented order.
struct SideFile
{
    int inkCount = 2;
    int valueCount = 3;
    bool tail = true;

    QByteArray Bytes() const
    {
        CArchive a;
        for (int i = 1; i <= 12; ++i)
            a.Write(QStringLiteral("text %1").arg(i));
        // Both counts stand together, but the inks follow only after the values, six numbers and
        // seven texts, so a reader has to hold on to the ink count until then.
        a.Write(std::int32_t(inkCount));
        a.Write(std::int32_t(valueCount));
        for (int i = 0; i < valueCount; ++i)
            a.Write(std::int32_t(100 + i));
        for (std::int32_t v : {8, 2, 3, 1, 0, 40}) // pass, value 2, overprint, direction, high speed, half-tone
            a.Write(v);
        for (const char* t : {"A", "B", "C", "D", "E", "image.tif", "G"})
            a.Write(QString::fromLatin1(t));
        for (int i = 0; i < inkCount; ++i) {
            // Types 5 and 7 are chosen for what the record derives from them: the reading test
            // expects m_bLight for the first and m_nType78Mark for the second, and neither is in
            // the bytes.
            a.Write(std::int32_t(i == 0 ? 5 : 7));
            a.Write(i == 0 ? QStringLiteral("Light cyan") : QStringLiteral("Orange"));
            a.Write(std::int32_t(10 + i));
        }
        for (std::int32_t f : {1, 0, 1, 0})
            a.Write(f);
        a.Write(QStringLiteral("text 13"));
        a.Write(std::int32_t(6)); // step index
        if (tail) {
            a.Write(std::int32_t(-8));
            a.Write(std::int32_t(-9));
            a.Write(QStringLiteral("text 14"));
        }
        return a.GetData();
    }
};

class SelectConditionTest : public ::testing::Test
{
protected:
    // googletest calls this even when an ASSERT has ended the test body early, so the reset does
    // not depend on a test reaching its own DeleteInstance.
    void TearDown() override { platform::ResetSingletonsForTest(); }

    CSelectConditionSingleton m_record;
};

TEST_F(SelectConditionTest, ReadsTheFieldsInOrder)
{
    const QByteArray bytes = SideFile{}.Bytes();
    CArchive in(bytes);
    ASSERT_TRUE(m_record.SerializeWorking(in));
    EXPECT_EQ(m_record.m_strText[0], QStringLiteral("text 1"));
    EXPECT_EQ(m_record.m_strText[11], QStringLiteral("text 12"));
    ASSERT_EQ(m_record.m_nValueCount, 3);
    EXPECT_EQ(m_record.m_pValues[2], 102);
    EXPECT_EQ(m_record.GetPass(), 8);
    EXPECT_EQ(m_record.m_nValue2, 2);
    EXPECT_EQ(m_record.GetOverprint(), 3);
    EXPECT_EQ(m_record.GetDirection(), 1);
    EXPECT_EQ(m_record.GetHighSpeed(), 0);
    EXPECT_EQ(m_record.GetHalftone(), 40);
    EXPECT_EQ(m_record.m_strTextA, QStringLiteral("A"));
    EXPECT_EQ(m_record.GetTextF(), QStringLiteral("image.tif"));
    ASSERT_EQ(m_record.m_nInkCount, 2);
    EXPECT_EQ(m_record.m_pInks[0].m_nInkType, 5);
    EXPECT_TRUE(m_record.m_pInks[0].m_bLight) << "inks are set up by their type";
    EXPECT_EQ(m_record.m_pInks[1].m_strName, QStringLiteral("Orange"));
    EXPECT_EQ(m_record.m_pInks[1].m_nType78Mark, 1);
    EXPECT_EQ(m_record.m_pInks[1].m_nSlotNo, 11);
    EXPECT_EQ(m_record.m_nFlag1, 1);
    EXPECT_EQ(m_record.m_nFlag4, 0);
    EXPECT_EQ(m_record.m_strText13, QStringLiteral("text 13"));
    EXPECT_EQ(m_record.GetStepIndex(), 6);
    EXPECT_EQ(m_record.m_nValue8, -8);
    EXPECT_EQ(m_record.m_nValue9, -9);
    EXPECT_EQ(m_record.m_strText14, QStringLiteral("text 14"));

    // Writing gives the same bytes back.
    CArchive out;
    // The same method writes here because the archive was made without data. The byte comparison
    // catches a field added or moved in one direction only.
    ASSERT_TRUE(m_record.SerializeWorking(out));
    EXPECT_EQ(out.GetData(), bytes);
}

TEST_F(SelectConditionTest, FileEndingAfterTheStepIndex)
{
    SideFile file;
    file.tail = false;
    QByteArray bytes = file.Bytes();
    m_record.m_nValue8 = 77; // what the file lacks stays as it was (the remake page resets first)
    m_record.m_strText14 = QStringLiteral("kept");
    CArchive in(bytes);
    ASSERT_TRUE(m_record.SerializeWorking(in));
    EXPECT_EQ(m_record.GetStepIndex(), 6);
    EXPECT_EQ(m_record.m_nValue8, 77);
    EXPECT_EQ(m_record.m_strText14, QStringLiteral("kept"));

    // Ending inside the tail keeps what was read of it.
    CArchive partial(bytes + QByteArray::fromHex("05000000") + QByteArray::fromHex("0600"));
    // The six added bytes hold one whole little-endian number, 5, and half of the next. m_nValue8
    // therefore goes from 77 to 5, while m_nValue9 keeps the 0 it had.
    ASSERT_TRUE(m_record.SerializeWorking(partial));
    EXPECT_EQ(m_record.m_nValue8, 5);
    EXPECT_EQ(m_record.m_nValue9, 0) << "a short value is not read";
}

TEST_F(SelectConditionTest, ResetKeepsTextsSevenToTenWithFlagZero)
{
    for (int i = 0; i < 12; ++i)
        m_record.m_strText[i] = QString::number(i + 1);
    m_record.m_strTextF = m_record.m_strText13 = m_record.m_strText14 = m_record.m_strImageText = QStringLiteral("x");
    m_record.m_nPass = m_record.m_nFlag3 = m_record.m_nValue9 = 4;
    m_record.m_nStepIndex = 3;
    m_record.Reset(0);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(m_record.m_strText[i].isEmpty(), i < 6 || i > 9) << "text " << i + 1;
    EXPECT_TRUE(m_record.GetTextF().isEmpty());
    EXPECT_TRUE(m_record.m_strText13.isEmpty());
    EXPECT_TRUE(m_record.m_strText14.isEmpty());
    EXPECT_TRUE(m_record.GetImageText().isEmpty());
    EXPECT_EQ(m_record.GetPass(), 0);
    EXPECT_EQ(m_record.m_nFlag3, 0);
    EXPECT_EQ(m_record.m_nValue9, 0);
    EXPECT_EQ(m_record.GetStepIndex(), -1);
    m_record.Reset(1);
    for (int i = 6; i < 10; ++i)
        EXPECT_TRUE(m_record.m_strText[i].isEmpty());
}

TEST_F(SelectConditionTest, CountsMustFitTheData)
{
    const QByteArray good = SideFile{}.Bytes();
    // Offset of the ink count: after the twelve texts.
    CArchive probe(good);
    QString skip;
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(probe.Read(skip));
    // The twelve texts take 198 of the 420 bytes: nine of 16 bytes and three of 18. Measuring with
    // the probe keeps the offset right if SideFile's texts change.
    const qsizetype inkCountAt = good.size() - probe.GetRemaining();
    const auto withCounts = [&](std::int32_t inks, std::int32_t values) {
        QByteArray bytes = good;
        // Only the counts are overwritten, so the length stays the same and contradicts them.
        // 0x40000000 values of four bytes come to 2^32 bytes, which wraps to 0 in 32 bits, so a
        // size check done in that width would let the count pass.
        qToLittleEndian(inks, bytes.data() + inkCountAt);
        qToLittleEndian(values, bytes.data() + inkCountAt + 4);
        return bytes;
    };
    // The sizes follow from the layout. After the ink count 218 bytes are left, so 218 / 9 + 1 =
    // 25 inks would need at least 225. The first cut passes 8 bytes of counts, 12 of values and 24
    // of numbers, then leaves 5 of the 6 bytes of "A". The second takes off 34: the tail's 26, the
    // step index's 4 and the last 4 of text 13.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"huge ink count", withCounts(0x7FFFFFFF, 3)},
        {"negative ink count", withCounts(-1, 3)},
        {"huge value count", withCounts(2, 0x40000000)},
        {"negative value count", withCounts(2, -5)},
        // Each ink takes at least 9 bytes: one more than what is left could hold.
        {"inks beyond the length", withCounts(std::int32_t((good.size() - inkCountAt - 4) / 9 + 1), 0)},
        {"cut inside the texts A to G", good.left(inkCountAt + 8 + 12 + 24 + 5)},
        {"cut before the step index", good.left(good.size() - 34)},
        {"empty", QByteArray()},
        {"a text longer than the file", QByteArray::fromHex("FFFEFFFFFF7F00")},
    };
    for (const auto& c : cases) {
        // Flag 1 also empties the texts that flag 0 keeps, so each case starts alike. The text set
        // next would be overwritten by a read that stored fields before it met the bad one.
        m_record.Reset(1);
        m_record.m_strText[7] = QStringLiteral("before");
        CArchive in(c.bytes);
        EXPECT_FALSE(m_record.SerializeWorking(in)) << c.name;
        EXPECT_EQ(m_record.m_strText[7], QStringLiteral("before")) << c.name << ": nothing taken";
        EXPECT_EQ(m_record.m_nInkCount, 0) << c.name;
        EXPECT_EQ(m_record.GetStepIndex(), -1) << c.name;
    }
}

TEST_F(SelectConditionTest, SideFileOnDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.vovoroS"));
    m_record.m_nPass = 12;
    m_record.m_strText[8] = QStringLiteral("日本語");
    QString error;
    ASSERT_TRUE(m_record.SaveWorkingFile(path, &error)) << error.toStdString();

    CSelectConditionSingleton read;
    // Index 8 is one of the texts Reset(0) keeps, so the stale text could outlive a reset and has
    // to be replaced from the file.
    read.m_strText[8] = QStringLiteral("stale");
    ASSERT_TRUE(read.LoadWorkingFile(path, &error)) << error.toStdString();
    EXPECT_EQ(read.GetPass(), 12);
    EXPECT_EQ(read.m_strText[8], QStringLiteral("日本語"));

    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Taken as a narrow text, the first byte 'n' is a length of 110 with only 14 bytes behind it,
    // so the load fails at the first field.
    broken.write("not a side file");
    broken.close();
    EXPECT_FALSE(read.LoadWorkingFile(path, &error));
    EXPECT_FALSE(error.isEmpty());
    // The 12 loaded before is gone: a failed SerializeWorking leaves the fields as they were, but
    // a failed LoadWorkingFile leaves a reset record.
    EXPECT_EQ(read.GetPass(), 0) << "as Reset left it";
    EXPECT_FALSE(read.LoadWorkingFile(dir.filePath(QStringLiteral("missing")), &error));
}

TEST_F(SelectConditionTest, OneRecordPerProcess)
{
    CSelectConditionSingleton* a = CSelectConditionSingleton::GetInstance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, CSelectConditionSingleton::GetInstance());
    EXPECT_EQ(a->GetStepIndex(), -1) << "created empty";
    CSelectConditionSingleton::DeleteInstance();
}

TEST(ArchiveTest, TextLengthForms)
{
    // The lengths lie on both sides of each change of form: 254 gives 3 + 1 + 508 = 512 bytes, 255
    // gives 3 + 3 + 510 = 516. 0xFFFE already takes the long form, although it would fit into 16
    // bits.
    for (qsizetype length : {qsizetype(0), qsizetype(1), qsizetype(254), qsizetype(255), qsizetype(0xFFFD),
                             qsizetype(0xFFFE), qsizetype(70000)}) {
        const QString text(length, u'é');
        CArchive out;
        out.Write(text);
        // Marker (3 bytes), then 1, 3 or 7 bytes of length, then UTF-16.
        const qsizetype prefix = length < 0xFF ? 1 : length < 0xFFFE ? 3 : 7;
        EXPECT_EQ(out.GetData().size(), 3 + prefix + 2 * length) << length;
        CArchive in(out.GetData());
        QString back;
        ASSERT_TRUE(in.Read(back)) << length;
        EXPECT_EQ(back, text);
        EXPECT_EQ(in.GetRemaining(), 0);
    }
}

TEST(ArchiveTest, NarrowTextsAndIntegers)
{
    // A narrow text is in the ANSI code page; one of 300 bytes has the 16-bit length form.
    QByteArray bytes = QByteArray::fromHex("05") + QByteArray("Caf\xC3\xA9");
    bytes += QByteArray::fromHex("FF2C01") + QByteArray(300, 'x');
    bytes += QByteArray::fromHex("FEFFFFFF");
    CArchive in(bytes);
    QString a, b;
    std::int32_t n = 0;
    ASSERT_TRUE(in.Read(a));
    // Five bytes give four characters, as C3 A9 is é in UTF-8: a narrow length counts bytes, not
    // characters.
    EXPECT_EQ(a, QStringLiteral("Café"));
    ASSERT_TRUE(in.Read(b));
    EXPECT_EQ(b.size(), 300);
    ASSERT_TRUE(in.Read(n));
    EXPECT_EQ(n, -2);
    EXPECT_FALSE(in.Read(n)) << "past the end";
    EXPECT_TRUE(in.IsFailed());
    EXPECT_FALSE(in.Read(a)) << "failed for good";
}

} // namespace
