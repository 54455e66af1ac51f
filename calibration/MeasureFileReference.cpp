#include "calibration/MeasureFileReference.h"

#include "calibration/MeasureData.h"
#include "foundation/Token.h"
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
    const bool strips = t0 == "NUMBEROFSTRIPS";
    if (strips || t0 == "LGOROWLENGTH") {
        const QByteArrayView b = tokens.GetTokenBytes(1);
        const int value = ToInt(std::string_view(b.data(), static_cast<size_t>(b.size())));
        // The strip count stands in for the number of fields, so a write puts it out as such.
        (strips ? m_nNumberOfFields : m_nOwnRowLength) = value;
        return true;
    }
    return CMeasureFileIT8::ParseLine(tokens);
}

void CMeasureFileReference::Reset()
{
    m_dateWords.clear();
    m_nOwnRowLength = 0;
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
    if (code != m_nColorSpace)
        return false;
    std::vector<int> indices;
    if (!GetColumnList(indices, m_nColorSpace))
        return false;
    return FillMeasureData(set, indices);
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
    const int textCount = indices.front();
    QStringList& names = set.GetFieldNames();
    names = m_fieldNames.mid(0, textCount);
    for (const int index : indices)
        names.append(m_fieldNames[index]);
    return FillRows(set, indices, textCount, 10.0, nullptr);
}
