#pragma once
// Measurement files with L*a*b* and CMYK columns, or with five- or six-colour columns; also
// accepts the identification words of the measurement keyword file.

#include "calibration/MeasureFileIT8.h"

#include <QByteArray>
#include <QSet>

class CMeasureFileAGFA : public CMeasureFileIT8
{
public:
    CMeasureFileAGFA();

    bool ReadData(CMeasureLineReader& file, CMeasureData& set, int code) override;
    bool ReadHeader(CMeasureLineReader& file) override;
    bool ParseLine(const CToken& tokens) override;
    // Reloads the extra words, then forgets what was read.
    void Reset() override;
    bool GetColumnList(std::vector<int>& indices, int code) const override;
    bool FillMeasureData(CMeasureData& set, const std::vector<int>& indices) override;

private:
    void LoadExtraWords();

    // Only ever grows: a word once read stays for the life of the reader.
    QSet<QByteArray> m_extraWords;
};
