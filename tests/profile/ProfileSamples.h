#pragma once
// Profiles for the profile tests, built through the wrapper on the demo store of ProfileTest.

#include <QByteArray>
#include <QString>

namespace tintcore {
class CProfileData;
class CProfileDataEntry;
} // namespace tintcore
class CProfileCtrl;
class CDpiData;

namespace profile::test {

// A small CMYK output profile the colour engine opens; with i1Profiler its 'meta' dictionary
// names i1Profiler as the creating application, otherwise the creator given (none: no 'meta').
QByteArray MakeIccProfile(bool i1Profiler = false, const char* creator = "Other Tool");

// Entries (owned by the caller until stored), complete and packed.
tintcore::CProfileDataEntry* MakeIccEntry(int type = 10, bool i1Profiler = false);
tintcore::CProfileDataEntry* MakeLinearizationEntry(int dataType, const QByteArray& label = "Lin");
tintcore::CProfileDataEntry* MakeInfoEntry(const QByteArray& creator = QByteArray());
// Kind-6 pass-mask data of the output setting, so that the header restores to it.
tintcore::CProfileDataEntry* MakeMaskEntry(const CDpiData& setting);

// A new profile for VM1601001, ink set 0040100101, the printer's first output setting and a
// registered medium (or an unlisted code with an own record). V3: routes 4 (model, linearization
// 16-bit, ICC, information) and 8 (pass mask). V2: route 1 (ICC) and route 2 (model,
// linearization 8-bit, information, pass mask).
void BuildV3Profile(CProfileCtrl& ctrl, const QString& mediaCode);
void BuildV2Profile(CProfileCtrl& ctrl, const QString& mediaCode);

} // namespace profile::test
