/*
 * Walks and looks up printer-model data in the tables of database 3, building on the base class. A
 * list begins with a start call that opens its table on first use, sets the filter and stands on
 * the first row; each next call then reads the current row and moves on. The position lives in the
 * table object kept as a member, so two walks over one table cannot run side by side, and any call
 * that filters the same table ends a walk in progress. The output-setting methods instead fetch
 * one row per call and may compose a display name from it.
 */
#include "ledgerwell/catalogue/ACInfoModelTWR.h"

#include "ledgerwell/catalogue/ACAliasOutputName.h"
#include "ledgerwell/engine/RecordsetAccess.h"
#include "ledgerwell/catalogue/TableSelection.h"

namespace ledgerwell {

CACInfoModelTWR::CACInfoModelTWR()
{
    // Set once the base constructor has run. Tables are opened on first use, so none is open yet
    // when the id takes its value.
    m_dwDBID = 3;
}

CACInfoModelTWR::~CACInfoModelTWR()
{
    // A table that was never asked for still has a null pointer here, and deleting null does
    // nothing.
    delete m_pCheckOutputSettingDistinct;
    delete m_pPass;
    delete m_pOutputSetting;
    delete m_pDotType;
    delete m_pAliasName;
}

bool CACInfoModelTWR::InitCheckOutputSettingDistinctAccess(CError* error)
{
    return InitTable(m_pCheckOutputSettingDistinct, QStringLiteral("CheckOutputSettingDistinct"), error);
}

// Besides opening the table, a repeated call drops its filter, so it must not come between
// GetPassStartPosition and the last GetPassNext.
bool CACInfoModelTWR::InitPassAccess(CError* error)
{
    return InitTable(m_pPass, QStringLiteral("Pass"), error);
}

bool CACInfoModelTWR::InitOutputSettingAccess(CError* error)
{
    return InitTable(m_pOutputSetting, QStringLiteral("OutputSetting"), error);
}

bool CACInfoModelTWR::InitDotTypeAccess(CError* error)
{
    return InitTable(m_pDotType, QStringLiteral("DotType"), error);
}

// ---- the whole model table ----

int32_t CACInfoModelTWR::GetModelTBLCount(CError* error)
{
    // The init step also clears a filter left by an earlier lookup, so the count covers every row
    // of the table.
    if (!InitModelAccess(error))
        return 0;
    return m_pModel->GetRecordCount(error);
}

bool CACInfoModelTWR::GetModelTBLStartPos(CError* error)
{
    // The empty filter selects all rows. An empty table gives false here, before any next call.
    return InitModelAccess(error) && Select(m_pModel, QString(), QStringLiteral("Name ASC"), error);
}

bool CACInfoModelTWR::GetModelTBLNext(QString& modelCode, QString& subCode, QString& internalCode,
                                      QString& name, QString& internalName, QString& jointCode,
                                      int32_t& inksetMax, int32_t& inkCountMax, int32_t& inksetUseHeadSet,
                                      CError* error)
{
    // The advance runs only after a successful read, so a failed read leaves the walk on the same
    // row. With three rows, calls one to three return true and the fourth returns false.
    return detail::ReadCurrentRow(m_pModel,
                                  {{"ModelCode", &modelCode},
                                   {"ModelSubCode", &subCode},
                                   {"InternalCode", &internalCode},
                                   {"Name", &name},
                                   {"InternalName", &internalName},
                                   {"ModelJointCode", &jointCode},
                                   {"InksetMax", &inksetMax},
                                   {"InkCountMax", &inkCountMax},
                                   {"InksetUseHeadSet", &inksetUseHeadSet}},
                                  error) &&
           AdvanceListB(m_pModel);
}

// ---- ink sets with display names ----

bool CACInfoModelTWR::GetInksetHeadPosTBL(const QString& modelCode, const QString& subCode,
                                          const QString& internalCode, CError* error)
{
    if (!InitCheckInksetAccess(error))
        return false;
    // The language test is appended to the three model conditions. With a language id of 9 the
    // filter ends in AND LangCode = '9', which keeps out the names in other languages.
    const QString filter = ModelFilter(modelCode, subCode, internalCode) +
                           detail::FormatFilter(QStringLiteral(" AND LangCode = '%1'"), int32_t(m_wLangID));
    if (!m_pCheckInkset->SetFilter(filter, error))
        return false;
    // A refused sort leaves the rows in table order; the list is still good.
    m_pCheckInkset->SetSort(QStringLiteral("InkVariationName.Name ASC, ColorsetName.Name ASC"), nullptr);
    return m_pCheckInkset->MoveFirst(error);
}

int32_t CACInfoModelTWR::GetInkSetCount(CError* error)
{
    // Counts the current selection, so call it after GetInksetHeadPosTBL and before the walk ends,
    // because the end of the walk clears the filter.
    return CountOf(m_pCheckInkset, error);
}

bool CACInfoModelTWR::GetInksetNext(QString& inksetCode, QString& displayName, CError* error)
{
    RecordsetAccess* rs = m_pCheckInkset;
    if (!HasCurrentRow(rs))
        return false;
    QString variation, colorset;
    // The code goes straight to the caller while the two names go to locals, so after a failed
    // read inksetCode may already be changed but displayName is not.
    if (!detail::ReadColumns(*rs,
                             {{"InksetCode", &inksetCode},
                              {"InkVariationName.Name", &variation},
                              {"ColorsetName.Name", &colorset}},
                             error))
        return false;
    displayName = detail::InksetName(variation, colorset);
    // With three ink sets the calls return true, true, false, and the third still delivers a row.
    // The sort is kept; the next start call sets it again.
    return AdvanceListA(rs, false);
}

int32_t CACInfoModelTWR::GetInkSlotCount(CError* error)
{
    return CountOf(m_pModelInkSlot, error);
}

bool CACInfoModelTWR::GetInkSlotNextInkSetFilter(int32_t& inkColorCode, QString& name, int32_t& slotNo,
                                                 CError* error)
{
    // Continues the selection made by GetInkSlotHeadPosInkSetFilter of the base class. False can
    // mean a failed read or the last row, and only in the second case are all outputs filled.
    return detail::ReadCurrentRow(m_pModelInkSlot,
                                  {{"InkColorCode", &inkColorCode}, {"Name", &name}, {"SlotNo", &slotNo}},
                                  error) &&
           AdvanceListA(m_pModelInkSlot, false);
}

// ---- print modes ----

bool CACInfoModelTWR::GetPassStartPosition(const QString& modelJointCode, CError* error)
{
    if (!InitPassAccess(error))
        return false;
    // No sort is given, so the print modes come in table order.
    return Select(m_pPass, detail::FormatFilter(QStringLiteral("ModelJointCode = '%1'"), modelJointCode),
                  QString(), error);
}

bool CACInfoModelTWR::GetPassNext(tagPassInfo* pass, CError* error)
{
    RecordsetAccess* rs = m_pPass;
    // A null record is turned away before anything is read, so the walk keeps its place.
    if (!pass || !HasCurrentRow(rs))
        return false;
    // The column is a number but the field is a bool, so it passes through a local.
    int32_t passDef = 0;
    // The values are written directly into the caller's record. If a column fails, the record may
    // mix old and new values, and the walk does not move on.
    if (!detail::ReadColumns(*rs,
                             {{"PrinterSerialNo", &pass->szPrinterSerialNo},
                              {"ModelJointCode", &pass->szModelJointCode},
                              {"InksetCode", &pass->szInksetCode},
                              {"PrintModeSetNumber", &pass->nPrintModeSetNumber},
                              {"Action", &pass->sAction},
                              {"WaveInfo", &pass->nWaveInfo},
                              {"OutputSettingCode", &pass->szOutputSettingCode},
                              {"HQ", &pass->nHQ},
                              {"Pass", &pass->nPass},
                              {"PrintModeSetLabel", &pass->szPrintModeSetLabel},
                              {"Label", &pass->szLabel},
                              {"HighSpeed", &pass->nHighSpeed},
                              {"PrintDirection", &pass->nPrintDirection},
                              {"QualityCode", &pass->szQualityCode},
                              {"AdditionalSpeed", &pass->szAdditionalSpeed},
                              {"OverPrintDef", &pass->nOverPrintDef},
                              {"OverPrint", &pass->szOverPrint},
                              {"PassDef", &passDef},
                              {"PrintDirectionDef", &pass->nPrintDirectionDef},
                              {"HighSpeedDef", &pass->nHighSpeedDef},
                              {"LayerLevel", &pass->szLayerLevel}},
                             error))
        return false;
    // Only 1 counts as set: 0, 2 and -1 all give false.
    pass->bPassDef = passDef == 1;
    return AdvanceListA(rs, false);
}

// ---- output settings ----

bool CACInfoModelTWR::GetOutputSettingInfo(const QString& outputSettingCode, int32_t& scanResolution,
                                           int32_t& feedResolution, int32_t& dotTypeCode, CError* error)
{
    if (!InitOutputSettingAccess(error))
        return false;
    const int found =
        SelectOne(m_pOutputSetting,
                  detail::FormatFilter(QStringLiteral("OutputSettingCode = '%1'"), outputSettingCode), error);
    // A missing row (0) becomes true and a failed filter (-1) becomes false, so a caller who must
    // tell a match from no match has to preset the outputs.
    if (found <= 0)
        return found == 0;
    // Locals keep the three outputs together: either all of them change or none does.
    int32_t scan = 0, feed = 0, dotType = 0;
    if (!detail::ReadColumns(
            *m_pOutputSetting,
            {{"ScanResolution", &scan}, {"FeedResolution", &feed}, {"DotTypeCode", &dotType}}, error))
        return false;
    scanResolution = scan;
    feedResolution = feed;
    dotTypeCode = dotType;
    return true;
}

bool CACInfoModelTWR::GetOutputSettingName(QString& name, const QString& modelCode, const QString& subCode,
                                           int32_t scanResolution, int32_t feedResolution,
                                           int32_t dotTypeCode, CError* error)
{
    // A real label needs no composing, and no database.
    if (name != detail::kNoLabel)
        return true;
    QString dotTypeName;
    // A failure here leaves name at its "None" value, so a later call tries again to compose it.
    if (!InitDotTypeAccess(error) || !detail::ReadDotTypeName(*m_pDotType, dotTypeCode, dotTypeName, error))
        return false;
    // Created at the first label that needs composing, then kept for later calls and deleted in
    // the destructor.
    if (!m_pAliasName)
        m_pAliasName = new CACAliasOutputName(m_dwDBID);
    tagOutputInfo output;
    output.szModelCode = modelCode;
    output.szModelSubCode = subCode;
    output.nScanResolution = scanResolution;
    output.nFeedResolution = feedResolution;
    // Without the alias table the resolutions serve; the name is still composed.
    return detail::OutputSettingLabel(*m_pAliasName, output, dotTypeName,
                                      detail::WithoutAliasTable::UseResolutions, name, error);
}

} // namespace ledgerwell
