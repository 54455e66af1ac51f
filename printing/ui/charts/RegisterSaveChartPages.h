#pragma once
// Start-up hooks of the chart pages and the chart list, called once from the program's start-up
// and from the tests that need the real pages.

// Makes the save-chart pages known to the page factory (CProfilePageFactory) by their class names.
void RegisterSaveChartPages();

// Has the multi-ink-limit page ask for its orange-ink chart through "Select output image".
void InstallChartChooser();
