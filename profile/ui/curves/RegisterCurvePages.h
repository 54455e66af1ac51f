#pragma once
// Registers the pages of this folder with the page factory (CProfilePageFactory), by their
// class names: "CMultiInkLimitPage", "CMultiInkLimitPageAll", "CMultiInkLimitPageTri". The
// program calls it once at start-up, before wizards run; tests that need the real pages too.

void RegisterCurvePages();
