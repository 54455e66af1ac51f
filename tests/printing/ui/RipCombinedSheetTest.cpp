// Combined sheets through the engine library: the three pages of the hi-fi chart 16 stacked
// under one label strip into one raster, the pages streamed from the sheet's last down, each in
// the ink values its channel palette gives, 16-bit samples always the byte times 257, the
// special layer as high as the whole sheet, the sheet's bottom edge at every open and the
// progress never beyond 100 %, in both layer orders.

#include "RipJobFixture.h"

#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/condition/PrintLabelData.h"

#include <QIODevice>
#include <set>

using namespace ktxrip;

namespace rip::test {
namespace {

class SheetLabel : public CPrintLabelData
{
public:
    QStringList GetLines() const override { return {QStringLiteral("Hi-fi A combined sheet")}; }
    bool WriteReport(QIODevice* file) const override { return file->write("label\r\n") > 0; }
};

constexpr int kPages = 3;
constexpr int kPatchesPerPage = 40; // the demo layout of chart 16: 1-40, 41-80, 81-120
constexpr int kPageWidth = 400;     // pixels at 72 dpi: 1000 device pixels at 180 dpi, wider than the label
constexpr int kPageHeight = 20;     // 50 device rows

// Cyan 10 % on every patch (byte 26); magenta tells the page: 20, 40 or 60 % (bytes 51, 102,
// 153); black 100 %. The reference reader takes the file's values times 10.
int MagentaByteOfPage(int page)
{
    return int((page + 1) * 20 * 2.55 + 0.5);
}

class RipCombinedSheetTest : public RipJobTest
{
protected:
    void SetUp() override
    {
        RipJobTest::SetUp();
        QByteArray text = "IT8.7/2\r\nORIGINATOR\t\"Demo\"\r\nNUMBER_OF_FIELDS\t5\r\nBEGIN_DATA_FORMAT\r\n"
                          "SAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\r\nEND_DATA_FORMAT\r\n"
                          "NUMBER_OF_SETS\t121\r\nBEGIN_DATA\r\n";
        for (int patch = 0; patch <= kPages * kPatchesPerPage; ++patch) {
            const int page = (patch - 1) / kPatchesPerPage;
            text += QByteArray::number(patch + 1) +
                    (patch == 0 ? QByteArray("\t0\t0\t0\t0\r\n")
                                : "\t1\t" + QByteArray::number((page + 1) * 2) + "\t0\t10\r\n");
        }
        text += "END_DATA\r\n";
        m_install.WriteFile(QStringLiteral("Job/HiFiA_Layout.txt"), text);
        // Every page walks its 40 patches across its width (palette entries 3 to 42).
        for (int page = 0; page < kPages; ++page) {
            imaging::CRasterImage image;
            ASSERT_TRUE(image.Create(kPageWidth, kPageHeight, 8));
            image.SetXDPI(72);
            image.SetYDPI(72);
            for (int y = 0; y < kPageHeight; ++y)
                for (int x = 0; x < kPageWidth; ++x)
                    image.GetRow(y)[x] = std::uint8_t(3 + x * kPatchesPerPage / kPageWidth);
            const QString path =
                m_install.Path(QStringLiteral("Job/HiFiA_Layout_%1.bmp").arg(page + 1, 3, 10, QChar(u'0')));
            ASSERT_TRUE(image.Save(path, imaging::IMAGE_BMP)) << image.GetLastError().toStdString();
            m_pages << path;
        }
    }
    void TearDown() override
    {
        CChartFileDataSingleton::DeleteInstance();
        RipJobTest::TearDown();
    }

    void SheetPrint(CPrintCondition& print, int layerOrder, int bits, int specialInkKind) const
    {
        FilePrint(print);
        print.m_bCombinePages = true;
        print.m_nLayoutChart = 16;
        print.m_strLayoutFile = m_install.Path(QStringLiteral("Job/HiFiA_Layout.txt"));
        print.m_nLabelSize = 2;
        print.m_pLabelData = std::make_shared<SheetLabel>();
        print.m_nLayerOrder = layerOrder;
        print.m_strReplaceFile = m_install.Path(QStringLiteral("Adjust/replace.ini"));
        print.m_nBitDepth = bits;
        print.m_nSpecialInkKind = specialInkKind;
    }

    QStringList m_pages;
};

// The calls of one rendering, from its open to its close.
struct Rendering
{
    std::vector<unsigned char> record; // as handed to the open
    std::vector<const tagRecordedCall*> calls;

