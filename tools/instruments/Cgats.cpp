/*
 * Builds CGATS text in memory and turns such text back into device colour percentages. The writer
 * puts keyword lines straight into a header but holds field names and rows until Text() assembles
 * the whole. Both ReadCgatsTable overloads end in ReadTable, which fills a table of text cells;
 * ReadDeviceValues then takes the first complete device group from it and scales it. Groups() is
 * the one list behind the column names written and those searched for, and reading with
 * kReferenceScale undoes the division in ReferenceText.
 */
#include "tools/instruments/Cgats.h"

#include "calibration/MeasureData.h"
#include "calibration/MeasureFileIT8.h"
#include "calibration/MeasureLineReader.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QFile>
#include <cmath>

namespace instruments {

CCgatsWriter::CCgatsWriter(const QByteArray& identification, const QByteArray& lineEnd) : m_lineEnd(lineEnd)
{
    m_header = identification + lineEnd;
}

// Lines keep the order of the calls, below the identification. Double quotes become single ones
// even when the value is written unquoted.
void CCgatsWriter::Keyword(const QByteArray& name, const QString& value, bool quoted)
{
    QByteArray text = value.toUtf8();
    // A double quote inside a quoted value would end it early.
    text.replace('"', '\'');
    m_header += name + '\t' + (quoted ? '"' + text + '"' : text) + m_lineEnd;
}

void CCgatsWriter::Fields(const QList<QByteArray>& names)
{
    m_fields = names;
}

// Cells are joined as they come. Nothing compares their number with the field names, so the caller
// passes one cell per field, in the order given to Fields().
void CCgatsWriter::Row(const QList<QByteArray>& fields)
{
    m_rows.append(fields.join('\t'));
}

// Both counts are taken from what has been gathered by now, so no caller has to state them in
// advance.
QByteArray CCgatsWriter::Text() const
{
    QByteArray out = m_header;
    out += "NUMBER_OF_FIELDS\t" + QByteArray::number(m_fields.size()) + m_lineEnd;
    out += "BEGIN_DATA_FORMAT" + m_lineEnd + m_fields.join('\t') + m_lineEnd + "END_DATA_FORMAT" + m_lineEnd;
    out += "NUMBER_OF_SETS\t" + QByteArray::number(m_rows.size()) + m_lineEnd;
    out += "BEGIN_DATA" + m_lineEnd;
    for (const QByteArray& row : m_rows)
        out += row + m_lineEnd;
    out += "END_DATA" + m_lineEnd;
    return out;
}

QByteArray CCgatsWriter::Number(double value, int decimals)
{
    // No "-0.000": it reads back the same, but looks like a fault.
    const double scale = std::pow(10.0, decimals);
    // The test is on the rounded value: -0.0004 at 3 decimals scales to -0.4, rounds to zero and
    // prints as 0.000, while -0.0006 rounds to -1 and keeps its sign.
    if (std::round(value * scale) == 0)
        value = 0;
    return QByteArray::number(value, 'f', decimals);
}

std::vector<int> CCgatsTable::FindGroup(const QString& prefix, const QStringList& suffixes) const
{
    std::vector<int> columns;
    for (const QString& suffix : suffixes) {
        const int at = Find(prefix + suffix);
        // All or nothing, so a caller needs only empty() to know that the group is incomplete.
        if (at < 0)
            return {};
        columns.push_back(at);
    }
    return columns;
}

namespace {

bool ReadTable(QIODevice& device, CCgatsTable& table, QString& error)
{
    // Drops what an earlier read left. A failure further down can still leave some rows behind, so
    // the table counts only after a true return.
    table = CCgatsTable();
    CMeasureLineReader reader(device);
    CMeasureFileIT8 file;
    CMeasureData unused;
    try {
        if (!file.ReadData(reader, unused, 0)) {
            error = QStringLiteral("no CGATS text");
            return false;
        }
    } catch (const platform::CInvalidArgException&) {
        error = QStringLiteral("a blank line among the rows");
        return false;
    }
    table.fields = file.GetFieldNames();
    const int n = file.GetRowCount();
    table.rows.reserve(size_t(n));
    // Rows are fetched by sample number, from 1, not by place in the file: three rows numbered 1,
    // 2 and 4 fail at sample 3.
    for (int sample = 1; sample <= n; ++sample) {
        const CMeasureFileIT8::Row row = file.GetRow(sample);
        if (!row) {
            error = QStringLiteral("no row of sample %1").arg(sample);
            return false;
        }
        // The cells are copied because the table outlives the local reader object that supplied
        // the row.
        std::vector<QByteArray>& out = table.rows.emplace_back();
        for (size_t i = 0; i < row.size(); ++i)
            out.emplace_back(row[i].data(), qsizetype(row[i].size()));
    }
    return true;
}

struct Group
{
    int colorSpace;
    const char* prefix;
    QStringList suffixes;
};

// The order matters: ReadDeviceValues stops at the first complete group, so a table with both CMYK
// and RGB columns is read as CMYK.
const std::vector<Group>& Groups()
{
    static const std::vector<Group> groups = {
        {5, "CMYK_", {"C", "M", "Y", "K"}},
        {6, "RGB_", {"R", "G", "B"}},
        {7, "5CLR_", {"1", "2", "3", "4", "5"}},
        {8, "6CLR_", {"1", "2", "3", "4", "5", "6"}},
        {9, "7CLR_", {"1", "2", "3", "4", "5", "6", "7"}},
    };
    return groups;
}

} // namespace

bool ReadCgatsTable(const QString& path, CCgatsTable& table, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!ReadTable(file, table, error)) {
        error = QStringLiteral("%1: %2").arg(path, error);
        return false;
    }
    return true;
}

