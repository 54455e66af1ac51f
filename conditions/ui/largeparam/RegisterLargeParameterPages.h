#pragma once
// Makes the large-parameter pages known to the page factory (CProfilePageFactory) under their
// class names, for the large-parameter controller to ask for them. Called once from the
// program's start-up and from the tests that need the real pages.

void RegisterLargeParameterPages();
