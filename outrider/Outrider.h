#pragma once
// The device-status library: one include for its interface.

#include "outrider/OutputError.h"
#include "outrider/Port1394Status.h"
#include "outrider/PortEtherStatus.h"
#include "outrider/PortUsb2Status.h"
