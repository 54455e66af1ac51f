#pragma once
// Makes the ICC pages known to the page factory (the ICC entry controller and the launcher ask
// for them by class name). Called once at start-up, and by the tests that need the real pages.

void RegisterIccPages();
