#pragma once
// The program's wizard parts made known to their factories by class number and class name:
// the entry controllers of the libraries above the profile library, every library's pages and
// the launcher's page binders. The program calls it once at start-up, before the first wizard
// can run; tests that run the program's own wizards call it too.

void RegisterWizardParts();
