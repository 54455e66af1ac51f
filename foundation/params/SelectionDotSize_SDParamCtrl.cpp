/*
 * Reads the SD dot-size lists, where the count, the choices, the initial marks and the sizes each
 * have their own section pattern and fallback. The count gives the number of choices, ReadChoice
 * fills one of them, and the size getters look up its dimensions by the same index. The size
 * getters all go through ReadSizeOr, which tries a key in both of its sections before turning to
 * another key. No state is kept between calls.
 */
#include "foundation/params/SelectionDotSize_SDParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

#include <algorithm>

namespace {

// Mode key 1234567 gives 12345; a key of five characters or fewer stays whole.
QString Mk5(const QString& modeKey)
{
    return modeKey.left(5);
}

} // namespace

CSelectionDotSize_SDParamCtrl::CSelectionDotSize_SDParamCtrl()
    : CParameterCtrl(CAppParamSingleton::PATH_FILE_DOTSIZE_SD)
{
}

int CSelectionDotSize_SDParamCtrl::GetSelectionCount(const QString& model, const QString& modeKey) const
{
    int count = 1;
    for (const QString& section : {model + u':' + Mk5(modeKey), model + QStringLiteral(":0"), model})
        if (ReadInt(section, QStringLiteral("SelectionCount"), count))
            break;
    // Only the upper end is limited: a stored 1000 becomes 256, while 0 is returned as 0.
    return std::min(count, kMaxSelections);
}

bool CSelectionDotSize_SDParamCtrl::ReadChoice(const QString& model, const QString& modeKey,
                                               const QString& /*inksetCode*/, int index, int& value,
                                               QString& name, QList<int>& initialMarks) const
{
    // Unlike the count and the sizes, the choice section does not depend on the mode key.
    const QString section = model + u':' + QString::number(index);
    if (!ReadInt(section, QStringLiteral("Value"), value) || !ReadString(section, QStringLiteral("Name"), name))
        return false;

    const QString modeSection = model + u':' + modeKey;
    int probe = 0;
    // Initial_S alone decides the section for all three marks, so a mode section holding only
    // Initial_M is passed over. The probed value itself is not used.
    const QString initialSection = ReadInt(modeSection, QStringLiteral("Initial_S"), probe)
                                       ? modeSection
                                       : model + u':' + Mk5(modeKey);
    const struct
    {
        const char* key;
        int mark;
    } initials[] = {{"Initial_S", kInitialSmall}, {"Initial_M", kInitialMiddle}, {"Initial_L", kInitialLarge}};
    for (const auto& initial : initials) {
        int which = 0;
        // With Initial_S=2, Initial_M=2 and Initial_L=3, index 2 appends marks 1 and 2, and index
        // 3 appends 4. Testing the read result keeps an absent key from matching index 0. Marks
        // are added to whatever the list already holds.
        if (ReadInt(initialSection, QString::fromLatin1(initial.key), which) && which == index)
            initialMarks.append(initial.mark);
    }
    return true;
}

bool CSelectionDotSize_SDParamCtrl::ReadSize(const QString& key, int index, const QString& model,
                                            const QString& modeKey, int& size) const
{
    const QString suffix = u':' + QString::number(index);
    // The bare model is not tried here, although GetSelectionCount does try it.
    for (const QString& section : {model + u':' + Mk5(modeKey) + suffix, model + QStringLiteral(":0") + suffix})
        if (ReadInt(section, key, size))
            return true;
    return false;
}

int CSelectionDotSize_SDParamCtrl::ReadSizeOr(const char* key, const char* fallbackKey, int index,
                                              const QString& model, const QString& modeKey) const
{
    int size = -1;
    if (ReadSize(QString::fromLatin1(key), index, model, modeKey, size))
        return size;
    // The fallback starts only after the first key has failed in both sections, so SD_Calc_Large
    // in M:0:1 wins over SD_Large in M:12345:1.
    if (fallbackKey && ReadSize(QString::fromLatin1(fallbackKey), index, model, modeKey, size))
        return size;
    return -1;
}

int CSelectionDotSize_SDParamCtrl::GetSDLarge(int index, const QString& model, const QString& modeKey) const
{
    return ReadSizeOr("SD_Large", nullptr, index, model, modeKey);
}

int CSelectionDotSize_SDParamCtrl::GetSDMiddle(int index, const QString& model, const QString& modeKey) const
{
    return ReadSizeOr("SD_Middle", nullptr, index, model, modeKey);
}

int CSelectionDotSize_SDParamCtrl::GetSDSmall(int index, const QString& model, const QString& modeKey) const
{
    return ReadSizeOr("SD_Small", nullptr, index, model, modeKey);
}

int CSelectionDotSize_SDParamCtrl::GetSDCalcLarge(int index, const QString& model, const QString& modeKey) const
{
    return ReadSizeOr("SD_Calc_Large", "SD_Large", index, model, modeKey);
}

int CSelectionDotSize_SDParamCtrl::GetSDCalcMiddle(int index, const QString& model, const QString& modeKey) const
{
    return ReadSizeOr("SD_Calc_Middle", "SD_Middle", index, model, modeKey);
}

int CSelectionDotSize_SDParamCtrl::GetSDCalcSmall(int index, const QString& model, const QString& modeKey) const
{
    return ReadSizeOr("SD_Calc_Small", "SD_Small", index, model, modeKey);
}
