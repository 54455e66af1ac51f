/*
 * Holds the printer, ink set, output setting and medium of one profile and answers questions about
 * them. The Select methods look records up in the shared store, and the printer has to come first,
 * since ink sets and output settings are searched within it. Most getters read the selected
 * records, while the capability queries pass the model code, some with the ink-set code, to the
 * model-parameter table. A missing record or table gives a neutral answer: an empty text, false, 0
 * or -1. Media are found by code on each use, with an own record as the alternative.
 */
#include "profile/condition/ProfileCondition.h"

#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "tintcore/DeviceProfileInfo.h"

#include <cstdint>

namespace {

COutPutConditionDataSingleton* Store()
{
    // Fetched anew for each use; callers handle a null store as nothing found.
    return COutPutConditionDataSingleton::GetInstance();
}

const CModelDataParamSingleton* Models()
{
    return CModelDataParamSingleton::GetInstance();
}

} // namespace

CProfileCondition::CProfileCondition() = default;
CProfileCondition::~CProfileCondition() = default;

void CProfileCondition::SetPrinter(CPrintData* printer)
{
    // Only the printer changes. An ink set or output setting chosen earlier stays, so set those
    // again after a change of printer.
    m_pPrinter = printer;
}

void CProfileCondition::SetInkSet(CInkSetData* inkSet)
{
    m_pInkSet = inkSet;
}

void CProfileCondition::SetOutputSetting(CDpiData* outputSetting)
{
    m_pOutputSetting = outputSetting;
}

CPrintData* CProfileCondition::GetPrinter() const
{
    return m_pPrinter;
}

CInkSetData* CProfileCondition::GetInkSet() const
{
    return m_pInkSet;
}

CDpiData* CProfileCondition::GetOutputSetting() const
{
    return m_pOutputSetting;
}

CMediaData* CProfileCondition::GetMedia() const
{
    if (m_strListedMediaCode.isEmpty())
        return nullptr;
    // Media records can be deleted when the list reloads, so callers should use the result at once
    // and not keep it.
    COutPutConditionDataSingleton* store = Store();
    return store ? store->FindMedia(m_strListedMediaCode) : nullptr;
}

bool CProfileCondition::SelectPrinter(const QString& modelCode)
{
    COutPutConditionDataSingleton* store = Store();
    // A failed search clears the previous printer, unlike SelectPrinterByLabel, which keeps it.
    m_pPrinter = store ? store->FindPrintData(modelCode) : nullptr;
    return m_pPrinter != nullptr;
}

bool CProfileCondition::SelectInkSet(const QString& inkSetCode)
{
    if (!m_pPrinter)
        return false;
    // An unknown code clears the ink set, while the missing printer above leaves it alone.
    m_pInkSet = m_pPrinter->FindInkSet(inkSetCode);
    return m_pInkSet != nullptr;
}

