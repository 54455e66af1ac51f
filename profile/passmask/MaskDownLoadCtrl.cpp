/*
 * Prepares the mask-download entry of a profile and decides whether the operator gets a page to
 * select the mask. InitEntry gives a new entry one block, whose kind follows from the model data.
 * The page methods later look for that block in the order level, display, output setting, point
 * m_pTovaData at it and set the profile's flags accordingly. An output-setting block sets flags
 * but brings no page. The flags are set apart from the page, so they also hold when the settings
 * hide it.
 */
#include "profile/passmask/MaskDownLoadCtrl.h"

#include "conditions/records/DpiData.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/Ansi.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/curves/CurvePages.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/Entries.h"

#include <cstdint>

using namespace tintcore;

namespace {

constexpr unsigned IDS_ENTRY_NAME = 1431;
constexpr unsigned IDS_MASK_SETTING = 1125;
constexpr unsigned IDS_NOT_COMPATIBLE = 4014;
// MskID bit 1: the data kind depends on the TOVA resolution.
constexpr int kMskIdTovaRes = 0x2;
// From this CmdVer on a new entry gets an output-setting block, provided the model's kMskIdTovaRes
// bit is clear.
constexpr int kFirstKind6CmdVer = 5;
// The block's parameter part: level, display pass, display layer.
constexpr int kLevel = 0;
constexpr int kDisplayPass = 1;
constexpr int kDisplayLayer = 2;

const CModelDataParamSingleton* Models()
{
    return CModelDataParamSingleton::GetInstance();
}

// Without the settings object the page counts as hidden.
bool IsPageShown()
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    return settings && settings->GetFlag(CAppParamSingleton::FLG_MSK_DL_SHOW) >= 1;
}

// The level or, without one, the display block of the entry.
tagTovaDatas* LevelBlock(CMaskDownLoadEntry& entry)
{
    tagTovaDatas* block = entry.GetTovaData(CMaskDownLoadCtrl::TOVA_KIND_LEVEL);
    return block ? block : entry.GetTovaData(CMaskDownLoadCtrl::TOVA_KIND_DISPLAY);
}

} // namespace

const QString CMaskDownLoadCtrl::kSelectPageClass = QStringLiteral("CCurveSelectPageMskDL");

CMaskDownLoadCtrl::CMaskDownLoadCtrl()
{
    m_nClassNumber = kClassNumber;
    m_nRouteMask = (m_nRouteMask | ROUTE_1 | ROUTE_2 | ROUTE_4 | ROUTE_8) & ~(ROUTE_100 | ROUTE_200);
}

CMaskDownLoadCtrl::~CMaskDownLoadCtrl() = default;

QString CMaskDownLoadCtrl::ModelCode() const
{
    const CProfileCondition* condition = GetCondition();
    return condition ? condition->GetModelCode() : QString();
}

// An entry that is already parsed is not unpacked again, so the callers go on with the blocks in
// memory. Null stands for no entry, another type or a buffer that does not unpack, and the callers
// then add no page.
CMaskDownLoadEntry* CMaskDownLoadCtrl::MaskEntry() const
{
    auto* entry = dynamic_cast<CMaskDownLoadEntry*>(m_pEntry);
    if (!entry || (!entry->IsParsed() && !entry->BufferToData()))
        return nullptr;
    return entry;
}

// Refusal is an exception, never a false result. A source with a level block passes when its level
// is 0, and a nonzero level is refused even if a display block is there too. Without a level
// block, a display block is enough; an output-setting block alone is refused.
bool CMaskDownLoadCtrl::CheckImport(CProfileDataEntry* source, CProfileDataEntry*, CProfileCtrl*)
{
    auto* from = dynamic_cast<CMaskDownLoadEntry*>(source);
    if (from && (from->IsParsed() || from->BufferToData()) && from->IsSuportVersion()) {
        const tagTovaDatas* level = from->GetTovaData(TOVA_KIND_LEVEL);
        if (level ? level->aParam[kLevel] == 0 : from->GetTovaData(TOVA_KIND_DISPLAY) != nullptr)
            return true;
    }
    ThrowTWRError(IDS_NOT_COMPATIBLE);
}

