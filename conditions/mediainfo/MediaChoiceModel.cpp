/*
 * Provides stateless helpers that turn a stored value into a drop-down index and a rejected value
 * into a message. Both selection rules rest on IndexOf and differ in how they treat a value that
 * is not listed.
 */
#include "conditions/mediainfo/MediaChoiceModel.h"

#include "platform/Format.h"
#include "platform/StringTable.h"

QString CMediaRefusal::Text() const
{
    const QString format = platform::LoadString(nMessageId);
    // The range message takes its limits as numbers from nMin and nMax; other messages take two
    // texts, and value() yields an empty one where args is shorter.
    if (nMessageId == CMediaChoiceModel::IDS_OUT_OF_RANGE)
        return platform::Format(format, {args.value(0), nMin, nMax});
    return platform::Format(format, {args.value(0), args.value(1)});
}

int CMediaChoiceModel::IndexOf(const std::vector<CMediaChoice>& choices, int value)
{
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].nValue == value)
            return int(i);
    return -1;
}

QString CMediaChoiceModel::UnknownText(int value)
{
    return value == 0 ? platform::LoadString(IDS_PRINTER_DEFAULT)
                      : platform::Format(platform::LoadString(IDS_UNKNOWN_SETTING), {value});
}

int CMediaChoiceModel::SelectOrAddUnknown(std::vector<CMediaChoice>& choices, int value)
{
    const int index = IndexOf(choices, value);
    if (index >= 0)
        return index;
    // The list itself grows: with values 0 and 5, looking up 7 appends a third choice and returns
    // 2. A second lookup of 7 finds that entry.
    choices.push_back({UnknownText(value), value});
    return int(choices.size()) - 1;
}

int CMediaChoiceModel::SwitchSelection(const std::vector<CMediaChoice>& choices, int value, bool& ticked)
{
    const int index = IndexOf(choices, value);
    ticked = index >= 0;
    // Index 0 is returned for an empty list too, so ticked tells whether it is a real match.
    return ticked ? index : 0;
}

bool CMediaChoiceModel::CheckRange(const QString& name, int value, int minimum, int maximum,
                                   CMediaRefusal& refusal)
{
    if (value >= minimum && value <= maximum)
        return true;
    refusal = {IDS_OUT_OF_RANGE, {name}, minimum, maximum};
    return false;
}
