/*
 * Looks up models, ink sets, ink slots, dot sizes, half-tones, special colour sets and UV
 * settings, with one lazily opened recordset per table. Lists come in pairs: a HeadPos or StartPos
 * method opens the table and sets the filter, then the matching Next method reads the current row
 * and moves on. The lists end in two different ways, set by AdvanceListA and AdvanceListB, and
 * callers must know which one applies. Several lists and lookups share a recordset, so only one of
 * those can be in progress at a time. The object owns the recordsets until it is destroyed.
 */
#include "ledgerwell/catalogue/ACInfoModel.h"

#include "ledgerwell/engine/RecordsetAccess.h"
#include "ledgerwell/catalogue/TableSelection.h"

namespace ledgerwell {

namespace {

using detail::FormatFilter;

// Starts with " AND ", so it can only follow another condition; 9 gives " AND LangCode = '9'".
QString LangFilter(int lang)
{
    return FormatFilter(QStringLiteral(" AND LangCode = '%1'"), lang);
}

// Leaves the internal code open, so rows of every internal code under the model and sub code
// match.
QString ModelAndSubFilter(const QString& modelCode, const QString& subCode)
{
    return FormatFilter(QStringLiteral("ModelCode = '%1' AND ModelSubCode = '%2'"), modelCode, subCode);
}

// The ink set condition begins with " AND ", so modelFilter must not be empty.
QString InksetFilter(const QString& modelFilter, const QString& inksetCode)
{
    return modelFilter + FormatFilter(QStringLiteral(" AND InksetCode = '%1'"), inksetCode);
}

constexpr int kEnglish = 9;

} // namespace

CACInfoModel::CACInfoModel()
{
    // The openers pass this object on to the table helper, so the id has to be in place before the
    // first of them runs.
    m_dwDBID = 0;
}

CACInfoModel::~CACInfoModel()
{
    // Tables that were never opened are still null here, and deleting null does nothing. A new
    // recordset member has to be added to this list or it will leak.
    for (RecordsetAccess* rs :
         {m_pModelInkSlot, m_pModel, m_pStatusInkset, m_pCheckInkset, m_pUseDotSize, m_pDisplayModel,
          m_pHalfTone, m_pInksetForStatus, m_pSpecialColorsetName, m_pSPColorsetUseInk, m_pDefaultInkDot,
          m_pModelUseInk, m_pModelUseSpecialColorset, m_pUvMode, m_pUvIllumination,
          m_pModelSpecialColorsetName})
        delete rs;
}

// ---- shared steps ----

bool CACInfoModel::InitTable(RecordsetAccess*& recordset, const QString& table, CError* error)
{
    // The member pointer travels by reference, so the recordset opened for it is stored in the
    // member itself and freed by the destructor.
    return detail::OpenOrClearFilter(*this, recordset, table, true, error);
}

// Filter, sort and the move to the first row run in that order, and the first failure ends the
// step. An empty sort skips SetSort, so a sort set earlier is not removed here. The filter stays
// set afterwards because the Next methods depend on it.
bool CACInfoModel::Select(RecordsetAccess* recordset, const QString& filter, const QString& sort,
                          CError* error)
{
    if (!recordset->SetFilter(filter, error))
        return false;
    if (!sort.isEmpty() && !recordset->SetSort(sort, error))
        return false;
    return recordset->MoveFirst(error);
}

int CACInfoModel::SelectOne(RecordsetAccess* recordset, const QString& filter, CError* error)
{
    // An empty selection is no error; only a rejected filter leaves a reason.
    return detail::TrySelect(*recordset, filter, error);
}

// The null test lets a Next method be called before its head method: it then returns false instead
// of using a missing recordset.
bool CACInfoModel::HasCurrentRow(RecordsetAccess* recordset)
{
    return recordset && recordset->IsValidPosition();
}

// Ends a list on its last row. Callers read the row first, so with three rows the Next method
// returns true, true, false, and the third false still comes with valid outputs. A loop that drops
// the outputs on false loses the last row.
bool CACInfoModel::AdvanceListA(RecordsetAccess* recordset, bool clearSort)
{
    recordset->MoveNext();
    if (!recordset->IsEOF())
        return true;
    // From here the recordset is no longer limited to the list, so the list has to be started
    // again with its head method. The null error keeps this clean-up from touching the caller's
    // error.
    recordset->SetFilter(QString(), nullptr);
    if (clearSort)
        recordset->SetSort(QString(), nullptr);
    return false;
}

// Ends a list after its last row: it returns true even when the move left the last row, so three
// rows give three times true and the end shows only in the next call's read. The filter is left in
// place.
bool CACInfoModel::AdvanceListB(RecordsetAccess* recordset)
{
    recordset->MoveNext();
    return true;
}

// Turns any exception into a plain false. The caller's error object is not filled here, so a false
// result may come without a reason.
bool CACInfoModel::Shielded(const std::function<bool()>& operation)
{
    try {
        return operation();
    } catch (...) {
        return false;
    }
}

// Gives -1 for a table that was not opened yet. Otherwise it counts under whatever filter is set
// at that moment.
int32_t CACInfoModel::CountOf(RecordsetAccess* recordset, CError* error)
{
    if (!recordset)
        return -1;
    return recordset->GetRecordCount(error);
}

QString CACInfoModel::ModelFilter(const QString& modelCode, const QString& subCode,
                                  const QString& internalCode)
{
    return detail::ModelFilter(modelCode, subCode, internalCode);
}

// ---- openers ----

bool CACInfoModel::InitModelInkSlot(CError* error)
{
    // Both ink slot lists, by colour set and by ink set, run on this recordset, so starting one
    // replaces the other.
    return InitTable(m_pModelInkSlot, QStringLiteral("ModelInkSlot"), error);
}

bool CACInfoModel::InitModelAccess(CError* error)
{
    // Shared by the head unit lookup, the slot lookup and the internal code list. Both lookups
    // clear the filter when done, which takes away the selection of a list in progress.
    return InitTable(m_pModel, QStringLiteral("Model"), error);
}

bool CACInfoModel::InitStatusInkset(CError* error)
{
    return InitTable(m_pStatusInkset, QStringLiteral("StatusInkset"), error);
}

bool CACInfoModel::InitCheckInksetAccess(CError* error)
{
    return InitTable(m_pCheckInkset, QStringLiteral("CheckInkset"), error);
}

bool CACInfoModel::InitUseDotSize(CError* error)
{
    return InitTable(m_pUseDotSize, QStringLiteral("OutputSettingCanUseDotSize"), error);
}

bool CACInfoModel::InitDisplayModel(CError* error)
{
    return InitTable(m_pDisplayModel, QStringLiteral("DisplayModel"), error);
}

bool CACInfoModel::InitHalfToneAccess(CError* error)
{
    return InitTable(m_pHalfTone, QStringLiteral("HalfToneName"), error);
}

bool CACInfoModel::InitStatusInksetForStatus(CError* error)
{
    // Shared by the ink set list and GetStatusInkset, which replaces the list's filter with its
    // own.
    return InitTable(m_pInksetForStatus, QStringLiteral("CheckInksetForStatus"), error);
}

bool CACInfoModel::InitSpecialColorsetName(CError* error)
{
    return InitTable(m_pSpecialColorsetName, QStringLiteral("SpecialColorsetName"), error);
}

bool CACInfoModel::InitSPColorsetUseInk(CError* error)
{
    return InitTable(m_pSPColorsetUseInk, QStringLiteral("SpecialColorsetUseInk"), error);
}

bool CACInfoModel::InitDefaultInkDot(CError* error)
{
    return InitTable(m_pDefaultInkDot, QStringLiteral("DefaultInkDot"), error);
}

bool CACInfoModel::InitModelUseInk(CError* error)
{
    // Three lists use this recordset: exchange inks, profile ink colours and general colour-shift
    // groups. Each has its own filter, so finish one before starting the next.
    return InitTable(m_pModelUseInk, QStringLiteral("ModelUseInk"), error);
}

bool CACInfoModel::InitModelUseSpecialColorset(CError* error)
{
    return InitTable(m_pModelUseSpecialColorset, QStringLiteral("ModelUseSpecialColorset"), error);
}

bool CACInfoModel::InitUvMode(CError* error)
{
    return InitTable(m_pUvMode, QStringLiteral("UvMode_Localize"), error);
}

bool CACInfoModel::InitUvIllumination(CError* error)
{
    return InitTable(m_pUvIllumination, QStringLiteral("Uv_Illumination"), error);
}

bool CACInfoModel::InitModelSpecialColorsetName(CError* error)
{
    // Shielded here as well as in the list method that calls it, so this opener throws nothing on
    // its own either.
    return Shielded([&] {
        return InitTable(m_pModelSpecialColorsetName, QStringLiteral("ModelSpecialColorsetName"), error);
    });
}

// ---- models ----

int32_t CACInfoModel::GetModelCount(CError* error, bool onlyHandled)
{
    // A table that cannot be opened gives 0, the same as an empty one; only the error object can
    // tell them apart.
    if (!InitDisplayModel(error))
        return 0;
    if (onlyHandled)
        m_pDisplayModel->SetFilter(QStringLiteral("IsHandling = 1"), error);
    const int32_t count = m_pDisplayModel->GetRecordCount(error);
    // Leaves the recordset unfiltered for the next user, and so also drops the selection of a
    // model list in progress.
    m_pDisplayModel->SetFilter(QString(), nullptr);
    return count;
}

bool CACInfoModel::GetModelStartPos(CError* error, bool onlyHandled)
{
    if (!InitDisplayModel(error))
        return false;
    // Without onlyHandled the filter is empty and the list runs over all rows of the table.
    return Select(m_pDisplayModel, onlyHandled ? QStringLiteral("IsHandling = 1") : QString(), QString(),
                  error);
}

bool CACInfoModel::GetModelNext(QString& modelCode, QString& subCode, QString& name, CError* error)
{
    // The move happens only after a successful read. The last model is returned with true, and the
    // call after it reports the end.
    return detail::ReadCurrentRow(m_pDisplayModel,
                                  {{"ModelCode", &modelCode}, {"ModelSubCode", &subCode}, {"Name", &name}},
                                  error) &&
           AdvanceListB(m_pDisplayModel);
}

bool CACInfoModel::GetModelHeadunitInfo(const QString& modelCode, const QString& subCode,
                                        const QString& internalCode, int32_t& headunit, CError* error)
{
    if (!InitModelAccess(error))
        return false;
    // No MoveFirst is made, so the read relies on SetFilter standing on a matching row. The result
    // is kept in ok so that the filter can be cleared on success and failure alike.
    const bool ok = m_pModel->SetFilter(ModelFilter(modelCode, subCode, internalCode), error) &&
                    m_pModel->GetLong(QStringLiteral("Headunit"), headunit, error);
    m_pModel->SetFilter(QString(), nullptr);
    return ok;
}

bool CACInfoModel::GetModelSlotInfo(const QString& modelCode, const QString& subCode,
                                    const QString& internalCode, int32_t& inksetMax, int32_t& inkCountMax,
                                    int32_t& inksetUseHeadSet, CError* error)
{
    if (!InitModelAccess(error))
        return false;
    const bool ok = m_pModel->SetFilter(ModelFilter(modelCode, subCode, internalCode), error) &&
                    detail::ReadColumns(*m_pModel,
                                        {{"InksetMax", &inksetMax},
                                         {"InkCountMax", &inkCountMax},
                                         {"InksetUseHeadSet", &inksetUseHeadSet}},
                                        error);
    // Cleared with a null error, so a reason left by the filter or the read survives.
    m_pModel->SetFilter(QString(), nullptr);
    return ok;
}

bool CACInfoModel::GetModelInternalCodeHeadPos(const QString& modelCode, const QString& subCode,
                                               CError* error, bool onlyHandled)
{
    if (!InitModelAccess(error))
        return false;
    // The internal code is what this list returns, so it is not part of the filter. For model A,
    // sub code B and onlyHandled the result is "ModelCode = 'A' AND ModelSubCode = 'B' AND
    // IsHandling = '1'".
    QString filter = ModelAndSubFilter(modelCode, subCode);
    if (onlyHandled)
        filter += QStringLiteral(" AND IsHandling = '1'");
    return Select(m_pModel, filter, QString(), error);
}

bool CACInfoModel::GetModelInternalCodeNext(QString& internalCode, QString& internalName, CError* error)
{
    // Ends like the model list: true for the last row too, false on the call after it.
    return detail::ReadCurrentRow(
               m_pModel, {{"InternalCode", &internalCode}, {"InternalName", &internalName}}, error) &&
           AdvanceListB(m_pModel);
}

// ---- ink sets and ink slots ----

bool CACInfoModel::GetInksetHeadPos(const QString& modelCode, const QString& subCode,
                                    const QString& internalCode, CError* error)
{
    if (!InitStatusInksetForStatus(error))
        return false;
    // The rows carry names, so the filter includes the connection's language.
    return Select(m_pInksetForStatus, ModelFilter(modelCode, subCode, internalCode) + LangFilter(m_wLangID),
                  QString(), error);
}

bool CACInfoModel::GetInksetNext(int32_t& colorsetCode, QString& colorsetName, QString& inkVariationCode,
                                 QString& inkVariationName, CError* error)
{
    RecordsetAccess* rs = m_pInksetForStatus;
    if (!HasCurrentRow(rs))
        return false;
    // The result is held back until the position has moved.
    const bool read = detail::ReadColumns(*rs,
                                          {{"ColorsetCode", &colorsetCode},
                                           {"ColorsetName.Name", &colorsetName},
                                           {"InkVariationCode", &inkVariationCode},
                                           {"InkVariationName.Name", &inkVariationName}},
                                          error);
    // A row that cannot be read is passed over, not stood on.
    return AdvanceListA(rs, false) && read;
}

bool CACInfoModel::GetStatusInkset(const QString& modelCode, const QString& subCode,
                                   const QString& internalCode, const QString& statusInkTypeName,
                                   int32_t& colorsetCode, QString& inkVariationCode, CError* error)
{
    if (!InitStatusInksetForStatus(error))
        return false;
    // Has no language condition, since only codes are read from the row.
    const QString filter = ModelFilter(modelCode, subCode, internalCode) +
                           FormatFilter(QStringLiteral(" AND StatusInkTypeName = '%1'"), statusInkTypeName);
    // Takes the first matching row and leaves the filter set. A GetInksetNext right after this
    // would go on within this selection, so call GetInksetHeadPos again first.
    return Select(m_pInksetForStatus, filter, QString(), error) &&
           m_pInksetForStatus->GetLong(QStringLiteral("ColorsetCode"), colorsetCode, error) &&
           m_pInksetForStatus->GetText(QStringLiteral("InkVariationCode"), inkVariationCode, error);
}

bool CACInfoModel::GetInkSlotHeadPos(const QString& modelCode, const QString& subCode,
                                     const QString& internalCode, int32_t colorsetCode,
                                     const QString& inkVariationCode, CError* error)
{
    if (!InitModelInkSlot(error))
        return false;
    const QString filter =
        ModelFilter(modelCode, subCode, internalCode) +
        FormatFilter(QStringLiteral(" AND ColorsetCode = '%1' AND InkVariationCode = '%2'"), colorsetCode,
                     inkVariationCode) +
        LangFilter(m_wLangID);
    // Sorted by slot number, so the Next method delivers the inks in slot order.
    return Select(m_pModelInkSlot, filter, QStringLiteral("SlotNo ASC"), error);
}

bool CACInfoModel::GetInkSlotNext(int32_t& inkColorCode, QString& name, CError* error)
{
    // The last ink comes with false. The sort set by the head method is removed together with the
    // filter.
    return detail::ReadCurrentRow(m_pModelInkSlot, {{"InkColorCode", &inkColorCode}, {"Name", &name}},
                                  error) &&
           AdvanceListA(m_pModelInkSlot, true);
}

bool CACInfoModel::GetInkSlotHeadPosInkSetFilter(const QString& modelCode, const QString& subCode,
                                                 const QString& internalCode, const QString& inksetCode,
                                                 CError* error)
{
    if (!InitModelInkSlot(error))
        return false;
    // English names whatever language the connection chose.
    const QString filter =
        InksetFilter(ModelFilter(modelCode, subCode, internalCode), inksetCode) + LangFilter(kEnglish);
    return Select(m_pModelInkSlot, filter, QStringLiteral("SlotNo ASC"), error);
}

bool CACInfoModel::GetInkSlotNextInkSetFilter(int32_t& inkColorCode, QString& name, int32_t& slotNo,
                                              int32_t& dataLineOffsetMode, CError* error)
{
    // Only the filter is dropped at the end. The slot order stays on the recordset, and both head
    // methods set that same order again.
    return detail::ReadCurrentRow(m_pModelInkSlot,
                                  {{"InkColorCode", &inkColorCode},
                                   {"Name", &name},
                                   {"SlotNo", &slotNo},
                                   {"DataLineOffsetMode", &dataLineOffsetMode}},
                                  error) &&
           AdvanceListA(m_pModelInkSlot, false);
}

// ---- dot sizes and half-tones ----

int32_t CACInfoModel::GetDotSizeCount(CError* error)
{
    // Does not open the table itself, so it gives -1 until GetDotSizeHeadPos has run. During the
    // list it counts the selected dot sizes; once the list has ended the filter is gone and it
    // counts the whole table.
    return CountOf(m_pUseDotSize, error);
}

bool CACInfoModel::GetDotSizeHeadPos(const QString& modelCode, const QString& subCode,
                                     const QString& outputSettingCode, CError* error)
{
    if (!InitUseDotSize(error))
        return false;
    // Dot sizes hang on the output setting as well as the model, but not on an internal code.
    const QString filter = ModelAndSubFilter(modelCode, subCode) +
                           FormatFilter(QStringLiteral(" AND OutputSettingCode = '%1'"), outputSettingCode);
    return Select(m_pUseDotSize, filter, QString(), error);
}

bool CACInfoModel::GetDotSizeNext(int32_t& dotSizeCode, QString& dotSizeName, CError* error)
{
    RecordsetAccess* rs = m_pUseDotSize;
    if (!HasCurrentRow(rs))
        return false;
    if (!rs->GetLong(QStringLiteral("DotSizeCode"), dotSizeCode, error)) {
        // An unreadable code is reported as -1, and the position stays on that row.
        dotSizeCode = -1;
        return false;
    }
    if (!rs->GetText(QStringLiteral("DotSizeName"), dotSizeName, error))
        return false;
    // The last dot size comes with false, its outputs already filled.
    return AdvanceListA(rs, false);
}

bool CACInfoModel::GetHalfToneCodeHeadPos(int32_t halfToneGroupCode, CError* error)
{
    if (!InitHalfToneAccess(error))
        return false;
    // Half-tones are chosen by group and language alone, with no model condition.
    const QString filter =
        FormatFilter(QStringLiteral("HalfToneGroupCode = '%1'"), halfToneGroupCode) + LangFilter(m_wLangID);
    return Select(m_pHalfTone, filter, QString(), error);
}

bool CACInfoModel::GetHalfToneCodeNext(int32_t& halfToneCode, QString& name, CError* error)
{
    // True for the last half-tone as well; the end shows on the next call.
    return detail::ReadCurrentRow(m_pHalfTone, {{"HalfToneCode", &halfToneCode}, {"Name", &name}}, error) &&
           AdvanceListB(m_pHalfTone);
}

// ---- special colour sets and default dots ----

bool CACInfoModel::GetSpecialColorsetName(const QString& modelCode, const QString& subCode,
                                          const QString& internalCode, int32_t specialColorsetCode,
                                          QString& name, CError* error)
{
    return Shielded([&] {
        if (!InitSpecialColorsetName(error))
            return false;
        const QString filter =
            ModelFilter(modelCode, subCode, internalCode) +
            FormatFilter(QStringLiteral(" AND SpecialColorsetCode = '%1'"), specialColorsetCode) +
            LangFilter(m_wLangID);
        const int found = SelectOne(m_pSpecialColorsetName, filter, error);
        // No matching row is a success that leaves name untouched, so a caller should preset name
        // to recognise it. Below 0 the selection failed and the result is false.
        if (found <= 0)
            return found == 0;
        return m_pSpecialColorsetName->GetText(QStringLiteral("Name"), name, error);
    });
}

bool CACInfoModel::GetSpecialColorsetColorHeadPos(const QString& modelCode, const QString& subCode,
                                                  const QString& internalCode, int32_t specialColorsetCode,
                                                  CError* error)
{
    return Shielded([&] {
        if (!InitSPColorsetUseInk(error))
            return false;
        const QString filter =
            ModelFilter(modelCode, subCode, internalCode) +
            FormatFilter(QStringLiteral(" AND SpecialColorsetCode = '%1'"), specialColorsetCode) +
            LangFilter(m_wLangID);
        // The inks come in the order given by OrderNo, not by slot number.
        return Select(m_pSPColorsetUseInk, filter, QStringLiteral("OrderNo ASC"), error);
    });
}

bool CACInfoModel::GetSpecialColorsetColorNext(int32_t& inkColorCode, QString& name, int32_t& slotNo,
                                               int32_t& highConcentrationPrint, CError* error)
{
    return Shielded([&] {
        // The last ink comes with false, and the OrderNo sort goes with the filter.
        return detail::ReadCurrentRow(m_pSPColorsetUseInk,
                                      {{"InkColorCode", &inkColorCode},
                                       {"Name", &name},
                                       {"SlotNo", &slotNo},
                                       {"HighConcentrationPrint", &highConcentrationPrint}},
                                      error) &&
               AdvanceListA(m_pSPColorsetUseInk, true);
    });
}

bool CACInfoModel::GetDefaultInkDotInfo(const QString& modelCode, const QString& subCode,
                                        int32_t scanResolution, int32_t dotTypeCode, int32_t values[3],
                                        CError* error)
{
    if (!InitDefaultInkDot(error))
        return false;
    // The four conditions are model, sub code, scan resolution and dot type; an internal code
    // plays no part.
    const QString filter = ModelAndSubFilter(modelCode, subCode) +
                           FormatFilter(QStringLiteral(" AND ScanResolution = '%1' AND DotTypeCode = '%2'"),
                                        scanResolution, dotTypeCode);
    RecordsetAccess* rs = m_pDefaultInkDot;
    // Fills values in the order S, M, L. The array parameter is really a pointer, so the caller
    // must provide room for three numbers.
    const bool ok = rs->SetFilter(filter, error) &&
                    detail::ReadColumns(
                        *rs, {{"ShotS", &values[0]}, {"ShotM", &values[1]}, {"ShotL", &values[2]}}, error);
    // A single lookup, not a list, so the filter is removed whether or not the read worked.
    rs->SetFilter(QString(), nullptr);
    return ok;
}

// ---- inks of an ink set ----

bool CACInfoModel::GetExchangeInkHeadPos(const QString& modelCode, const QString& subCode,
                                         const QString& internalCode, const QString& inksetCode,
                                         CError* error)
{
    if (!InitModelUseInk(error))
        return false;
    // Keeps only inks that have an exchange colour, as 0 stands for none. The list starts where
    // SetFilter leaves the position, without a MoveFirst.
    return m_pModelUseInk->SetFilter(InksetFilter(ModelFilter(modelCode, subCode, internalCode), inksetCode) +
                                         QStringLiteral(" AND ExChangeColorCode <> 0"),
                                     error);
}

bool CACInfoModel::GetExchangeInkNext(int32_t& inkColorCode, int32_t& exchangeColorCode, int32_t& slotNo,
                                      CError* error)
{
    RecordsetAccess* rs = m_pModelUseInk;
    if (!HasCurrentRow(rs))
        return false;
    if (!detail::ReadColumns(
            *rs,
            {{"InkColorCode", &inkColorCode}, {"ExChangeColorCode", &exchangeColorCode}, {"SlotNo", &slotNo}},
            error))
        return false;
    // The last exchange ink is delivered with false.
    return AdvanceListA(rs, false);
}

bool CACInfoModel::GetProfileInkColorWithExchangeHeadPos(const QString& modelCode, const QString& subCode,
                                                         const QString& internalCode,
                                                         const QString& inksetCode, CError* error)
{
    if (!InitModelUseInk(error))
        return false;
    // Unlike the exchange ink list, this one takes in every ink of the ink set; the Next method
    // decides which colour code to give for each.
    return Select(m_pModelUseInk, InksetFilter(ModelFilter(modelCode, subCode, internalCode), inksetCode),
                  QString(), error);
}

bool CACInfoModel::GetProfileInkColorWithExchangeListNext(int32_t& colorCode, int32_t& slotNo, CError* error)
{
    RecordsetAccess* rs = m_pModelUseInk;
    if (!HasCurrentRow(rs))
        return false;
    int32_t exchange = 0;
    // The exchange colour wins and the ink's own colour is the fallback. Exchange 12 with ink
    // colour 5 gives 12, and exchange 0 with ink colour 5 gives 5.
    if (!rs->GetLong(QStringLiteral("ExChangeColorCode"), exchange, error) ||
        (exchange == 0 && !rs->GetLong(QStringLiteral("InkColorCode"), exchange, error)) ||
        !rs->GetLong(QStringLiteral("SlotNo"), slotNo, error))
        return false;
    // Assigned only after all reads succeeded, so a failed call leaves colorCode as it was.
    colorCode = exchange;
    return AdvanceListA(rs, false);
}

// ---- UV ----

bool CACInfoModel::GetUvModeHeadPos(const QString& modelCode, const QString& subCode, CError* error)
{
    if (!InitUvMode(error))
        return false;
    // The result is that of SetFilter alone; no move to the first row follows.
    return m_pUvMode->SetFilter(ModelAndSubFilter(modelCode, subCode), error);
}

bool CACInfoModel::GetUVModeListNext(int32_t& uvMode, int32_t& localizeKey, CError* error)
{
    // Delivers a key for the text rather than the text, which is why the head method needs no
    // language. The last mode comes with false.
    return detail::ReadCurrentRow(m_pUvMode, {{"UVMode", &uvMode}, {"LocalizeKey", &localizeKey}}, error) &&
           AdvanceListA(m_pUvMode, false);
}

bool CACInfoModel::GetUVIlluminationHeadPos(const QString& modelCode, const QString& subCode,
                                            int32_t printMethod, int32_t uvMode, CError* error)
{
    if (!InitUvIllumination(error))
        return false;
    // Narrows the model's rows by print method and UV mode, so the uvMode values from
    // GetUVModeListNext can be passed in here.
    const QString filter =
        ModelAndSubFilter(modelCode, subCode) +
        FormatFilter(QStringLiteral(" AND PrintMethod = '%1' AND UVMode = '%2'"), printMethod, uvMode);
    return m_pUvIllumination->SetFilter(filter, error);
}

bool CACInfoModel::GetUVIlluminationListNext(QString& value, CError* error)
{
    // The illumination value is read as text, and the last one comes with false.
    return detail::ReadCurrentRow(m_pUvIllumination, {{"IlluminationValue", &value}}, error) &&
           AdvanceListA(m_pUvIllumination, false);
}

// ---- special colour sets and colour-shift groups of an ink set ----

bool CACInfoModel::GetInksetSpecialColorsetHeadPos(const QString& modelCode, const QString& subCode,
                                                   const QString& internalCode, const QString& inksetCode,
                                                   CError* error)
{
    return Shielded([&] {
        if (!InitModelSpecialColorsetName(error))
            return false;
        // Names are read from these rows, hence the language condition after the ink set.
        const QString filter =
            InksetFilter(ModelFilter(modelCode, subCode, internalCode), inksetCode) + LangFilter(m_wLangID);
        return Select(m_pModelSpecialColorsetName, filter, QStringLiteral("SpecialColorsetCode"), error);
    });
}

bool CACInfoModel::GetInksetSpecialColorsetNext(int32_t& specialColorsetCode, QString& name, CError* error)
{
    return Shielded([&] {
        // The last colour set comes with false. The sort by SpecialColorsetCode stays, and the
        // head method sets it again.
        return detail::ReadCurrentRow(m_pModelSpecialColorsetName,
                                      {{"SpecialColorsetCode", &specialColorsetCode}, {"Name", &name}},
                                      error) &&
               AdvanceListA(m_pModelSpecialColorsetName, false);
    });
}

bool CACInfoModel::GetGeneralColorShiftGroupHeadPos(const QString& modelCode, const QString& subCode,
                                                    const QString& internalCode, const QString& inksetCode,
                                                    CError* error)
{
    return Shielded([&] {
        // The opener has to come first: the && keeps the recordset from being used when opening
        // failed.
        return InitModelUseInk(error) &&
               m_pModelUseInk->SetFilter(ShiftGroupFilter(modelCode, subCode, internalCode, inksetCode),
                                         error);
    });
}

bool CACInfoModel::GetGeneralColorShiftGroupNext(int32_t& inkColorCode, int32_t& groupIndex, CError* error)
{
    return Shielded([&] {
        // Uses the same recordset as the exchange ink and profile ink lists, so
        // GetGeneralColorShiftGroupHeadPos must have been the last head call on it.
        return ShiftGroupNext(m_pModelUseInk, QStringLiteral("InkColorCode"), inkColorCode, groupIndex,
                              error);
    });
}

bool CACInfoModel::GetSpecialColorsetShiftGroupHeadPos(const QString& modelCode, const QString& subCode,
                                                       const QString& internalCode, const QString& inksetCode,
                                                       CError* error)
{
    return Shielded([&] {
        // Same filter as for the general groups, but on the table of special colour sets, so both
        // shift group lists can run side by side.
        return InitModelUseSpecialColorset(error) &&
               m_pModelUseSpecialColorset->SetFilter(
                   ShiftGroupFilter(modelCode, subCode, internalCode, inksetCode), error);
    });
}

bool CACInfoModel::GetSpecialColorsetShiftGroupNext(int32_t& specialColorsetCode, int32_t& groupIndex,
                                                    CError* error)
{
    return Shielded([&] {
        // Only the recordset and the code column differ from the general list; the end is reported
        // in the same way.
        return ShiftGroupNext(m_pModelUseSpecialColorset, QStringLiteral("SpecialColorsetCode"),
                              specialColorsetCode, groupIndex, error);
    });
}

QString CACInfoModel::ShiftGroupFilter(const QString& modelCode, const QString& subCode,
                                       const QString& internalCode, const QString& inksetCode)
{
    // Index 0 means no shift group, so those rows are left out. Only codes and indexes are read,
    // so no language is needed.
    return InksetFilter(ModelFilter(modelCode, subCode, internalCode), inksetCode) +
           QStringLiteral(" AND ColorShiftGroupIndex <> 0");
}

// Common Next step of both shift group lists; the caller names the column that holds the code.
bool CACInfoModel::ShiftGroupNext(RecordsetAccess* recordset, const QString& codeColumn, int32_t& code,
                                  int32_t& groupIndex, CError* error)
{
    if (!HasCurrentRow(recordset))
        return false;
    // A failed read returns before the move, so the row stays current, and code may already be
    // filled when groupIndex is not.
    if (!recordset->GetLong(codeColumn, code, error) ||
        !recordset->GetLong(QStringLiteral("ColorShiftGroupIndex"), groupIndex, error))
        return false;
    // The last row of the group list comes with false and valid outputs.
    return AdvanceListA(recordset, false);
}

} // namespace ledgerwell
