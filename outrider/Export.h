#pragma once
// Export macro of the device-status library: built with hidden visibility, its interface
// classes are exported whole.

#define OUTRIDER_EXPORT __attribute__((visibility("default")))
