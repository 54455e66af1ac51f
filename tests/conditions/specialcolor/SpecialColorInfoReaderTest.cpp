// The special-colour INI reader: selections, four-part sections of any wave form, the first
// header's smallest silver pass, and the selection lookup over the five- and four-part forms.

#include "support/TempInstallation.h"

#include "conditions/specialcolor/SpecialColorInfoReader.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Gives the tests an installation of their own, m_install, in which an INI of their choosing takes
// the place of the one already there. A test that writes nothing reads the installation's own
// special-colour file.
class SpecialColorInfoReaderTest : public InstallationTest
{
protected:
    // Returns the full path so that the call can stand inside the reader's constructor. The file
    // lies where a reader built without a path looks too, so the result may also be dropped.
    QString Write(const QByteArray& text)
    {
        m_install.WriteFile(QStringLiteral("Parameter/SpColorInfo.ini"), text);
        return m_install.Path(QStringLiteral("Parameter/SpColorInfo.ini"));
    }
};

// The order of the sections matters: the WF7 header stands before the WF5 ones, so a lookup
// without a wave form gets 9 and not 4. The counts 0, 3 and 1 of the WF5 sections differ so that a
// returned count tells which section was read.
const QByteArray kIni = "; special colours\r\n"
                        "[VM1601002]\r\nSelectionCount=2\r\n"
                        "[VM1601002:1OS720V:WF7:0040200101]\r\nSilverMinimalPass=9\r\n"
                        "[VM1601002:1OS720V:WF5:0040200101:6Pass]\r\nSelectionCount=0\r\n"
                        "[VM1601002:1OS720V:WF5:0040200101]\r\nSelectionCount=3\r\nSilverMinimalPass=4\r\n"
                        "[VM1601002:1OS720V:WF5:0040200101:8Pass]\r\nSelectionCount=1\r\n"
                        "[VM1601002:1OS720V:WF5:0040200101:0]\r\nName=Silver A\r\n";

TEST_F(SpecialColorInfoReaderTest, SectionsAndTheSmallestSilverPass)
{
    const SpecialColorInfoReader reader(Write(kIni));
    // The comment line is not a header. The six are the model, the WF7 section, and four for WF5:
    // two with a pass, the plain one and the record ":0".
    EXPECT_EQ(reader.GetHeaderLines().size(), 6);
    EXPECT_TRUE(reader.HasSelections(QStringLiteral("VM1601002")));
    EXPECT_FALSE(reader.HasSelections(QStringLiteral("VM1601002:1OS720V:WF7:0040200101"))) << "no count";
    EXPECT_FALSE(reader.HasSelections(QStringLiteral("VM1601001")));

    // A row names a model, a mode and an ink set but no wave form. Where no section fits, the
    // silver pass is -1, which cannot be mistaken for a real pass number.
    const struct
    {
        const char* model;
        const char* mode;
        const char* inkSet;
        bool has;
        int silver;
    } cases[] = {
        // Any wave form; the first such header counts, though a later one has its own value.
        {"VM1601002", "1OS720V", "0040200101", true, 9},
        {"VM1601002", "1OS720V", "0040200102", false, -1},
        {"VM1601002", "1OS1440V", "0040200101", false, -1},
        // Codes match only as written, never as patterns.
        {"VM.601002", "1OS720V", "0040200101", false, -1},
        {"VM1601002", "1OS720V", "00402001.*", false, -1},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since the checks below are the same lines for each
        // row.
        SCOPED_TRACE(std::string(c.model) + ":" + c.mode + ":" + c.inkSet);
        const QString model = QString::fromLatin1(c.model), mode = QString::fromLatin1(c.mode),
                      inkSet = QString::fromLatin1(c.inkSet);
        EXPECT_EQ(reader.HasSection(model, mode, inkSet), c.has);
        EXPECT_EQ(reader.GetSilverMinimalPass(model, mode, inkSet), c.silver);
    }
}