// A setting is a candidate when its scan and feed resolution, dot type, HQ value and
// print-mode-set number equal the header's, its display name equals a non-empty mask name, and
// its action equals the header's two mask bytes (high, low). Among the candidates the first
// whose ink-set filter is the ink set wins; the first "every ink set" filter is the fallback.
//
// Only a profile with kind-6 pass-mask data records its print-mode set (mask id -1 and mask
// bytes 255 otherwise, always so in a V2 profile). When no setting has that "none", the
// print-mode set and action are not compared, so that a profile saved here opens again; then
// settings of one resolution are told apart by the profile's pass, which only its own offers.
bool CProfileCondition::SelectOutputSetting(const tintcore::_tagDeviceProfileInfo& info,
                                            const QString& inkSetCode)
{
    if (!m_pPrinter)
        return false;
    // Cleared before the search, so a failed search leaves no setting from an earlier profile.
    m_pOutputSetting = nullptr;
    const bool variableDot = info.nDotKind == 2;
    // The high byte comes first: bytes 1 and 2 give 258. Bytes 255 and 255 give 65535, which
    // equals a stored action of -1 once that is cast to 16 bits without sign below.
    const auto action = static_cast<std::uint16_t>((info.byMaskValue1 << 8) | info.byMaskValue2);
    // One search serves three levels of strictness: byPrintModeSet adds the print-mode-set and
    // action tests, byPass adds the pass test. Resolution, dot type, HQ value and a non-empty mask
    // name are compared at every level.
    const auto find = [&](bool byPrintModeSet, bool byPass) -> CDpiData* {
        CDpiData* fallback = nullptr;
        for (int i = 0; i < m_pPrinter->GetOutputSettingCount(); ++i) {
            CDpiData* setting = m_pPrinter->GetOutputSettingAt(i);
            if (!setting || setting->m_nScanResolution != info.nScanResolution ||
                setting->m_nFeedResolution != info.nFeedResolution ||
                setting->m_bVariableDot != variableDot || setting->m_nHQ != info.nOutputSettingValue)
                continue;
            if (byPrintModeSet && (setting->m_nPrintModeSetNumber != info.nMaskID ||
                                   static_cast<std::uint16_t>(setting->m_sAction) != action))
                continue;
            // An empty mask name in the header matches any display name.
            if (!info.strMaskName.isEmpty() && setting->m_strDisplayName != info.strMaskName)
                continue;
            if (byPass && !setting->FindPass(info.nPass))
                continue;
            // Returns at once, so an exact ink set at index 2 beats an every-ink-set fallback met
            // at index 0.
            if (setting->m_strInkSetCode == inkSetCode)
                return setting;
            // Testing for an empty fallback keeps the first one when several settings serve every
            // ink set.
            if (setting->m_strInkSetCode == CDpiData::kEveryInkSet && !fallback)
                fallback = setting;
        }
        return fallback;
    };
    m_pOutputSetting = find(true, false);
    // Only a header without a mask id may loosen the search: with id -1 it goes on, with id 5 the
    // strict result stands, even if it is null.
    if (!m_pOutputSetting && info.nMaskID < 0) {
        // The pass is tried first because it tells settings of one resolution apart; the search
        // without it is the last resort.
        m_pOutputSetting = find(false, true);
        if (!m_pOutputSetting)
            m_pOutputSetting = find(false, false);
    }
    return m_pOutputSetting != nullptr;
}

bool CProfileCondition::SelectMedia(const QString& mediaCode)
{
    // Stored before the lookup, because SetOwnMedia takes its code from here when the medium turns
    // out not to be listed.
    m_strMediaCode = mediaCode;
    COutPutConditionDataSingleton* store = Store();
    CMediaData* media = store ? store->FindMedia(mediaCode) : nullptr;
    if (!media)
        return false;
    // The found record's own code becomes the key for later lookups.
    m_strListedMediaCode = media->m_strCode;
    // Dropping the own record keeps the rule that a listed medium and an own one never exist
    // together.
    m_pOwnMedia.reset();
    return true;
}

QString CProfileCondition::GetModelCode() const
{
    return m_pPrinter ? m_pPrinter->m_strModelJointCode : QString();
}

QString CProfileCondition::GetPrinterName() const
{
    return m_pPrinter ? m_pPrinter->m_strDisplayName : QString();
}

QString CProfileCondition::GetPrinterLabel() const
{
    return m_pPrinter ? m_pPrinter->m_strLabel : QString();
}

bool CProfileCondition::IsMediaInfoSupported() const
{
    const CModelDataParamSingleton* models = Models();
    const QString code = GetModelCode();
    // Any one of the three is enough: a media revision range, a heater or a dot size.
    return models && (models->HasMediaRevisionRange(code) || models->GetHeaterCount(code) > 0 ||
                      models->GetDotSize(code) > 0);
}

bool CProfileCondition::IsWhiteInkSet() const
{
    const CModelDataParamSingleton* models = Models();
    return models && models->HasWhiteInksetID(GetModelCode(), GetInkSetCode());
}

int CProfileCondition::GetWhiteInkSetting() const
{
    const CModelDataParamSingleton* models = Models();
    // 0 is also the answer when there is no table, so it does not prove that the model was found.
    return models ? models->GetWhiteInkSetting(GetModelCode(), GetInkSetCode()) : 0;
}

bool CProfileCondition::IsMaskDownLoadSupported() const
{
    const CModelDataParamSingleton* models = Models();
    return models && models->GetMskDl(GetModelCode()) != 0;
}

bool CProfileCondition::HasLargeParameter() const
{
    const CModelDataParamSingleton* models = Models();
    return models && models->GetLargeParameterCount(GetModelCode()) != 0;
}

