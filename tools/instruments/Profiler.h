#pragma once
// The profile-creation program's use of the profiler: the characterization data in the format
// the profiler of the distribution's colour tools reads (CGATS "CTI3"), the profiler run as an
// outside program within a bound, and the profile it writes checked with Little CMS and given
// what a profile made by this program carries: the creator 'logo' and the private tags a remake
// starts from ('CIED' the measurement file, 'DevD' the device values, 'Pmtr' the parameters,
// each an 8-byte type header and the bytes).

#include "tools/instruments/Cgats.h"
#include "tools/instruments/PressModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace instruments {

enum class ProfileKind
{
    CmykOutput,
    RgbOutput,
    Display,
};

// Output profiles: device values with their L*a*b*; displays: RGB with XYZ (white Y 100).
QByteArray Ti3Output(const CDeviceValues& device, const std::vector<CLab>& lab, double totalInk);
QByteArray Ti3Display(const CDeviceValues& rgb, const std::vector<CXYZ>& xyz);

struct CProfilerRun
{
    QString program;     // the profiler; a bare name is looked up on the PATH
    QStringList options; // before -D, -O and the data
    QString description;
    int timeoutMs = 600000;
};

// Runs the profiler on the data in a temporary folder and returns the profile's bytes. False
// with a reason (the profiler's own last words included) when it cannot start, fails, runs past
// the bound (it is stopped) or writes nothing.
bool RunProfiler(const CProfilerRun& run, const QByteArray& ti3, QByteArray& profile, QString& error);

struct CPrivateTags
{
    QByteArray measurement; // 'CIED'
    QByteArray deviceData;  // 'DevD'
    QByteArray parameters;  // 'Pmtr'
};

// Checks that the bytes are a profile of the kind that Little CMS can use, adds the private
// tags and the creator, and checks the result again. False with a reason.
bool FinishProfile(QByteArray& profile, ProfileKind kind, const CPrivateTags& tags, QString& error);

// A private tag's data behind its type header; empty when the profile has no such tag.
QByteArray ReadPrivateTag(const QByteArray& profile, const char signature[4]);

} // namespace instruments
