#pragma once
// What a print needs of the label data of its profile: the lines of the label strip printed
// beside a page, and the heading of the ink-consumption report. The print job builds it from the
// profile's label data when the print settings are confirmed; the print condition holds it.

#include <QStringList>

class QIODevice;

class CPrintLabelData
{
public:
    virtual ~CPrintLabelData() = default;

    // The label lines, in order; none: no label is printed.
    virtual QStringList GetLines() const = 0;
    // Writes the report heading (the date, an empty line, the label pairs; ANSI, CR LF) into
    // the open device; false when writing failed.
    virtual bool WriteReport(QIODevice* file) const = 0;
};
