// The replacement and special-colour files of a print job, over the colour-adjustment index of
// the installation.

#include "RipFixture.h"

#include "printing/rip/PrintJobReplaceFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rip::test {
namespace {

// Runs CPrintJobReplaceFiles against an index file and an Adjust folder that SetUp makes inside
// the fixture's installation. Expected paths come from Adjust and written files are read back with
// Lines. googletest builds a new fixture object for each test, so m_job carries nothing over from
// one test to the next.
class PrintJobReplaceFilesTest : public RipTest
{
protected:
    void SetUp() override
    {
        RipTest::SetUp();
        // Keys are the ink set code plus a suffix, under the model's section. What is absent
        // matters as much as what is present: 0060100101 has a REPLACE key but no COLOR key and no
        // special-colour keys, and 0040100201 points its REPLACE2 key at a folder.
        m_install.WriteFile(QStringLiteral("Parameter/ColorAdjust.ini"),
                            "[VM1601001]\r\n"
                            "0040100101_REPLACE2=Replace\\white.txt\r\n"
                            "0040100101_COLOR=1\r\n"
                            "0040100101_REPLACE=slot.txt\r\n"
                            "0040100101_SPECIALCOLOR=sc1.txt\r\n"
                            "0040100101_SPECIALCOLOR2=sc2.txt\r\n"
                            "0040100101_SPECIALCOLOR0=sc0.txt\r\n"
                            "0040100101_SPECIALCOLOR_Si=si.txt\r\n"
                            "0060100101_REPLACE2=white6.txt\r\n"
                            "0060100101_REPLACE=slot6.txt\r\n"
                            "0040100201_REPLACE2=Replace\r\n");
        // Needed twice: as the parent folder of white.txt, and as the folder that the 0040100201
        // key names, so that opening it as a file fails.
        QDir().mkpath(Adjust(QStringLiteral("Replace")));
    }

    QString Adjust(const QString& name) const { return m_install.Path(QStringLiteral("Adjust/") + name); }

