#include "tools/instruments/InstrumentSettings.h"

#include "platform/MachineSetting.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace instruments {

CProgramSettings::CProgramSettings(const char* program)
    : m_key(QString::fromLatin1(kSettingsKey) + u'\\' + QString::fromLatin1(program))
{
}

QString CProgramSettings::Text(const char* name, const QString& fallback) const
{
    return platform::MachineSettingText(m_key, QString::fromLatin1(name)).value_or(fallback);
}

quint32 CProgramSettings::Dword(const char* name, quint32 fallback) const
{
    return platform::MachineSettingDword(m_key, QString::fromLatin1(name)).value_or(fallback);
}

// A dword wins over a text of the same name. The text is parsed with a decimal point whatever the
// system's locale, and an absent one parses as empty, which leads to the fallback.
double CProgramSettings::Number(const char* name, double fallback) const
{
    if (const auto dword = platform::MachineSettingDword(m_key, QString::fromLatin1(name)))
        return double(*dword);
    bool ok = false;
    const double value = Text(name).trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

CFaults ReadFaults(const CProgramSettings& settings)
{
    CFaults f;
    f.failCode = settings.Dword("Fail", 0);
    f.hang = settings.Dword("Hang", 0) != 0;
    f.noWrite = settings.Dword("NoWrite", 0) != 0;
    f.recordFile = settings.Text("RecordFile");
    return f;
}

int ApplyStartFaults(const CFaults& faults, const QString& program, const QStringList& arguments)
{
    // Recording comes first so that starts which then hang or fail are logged too. The file object
    // closes at the end of this block, before the endless loop could keep the line in its buffer.
    // A file that cannot be opened is ignored.
    if (!faults.recordFile.isEmpty()) {
        QFile record(faults.recordFile);
        if (record.open(QIODevice::WriteOnly | QIODevice::Append))
            record.write((QStringList(program) + arguments).join(u'\t').toUtf8() + '\n');
    }
    // Tested before Fail, so a program asked for both hangs.
    if (faults.hang) {
        std::fprintf(stderr, "%s: hanging as asked\n", qPrintable(program));
        for (;;)
            QThread::sleep(60);
    }
    if (faults.failCode != 0)
        return Fail(program, QStringLiteral("failing as asked"), int(faults.failCode));
    return -1;
}

int BeginProgram(const QString& program, const char* key, QStringList& arguments, CFaults& faults)
{
    // Drops the first entry, the program's own path; the recorded line uses the name passed in
    // instead.
    arguments = QCoreApplication::arguments().mid(1);
    faults = ReadFaults(CProgramSettings(key));
    return ApplyStartFaults(faults, program, arguments);
}

int Fail(const QString& program, const QString& message, int code)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(message));
    return code;
}

} // namespace instruments
