#pragma once
// The library exports whole classes; everything not marked here stays inside it.

#define LEDGERWELL_EXPORT __attribute__((visibility("default")))
#define LEDGERWELL_HIDDEN __attribute__((visibility("hidden")))
