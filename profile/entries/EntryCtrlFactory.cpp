/*
 * Maps the controller numbers to class names and to functions that create the controllers. Names
 * sit in a fixed table, makers in a registry that starts with the built-in ones and can be
 * extended through Register. Create looks up the maker with Find and calls it, so a registered
 * maker is used in the same way as a built-in one. Numbers outside the factory range are turned
 * away in each public method before the table or registry is touched.
 */
#include "profile/entries/EntryCtrlFactory.h"

#include "profile/calibration/CalibrationContainerCtrl.h"
#include "profile/calibration/CalibrationGrayBalanceCtrl.h"
#include "profile/calibration/CalibrationHistoryCtrl.h"
#include "profile/calibration/CalibrationInfoCtrl.h"
#include "profile/calibration/CalibrationInklimitCtrl.h"
#include "profile/calibration/CalibrationLinearizationCtrl.h"
#include "profile/calibration/CalibrationTargetCtrl.h"
#include "profile/curves/GrayBalanceCtrl.h"
#include "profile/curves/InkLimitCtrl.h"
#include "profile/curves/LinearizationCtrl.h"
#include "profile/curves/MultiInkLimitCtrl.h"
#include "profile/curves/SeparateLightCtrl.h"
#include "profile/curves/VariableCtrl.h"
#include "profile/curves/VariableInkLimitCtrl.h"
#include "profile/entries/InfoCtrl.h"
#include "profile/entries/MakerRegistry.h"
#include "profile/entries/ModelCtrl.h"
#include "profile/icm/ICMCtrl.h"
#include "profile/largeparam/LargeParameterCtrl.h"
#include "profile/passmask/MaskDownLoadCtrl.h"

