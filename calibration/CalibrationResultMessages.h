#pragma once
// The messages the pages show for a computation's result code before they fail the step with
// 6200 "Failed to create curves.", and the messages that end a calibration step.

#include <cstdint>

namespace calibration {

// The message of a result code; 0 for a code without one. The measurement-file codes
// 0x3011010 .. 0x3011021 have their messages on the linearization pages only.
unsigned ResultMessageId(std::uint32_t code, bool linearizationPage);

// The message a calibration step ends with after a computation that wrote its curves:
// 7113 "There is the case that is not possible adjust by calibration so that delta E is too
// big." for the far-target warning, 6282 "Curves have been adjusted successfully." for success
// and any other warning; 0 for an error.
unsigned CalibrationStepMessage(std::uint32_t code);

} // namespace calibration
