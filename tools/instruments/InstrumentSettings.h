#pragma once
// The settings of the outside programs' stand-ins (the device, measuring and profile-creation
// programs). The program starts them with fixed command lines, so what a test or the demo wants
// of them lies in the machine hive, one key per program below kSettingsKey, like the engine
// library's settings.
//
// Faults every program can be asked for, so that the callers' error paths can be driven:
//   Fail (dword)       end at once with this exit code, writing nothing
//   Hang (dword, 1)    never end; the caller must stop it
//   NoWrite (dword, 1) do the work but write nothing, and end with 0
//   RecordFile (text)  append one line per start: the program and its arguments, tab-separated

#include <QString>
#include <QStringList>

namespace instruments {

inline constexpr char kSettingsKey[] = "SOFTWARE\\Velmora\\Instruments";
inline constexpr char kDeviceKey[] = "Device";
inline constexpr char kMeasureKey[] = "Measure";
inline constexpr char kProfileMakerKey[] = "ProfileMaker";

// Exit codes of the programs besides 0 and a Fail code: bad arguments or input, a failed step.
inline constexpr int kExitFailure = 2;

class CProgramSettings
{
public:
    // The key of one program: kSettingsKey + "\" + program.
    explicit CProgramSettings(const char* program);

    QString Key() const { return m_key; }
    QString Text(const char* name, const QString& fallback = QString()) const;
    quint32 Dword(const char* name, quint32 fallback) const;
    // A text holding a decimal number (or a dword); the fallback when absent or not a number.
    double Number(const char* name, double fallback) const;

private:
    QString m_key;
};

struct CFaults
{
    quint32 failCode = 0;
    bool hang = false;
    bool noWrite = false;
    QString recordFile;
};

CFaults ReadFaults(const CProgramSettings& settings);

// Records the start and acts on Fail and Hang (which never returns). Returns the exit code to
// end with at once, or -1 to go on.
int ApplyStartFaults(const CFaults& faults, const QString& program, const QStringList& arguments);

// The start of every stand-in (a QCoreApplication exists): its arguments and its faults, read
// from its key and acted on. Returns the exit code to end with at once, or -1 to go on.
int BeginProgram(const QString& program, const char* key, QStringList& arguments, CFaults& faults);

// Writes "program: message" to standard error and returns code, for `return Fail(...)`.
int Fail(const QString& program, const QString& message, int code = kExitFailure);

} // namespace instruments
