#pragma once
// Readable differences between two job-settings records: one line per field that differs,
// named after the layout header's constants ("name+8" for a word inside a field group),
// integers as numbers, texts as text. Used when a record does not match its golden file.

#include <QByteArray>
#include <QString>

namespace rip::test {

// Empty when the records are equal; both must be whole records.
QString DescribeRecordDifferences(const QByteArray& expected, const QByteArray& actual);

// The golden file tests/printing/rip/data/<name> of the source tree. With VELMORA_UPDATE_GOLDEN
// set, the actual bytes are written there first (a deliberate regeneration); otherwise a
// missing file fails the test.
void ExpectGoldenRecord(const QString& name, const QByteArray& actual);

} // namespace rip::test
