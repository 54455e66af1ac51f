#pragma once
// The options sheet ("Option"): the display unit, the job and the label pages.

#include "foundation/controls/TWRUserSheet.h"

class COptionSheet : public CTWRUserSheet
{
    Q_OBJECT
public:
    static constexpr unsigned IDS_CAPTION = 1457; // "Option"
    static constexpr int kTabWidth = 250;

    using CTWRUserSheet::CTWRUserSheet;
};
