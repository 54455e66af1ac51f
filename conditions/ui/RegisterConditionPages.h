#pragma once
// Makes the pages of this library known to the page factory (CProfilePageFactory) by their
// class names, so that controllers and the wizard launcher ask for them without naming them.
// Called once from the program's start-up and from the tests that need the real pages.

void RegisterConditionPages();