    std::vector<const tagRecordedCall*> Named(const char* name) const
    {
        std::vector<const tagRecordedCall*> out;
        for (const auto* c : calls)
            if (c->name == name)
                out.push_back(c);
        return out;
    }
    int Rows() const
    {
        int rows = 0;
        for (const auto* data : Named("PlusRipRasterData"))
            rows += GetInt(data->arguments.at(0).data(), rrd::kRows);
        return rows;
    }
    std::vector<int> Header() const
    {
        const auto starts = Named("PlusRipRasterStart");
        if (starts.size() != 1)
            return {};
        const auto& h = starts.front()->arguments.at(0);
        return {GetInt(h.data(), rrh::kPlanes), GetInt(h.data(), rrh::kBits), GetInt(h.data(), rrh::kOne),
                GetInt(h.data(), rrh::kHeight), GetInt(h.data(), rrh::kWidth)};
    }
};

std::vector<Rendering> Renderings(const std::vector<tagRecordedCall>& calls)
{
    std::vector<Rendering> renderings;
    for (const auto& call : calls) {
        if (call.name == "PlusRenderingOpen")
            renderings.push_back({call.arguments.at(0), {}});
        else if (!renderings.empty())
            renderings.back().calls.push_back(&call);
    }
    return renderings;
}

// The distinct samples of one input plane of a colour transfer.
std::set<int> Samples(const tagRecordedCall& transfer, int plane, int bits)
{
    const auto& bytes = transfer.arguments.at(std::size_t(plane) + 1);
    std::set<int> samples;
    for (std::size_t at = 0; at < bytes.size(); at += bits / 8)
        samples.insert(bits == 16 ? bytes[at] | (bytes[at + 1] << 8) : bytes[at]);
    return samples;
}

TEST_F(RipCombinedSheetTest, PagesStackUnderOneLabelFromTheLastDownAndTheSpecialLayerSpansThem)
{
    const struct
    {
        int order, bits, kind;
    } cases[] = {
        {CPrintCondition::LAYER_SPECIAL_FIRST, 16, 2}, // a single page would take the percent steps
        {CPrintCondition::LAYER_SPECIAL_LAST, 16, 0},
        {CPrintCondition::LAYER_SPECIAL_LAST, 8, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "order " << c.order << ", " << c.bits << " bits, kind " << c.kind);
        CPrintCondition print;
        SheetPrint(print, c.order, c.bits, c.kind);
        CKTXRipDllCtrl bridge;
        Run(bridge, print, m_pages);
        ASSERT_EQ(m_messages, QStringList());
        ASSERT_EQ(m_log.Messages({CKTXRipDllCtrl::WM_RIP_SUCCEEDED}).size(), 1u);

        const CRipRaster::tagGeometry& g = bridge.GetGeometry();
        ASSERT_EQ(g.nPageHeight, 50);
        ASSERT_GT(g.nLabelHeight, 0);
        const int height = kPages * g.nPageHeight + g.nLabelHeight;
        const auto calls = Calls();
        const std::vector<Rendering> renderings = Renderings(calls);
        ASSERT_EQ(renderings.size(), 2u);
        const bool specialFirst = c.order == CPrintCondition::LAYER_SPECIAL_FIRST;
        const Rendering& color = renderings[specialFirst ? 1 : 0];
        const Rendering& special = renderings[specialFirst ? 0 : 1];

        const int planes = c.kind ? 5 : 4;
        EXPECT_EQ(color.Header(), (std::vector<int>{planes, c.bits, 1, height, g.nRasterWidth}));
        EXPECT_EQ(color.Rows(), height);
        EXPECT_EQ(special.Header(), (std::vector<int>{planes, 8, 1, height, g.nRasterWidth}));
        EXPECT_EQ(special.Rows(), height);
        for (const Rendering* r : {&color, &special})
            EXPECT_EQ(GetInt(r->record.data(), rjs::kPageBottom), height)
                << "the sheet's bottom at every open";

        // The label's band, then one band per page, the sheet's last page first.
        const auto transfers = color.Named("PlusRipColorTransfer");
        ASSERT_EQ(transfers.size(), 1u + kPages);
        const int scale = c.bits == 16 ? 257 : 1;
        for (int band = 1; band <= kPages; ++band) {
            const int page = kPages - band;
            SCOPED_TRACE(page);
            EXPECT_EQ(Samples(*transfers[std::size_t(band)], 0, c.bits), std::set<int>{26 * scale});
            EXPECT_EQ(Samples(*transfers[std::size_t(band)], 1, c.bits),
                      std::set<int>{MagentaByteOfPage(page) * scale});
            EXPECT_EQ(Samples(*transfers[std::size_t(band)], 2, c.bits), std::set<int>{0});
            EXPECT_EQ(Samples(*transfers[std::size_t(band)], 3, c.bits), std::set<int>{255 * scale});
        }

        int last = -1;
        for (const auto& e : m_log.entries)
            if (e.message == CKTXRipDllCtrl::WM_RIP_PROGRESS) {
                EXPECT_LE(int(e.wParam), 100);
                last = int(e.wParam);
            }
        EXPECT_EQ(last, 100);
    }
}

} // namespace
} // namespace rip::test