bool CProfileCondition::HasSpecialColorInfo() const
{
    const CModelDataParamSingleton* models = Models();
    return models && models->GetSpecialColorInfoCount(GetModelCode()) != 0;
}

QString CProfileCondition::GetInkSetCode() const
{
    return m_pInkSet ? m_pInkSet->m_strCode : QString();
}

QString CProfileCondition::GetInkSetName() const
{
    return m_pInkSet ? m_pInkSet->m_strName : QString();
}

QString CProfileCondition::GetInkSetLabel() const
{
    return m_pInkSet ? m_pInkSet->m_strLabel : QString();
}

int CProfileCondition::GetInkCount() const
{
    return m_pInkSet ? m_pInkSet->m_nInkCount : 0;
}

int CProfileCondition::GetInkSetKind() const
{
    // A code that begins with 019 gives 19. An empty or non-numeric start gives 0, which none of
    // the hi-fi tests accepts.
    return GetInkSetCode().left(3).toInt();
}

bool CProfileCondition::GetInk(int index, int& inkType, QString& name, COLORREF& color, int& value) const
{
    const CInkColorData* ink = m_pInkSet ? m_pInkSet->GetInkColor(index) : nullptr;
    // On false the four output arguments keep the values the caller gave them.
    if (!ink)
        return false;
    inkType = ink->m_nInkType;
    name = ink->m_strName;
    color = ink->m_crDisplay;
    value = ink->m_nSlotNo;
    return true;
}

bool CProfileCondition::IsLightInkSet() const
{
    return m_pInkSet && m_pInkSet->m_bLightInk;
}

int CProfileCondition::FindInkIndex(int inkType) const
{
    // GetInkCount is 0 without an ink set, which keeps the loop from using a null m_pInkSet; an
    // override must keep to that. The first ink of the type wins.
    for (int i = 0; i < GetInkCount(); ++i) {
        const CInkColorData* ink = m_pInkSet->GetInkColor(i);
        if (ink && ink->m_nInkType == inkType)
            return i;
    }
    return -1;
}

CInkSetData* CProfileCondition::GetInkSetRecord() const
{
    // Separate from GetInkSet so that a derived condition can offer another record; CopyFrom reads
    // the ink set through this method.
    return GetInkSet();
}

QString CProfileCondition::GetOutputSettingModeKey() const
{
    return m_pOutputSetting ? m_pOutputSetting->m_strModeKey : QString();
}

QString CProfileCondition::GetOutputSettingName() const
{
    return m_pOutputSetting ? m_pOutputSetting->m_strDisplayName : QString();
}

QString CProfileCondition::GetProfileModeKey() const
{
    return GetOutputSettingModeKey();
}

int CProfileCondition::GetScanResolution() const
{
    // -1 stands for no output setting, so it cannot be mistaken for a real resolution.
    return m_pOutputSetting ? m_pOutputSetting->m_nScanResolution : -1;
}

int CProfileCondition::GetFeedResolution() const
{
    return m_pOutputSetting ? m_pOutputSetting->m_nFeedResolution : -1;
}

int CProfileCondition::GetOutputSettingValue() const
{
    return m_pOutputSetting ? m_pOutputSetting->m_nHQ : -1;
}

bool CProfileCondition::IsVariableDot() const
{
    return m_pOutputSetting && m_pOutputSetting->m_bVariableDot;
}

const CMediaData* CProfileCondition::CurrentMedia() const
{
    // The listed medium is looked up afresh here. If it has been deleted meanwhile there is no own
    // record either, and the result is null.
    if (const CMediaData* listed = GetMedia())
        return listed;
    return m_pOwnMedia.get();
}

QString CProfileCondition::GetMediaCode() const
{
    const CMediaData* media = CurrentMedia();
    return media ? media->m_strCode : QString();
}

QString CProfileCondition::GetMediaDisplayName() const
{
    const CMediaData* media = CurrentMedia();
    return media ? media->GetDisplayName() : QString();
}

QString CProfileCondition::GetMediaNameEN() const
{
    const CMediaData* media = CurrentMedia();
    return media ? media->m_strNameEN : QString();
}

QString CProfileCondition::GetMediaNameIN() const
{
    const CMediaData* media = CurrentMedia();
    return media ? media->m_strNameIN : QString();
}

