#pragma once
// CGATS text as the stand-ins write and read it: measurement files (the program's readers take
// them), chart reference data, and the characterization data handed to the profiler.
//
// Reading goes through the program's own IT8.7 / CGATS reader (CMeasureFileIT8), which keeps
// every row as text; the stand-ins then pick their columns by name.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace instruments {

class CCgatsWriter
{
public:
    // lineEnd: "\r\n" for files the program reads (its convention), "\n" for the profiler.
    explicit CCgatsWriter(const QByteArray& identification, const QByteArray& lineEnd = "\r\n");

    // A keyword line; the value between double quotes unless quoted is false.
    void Keyword(const QByteArray& name, const QString& value, bool quoted = true);
    void Fields(const QList<QByteArray>& names);
    void Row(const QList<QByteArray>& fields);
    QByteArray Text() const;

    static QByteArray Number(double value, int decimals);

private:
    QByteArray m_lineEnd;
    QByteArray m_header;
    QList<QByteArray> m_fields;
    QList<QByteArray> m_rows;
};

// Every row of a CGATS file, in sample-number order 1 .. N, as text.
struct CCgatsTable
{
    QStringList fields; // as read: upper case
    std::vector<std::vector<QByteArray>> rows;

    int Find(const QString& name) const { return int(fields.indexOf(name)); }
    // The columns named prefix + suffix for each suffix, in that order; empty when one is missing.
    std::vector<int> FindGroup(const QString& prefix, const QStringList& suffixes) const;
};

// False with a reason when the file cannot be read, is no CGATS text, or its sample numbers do
// not run 1 .. N without a gap.
bool ReadCgatsTable(const QString& path, CCgatsTable& table, QString& error);
bool ReadCgatsTable(const QByteArray& bytes, CCgatsTable& table, QString& error);

// The device values of a set of patches: one group of device columns (CMYK_C .., RGB_R ..,
// 5CLR_1 .., 6CLR_1 .., 7CLR_1 ..) in percent.
struct CDeviceValues
{
    // Colour-space code of the group: 5 CMYK, 6 RGB, 7, 8, 9 five-, six- and seven-colour.
    int colorSpace = 0;
    QList<QByteArray> columns;
    QList<QByteArray> names; // SAMPLE_NAME per patch, when the file has them
    std::vector<std::vector<double>> values;
    int Channels() const { return int(columns.size()); }
};

// The columns of a colour-space code (5 .. 9), empty for any other.
QList<QByteArray> DeviceColumns(int colorSpace);

// Reads the first device group of the table (in the order CMYK, RGB, 5, 6, 7 colours), every
// value multiplied by scale. False with a reason when there is none or a value is no number or
// lies outside 0 .. 100 after scaling.
bool ReadDeviceValues(const CCgatsTable& table, double scale, CDeviceValues& values, QString& error);

// Chart reference data (the device values printed) store a tenth of each percentage, as the
// program's reference reader expects (it multiplies by 10).
inline constexpr double kReferenceScale = 10.0;

// The reference data of a set of patches, in that form.
QByteArray ReferenceText(const QString& descriptor, const CDeviceValues& values);

} // namespace instruments