bool CMaskDownLoadCtrl::InitEntry(CProfileDataEntry* entry)
{
    auto* mask = dynamic_cast<CMaskDownLoadEntry*>(entry);
    if (!mask)
        return false;
    const CModelDataParamSingleton* models = Models();
    const QString model = ModelCode();
    int kind = TOVA_KIND_LEVEL;
    // The bit takes precedence over the command version: a model with it gets a display block when
    // its TOVA resolution equals the condition's mode key and a level block otherwise, whatever
    // its CmdVer. Without the bit, CmdVer 5 gives an output-setting block and CmdVer 4 a level
    // block. Missing model data also gives a level block.
    if (models && (models->GetMskID(model) & kMskIdTovaRes)) {
        const CProfileCondition* condition = GetCondition();
        if (condition && models->GetTOVARes(model) == condition->GetOutputSettingModeKey())
            kind = TOVA_KIND_DISPLAY;
    } else if (models && models->GetCmdVer(model) >= kFirstKind6CmdVer) {
        kind = TOVA_KIND_OUTPUT_SETTING;
    }
    mask->Initialize();
    mask->SetTovaDataParameter(0, kind);
    // Packed at once, so that a profile saved before any page ran keeps the block.
    mask->DataToBuffer();
    return true;
}

// Reduces the profile's pass count to passes per band and compares it with the model's range.
// Level 0 and missing data do not qualify.
bool CMaskDownLoadCtrl::IsBandPassInRange(int level) const
{
    const CModelDataParamSingleton* models = Models();
    const CProfileCondition* condition = GetCondition();
    if (!models || !condition || !m_pProfileCtrl || level == 0)
        return false;
    const QString model = ModelCode();
    const std::int64_t headRes = models->GetHeadRes(model);
    if (headRes == 0)
        return false;
    // A feed resolution below the head's (or -1 without an output setting) and the unset
    // high-speed value -1 would divide by zero: such a condition does not qualify.
    const std::int64_t feedPerHead = condition->GetFeedResolution() / headRes;
    const std::int64_t speedFactor = std::int64_t(m_pProfileCtrl->GetHighSpeed()) + 1;
    if (feedPerHead == 0 || speedFactor == 0)
        return false;
    // Both divisions drop the remainder. With 16 passes, a feed of 1200 on a 600 head and a
    // high-speed value of 1, the result is 16 / 2 / 2 = 4.
    const std::int64_t bandPass = m_pProfileCtrl->GetPass() / feedPerHead / speedFactor;
    // The low 16 bits are the lower limit and the high 16 bits the upper one, both included:
    // 0x00080002 accepts 2 to 8. The unsigned type keeps the shift from carrying a sign into the
    // upper limit.
    const auto range = std::uint32_t(models->GetBandPassRange(model));
    return std::int64_t(range & 0xFFFF) <= bandPass && bandPass <= std::int64_t(range >> 16);
}

// Callers must have checked m_pProfileCtrl, which is used here without a test. Without an output
// setting the block stays as it is, yet the flags are set and the entry is packed.
void CMaskDownLoadCtrl::FillOutputSettingBlock(CMaskDownLoadEntry& entry, tagTovaDatas& block)
{
    const CProfileCondition* condition = GetCondition();
    if (const CDpiData* setting = condition ? condition->GetOutputSetting() : nullptr) {
        const auto action = std::uint16_t(setting->m_sAction);
        block.wMaskID = std::uint16_t(setting->m_nPrintModeSetNumber);
        // The 16-bit action is split into its high and low byte: 0x0102 gives 1 and 2.
        block.byMaskValue1 = std::uint8_t(action >> 8);
        block.byMaskValue2 = std::uint8_t(action & 0xFF);
        block.SetName(platform::ToAnsi(setting->m_strDisplayName));
    }
    m_pProfileCtrl->SetMaskDownLoadFlag(1);
    m_pProfileCtrl->SetTovaKind6Flag(1);
    entry.DataToBuffer();
}

// Null tells the caller to add no page; it covers both an entry without a usable block and an
// output-setting block, which is dealt with here completely. A copy passes fillKind6 to refill
// that block from the current condition, while an edit keeps the stored values and just sets the
// flags.
tagTovaDatas* CMaskDownLoadCtrl::LevelBlockOrKind6(CMaskDownLoadEntry& entry, bool fillKind6)
{
    if (tagTovaDatas* block = LevelBlock(entry))
        return m_pTovaData = block;
    if (tagTovaDatas* block = entry.GetTovaData(TOVA_KIND_OUTPUT_SETTING)) {
        m_pTovaData = block;
        if (fillKind6) {
            FillOutputSettingBlock(entry, *block);
        } else {
            m_pProfileCtrl->SetMaskDownLoadFlag(1);
            m_pProfileCtrl->SetTovaKind6Flag(1);
        }
    }
    return nullptr;
}

