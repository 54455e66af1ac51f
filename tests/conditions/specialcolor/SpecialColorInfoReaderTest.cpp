// The special-colour INI reader: selections, four-part sections of any wave form, the first
// header's smallest silver pass, and the selection lookup over the five- and four-part forms.

#include "support/TempInstallation.h"

#include "conditions/specialcolor/SpecialColorInfoReader.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class SpecialColorInfoReaderTest : public InstallationTest
{
protected:
    QString Write(const QByteArray& text)
    {
        m_install.WriteFile(QStringLiteral("Parameter/SpColorInfo.ini"), text);
        return m_install.Path(QStringLiteral("Parameter/SpColorInfo.ini"));
    }
};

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
    EXPECT_EQ(reader.GetHeaderLines().size(), 6);
    EXPECT_TRUE(reader.HasSelections(QStringLiteral("VM1601002")));
    EXPECT_FALSE(reader.HasSelections(QStringLiteral("VM1601002:1OS720V:WF7:0040200101"))) << "no count";
    EXPECT_FALSE(reader.HasSelections(QStringLiteral("VM1601001")));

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
        SCOPED_TRACE(std::string(c.model) + ":" + c.mode + ":" + c.inkSet);
        const QString model = QString::fromLatin1(c.model), mode = QString::fromLatin1(c.mode),
                      inkSet = QString::fromLatin1(c.inkSet);
        EXPECT_EQ(reader.HasSection(model, mode, inkSet), c.has);
        EXPECT_EQ(reader.GetSilverMinimalPass(model, mode, inkSet), c.silver);
    }
}

TEST_F(SpecialColorInfoReaderTest, FindSelectionTriesFivePartsThenFour)
{
    SpecialColorInfoReader reader(Write(kIni));
    const QString model = QStringLiteral("VM1601002"), mode = QStringLiteral("1OS720V"),
                  inkSet = QStringLiteral("0040200101"), wave = QStringLiteral("WF5");
    // A 0 in the five-part form stops the lookup: nothing found, nothing kept.
    EXPECT_EQ(reader.FindSelection(model, mode, inkSet, wave, 6), 0);
    EXPECT_TRUE(reader.GetBaseSection().isEmpty());
    EXPECT_EQ(reader.FindSelection(model, mode, inkSet, wave, 8), 1);
    EXPECT_EQ(reader.GetBaseSection(), QStringLiteral("VM1601002:1OS720V:WF5:0040200101:8Pass"));
    // No five-part section: the four-part one.
    EXPECT_EQ(reader.FindSelection(model, mode, inkSet, wave, 12), 3);
    EXPECT_EQ(reader.GetBaseSection(), QStringLiteral("VM1601002:1OS720V:WF5:0040200101"));
    EXPECT_EQ(reader.GetPass(), 12);
    // Nothing found: the last lookup's count and keys stay.
    EXPECT_EQ(reader.FindSelection(model, mode, inkSet, QStringLiteral("WF9"), 8), 3);
    EXPECT_EQ(reader.GetWaveForm(), wave);
}

TEST_F(SpecialColorInfoReaderTest, AFileThatCannotBeReadHasNothing)
{
    for (const QString& path : {m_install.Path(QStringLiteral("Parameter/Missing.ini")), QString()}) {
        SpecialColorInfoReader reader(path);
        EXPECT_TRUE(reader.GetHeaderLines().isEmpty());
        EXPECT_FALSE(reader.HasSelections(QStringLiteral("VM1601002")));
        EXPECT_FALSE(reader.HasSection(QStringLiteral("VM1601002"), QStringLiteral("1OS720V"),
                                       QStringLiteral("0040200101")));
        EXPECT_EQ(reader.GetSilverMinimalPass(QStringLiteral("VM1601002"), QStringLiteral("1OS720V"),
                                              QStringLiteral("0040200101")),
                  -1);
        EXPECT_EQ(reader.FindSelection(QStringLiteral("VM1601002"), QStringLiteral("1OS720V"),
                                       QStringLiteral("0040200101"), QStringLiteral("WF5"), 8),
                  0);
    }
    // The installation's file by default (settings path 86).
    Write(kIni);
    EXPECT_TRUE(SpecialColorInfoReader().HasSelections(QStringLiteral("VM1601002")));
}

} // namespace
