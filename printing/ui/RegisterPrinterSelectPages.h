#pragma once
// Makes the printer select pages known to the page factory (CProfilePageFactory) by their class
// names. Called once from the program's start-up and from the tests that need the real pages.

void RegisterPrinterSelectPages();
