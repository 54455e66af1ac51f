/*
 * Walks the model, ink-set, ink-slot and pass tables row by row and looks up single output
 * settings and their labels. A walk begins with a method that selects the rows; each Next call
 * then reads the current row and moves on, and returns false once there is no current row. The
 * position lives in the member recordset of the table, so starting a second walk over the same
 * table ends the first. Tables are opened on first use.
 */
#include "ledgerwell/ACInfoModelTWR.h"

#include "ledgerwell/ACAliasOutputName.h"
#include "ledgerwell/RecordsetAccess.h"
#include "ledgerwell/TableSelection.h"

namespace ledgerwell {

CACInfoModelTWR::CACInfoModelTWR()
{
    // This id is also handed to the alias helper that GetOutputSettingName creates.
    m_dwDBID = 3;
}

CACInfoModelTWR::~CACInfoModelTWR()
{
    // These are the recordsets behind this class's own Init methods and the alias helper, all of
    // them created on demand. m_pModel, m_pCheckInkset and m_pModelInkSlot are not deleted here.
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
    // A table that cannot be opened also counts as 0, so the number alone does not tell a failure
    // from an empty table.
    if (!InitModelAccess(error))
        return 0;
    return m_pModel->GetRecordCount(error);
}

bool CACInfoModelTWR::GetModelTBLStartPos(CError* error)
{
    // The empty filter makes the walk cover the whole table, whatever selection m_pModel had
    // before.
    return InitModelAccess(error) && Select(m_pModel, QString(), QStringLiteral("Name ASC"), error);
}

bool CACInfoModelTWR::GetModelTBLNext(QString& modelCode, QString& subCode, QString& internalCode,
                                      QString& name, QString& internalName, QString& jointCode,
                                      int32_t& inksetMax, int32_t& inkCountMax, int32_t& inksetUseHeadSet,
                                      CError* error)
{
    RecordsetAccess* rs = m_pModel;
    if (!HasCurrentRow(rs))
        return false;
    // The columns go straight into the caller's variables. When one read fails, those before it
    // are already overwritten, and the position has not moved, so the next call meets the same row
    // again.
    if (!rs->GetText(QStringLiteral("ModelCode"), modelCode, error) ||
        !rs->GetText(QStringLiteral("ModelSubCode"), subCode, error) ||
        !rs->GetText(QStringLiteral("InternalCode"), internalCode, error) ||
        !rs->GetText(QStringLiteral("Name"), name, error) ||
        !rs->GetText(QStringLiteral("InternalName"), internalName, error) ||
        !rs->GetText(QStringLiteral("ModelJointCode"), jointCode, error) ||
        !rs->GetLong(QStringLiteral("InksetMax"), inksetMax, error) ||
        !rs->GetLong(QStringLiteral("InkCountMax"), inkCountMax, error) ||
        !rs->GetLong(QStringLiteral("InksetUseHeadSet"), inksetUseHeadSet, error))
        return false;
    return AdvanceListB(rs);
}

// ---- ink sets with display names ----

bool CACInfoModelTWR::GetInksetHeadPosTBL(const QString& modelCode, const QString& subCode,
                                          const QString& internalCode, CError* error)
{
    if (!InitCheckInksetAccess(error))
        return false;
    // The arg call binds to the last literal only, so a percent sign inside the model codes is
    // left alone. With m_wLangID 1033 the filter ends in AND LangCode = '1033'.
    const QString filter =
        ModelFilter(modelCode, subCode, internalCode) + QStringLiteral(" AND LangCode = '%1'").arg(m_wLangID);
    if (!m_pCheckInkset->SetFilter(filter, error))
        return false;
    // A refused sort leaves the rows in table order; the list is still good.
    m_pCheckInkset->SetSort(QStringLiteral("InkVariationName.Name ASC, ColorsetName.Name ASC"), nullptr);
    // This puts the position on the row GetInksetNext reads first, so it has to follow the filter
    // and the sort. The sort is given no error object, which keeps its refusal from reaching the
    // caller of a call that succeeds.
    return m_pCheckInkset->MoveFirst(error);
}

int32_t CACInfoModelTWR::GetInkSetCount(CError* error)
{
    // Nothing is opened or filtered here: the count is that of the selection made by
    // GetInksetHeadPosTBL, which has to run first.
    return CountOf(m_pCheckInkset, error);
}

bool CACInfoModelTWR::GetInksetNext(QString& inksetCode, QString& displayName, CError* error)
{
    RecordsetAccess* rs = m_pCheckInkset;
    if (!HasCurrentRow(rs))
        return false;
    // Both names come from columns called Name, so the table prefix is needed to tell them apart.
    // They are joined with one space, which stays even when a part is empty: an empty variation
    // and "CMYK" give " CMYK".
    QString variation, colorset;
    if (!rs->GetText(QStringLiteral("InksetCode"), inksetCode, error) ||
        !rs->GetText(QStringLiteral("InkVariationName.Name"), variation, error) ||
        !rs->GetText(QStringLiteral("ColorsetName.Name"), colorset, error))
        return false;
    displayName = variation + u' ' + colorset;
    return AdvanceListA(rs, false);
}

int32_t CACInfoModelTWR::GetInkSlotCount(CError* error)
{
    // Like GetInkSlotNextInkSetFilter, this works on the selection m_pModelInkSlot already has;
    // the slot rows must have been selected before either is called.
    return CountOf(m_pModelInkSlot, error);
}

bool CACInfoModelTWR::GetInkSlotNextInkSetFilter(int32_t& inkColorCode, QString& name, int32_t& slotNo,
                                                 CError* error)
{
    RecordsetAccess* rs = m_pModelInkSlot;
    if (!HasCurrentRow(rs))
        return false;
    if (!rs->GetLong(QStringLiteral("InkColorCode"), inkColorCode, error) ||
        !rs->GetText(QStringLiteral("Name"), name, error) ||
        !rs->GetLong(QStringLiteral("SlotNo"), slotNo, error))
        return false;
    return AdvanceListA(rs, false);
}

// ---- print modes ----

bool CACInfoModelTWR::GetPassStartPosition(const QString& modelJointCode, CError* error)
{
    if (!InitPassAccess(error))
        return false;
    // The joint code is the only condition, so the walk returns the passes of every ink set and
    // output setting of the model. No sort is asked for, and callers should not count on an order.
    return Select(m_pPass, detail::FormatFilter(QStringLiteral("ModelJointCode = '%1'"), modelJointCode),
                  QString(), error);
}

bool CACInfoModelTWR::GetPassNext(tagPassInfo* pass, CError* error)
{
    RecordsetAccess* rs = m_pPass;
    if (!pass || !HasCurrentRow(rs))
        return false;
    // PassDef is a number in the table but a bool in the record, hence the detour through a local.
    // The other fields are filled directly, so after a failed read the record may be a mix of this
    // row and its earlier contents.
    int32_t passDef = 0;
    if (!rs->GetText(QStringLiteral("PrinterSerialNo"), pass->szPrinterSerialNo, error) ||
        !rs->GetText(QStringLiteral("ModelJointCode"), pass->szModelJointCode, error) ||
        !rs->GetText(QStringLiteral("InksetCode"), pass->szInksetCode, error) ||
        !rs->GetLong(QStringLiteral("PrintModeSetNumber"), pass->nPrintModeSetNumber, error) ||
        !rs->GetShort(QStringLiteral("Action"), pass->sAction, error) ||
        !rs->GetLong(QStringLiteral("WaveInfo"), pass->nWaveInfo, error) ||
        !rs->GetText(QStringLiteral("OutputSettingCode"), pass->szOutputSettingCode, error) ||
        !rs->GetLong(QStringLiteral("HQ"), pass->nHQ, error) ||
        !rs->GetLong(QStringLiteral("Pass"), pass->nPass, error) ||
        !rs->GetText(QStringLiteral("PrintModeSetLabel"), pass->szPrintModeSetLabel, error) ||
        !rs->GetText(QStringLiteral("Label"), pass->szLabel, error) ||
        !rs->GetLong(QStringLiteral("HighSpeed"), pass->nHighSpeed, error) ||
        !rs->GetLong(QStringLiteral("PrintDirection"), pass->nPrintDirection, error) ||
        !rs->GetText(QStringLiteral("QualityCode"), pass->szQualityCode, error) ||
        !rs->GetText(QStringLiteral("AdditionalSpeed"), pass->szAdditionalSpeed, error) ||
        !rs->GetLong(QStringLiteral("OverPrintDef"), pass->nOverPrintDef, error) ||
        !rs->GetText(QStringLiteral("OverPrint"), pass->szOverPrint, error) ||
        !rs->GetLong(QStringLiteral("PassDef"), passDef, error) ||
        !rs->GetLong(QStringLiteral("PrintDirectionDef"), pass->nPrintDirectionDef, error) ||
        !rs->GetLong(QStringLiteral("HighSpeedDef"), pass->nHighSpeedDef, error) ||
        !rs->GetText(QStringLiteral("LayerLevel"), pass->szLayerLevel, error))
        return false;
    // Only 1 marks the default; 0, 2 or -1 all give false.
    pass->bPassDef = passDef == 1;
    return AdvanceListA(rs, false);
}

// ---- output settings ----

bool CACInfoModelTWR::GetOutputSettingInfo(const QString& outputSettingCode, int32_t& scanResolution,
                                           int32_t& feedResolution, int32_t& dotTypeCode, CError* error)
{
    if (!InitOutputSettingAccess(error))
        return false;
    // The result has three cases: negative is a failure, 0 means no such row, and above 0 the row
    // is current.
    const int found =
        SelectOne(m_pOutputSetting,
                  detail::FormatFilter(QStringLiteral("OutputSettingCode = '%1'"), outputSettingCode), error);
    // An unknown code returns true and leaves the three outputs as they were. A caller that must
    // notice this has to preset them with values it can recognise.
    if (found <= 0)
        return found == 0;
    // Reading into locals first means the caller gets all three values or none.
    int32_t scan = 0, feed = 0, dotType = 0;
    if (!detail::ReadLongs(*m_pOutputSetting,
                           {{"ScanResolution", &scan}, {"FeedResolution", &feed}, {"DotTypeCode", &dotType}},
                           error))
        return false;
    scanResolution = scan;
    feedResolution = feed;
    dotTypeCode = dotType;
    return true;
}

// The name goes in as well as out: only the placeholder kNoLabel is replaced by a composed label,
// and any other text, even an empty one if that differs from the placeholder, is returned
// unchanged.
bool CACInfoModelTWR::GetOutputSettingName(QString& name, const QString& modelCode, const QString& subCode,
                                           int32_t scanResolution, int32_t feedResolution,
                                           int32_t dotTypeCode, CError* error)
{
    // A real label needs no composing, and no database.
    if (name != detail::kNoLabel)
        return true;
    QString dotTypeName;
    // The dot-type name is a required part of the label. Without it the call fails here, with name
    // still holding the placeholder.
    if (!InitDotTypeAccess(error) || !detail::ReadDotTypeName(*m_pDotType, dotTypeCode, dotTypeName, error))
        return false;
    // The helper is made once and keeps its own recordset open between calls. It takes the id at
    // that moment, so a later change of m_dwDBID would not reach it.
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
