#pragma once
// The X-Rite variant: the IT8.7 / CGATS text unchanged. No reader choice ever picks it.

#include "calibration/MeasureFileIT8.h"

class CMeasureFileXRite : public CMeasureFileIT8
{
public:
    CMeasureFileXRite() = default;
};
