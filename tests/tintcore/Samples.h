#pragma once
// Entries and profiles filled with distinctive values, shared by the library's tests.

#include "tintcore/CurveData.h"
#include "tintcore/ProfileData.h"

#include <QByteArray>
#include <memory>
#include <vector>

namespace tintcore_test {

// A small valid CMYK output ICC profile (made with the colour engine).
QByteArray MakeIccProfile(bool cmyk = true);

tintcore::CCurveDataEntry* MakeCurve(int dataType, int inkID, int extendInfo = 0);

// A filled entry of the used type (every type the library serves, plus opaque ones).
tintcore::CProfileDataEntry* MakeFilledEntry(int usedType);

// Every used type the factory serves.
std::vector<int> AllEntryTypes();

// A V3 profile with entries on routes 4, 8, 0x100, 0x200 (history with two containers),
// 0x400 and 0x800, and a filled information record.
std::unique_ptr<tintcore::CProfileData> MakeSampleProfile(bool v3 = true);

} // namespace tintcore_test