// One reader serves all four lookups, and the later checks depend on what the earlier ones left in
// it. Changing the order of the calls changes the expected values.
TEST_F(SpecialColorInfoReaderTest, FindSelectionTriesFivePartsThenFour)
{
    SpecialColorInfoReader reader(Write(kIni));
    const QString model = QStringLiteral("VM1601002"), mode = QStringLiteral("1OS720V"),
                  inkSet = QStringLiteral("0040200101"), wave = QStringLiteral("WF5");
    // A 0 in the five-part form stops the lookup: nothing found, nothing kept.
    EXPECT_EQ(reader.FindSelection(model, mode, inkSet, wave, 6), 0);
    // The four-part section has a count of 3, so a lookup that went on after the 0 would have
    // returned 3 and kept that section's name.
    EXPECT_TRUE(reader.GetBaseSection().isEmpty());
    // Pass 8 becomes the suffix "8Pass". The count 1 comes from that section although the
    // four-part one offers 3, so the more specific form wins.
    EXPECT_EQ(reader.FindSelection(model, mode, inkSet, wave, 8), 1);
    EXPECT_EQ(reader.GetBaseSection(), QStringLiteral("VM1601002:1OS720V:WF5:0040200101:8Pass"));
    // No five-part section: the four-part one.
    EXPECT_EQ(reader.FindSelection(model, mode, inkSet, wave, 12), 3);
    EXPECT_EQ(reader.GetBaseSection(), QStringLiteral("VM1601002:1OS720V:WF5:0040200101"));
    // The pass that was asked for is kept, although the section that was found has no pass in its
    // name.
    EXPECT_EQ(reader.GetPass(), 12);
    // Nothing found: the last lookup's count and keys stay.
    EXPECT_EQ(reader.FindSelection(model, mode, inkSet, QStringLiteral("WF9"), 8), 3);
    // The wave form is still WF5 and not the WF9 just asked for. After a reuse, a count above 0
    // may therefore belong to an earlier lookup; compare the kept keys to tell.
    EXPECT_EQ(reader.GetWaveForm(), wave);
}

TEST_F(SpecialColorInfoReaderTest, AFileThatCannotBeReadHasNothing)
{
    // The empty path is not replaced by the default one: the installation has a special-colour
    // file at this point, and yet no header is read.
    for (const QString& path : {m_install.Path(QStringLiteral("Parameter/Missing.ini")), QString()}) {
        SpecialColorInfoReader reader(path);
        EXPECT_TRUE(reader.GetHeaderLines().isEmpty());
        EXPECT_FALSE(reader.HasSelections(QStringLiteral("VM1601002")));
        EXPECT_FALSE(reader.HasSection(QStringLiteral("VM1601002"), QStringLiteral("1OS720V"),
                                       QStringLiteral("0040200101")));
        EXPECT_EQ(reader.GetSilverMinimalPass(QStringLiteral("VM1601002"), QStringLiteral("1OS720V"),
                                              QStringLiteral("0040200101")),
                  -1);
        // The result is 0 because the reader is new. A reader with an earlier hit would give that
        // hit's count again.
        EXPECT_EQ(reader.FindSelection(QStringLiteral("VM1601002"), QStringLiteral("1OS720V"),
                                       QStringLiteral("0040200101"), QStringLiteral("WF5"), 8),
                  0);
    }
    // The installation's file by default (settings path 86).
    Write(kIni);
    EXPECT_TRUE(SpecialColorInfoReader().HasSelections(QStringLiteral("VM1601002")));
}

// Compares two ways down the same headers. FindBaseSection goes on to shorter names, such as
// model, mode and wave form and at last the model alone, while FindSelection ends at the four-part
// form.
TEST_F(SpecialColorInfoReaderTest, BaseSectionOfTheControllersAgainstFindSelection)
{
    SpecialColorInfoReader reader(Write("[VM1601002]\r\nSelectionCount=2\r\n"
                                        "[VM1601002:1OS720V:WF5:0040200101:6Pass]\r\nSelectionCount=0\r\n"
                                        "[VM1601002:1OS720V:WF5]\r\nSelectionCount=3\r\n"
                                        "[VM1601002:1OS720V:WF7:0040200101]\r\nSelectionCount=300\r\n"));
    const QString model = QStringLiteral("VM1601002"), mode = QStringLiteral("1OS720V"),
                  inkSet = QStringLiteral("0040200101");
    // No row expects FindSelection to find something. That matters because the rows share one
    // reader, and a hit in one row would show up as the result of the rows after it.
    const struct
    {
        const char* wave;
        int pass;
        const char* base; // of the controllers
        int count;
        int found; // by FindSelection, which reads the five- and four-part forms only
    } cases[] = {
        // A 0 in the five-part form: the controllers go on, FindSelection stops.
        {"WF5", 6, "VM1601002:1OS720V:WF5", 3, 0},
        // Only the model's section: it serves the controllers, not FindSelection.
        {"WF5", 8, "VM1601002:1OS720V:WF5", 3, 0},
        {"WF6", 8, "VM1601002", 2, 0},
        // A count above 256 is no count.
        {"WF7", 8, "VM1601002", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wave) + " " + std::to_string(c.pass));
        QString base;
        // The two calls take the wave form and the ink set in opposite order. All are strings, so
        // a mix-up compiles and shows only as a wrong count.
        EXPECT_EQ(reader.FindBaseSection(model, mode, QString::fromLatin1(c.wave), inkSet, c.pass, base), c.count);
        EXPECT_EQ(base, QString::fromLatin1(c.base));
        EXPECT_EQ(reader.FindSelection(model, mode, inkSet, QString::fromLatin1(c.wave), c.pass), c.found);
    }
    // The text put in beforehand shows that a failed search empties the output and does not leave
    // the caller's old value. This model has no section in the file, not even one of its own name.
    QString base = QStringLiteral("kept?");
    EXPECT_EQ(reader.FindBaseSection(QStringLiteral("VB6402001"), mode, QStringLiteral("WF0"), inkSet, 8, base), 0);
    EXPECT_TRUE(base.isEmpty());
}