QString CProfileCondition::GetMediaMaterialCode() const
{
    const CMediaData* media = CurrentMedia();
    return media ? media->m_strMaterialCode : QString();
}

bool CProfileCondition::HasListedMedia() const
{
    return GetMedia() != nullptr;
}

void CProfileCondition::SetWorkFolder(const QString& folder)
{
    m_strWorkFolder = folder;
}

QString CProfileCondition::GetWorkFolder() const
{
    return m_strWorkFolder;
}

void CProfileCondition::CopyFrom(const CProfileCondition& other)
{
    if (&other == this)
        return;
    // The other condition is read through its virtual getters, so overrides in a derived class
    // count. The work folder is not taken over.
    m_pPrinter = other.GetPrinter();
    // Only a record of the store may be shared: an ICC condition's own ink set dies with it.
    CInkSetData* inkSet = other.GetInkSetRecord();
    // Comparing pointers, not just codes, proves that the ink set is the printer's own record. An
    // equal code on a different object gives null, as does a missing printer.
    m_pInkSet =
        m_pPrinter && inkSet && m_pPrinter->FindInkSet(inkSet->m_strCode) == inkSet ? inkSet : nullptr;
    m_pOutputSetting = other.GetOutputSetting();
    // SelectMedia stores the code even when it fails, and SetOwnMedia then uses it for the new
    // record, so this order is needed.
    if (!SelectMedia(other.GetMediaCode()))
        SetOwnMedia(other.GetMediaNameIN(), other.GetMediaDisplayName(), other.GetMediaNameEN(),
                    other.GetMediaMaterialCode());
}

bool CProfileCondition::SelectPrinterByLabel(const QString& label)
{
    COutPutConditionDataSingleton* store = Store();
    CPrintData* printer = store ? store->FindPrintDataByLabel(label) : nullptr;
    // The result is tested before m_pPrinter is touched, so an unknown label keeps the present
    // printer.
    if (!printer)
        return false;
    m_pPrinter = printer;
    return true;
}

bool CProfileCondition::IsInkSetFlagC() const
{
    // Exactly one counts: both 0 and 2 give false.
    return m_pInkSet && m_pInkSet->m_nType78Count == 1;
}

bool CProfileCondition::IsInkSetFlagB() const
{
    return m_pInkSet && m_pInkSet->m_bExtraInk;
}

bool CProfileCondition::IsNotRZ_FLT() const
{
    const CModelDataParamSingleton* models = Models();
    // Without a table the answer is false, the same as for a model whose value is not 0.
    return models && models->GetRZ_FLT(GetModelCode()) == 0;
}

bool CProfileCondition::IsColorReverseInkSet() const
{
    const CModelDataParamSingleton* models = Models();
    return models && models->HasColorReverseInksetID(GetModelCode(), GetInkSetCode());
}

bool CProfileCondition::IsHiFiInkSet() const
{
    const int kind = GetInkSetKind();
    // The union of sets A and B, so a kind added to either test below must be added here too: 20
    // passes here and in A, 21 here and in B.
    return kind == 3 || (kind >= 19 && kind <= 22);
}

bool CProfileCondition::IsHiFiInkSetA() const
{
    const int kind = GetInkSetKind();
    return kind == 3 || kind == 19 || kind == 20;
}

bool CProfileCondition::IsHiFiInkSetB() const
{
    const int kind = GetInkSetKind();
    return kind == 21 || kind == 22;
}

void CProfileCondition::SetOwnMedia(const QString& nameIN, const QString& nameJP, const QString& nameEN,
                                    const QString& materialCode)
{
    auto media = std::make_unique<CMediaData>();
    // The code is the one last given to SelectMedia, so call that first; otherwise the record gets
    // an older code or an empty one.
    media->m_strCode = m_strMediaCode;
    media->m_strNameIN = nameIN;
    media->m_strNameJP = nameJP;
    media->m_strNameEN = nameEN;
    media->m_strMaterialCode = materialCode;
    // The old record goes only now, after the texts are copied, so arguments that refer to its
    // strings stay valid until then.
    m_pOwnMedia = std::move(media);
    // Without this GetMedia could still find the listed medium, and CurrentMedia would prefer it
    // to the new record.
    m_strListedMediaCode.clear();
}