namespace {

// The position in the table is the number minus FIRST_NUMBER, so an entry may not be moved or left
// out: number 10 reads the tenth name. Names are not unique, CICMCtrl stands for six numbers and
// CCalibrationTargetCtrl for two, so a name cannot be turned back into a number.
constexpr const char* kClassNames[] = {
    "CModelCtrl",                    // 1
    "CMediaPropertyCtrl",            // 2
    "CInkLimitCtrl",                 // 3
    "CVariableInkLimitCtrl",         // 4
    "CMultiInkLimitCtrl",            // 5
    "CMultiInkLimitCtrlAll",         // 6
    "CMultiInkLimitCtrlTri",         // 7
    "CVariableCtrl",                 // 8
    "CVariableCtrl16",               // 9
    "CSeparateLightCtrl",            // 10
    "CSeparateLightCtrl16",          // 11
    "CLinearizationCtrl",            // 12
    "CLinearizationCtrl16",          // 13
    "CGrayBalanceCtrl",              // 14
    "CGrayBalanceCtrl16",            // 15
    "CICMCtrl",                      // 16 kind 0
    "CICMCtrl",                      // 17 kind 1
    "CICMCtrl",                      // 18 kind 2
    "CInfoCtrl",                     // 19
    "CICMCtrl",                      // 20 kind 0, route 0x100
    "CICMCtrl",                      // 21 kind 1, route 0x100
    "CICMCtrl",                      // 22 kind 2, route 0x100
    "CCalibrationHistoryCtrl",       // 23
    "CCalibrationContainerCtrl",     // 24
    "CCalibrationTargetCtrl",        // 25
    "CCalibrationInfoCtrl",          // 26
    "CCalibrationInklimitCtrl",      // 27
    "CCalibrationLinearizationCtrl", // 28
    "CCalibrationGrayBalanceCtrl",   // 29
    "CCalibrationTargetCtrl",        // 30
    "CMaskDownLoadCtrl",             // 31
    "CLargeParameterCtrl",           // 32
    "CSpecialColorInfoCtrl",         // 33
    "CSpecialColorInfoEditableCtrl", // 34
};
// Catches a table that is too short or too long, but not two names that have changed places.
static_assert(std::size(kClassNames) == CEntryCtrlFactory::LAST_NUMBER);

bool IsFactoryNumber(int number)
{
    return number >= CEntryCtrlFactory::FIRST_NUMBER && number <= CEntryCtrlFactory::LAST_NUMBER;
}

// The controllers of this library.
std::map<int, CEntryCtrlFactory::Maker> BuiltInControllers()
{
    // Each maker creates a new object at every call. Numbers 2, 33 and 34 have a name in the table
    // but no maker here; they depend on Register. Numbers 20 to 22 use the same three kinds as 16
    // to 18, and what they return is the result of MakeReplacementVariant. A number added here
    // needs its name at the matching place in kClassNames.
    return {
        {1, [] { return new CModelCtrl; }},
        {3, [] { return new CInkLimitCtrl; }},
        {4, [] { return new CVariableInkLimitCtrl; }},
        {5, [] { return new CMultiInkLimitCtrl; }},
        {6, [] { return new CMultiInkLimitCtrlAll; }},
        {7, [] { return new CMultiInkLimitCtrlTri; }},
        {8, [] { return new CVariableCtrl; }},
        {9, [] { return new CVariableCtrl16; }},
        {10, [] { return new CSeparateLightCtrl; }},
        {11, [] { return new CSeparateLightCtrl16; }},
        {12, [] { return new CLinearizationCtrl; }},
        {13, [] { return new CLinearizationCtrl16; }},
        {14, [] { return new CGrayBalanceCtrl; }},
        {15, [] { return new CGrayBalanceCtrl16; }},
        {16, [] { return new CICMCtrl(CICMCtrl::KIND_NORMAL); }},
        {17, [] { return new CICMCtrl(CICMCtrl::KIND_HIFI_A); }},
        {18, [] { return new CICMCtrl(CICMCtrl::KIND_HIFI_B); }},
        {19, [] { return new CInfoCtrl; }},
        {20, [] { return (new CICMCtrl(CICMCtrl::KIND_NORMAL))->MakeReplacementVariant(); }},
        {21, [] { return (new CICMCtrl(CICMCtrl::KIND_HIFI_A))->MakeReplacementVariant(); }},
        {22, [] { return (new CICMCtrl(CICMCtrl::KIND_HIFI_B))->MakeReplacementVariant(); }},
        {23, [] { return new CCalibrationHistoryCtrl; }},
        {24, [] { return new CCalibrationContainerCtrl; }},
        {25, [] { return new CCalibrationTargetCtrl; }},
        {26, [] { return new CCalibrationInfoCtrl; }},
        {27, [] { return new CCalibrationInklimitCtrl; }},
        {28, [] { return new CCalibrationLinearizationCtrl; }},
        {29, [] { return new CCalibrationGrayBalanceCtrl; }},
        // The current measurement has the basis's controller.
        {30, [] { return new CCalibrationTargetCtrl; }},
        {31, [] { return new CMaskDownLoadCtrl; }},
        {32, [] { return new CLargeParameterCtrl; }},
    };
}

CMakerRegistry<int, CEntryCtrlFactory::Maker>& Controllers()
{
    // Built on the first call, not at program start, so Register also works from the static
    // initialiser of another source file. The language guarantees that this construction happens
    // once, even with several threads; it does not cover later calls on the registry.
    static CMakerRegistry<int, CEntryCtrlFactory::Maker> registry(BuiltInControllers());
    return registry;
}

} // namespace

const char* CEntryCtrlFactory::GetClassName(int number)
{
    // A valid number gives a name even when no maker exists for it, so a non-null result does not
    // mean that Create will succeed.
    return IsFactoryNumber(number) ? kClassNames[number - FIRST_NUMBER] : nullptr;
}

void CEntryCtrlFactory::Register(int number, Maker maker)
{
    // A number out of range is dropped without any notice to the caller. The maker is taken by
    // value and moved on, which spares a second copy of the function object.
    if (IsFactoryNumber(number))
        Controllers().Set(number, std::move(maker));
}

CEntryCtrlFactory::Maker CEntryCtrlFactory::Find(int number)
{
    // An empty Maker stands for an unknown number and tests as false, so a caller has to check it
    // before the call; calling an empty std::function throws.
    return IsFactoryNumber(number) ? Controllers().Find(number) : Maker();
}

CProfileEntryCtrl* CEntryCtrlFactory::Create(int number)
{
    const Maker maker = Find(number);
    // Number 11 gives a new CSeparateLightCtrl16, while 0 lies below the range and gives null. The
    // built-in makers use plain new, so the caller owns the controller and has to delete it.
    return maker ? maker() : nullptr;
}
