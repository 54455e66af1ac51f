#pragma once
// The entry controllers by class number, the factory numbers 1 to 34 (25 and 30 both make the
// calibration target controller; 20 to 22 the ICM controller on route 0x100).
//
// The controllers of this library register themselves in the table of EntryCtrlFactory.cpp.
// A controller class that lives in another library (a media-property or special-colour
// controller above the profile library) registers its maker once at the program's start-up:
//
//   CEntryCtrlFactory::Register(2, [] { return new CMediaPropertyCtrl; });
//
// A number without a maker makes no controller: the entry-item lists then leave that entry
// out of the wizard. Register from the UI thread before wizards run.

#include <functional>

class CProfileEntryCtrl;

class CEntryCtrlFactory
{
public:
    enum
    {
        FIRST_NUMBER = 1,
        LAST_NUMBER = 34
    };
    using Maker = std::function<CProfileEntryCtrl*()>;

    // The controller class a number stands for ("CModelCtrl"); null outside 1 to 34.
    static const char* GetClassName(int number);
    // Replaces the maker of a number from 1 to 34; other numbers are ignored. An empty maker
    // removes it.
    static void Register(int number, Maker maker);
    static Maker Find(int number);
    // A new controller owned by the caller; null for a number without a maker.
    static CProfileEntryCtrl* Create(int number);
};
