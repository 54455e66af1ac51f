// The label strip beside a printed page (text needs the GUI, hence this target): the sheet is the
// label, then the page; the rows of the page are those of the page printed without a label.

#include "RipJobFixture.h"

#include "printing/condition/PrintLabelData.h"

#include <QIODevice>

namespace rip::test {
namespace {

class DemoLabel : public CPrintLabelData
{
public:
    QStringList GetLines() const override
    {
        return {QStringLiteral("Demo gloss PVC 720 x 720"), QStringLiteral("2026/12/17")};
    }
    bool WriteReport(QIODevice* file) const override { return file->write("label\r\n") > 0; }
};

class RipLabelStripTest : public RipJobTest
{
protected:
    // The rows of the raster, one QByteArray each, from the bands the engine received.
    std::vector<QByteArray> Rows(int planes, int width) const
    {
        std::vector<QByteArray> rows;
        const qsizetype rowBytes = qsizetype(planes) * width;
        const auto calls = Calls();
        for (const auto& call : calls) {
            if (call.name != "PlusRipRasterData")
                continue;
            const auto& bytes = call.arguments.at(1);
            for (std::size_t at = 0; at + std::size_t(rowBytes) <= bytes.size(); at += std::size_t(rowBytes))
                rows.emplace_back(reinterpret_cast<const char*>(bytes.data() + at), rowBytes);
        }
        return rows;
    }
};

TEST_F(RipLabelStripTest, LabelThenPage)
{
    const QString page = ChartPage();
    imaging::CRasterImage source;
    ASSERT_TRUE(source.Load(page));
    CPrintCondition print;
    FilePrint(print);
    print.m_nLabelSize = 2;
    print.m_pLabelData = std::make_shared<DemoLabel>();
    CKTXRipDllCtrl bridge;
    Run(bridge, print, {page});
    ASSERT_EQ(m_messages, QStringList());

    const CRipRaster::tagGeometry& g = bridge.GetGeometry();
    ASSERT_GT(g.nLabelHeight, 0);
    EXPECT_EQ(g.nPageWidth, 1033);
    EXPECT_EQ(g.nPageHeight, 225);
    // The label is narrower than the page: padded to the page's width.
    EXPECT_FALSE(g.bLabelWider);
    EXPECT_EQ(g.nOffset, 1033 - g.nLabelWidth);
    EXPECT_EQ(g.nRasterHeight, 225 + g.nLabelHeight);

    const std::vector<QByteArray> rows = Rows(4, 1033);
    ASSERT_EQ(int(rows.size()), g.nRasterHeight);
    // The label's rows carry its text somewhere; the page's rows follow it unchanged.
    bool inked = false;
    for (int r = 0; r < g.nLabelHeight && !inked; ++r)
        inked = rows[std::size_t(r)].count('\0') != rows[std::size_t(r)].size();
    EXPECT_TRUE(inked);
    std::vector<QByteArray> expected;
    for (const QByteArray& band : ReferenceBands(source, 1033, 225, false, 8, {}))
        for (qsizetype at = 0; at < band.size(); at += 4 * 1033)
            expected.push_back(band.mid(at, 4 * 1033));
    ASSERT_EQ(expected.size(), 225u);
    for (std::size_t r = 0; r < expected.size(); ++r)
        ASSERT_TRUE(rows[std::size_t(g.nLabelHeight) + r] == expected[r]) << "page row " << r;
}

} // namespace
} // namespace rip::test
