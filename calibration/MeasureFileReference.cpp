#include "calibration/MeasureFileReference.h"

#include "calibration/MeasureData.h"
#include "foundation/files/Token.h"
#include "platform/Exceptions.h"

bool CMeasureFileReference::ParseLine(const CToken& tokens)
{
    const QByteArrayView t0 = tokens.GetTokenBytes(0);
    if (t0 == "DATE:") {
        for (int i = 1; i < tokens.GetCount(); ++i) {
            QString word;
            tokens.GetToken(i, word);
            m_dateWords.append(word);
        }
        return true;
    }
    if (t0 == "NUMBEROFSTRIPS") {
        const QByteArrayView b = tokens.GetTokenBytes(1);
        // The strip count stands in for the number of fields, so a write puts it out as such.
        m_nNumberOfFields = ToInt(std::string_view(b.data(), static_cast<size_t>(b.size())));
        return true;
    }
    return CMeasureFileIT8::ParseLine(tokens);
}

void CMeasureFileReference::Reset()
{
    m_dateWords.clear();
    m_nColorSpace = 0;
    CMeasureFileIT8::Reset();
}

bool CMeasureFileReference::DetectColorSpace()
{
    m_nColorSpace = GetColorSpace();
    return m_nColorSpace != MEASURE_CS_NONE;
}

bool CMeasureFileReference::ReadHeader(CMeasureLineReader& file)
{
    return CMeasureFileIT8::ReadHeader(file) && DetectColorSpace();
}

bool CMeasureFileReference::ReadData(CMeasureLineReader& file, CMeasureData& set, int code)
{
    if (!CMeasureFileIT8::ReadData(file, set, code))
        return false;
    // Device values handed over under another colour space (L*a*b* for a calibration) would
    // be taken for measurements: refuse instead.
    return code == m_nColorSpace && FillColumns(set, code);
}

bool CMeasureFileReference::GetColumnList(std::vector<int>& indices, int code) const
{
    switch (code) {
    case MEASURE_CS_CMYK:
    case MEASURE_CS_RGB:
    case MEASURE_CS_5CLR:
    case MEASURE_CS_6CLR:
    case MEASURE_CS_7CLR:
        return AppendColumns(indices, code);
    default:
        return true; // an empty list
    }
}

bool CMeasureFileReference::FillMeasureData(CMeasureData& set, const std::vector<int>& indices)
{
    if (indices.empty())
        throw platform::CInvalidArgException("reference data without device columns");
    return FillRows(set, indices, indices.front(), 10.0, nullptr);
}
