/*
 * Narrows the IT8 reader to files with particular device columns and lets extra words stand as
 * identification lines. ReadHeader and ReadData run the base parsing, which calls back into the
 * overridden ParseLine and Reset; FillColumns then calls back into GetColumnList and
 * FillMeasureData.
 */
#include "calibration/MeasureFileAGFA.h"

#include "calibration/MeasureData.h"
#include "calibration/MeasureKeywordFile.h"
#include "foundation/files/Token.h"

CMeasureFileAGFA::CMeasureFileAGFA()
{
    LoadExtraWords();
}

void CMeasureFileAGFA::LoadExtraWords()
{
    for (const QByteArray& word : CMeasureKeywordFile::ReadWords(CMeasureKeywordFile::GetPath()))
        m_extraWords.insert(word);
}

void CMeasureFileAGFA::Reset()
{
    LoadExtraWords();
    CMeasureFileIT8::Reset();
}

bool CMeasureFileAGFA::ParseLine(const CToken& tokens)
{
    // Lines are upper-cased before they get here, so only words in capitals can match.
    if (!m_extraWords.isEmpty() && tokens.GetCount() > 0 &&
        m_extraWords.contains(tokens.GetTokenBytes(0).toByteArray())) {
        // This test runs before the base class's, so an extra word equal to a keyword is taken as
        // an identification.
        tokens.GetToken(0, m_strIdentification);
        return true;
    }
    return CMeasureFileIT8::ParseLine(tokens);
}

bool CMeasureFileAGFA::ReadHeader(CMeasureLineReader& file)
{
    if (!CMeasureFileIT8::ReadHeader(file))
        return false;
    // The lists are scratch: only whether the names were found counts here.
    std::vector<int> lab, cmyk, five, six;
    return (GetColumnList(lab, MEASURE_CS_LAB) && GetColumnList(cmyk, MEASURE_CS_CMYK)) ||
           GetColumnList(six, MEASURE_CS_6CLR) || GetColumnList(five, MEASURE_CS_5CLR);
}

bool CMeasureFileAGFA::ReadData(CMeasureLineReader& file, CMeasureData& set, int code)
{
    // The base reading must succeed first, since FillColumns works on the field names and rows it
    // leaves in this object.
    return CMeasureFileIT8::ReadData(file, set, code) && FillColumns(set, code);
}

bool CMeasureFileAGFA::GetColumnList(std::vector<int>& indices, int code) const
{
    switch (code) {
    case MEASURE_CS_LAB:
    case MEASURE_CS_CMYK:
    case MEASURE_CS_5CLR:
    case MEASURE_CS_6CLR:
        return AppendColumns(indices, code);
    default:
        return true; // an empty list: the patches carry texts only
    }
}

bool CMeasureFileAGFA::FillMeasureData(CMeasureData& set, const std::vector<int>& indices)
{
    return FillWithTwoTexts(set, indices, nullptr);
}