    // The file is opened without text translation, so the split works only on real CR LF line
    // ends; a file with bare LF would come back as one long line. Blank lines are dropped and so
    // are not checked. A file that cannot be opened gives an empty list, which fails against any
    // expected content.
    static QStringList Lines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    CPrintJobReplaceFiles m_job;
};

TEST_F(PrintJobReplaceFilesTest, SpecialInksAreWrittenInKeyOrder)
{
    const auto condition = Condition(kModelV5, QStringLiteral("0040100101"), 1440);
    CPrintCondition print;
    const int inks[] = {15, 131};
    // The count and the list go in together; the second half of the test sets the count alone,
    // since zero inks need no list.
    print.SetSpecialInks(2, inks);
    const QString file = m_job.MakeReplaceFileWithSpecialInks(*condition, print);
    EXPECT_EQ(file, Adjust(QStringLiteral("Replace/white.txt")));
    // The special inks follow the four fixed ones, so the multi-colour count is 4 + 2 = 6 and the
    // list ends in 15,131, while the mono-colour lines repeat the special inks alone.
    EXPECT_EQ(Lines(file), (QStringList{QStringLiteral("[TWR_SECTION]"), QStringLiteral("SpecialInkCount=2"),
                                        QStringLiteral("SpecialInk=15,131"), QStringLiteral("MultiColorInkCount=6"),
                                        QStringLiteral("MultiColorInk=1,2,3,4,15,131"),
                                        QStringLiteral("MonoColorDstCount=2"), QStringLiteral("MonoColorDst=15,131")}));

    // No special inks: the n = 0 values, rewriting the same file in place.
    CPrintCondition none;
    none.m_nSpecialInkCount = 0;
    EXPECT_EQ(m_job.MakeReplaceFileWithSpecialInks(*condition, none), file);
    // An empty ink list is written as a single 0, not as an empty value. Comparing the whole list
    // also shows that nothing of the longer first version is left behind in the file.
    EXPECT_EQ(Lines(file), (QStringList{QStringLiteral("[TWR_SECTION]"), QStringLiteral("SpecialInkCount=0"),
                                        QStringLiteral("SpecialInk=0"), QStringLiteral("MultiColorInkCount=4"),
                                        QStringLiteral("MultiColorInk=1,2,3,4"), QStringLiteral("MonoColorDstCount=0"),
                                        QStringLiteral("MonoColorDst=0")}));
}

TEST_F(PrintJobReplaceFilesTest, MissingKeyOrFailedWriteGivesNoFile)
{
    CPrintCondition print;
    // The key names a folder: the first write fails.
    EXPECT_EQ(m_job.MakeReplaceFileWithSpecialInks(*Condition(kModelV5, QStringLiteral("0040100201"), 1440), print),
              QString());
    // The failed write must leave the folder itself in place.
    EXPECT_TRUE(QFileInfo(Adjust(QStringLiteral("Replace"))).isDir());
    // No key for the model.
    EXPECT_EQ(m_job.MakeReplaceFileWithSpecialInks(*Condition(kModelV2, QStringLiteral("0040200101"), 720), print),
              QString());
    // Slot colour without the "_COLOR" key.
    EXPECT_EQ(m_job.MakeReplaceFileWithSlotColor(80, *Condition(kModelV5, QStringLiteral("0060100101"), 1440)),
              QString());
    // The REPLACE key does name slot6.txt, so this shows that the missing COLOR key stops the job
    // before it creates the file.
    EXPECT_FALSE(QFile::exists(Adjust(QStringLiteral("slot6.txt"))));
}

TEST_F(PrintJobReplaceFilesTest, SlotColorMode)
{
    const QString file = m_job.MakeReplaceFileWithSlotColor(80, *Condition(kModelV5, QStringLiteral("0040100101"), 1440));
    EXPECT_EQ(file, Adjust(QStringLiteral("slot.txt")));
    // The value passed in, 80, lands in the seventh of the eight positions and the others stay 0.
    EXPECT_EQ(Lines(file), (QStringList{QStringLiteral("[TWR_SECTION]"),
                                        QStringLiteral("CMYKSlotColor_0=100:0,0,0,0,0,0,80,0")}));
}

TEST_F(PrintJobReplaceFilesTest, SpecialColorFileByCountAndSilver)
{
    const auto condition = Condition(kModelV5, QStringLiteral("0040100101"), 1440);
    // A count of 1 uses the key without a digit, while 2 and 0 use the keys ending in that digit.
    // No key ends in 3, so the null name stands for an empty result.
    const std::pair<int, const char*> cases[] = {{1, "sc1.txt"}, {2, "sc2.txt"}, {0, "sc0.txt"}, {3, nullptr}};
    for (const auto& [n, name] : cases) {
        CPrintCondition print;
        print.m_nSpecialInkCount = n;
        EXPECT_EQ(m_job.GetSpecialColorFile(*condition, print), name ? Adjust(QString::fromLatin1(name)) : QString()) << n;
    }
    CPrintCondition print;
    print.SetSpecialColorFile(QStringLiteral("kept.txt"));
    m_job.ApplySpecialColorSiFile(print, *condition);
    EXPECT_EQ(print.GetSpecialColorFile(), QStringLiteral("kept.txt")); // no silver print
    // Kind 5 is what makes the same call, with the same condition, take the file of the "_Si" key;
    // before this line it left "kept.txt" alone.
    print.m_nSpecialInkKind = 5;
    m_job.ApplySpecialColorSiFile(print, *condition);
    EXPECT_EQ(print.GetSpecialColorFile(), Adjust(QStringLiteral("si.txt")));
    // A silver print without an "_Si" key keeps what it had.
    m_job.ApplySpecialColorSiFile(print, *Condition(kModelV5, QStringLiteral("0060100101"), 1440));
    EXPECT_EQ(print.GetSpecialColorFile(), Adjust(QStringLiteral("si.txt")));
}

TEST_F(PrintJobReplaceFilesTest, PrepareChoosesByLayerWhiteInkAndDot)
{
    const auto plain = Condition(kModelV5, QStringLiteral("0040100101"), 1440); // variable dot
    const auto white = Condition(kModelV5, QStringLiteral("0060100101"), 1440); // white-ink setting 2
    const int one[] = {15};
    {
        CPrintCondition print;
        print.SetReplaceFile(QStringLiteral("old"));
        print.SetSpecialColorFile(QStringLiteral("kept"));
        // With the layer order left at its default the old replacement file is cleared, but the
        // special-colour file is not touched.
        m_job.PrepareReplaceFiles(print, *plain); // colour only
        EXPECT_EQ(print.GetReplaceFile(), QString());
        EXPECT_EQ(print.GetSpecialColorFile(), QStringLiteral("kept"));
    }
    {
        CPrintCondition print;
        print.m_nLayerOrder = 1;
        print.SetSpecialInks(1, one);
        m_job.PrepareReplaceFiles(print, *plain);
        EXPECT_EQ(print.GetReplaceFile(), Adjust(QStringLiteral("Replace/white.txt")));
        EXPECT_EQ(print.GetSpecialColorFile(), Adjust(QStringLiteral("sc1.txt")));
    }
    {
        // The white-ink setting leaves the replacement file out while the mask limit allows it.
        CPrintCondition print;
        print.m_nLayerOrder = 2;
        print.SetSpecialInks(1, one);
        // The index does hold white6.txt for this ink set, so the empty name below comes from the
        // choice made here and not from a missing key.
        m_job.PrepareReplaceFiles(print, *white);
        EXPECT_EQ(print.GetReplaceFile(), QString());
        EXPECT_TRUE(print.m_bMaskLimit);
    }
}

TEST_F(PrintJobReplaceFilesTest, MaskLimitFlag)
{
    // The model table lists 0040100201 as a colour-reverse ink set and 0040100101 as none. In the
    // cases below the whole quotient of pass by ratio decides: 4 / 4 and 2 / 2 give 1 and clear
    // the flag, while 8 / 4 = 2 and 2 / 4 = 0 leave it set. The first case has a priority,
    // firmware and pass that would each refuse a colour-reverse set, yet expects true.
    const auto reverse1440 = Condition(kModelV5, QStringLiteral("0040100201"), 1440); // ratio 4
    const auto reverse720 = Condition(kModelV5, QStringLiteral("0040100201"), 720);   // ratio 2
    const auto plain = Condition(kModelV5, QStringLiteral("0040100101"), 1440);
    struct Case
    {
        const char* what;
        const CProfileCondition* condition;
        int priority, port;
        const char* firmware;
        int pass;
        bool expected;
    } cases[] = {
        {"not a colour-reverse ink set", plain.get(), 1, CPrinterPortInfo::PORT_USB2, "0.10", 4, true},
        {"quality first", reverse1440.get(), 1, CPrinterPortInfo::PORT_FILE, "", 8, false},
        {"old firmware", reverse1440.get(), 0, CPrinterPortInfo::PORT_USB2, "1.10", 8, false},
        {"firmware not read for the file port", reverse1440.get(), 0, CPrinterPortInfo::PORT_FILE, "", 8, true},
        {"pass quotient 1", reverse1440.get(), 0, CPrinterPortInfo::PORT_USB2, "1.20", 4, false},
        {"pass quotient 2", reverse1440.get(), 0, CPrinterPortInfo::PORT_ETHER, "1.30", 8, true},
        {"pass quotient 1 of ratio 2", reverse720.get(), 0, CPrinterPortInfo::PORT_FILE, "", 2, false},
        {"pass below the ratio", reverse1440.get(), 0, CPrinterPortInfo::PORT_FILE, "", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPrintCondition print;
        print.m_nPriority = c.priority;
        print.m_port.m_nPortKind = c.port;
        print.m_port.SetFirmwareVersion(c.firmware);
        print.m_nPass = c.pass;
        // Starts from the opposite value, so the last check passes only if the call really stored
        // its result in the print condition.
        print.m_bMaskLimit = !c.expected;
        EXPECT_EQ(m_job.UpdateMaskLimitFlag(print, *c.condition), c.expected);
        EXPECT_EQ(print.m_bMaskLimit, c.expected);
    }
}

} // namespace
} // namespace rip::test
