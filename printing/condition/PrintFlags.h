#pragma once
// The print flags one print carries from its caller through the print job and the print
// settings dialog.

enum : unsigned
{
    PRINT_SINGLE_IMAGE = 0x1,       // one image (test print, ink estimate)
    PRINT_CHART = 0x2,              // the pages of a chart
    PRINT_INK_LIMIT_CHART = 0x10,   // a chart of an ink-limit owner (with PRINT_CHART)
    PRINT_DEFAULT_ROUTE = 0x10000,  // a single image that keeps the condition's route code
    PRINT_HIFI_COMBINED = 0x20000,  // a chart printed from the chart-print wizard
    PRINT_METALLIC = 0x100000,      // the profile is a metallic-colour profile
    PRINT_MULTI_INK_LIMIT = 0x200000, // the chart of the multi-ink-limit page
};
