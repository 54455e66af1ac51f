#pragma once
// Makes the profile library's pages known to the entry controllers (the save pages of the
// information controller) and installs the save-path dialog of the wizard framework. Call
// once at the program's start-up, and from tests that need the real pages.

void RegisterProfilePages();
