#pragma once
// The small pieces the media pages share: a choice of a drop-down (text and value), a row of a
// value list (key, label, limits, value), a refusal of a page's values with its message, and
// the selection rules of the drop-down pages.

#include <QString>
#include <QStringList>
#include <vector>

struct CMediaChoice
{
    QString strText;
    int nValue = 0;
    bool operator==(const CMediaChoice&) const = default;
};

struct CMediaRow
{
    int nKey = 0;
    QString strLabel;
    int nMin = 0;
    int nMax = 0;
    int nValue = 0;
    bool operator==(const CMediaRow&) const = default;
};

// Why a page keeps its values: a message string and the texts it is formatted with.
struct CMediaRefusal
{
    unsigned nMessageId = 0;
    QStringList args;
    int nMin = 0;
    int nMax = 0;
    // The formatted message text.
    QString Text() const;
};

class CMediaChoiceModel
{
public:
    // The message of a value typed outside its range: "%s", minimum, maximum.
    static constexpr unsigned IDS_OUT_OF_RANGE = 60201;
    static constexpr unsigned IDS_UNKNOWN_SETTING = 2240;
    static constexpr unsigned IDS_PRINTER_DEFAULT = 2241;

    // The index of the first choice with that value, -1 when none has it.
    static int IndexOf(const std::vector<CMediaChoice>& choices, int value);
    // The dot-size and wave-form rule: the value's choice, else one more choice that names the
    // unknown value (2240 "Unknown setting(%d)", or 2241 for 0). Returns the index to select.
    static int SelectOrAddUnknown(std::vector<CMediaChoice>& choices, int value);
    // The text that stands for a value no choice names.
    static QString UnknownText(int value);
    // The top-blower and feed-direction rule: the value's choice ticked and enabled, else
    // choice 0 unticked and disabled.
    static int SwitchSelection(const std::vector<CMediaChoice>& choices, int value, bool& ticked);
    // False, with the refusal filled, when the value lies outside [minimum, maximum].
    static bool CheckRange(const QString& name, int value, int minimum, int maximum, CMediaRefusal& refusal);
};
