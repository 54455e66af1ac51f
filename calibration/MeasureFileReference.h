#pragma once
// Reference data of a chart: the device values that were printed, in a column group that
// ends the data format. Also accepts the header words "DATE:" and "NUMBEROFSTRIPS".

#include "calibration/MeasureFileIT8.h"

class CMeasureFileReference : public CMeasureFileIT8
{
public:
    CMeasureFileReference() : CMeasureFileIT8(true) {}

    // Delivers only the colour space found in the file (its values times 10); a request for
    // any other fails the read.
    bool ReadData(CMeasureLineReader& file, CMeasureData& set, int code) override;
    bool ReadHeader(CMeasureLineReader& file) override;
    bool ParseLine(const CToken& tokens) override;
    void Reset() override;
    bool GetColumnList(std::vector<int>& indices, int code) const override;
    bool FillMeasureData(CMeasureData& set, const std::vector<int>& indices) override;

    // Finds the device group that ends the data format and keeps its code; false without one.
    virtual bool DetectColorSpace();

    int GetDetectedColorSpace() const { return m_nColorSpace; }
    const QStringList& GetDateWords() const { return m_dateWords; }

private:
    int m_nColorSpace = 0;
    QStringList m_dateWords;
};
