// The curve control: redrawing eight 16-bit curves, and one step of a drag (the reshaping of
// the curve around the point, the notice, the redraw). Each must stay well under one frame
// (16 ms) for the editor to follow the mouse.

#include "bendwell/CurveCtrl.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_bendwell";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Eight measured-looking 16-bit curves of 256 values, in ink colours, shown by a control of
// 256 × n + 68 pixels in percent with intermediate points.
struct EightInks
{
    std::vector<std::vector<std::uint16_t>> values;
    std::vector<bendwell::tagCurve> edited, reference;
    QWidget parent;
    bendwell::CCurveCtrl* control = new bendwell::CCurveCtrl;

    explicit EightInks(int n)
    {
        const bendwell::COLORREF colors[] = {0xC0C000, 0xE000E0, 0x00C0C0, 0x000000,
                                             0x0080FF, 0x00FF00, 0x0000FF, 0xFF0000};
        values.resize(8);
        for (int c = 0; c < 8; ++c) {
            for (int i = 0; i < 256; ++i)
                values[size_t(c)].push_back(
                    std::uint16_t(std::lround(65535 * std::pow(i / 255.0, 0.6 + 0.12 * c))));
            bendwell::tagCurve record;
            record.crColor = colors[c];
            record.nBits = 16;
            record.nCount = 256;
            record.pValues = values[size_t(c)].data();
            edited.push_back(record);
        }
        reference = edited;
        const int size = 256 * n + 2 * bendwell::CCurveCtrl::kMargin;
        control->Create(0, QRect(0, 0, size, size), &parent,
                        bendwell::CCS_GRID | bendwell::CCS_PERCENT | bendwell::CCS_INTERMEDIATE,
                        QStringLiteral("CurveCtrl"));
        control->Initialize(8, reference.data(), edited.data(), bendwell::CURVE_MODE_WITH_REFERENCE);
        control->SetSelection(3);
    }
};

void BM_RedrawEightInks16Bit(benchmark::State& state)
{
    App();
    EightInks inks(int(state.range(0)));
    QImage image(inks.control->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        inks.control->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RedrawEightInks16Bit)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DragOnePoint(benchmark::State& state)
{
    App();
    EightInks inks(int(state.range(0)));
    QImage image(inks.control->size(), QImage::Format_ARGB32_Premultiplied);
    const QRectF plot = inks.control->PlotRect();
    const QPointF start = inks.control->PointOf(3, 40);
    QMouseEvent press(QEvent::MouseButtonPress, start, inks.control->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(inks.control, &press);
    bool up = false;
    for (auto _ : state) {
        // Between 50 % and 60 %: every step changes the curve.
        up = !up;
        const QPointF at(start.x(), plot.bottom() - plot.height() * (up ? 0.6 : 0.5));
        QMouseEvent move(QEvent::MouseMove, at, inks.control->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(inks.control, &move);
        inks.control->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DragOnePoint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