void CMaskDownLoadCtrl::AddSelectPage(CWizardSheet* sheet, CWizardPageArray& pages, unsigned captionId,
                                      int wizardKind, bool asStep)
{
    if (!IsPageShown())
        return;
    CWizardPage* page = AppendPage(pages, kSelectPageClass, captionId, wizardKind);
    if (!page)
        return;
    page->SetSheet(sheet);
    if (asStep)
        CCurvePages::AddSteps(sheet, page, this);
}

void CMaskDownLoadCtrl::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    CMaskDownLoadEntry* entry = MaskEntry();
    if (!entry || !m_pProfileCtrl)
        return;
    // The flag starts at 0, so that each early return below leaves the mask download switched off
    // unless a branch has set it.
    m_pProfileCtrl->SetMaskDownLoadFlag(0);
    const CModelDataParamSingleton* models = Models();
    const QString model = ModelCode();
    if (tagTovaDatas* block = entry->GetTovaData(TOVA_KIND_LEVEL)) {
        m_pTovaData = block;
        // A level already chosen is kept; 0 is replaced by the model's level. If the model has
        // none either, the level stays 0 and the range test ends the method.
        if (block->aParam[kLevel] == 0)
            block->aParam[kLevel] = ModelLevel();
        if (!IsBandPassInRange(block->aParam[kLevel]))
            return;
    } else if (tagTovaDatas* block = entry->GetTovaData(TOVA_KIND_DISPLAY)) {
        m_pTovaData = block;
        // Level 0 marks a display block not filled yet. It gets level 1 and the model's display
        // pass and layer, and a later call finds level 1 and leaves them alone. The band-pass
        // range is not tested for this kind.
        if (block->aParam[kLevel] == 0) {
            block->aParam[kLevel] = 1;
            block->aParam[kDisplayPass] = models ? models->GetDisplayPass(model) : 0;
            block->aParam[kDisplayLayer] = models ? models->GetDisplayLayer(model) : 0;
        }
    } else {
        if (tagTovaDatas* block = entry->GetTovaData(TOVA_KIND_OUTPUT_SETTING)) {
            m_pTovaData = block;
            FillOutputSettingBlock(*entry, *block);
        }
        return;
    }
    // Flag and buffer are settled before the page is requested, because AddSelectPage may return
    // without adding one.
    m_pProfileCtrl->SetMaskDownLoadFlag(1);
    entry->DataToBuffer();
    AddSelectPage(sheet, pages, IDS_MASK_SETTING, WizardKind::Creation, true);
}

void CMaskDownLoadCtrl::AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    AddPagesAtModelLevel(sheet, pages, WizardKind::Edit);
}

void CMaskDownLoadCtrl::AddCopyPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    AddPagesAtModelLevel(sheet, pages, WizardKind::Copy);
}

void CMaskDownLoadCtrl::AddPagesAtModelLevel(CWizardSheet* sheet, CWizardPageArray& pages, int wizardKind)
{
    const bool copy = wizardKind == WizardKind::Copy;
    CMaskDownLoadEntry* entry = MaskEntry();
    if (!entry || !m_pProfileCtrl)
        return;
    m_pProfileCtrl->SetMaskDownLoadFlag(0);
    tagTovaDatas* block = LevelBlockOrKind6(*entry, copy);
    if (!block)
        return;
    // The page works at the model's level; the level the entry holds is put back afterwards.
    const int saved = block->aParam[kLevel];
    block->aParam[kLevel] = ModelLevel();
    // Unlike the level, the marker is not put back at the end.
    block->nMarker = 1;
    // A copy has to pass the band-pass test again, as in creation, whereas an edit needs no more
    // than a nonzero model level.
    if (copy ? IsBandPassInRange(block->aParam[kLevel]) : block->aParam[kLevel] != 0) {
        // An entry stored with level 0 still gets its page, but the flag stays at 0.
        if (saved != 0)
            m_pProfileCtrl->SetMaskDownLoadFlag(1);
        // Packing happens while the block carries the model's level. With a saved level of 0 and a
        // model level of 3, the buffer receives 3 and the block in memory returns to 0 below.
        if (copy)
            entry->DataToBuffer();
        AddSelectPage(sheet, pages, copy ? IDS_MASK_SETTING : IDS_ENTRY_NAME, wizardKind, copy);
    }
    block->aParam[kLevel] = saved;
}

// The 0 returned without model data fails the tests for edit, copy and a level block in creation,
// so no page is added.
int CMaskDownLoadCtrl::ModelLevel() const
{
    const CModelDataParamSingleton* models = Models();
    return models ? models->GetMskDl(ModelCode()) : 0;
}

void CMaskDownLoadCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_ENTRY_NAME);
}
