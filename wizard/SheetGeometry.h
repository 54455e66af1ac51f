#pragma once
// Geometry rules of the wizard sheet, pure: the header band, the left pane's split between
// the information list and the step tree, and pulling a remembered window rectangle back
// onto a monitor.

#include <QRect>

// A window rectangle as the settings store it: right and bottom are exclusive.
struct WindowRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const WindowRect&) const = default;
};

// Shifts the rectangle, keeping its size, so that it ends at the monitor's right edge when it
// reaches beyond it, then starts at its left edge when it begins left of it; then the same
// for bottom and top.
WindowRect ClampToMonitor(WindowRect rect, const WindowRect& monitor);

// 4 x the dialog font's height + 20.
int HeaderHeight(int fontHeight);

constexpr int kPaneWidth = 200;

struct PaneLayout
{
    QRect infoCaption, infoList, stepCaption, stepTree; // empty when absent
};

// The left pane between the header (top) and the button line (bottom); lineHeight is the
// dialog font's height + 2.
PaneLayout ComputePaneLayout(int headerHeight, int bottom, int lineHeight, bool hasStepTree,
                             bool hasInfoList);