bool ReadCgatsTable(const QByteArray& bytes, CCgatsTable& table, QString& error)
{
    // QBuffer wants a pointer to a non-const array, and that array has to live until the read is
    // over.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return ReadTable(buffer, table, error);
}

QList<QByteArray> DeviceColumns(int colorSpace)
{
    for (const Group& g : Groups())
        if (g.colorSpace == colorSpace) {
            QList<QByteArray> names;
            for (const QString& s : g.suffixes)
                names.append(QByteArray(g.prefix) + s.toLatin1());
            return names;
        }
    return {};
}

bool ReadDeviceValues(const CCgatsTable& table, double scale, CDeviceValues& values, QString& error)
{
    values = CDeviceValues();
    for (const Group& g : Groups()) {
        const std::vector<int> columns = table.FindGroup(QString::fromLatin1(g.prefix), g.suffixes);
        if (columns.empty())
            continue;
        values.colorSpace = g.colorSpace;
        values.columns = DeviceColumns(g.colorSpace);
        const int name = table.Find(QStringLiteral("SAMPLE_NAME"));
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const std::vector<QByteArray>& row = table.rows[r];
            std::vector<double>& out = values.values.emplace_back();
            for (int c : columns) {
                bool ok = false;
                // A row too short for the column leaves ok false and fails just as text that is no
                // number does. With scale 10, a cell of 7.5 becomes 75 %.
                const double v = c < int(row.size()) ? row[size_t(c)].toDouble(&ok) * scale : 0;
                // Written as a negated range so that NaN, which fails every comparison, is refused
                // too. The small margin lets rounding noise pass: 100.0005 is accepted and clamped
                // to 100 below.
                if (!ok || !(v >= -0.001 && v <= 100.001)) {
                    error = QStringLiteral("sample %1: no device value in column %2")
                                .arg(r + 1)
                                .arg(table.fields[c]);
                    return false;
                }
                out.push_back(std::clamp(v, 0.0, 100.0));
            }
            if (name >= 0 && name < int(row.size()))
                values.names.append(row[size_t(name)]);
        }
        // Names are matched to patches by index, so one row without a name would shift those after
        // it; a partial list is dropped whole.
        if (values.names.size() != qsizetype(values.values.size()))
            values.names.clear();
        return true;
    }
    error = QStringLiteral("no device values (CMYK, RGB, 5CLR, 6CLR or 7CLR columns)");
    return false;
}

QByteArray ReferenceText(const QString& descriptor, const CDeviceValues& values)
{
    CCgatsWriter out("CGATS.5");
    out.Keyword("ORIGINATOR", QStringLiteral("Velmora demo charts"));
    out.Keyword("DESCRIPTOR", descriptor);
    QList<QByteArray> fields{"SAMPLE_ID", "SAMPLE_NAME"};
    fields += values.columns;
    out.Fields(fields);
    for (size_t i = 0; i < values.values.size(); ++i) {
        // The sample number counts from 1 and also serves as the name where the patch has none.
        QList<QByteArray> row{QByteArray::number(qulonglong(i + 1)),
                              i < size_t(values.names.size()) ? values.names[qsizetype(i)]
                                                              : QByteArray::number(qulonglong(i + 1))};
        for (double v : values.values[i])
            row.append(CCgatsWriter::Number(v / kReferenceScale, 4));
        out.Row(row);
    }
    return out.Text();
}

} // namespace instruments