// The major number goes into the upper 16 bits: "1.2" gives 65536 + 2 = 65538. In "1.2.3" the
// minor is 3 and the major 1, so the middle part is lost. A part that is not a number counts as 0,
// and blanks around a number do no harm.
TEST(SpecialColorInfoVersionTest, MajorAndMinorAroundTheLastPeriod)
{
    const std::pair<const char*, int> cases[] = {
        {"1.2", 65538}, {"0.0", 0}, {"2.10", (2 << 16) + 10}, {"1.2.3", (1 << 16) + 3},
        {"3", 3 << 16}, {"", 0},    {"x.y", 0},               {" 4 . 5", (4 << 16) + 5},
    };
    for (const auto& [text, version] : cases)
        EXPECT_EQ(SpecialColorInfoReader::ParseVersion(QString::fromLatin1(text)), version) << text;
}

TEST_F(SpecialColorInfoReaderTest, LoadConditionsOfTheDemoInstallation)
{
    // Reads the INI that comes with the installation, as nothing is written first. LoadConditions
    // takes the selection from the preceding FindSelection, so the lookup has to succeed before
    // it.
    SpecialColorInfoReader reader;
    ASSERT_EQ(reader.FindSelection(QStringLiteral("VM1601002"), QStringLiteral("1OS720V"), QStringLiteral("0040200101"),
                                   QStringLiteral("WF0"), 6),
              2);
    ASSERT_TRUE(reader.LoadConditions());
    ASSERT_EQ(reader.GetConditions().size(), 2u);
    // Refers into the reader's own list. The second LoadConditions below replaces the records, so
    // neither this reference nor the pattern taken from it may be used after that call.
    const CSpecialColorInfoConditionData& first = *reader.GetConditions()[0];
    EXPECT_EQ(first.m_nID, 0);
    EXPECT_EQ(first.m_strName, QStringLiteral("Silver standard"));
    EXPECT_EQ(first.m_nVersion, 65538);
    EXPECT_EQ(first.m_nCodeCount, 3);
    EXPECT_EQ(first.m_nConditionFlags, 7);
    ASSERT_EQ(first.m_arrCurves.size(), 1u);
    // The size kept beside a curve is the byte size of its file, so it is compared with the file
    // on disk and not with a fixed number.
    EXPECT_EQ(first.m_arrCurveSizes[0],
              int(QFile(m_install.Path(QStringLiteral("Preset/Variable/16bit/Variable001_004.curve16"))).size()));
    ASSERT_EQ(first.m_listPatterns.size(), 2u);
    const CSpecialColorInfoConditionData::tagPattern& silver = first.m_listPatterns[0];
    // Compared as one list, so a failure prints all the values together. The fourth code is 0
    // because the record has a code count of 3.
    EXPECT_EQ((std::vector<int>{silver.nPrintMethod, silver.nSetCode, silver.anCodes[0], silver.anCodes[1],
                                silver.anCodes[2], silver.anCodes[3], silver.nRecommend, silver.nLevel,
                                silver.nDensity, silver.nVDCurveID}),
              (std::vector<int>{1, 19, 133, 4, 7, 0, 1, 2, 80, 1}));
    EXPECT_EQ(first.GetMetallicPatternValue(), 80);
    EXPECT_EQ(reader.GetConditions()[1]->m_strName, QStringLiteral("Silver dense"));
    EXPECT_EQ(reader.GetConditions()[1]->m_arrCurves.size(), 2u);
    // A second call replaces the records.
    ASSERT_TRUE(reader.LoadConditions());
    EXPECT_EQ(reader.GetConditions().size(), 2u);
}

} // namespace
