#pragma once
// Helpers of the calibration tests: charts written as measurement files, curve data, and a
// synthetic printer whose response is known.

#include "calibration/CalibrationAlgorithmIF.h"
#include "tintcore/CurveData.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <memory>
#include <vector>

namespace caltest {

struct Patch
{
    std::array<double, 3> lab{};
    std::vector<double> dev;
};

// An IT8.7/2 file holding L*a*b* and the device values of every patch.
inline QByteArray ChartText(const std::vector<Patch>& patches)
{
    const size_t ch = patches.empty() ? 4 : patches[0].dev.size();
    QByteArray t = "IT8.7/2\nORIGINATOR\t\"Test\"\nNUMBER_OF_FIELDS\t" + QByteArray::number(int(5 + ch))
                   + "\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tLAB_L\tLAB_A\tLAB_B";
    static const char* cmyk[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    for (size_t c = 0; c < ch; ++c) {
        t += '\t';
        if (ch == 4)
            t += cmyk[c];
        else
            t += QByteArray::number(int(ch)) + "CLR_" + QByteArray::number(int(c + 1));
    }
    t += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t" + QByteArray::number(int(patches.size())) + "\nBEGIN_DATA\n";
    int id = 1;
    for (const Patch& p : patches) {
        t += QByteArray::number(id++);
        for (double v : p.lab)
            t += '\t' + QByteArray::number(v, 'f', 6);
        for (double v : p.dev)
            t += '\t' + QByteArray::number(v, 'f', 6);
        t += '\n';
    }
    t += "END_DATA\n";
    return t;
}

// Patches of these L*a*b* values, with device values 0 in four channels.
inline std::vector<Patch> LabSet(const std::vector<std::array<double, 3>>& labs)
{
    std::vector<Patch> out;
    for (const auto& l : labs)
        out.push_back({l, {0, 0, 0, 0}});
    return out;
}

inline tagMeasureSource Memory(const QByteArray& text)
{
    tagMeasureSource s;
    s.isMemory = 1;
    s.data = text;
    return s;
}

// count curves of type (1, 2, 4) with n identity points and ink ids ids.
inline std::unique_ptr<tintcore::CCurveData> IdentityCurves(int type, const std::vector<int>& ids, int n)
{
    auto data = std::make_unique<tintcore::CCurveData>();
    data->SetUsedType(type);
    // 32-bit curves hold levels of the full 32-bit scale as the bit pattern of their points.
    const double top = type == 1 ? 255.0 : type == 2 ? 65535.0 : 4294967295.0;
    for (int id : ids) {
        auto* e = tintcore::CCurveDataEntry::CreateCurveDataEntry(type);
        e->SetInkID(id);
        long last = 0;
        for (int i = 0; i < n; ++i) {
            const auto v = static_cast<uint32_t>(type == 4 ? (4294967295u / (n - 1)) * double(i) : std::floor(top * i / (n - 1) + 0.5));
            last = type == 4 ? static_cast<long>(static_cast<int32_t>(v)) : static_cast<long>(v);
            e->AddPoint(last);
        }
        e->SetMax(last);
        data->AddTail(e);
    }
    return data;
}

inline std::vector<long> Points(const tintcore::CCurveDataEntry* e)
{
    std::vector<long> v(e->GetPointCount());
    for (int i = 0; i < e->GetPointCount(); ++i)
        e->GetPoint(i, v[i]);
    return v;
}

// A printer with a known dot gain: an ink at t percent covers g(t) = 1 - (1 - t/100)^2.2 of the
// paper, and colours mix linearly in L*a*b* between paper white and the inks' solids.
struct Printer
{
    std::array<double, 3> white{95, 0, 2};
    std::vector<std::array<double, 3>> solids{{55, -37, -50}, {48, 74, -3}, {89, -5, 93}, {16, 0, 0}};
    double gamma = 2.2;

    double Cover(double t) const { return 1 - std::pow(1 - std::clamp(t, 0.0, 100.0) / 100.0, gamma); }
    std::array<double, 3> Measure(const std::vector<double>& dev) const
    {
        std::array<double, 3> lab = white;
        for (size_t c = 0; c < dev.size() && c < solids.size(); ++c)
            for (int i = 0; i < 3; ++i)
                lab[i] += Cover(dev[c]) * (solids[c][i] - white[i]);
        return lab;
    }
    Patch Print(const std::vector<double>& dev) const { return {Measure(dev), dev}; }
};

// White, then `steps` even single-ink steps of every channel.
inline std::vector<Patch> LinearizationChart(const Printer& p, int channels, int steps)
{
    std::vector<Patch> out{p.Print(std::vector<double>(channels, 0.0))};
    for (int c = 0; c < channels; ++c)
        for (int s = 1; s <= steps; ++s) {
            std::vector<double> dev(channels, 0.0);
            dev[c] = 100.0 * s / steps;
            out.push_back(p.Print(dev));
        }
    return out;
}

// A basis chart as the calibration prints it: the ramps first (`steps` even single-ink steps of
// every channel), its white row last.
inline std::vector<Patch> BasisChart(const Printer& p, int channels, int steps)
{
    std::vector<Patch> out = LinearizationChart(p, channels, steps);
    std::rotate(out.begin(), out.begin() + 1, out.end());
    return out;
}

// White, black steps at every level, and for each level a small C/M/Y grid whose largest value
// is the level: a gray-balance chart.
// With more than four channels the further inks stay at 0.
inline std::vector<Patch> GrayBalanceChart(const Printer& p, const std::vector<double>& levels, int channels = 4)
{
    std::vector<Patch> out{p.Print({0, 0, 0, 0})};
    for (double v : levels)
        out.push_back(p.Print({0, 0, 0, v}));
    for (double v : levels)
        for (double fm : {0.6, 0.8, 1.0})
            for (double fy : {0.6, 0.8, 1.0})
                out.push_back(p.Print({v, v * fm, v * fy, 0}));
    for (double v : levels)
        for (double fc : {0.6, 0.8})
            for (double fo : {0.8, 1.0})
                out.push_back(p.Print({v * fc, v * fo, v, 0}));
    for (Patch& patch : out)
        patch.dev.resize(static_cast<size_t>(channels), 0.0);
    return out;
}

} // namespace caltest
