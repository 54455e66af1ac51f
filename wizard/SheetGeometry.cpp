/*
 * Computes plain rectangles for the wizard sheet from numbers passed in, without touching a widget
 * or keeping state. The header height feeds the pane layout, which starts ten pixels below it.
 */
#include "wizard/SheetGeometry.h"

#include <cstdlib>

WindowRect ClampToMonitor(WindowRect rect, const WindowRect& monitor)
{
    auto shiftX = [&rect](int dx) {
        rect.left += dx;
        rect.right += dx;
    };
    auto shiftY = [&rect](int dy) {
        rect.top += dy;
        rect.bottom += dy;
    };
    if (rect.right > monitor.right)
        shiftX(monitor.right - rect.right);
    // Tested after the right edge, so a rectangle wider than the monitor ends up with its left
    // edge visible. The vertical pair works alike.
    if (rect.left < monitor.left)
        shiftX(monitor.left - rect.left);
    if (rect.bottom > monitor.bottom)
        shiftY(monitor.bottom - rect.bottom);
    if (rect.top < monitor.top)
        shiftY(monitor.top - rect.top);
    return rect;
}

int HeaderHeight(int fontHeight)
{
    // The sign is dropped: -13 and 13 both give 72.
    return 4 * std::abs(fontHeight) + 20;
}

namespace {
// From left, top to right, bottom (exclusive), as the pane's rules give them.
QRect Span(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}
} // namespace

PaneLayout ComputePaneLayout(int headerHeight, int bottom, int lineHeight, bool hasStepTree, bool hasInfoList)
{
    PaneLayout layout;
    const int left = 10;
    const int right = kPaneWidth + 10;
    const int top = headerHeight + 10;
    const int low = bottom - 10;
    if (hasStepTree && hasInfoList) {
        // Multiplies before dividing to keep integer precision. With header 100, bottom 470 and
        // line height 15, top is 110, low is 460 and split is 310: the list spans 125 to 309, the
        // step caption 311 to 326.
        const int split = top + (low - top) * 4 / 7;
        layout.infoCaption = Span(left, top, right, top + lineHeight);
        layout.infoList = Span(left, top + lineHeight, right, split - 1);
        layout.stepCaption = Span(left, split + 1, right, split + lineHeight + 1);
        layout.stepTree = Span(left, split + lineHeight + 1, right, low);
    } else if (hasStepTree) {
        layout.stepCaption = Span(left, top, right, top + lineHeight);
        layout.stepTree = Span(left, top + lineHeight, right, low);
    } else if (hasInfoList) {
        layout.infoCaption = Span(left, top, right, top + lineHeight);
        layout.infoList = Span(left, top + lineHeight, right, low);
    }
    return layout;
}
