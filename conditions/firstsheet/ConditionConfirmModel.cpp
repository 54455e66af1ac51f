/*
 * Turns a condition snapshot into the texts of the confirmation page and answers two questions
 * about its wizard: which guidance to show and where Back leads. Everything is computed from the
 * arguments and the settings tables, and no state is kept between calls.
 */
#include "conditions/firstsheet/ConditionConfirmModel.h"

#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/ValueToStringSingleton.h"

namespace {

enum : unsigned
{
    IDS_GUIDE_CREATION = 7004,
    IDS_GUIDE_COPY = 7020,
    IDS_GUIDE_SOURCE = 1130,
};

QString Value(const QString& text)
{
    return QStringLiteral(" %1").arg(text);
}

// A number that is not set is not hidden: -1 reads as " -1".
QString Value(int number)
{
    return QStringLiteral(" %1").arg(number);
}

} // namespace

CConditionConfirmTexts CConditionConfirmModel::MakeTexts(const CConditionSnapshot& shown, bool japanese)
{
    CConditionConfirmTexts texts;
    texts.strPrinter = Value(shown.strPrinterName);
    texts.strInkSet = Value(shown.strInkSetName);
    texts.strResolution = Value(shown.strOutputSettingName);
    texts.strMedia = Value(shown.strMediaDisplayName);
    if (japanese)
        texts.strMediaNameEN = Value(shown.strMediaNameEN);

    const CModelDataParamSingleton* table = CModelDataParamSingleton::GetInstance();
    // The test for an empty mode key comes first, so a condition without a key cannot equal an
    // empty answer of the table.
    const bool tova = table && !shown.strModeKey.isEmpty() && shown.strModeKey == table->GetTOVARes(shown.strModelCode);
    texts.strOverprint = Value(tova ? table->GetDisplayLayer(shown.strModelCode) : shown.nOverprint);
    texts.strPass = Value(tova ? table->GetDisplayPass(shown.strModelCode) : shown.nPass);

    // Without the word table these three texts stay empty, without even the leading blank.
    if (const CValueToStringSingleton* words = CValueToStringSingleton::GetInstance()) {
        texts.strDirection = Value(words->GetPrintDirectionString(shown.nDirection));
        texts.strHighSpeed = Value(words->GetOnOffString(shown.nHighSpeed));
        texts.strHalftone = Value(shown.nProcessDataType == 1 ? words->GetHalfToneString(shown.nHalftone)
                                                              : words->GetHalfToneExString(shown.nHalftone));
    }
    return texts;
}

// Kind 1 ignores the caption, kind 3 needs one of the two known captions, and every other pair
// gives 0.
unsigned CConditionConfirmModel::GetGuidanceId(int wizardKind, unsigned captionId)
{
    if (wizardKind == 1)
        return IDS_GUIDE_CREATION;
    if (wizardKind == 3 && captionId == IDS_CONFIRM_CONDITION)
        return IDS_GUIDE_COPY;
    if (wizardKind == 3 && captionId == IDS_CONFIRM_SOURCE)
        return IDS_GUIDE_SOURCE;
    return 0;
}

// Both conditions are needed: a source profile whose medium is not listed goes back to the
// previous page as well.
int CConditionConfirmModel::GetBackTarget(bool hasSourceProfile, bool mediaNotListed)
{
    return hasSourceProfile && !mediaNotListed ? kProfileOpenTemplate : 0;
}
