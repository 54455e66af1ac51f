#pragma once
// The printer-model catalogue of the RIP database (id 0): models, ink sets and ink slots, dot
// sizes, half-tones, special colour sets, default dots, exchangeable inks, colour-shift groups
// and UV modes.
//
// Lists come in two forms. "Read, advance, report the end" (form A): every call fills the
// outputs, and the call that reads the last row returns false after filling them, so the
// caller uses the outputs of every call and stops after the first false; the end also clears
// the filter (and for some lists the sort). "Read, advance, true" (form B): the call on the
// last row returns true, and the call after it finds no row and returns false with no reason.

#include "ledgerwell/engine/DBAccess.h"

#include <functional>

namespace ledgerwell {

class LEDGERWELL_EXPORT CACInfoModel : public CDBAccess
{
public:
    CACInfoModel();
    ~CACInfoModel() override;

    // Models as listed (DisplayModel); form B. The count is 0 when the table cannot be opened
    // and -1 on a count error.
    int32_t GetModelCount(CError* error, bool onlyHandled);
    bool GetModelStartPos(CError* error, bool onlyHandled);
    bool GetModelNext(QString& modelCode, QString& subCode, QString& name, CError* error);

    bool GetModelHeadunitInfo(const QString& modelCode, const QString& subCode, const QString& internalCode,
                              int32_t& headunit, CError* error);
    bool GetModelSlotInfo(const QString& modelCode, const QString& subCode, const QString& internalCode,
                          int32_t& inksetMax, int32_t& inkCountMax, int32_t& inksetUseHeadSet, CError* error);

    // Form B.
    bool GetModelInternalCodeHeadPos(const QString& modelCode, const QString& subCode, CError* error,
                                     bool onlyHandled);
    bool GetModelInternalCodeNext(QString& internalCode, QString& internalName, CError* error);

    // Ink sets of a model in the connection's language; form A. A value that cannot be read
    // ends the reading of that row, but the list still moves on.
    bool GetInksetHeadPos(const QString& modelCode, const QString& subCode, const QString& internalCode,
                          CError* error);
    bool GetInksetNext(int32_t& colorsetCode, QString& colorsetName, QString& inkVariationCode,
                       QString& inkVariationName, CError* error);
    bool GetStatusInkset(const QString& modelCode, const QString& subCode, const QString& internalCode,
                         const QString& statusInkTypeName, int32_t& colorsetCode, QString& inkVariationCode,
                         CError* error);

    // Ink slots in the connection's language, by slot; form A, the end clears filter and sort.
    bool GetInkSlotHeadPos(const QString& modelCode, const QString& subCode, const QString& internalCode,
                           int32_t colorsetCode, const QString& inkVariationCode, CError* error);
    bool GetInkSlotNext(int32_t& inkColorCode, QString& name, CError* error);
    // Ink slots of an ink set with English names whatever the connection's language; form A.
    bool GetInkSlotHeadPosInkSetFilter(const QString& modelCode, const QString& subCode,
                                       const QString& internalCode, const QString& inksetCode, CError* error);
    bool GetInkSlotNextInkSetFilter(int32_t& inkColorCode, QString& name, int32_t& slotNo,
                                    int32_t& dataLineOffsetMode, CError* error);

    // Form A; the dot-size code is -1 when it cannot be read. The count is -1 before a selection.
    int32_t GetDotSizeCount(CError* error);
    bool GetDotSizeHeadPos(const QString& modelCode, const QString& subCode, const QString& outputSettingCode,
                           CError* error);
    bool GetDotSizeNext(int32_t& dotSizeCode, QString& dotSizeName, CError* error);

    // Form B.
    bool GetHalfToneCodeHeadPos(int32_t halfToneGroupCode, CError* error);
    bool GetHalfToneCodeNext(int32_t& halfToneCode, QString& name, CError* error);

    // True also when no row matches; the name is then left as it was.
    bool GetSpecialColorsetName(const QString& modelCode, const QString& subCode, const QString& internalCode,
                                int32_t specialColorsetCode, QString& name, CError* error);
    // Form A in "OrderNo" order; the end clears filter and sort.
    bool GetSpecialColorsetColorHeadPos(const QString& modelCode, const QString& subCode,
                                        const QString& internalCode, int32_t specialColorsetCode,
                                        CError* error);
    bool GetSpecialColorsetColorNext(int32_t& inkColorCode, QString& name, int32_t& slotNo,
                                     int32_t& highConcentrationPrint, CError* error);

    // values[0] small, [1] medium, [2] large.
    bool GetDefaultInkDotInfo(const QString& modelCode, const QString& subCode, int32_t scanResolution,
                              int32_t dotTypeCode, int32_t values[3], CError* error);

    // Form A.
    bool GetExchangeInkHeadPos(const QString& modelCode, const QString& subCode, const QString& internalCode,
                               const QString& inksetCode, CError* error);
    bool GetExchangeInkNext(int32_t& inkColorCode, int32_t& exchangeColorCode, int32_t& slotNo,
                            CError* error);
    // Every ink of the ink set, as the colour it prints with after an exchange; form A.
    bool GetProfileInkColorWithExchangeHeadPos(const QString& modelCode, const QString& subCode,
                                               const QString& internalCode, const QString& inksetCode,
                                               CError* error);
    bool GetProfileInkColorWithExchangeListNext(int32_t& colorCode, int32_t& slotNo, CError* error);

    // Form A.
    bool GetUvModeHeadPos(const QString& modelCode, const QString& subCode, CError* error);
    bool GetUVModeListNext(int32_t& uvMode, int32_t& localizeKey, CError* error);
    bool GetUVIlluminationHeadPos(const QString& modelCode, const QString& subCode, int32_t printMethod,
                                  int32_t uvMode, CError* error);
    bool GetUVIlluminationListNext(QString& value, CError* error);

    // Form A.
    bool GetInksetSpecialColorsetHeadPos(const QString& modelCode, const QString& subCode,
                                         const QString& internalCode, const QString& inksetCode,
                                         CError* error);
    bool GetInksetSpecialColorsetNext(int32_t& specialColorsetCode, QString& name, CError* error);
    bool GetGeneralColorShiftGroupHeadPos(const QString& modelCode, const QString& subCode,
                                          const QString& internalCode, const QString& inksetCode,
                                          CError* error);
    bool GetGeneralColorShiftGroupNext(int32_t& inkColorCode, int32_t& groupIndex, CError* error);
    bool GetSpecialColorsetShiftGroupHeadPos(const QString& modelCode, const QString& subCode,
                                             const QString& internalCode, const QString& inksetCode,
                                             CError* error);
    bool GetSpecialColorsetShiftGroupNext(int32_t& specialColorsetCode, int32_t& groupIndex, CError* error);

protected:
    // Each opens its table read only on first use; a later use clears the table's filter.
    bool InitModelInkSlot(CError* error);
    bool InitModelAccess(CError* error);
    bool InitStatusInkset(CError* error);
    bool InitCheckInksetAccess(CError* error);
    bool InitUseDotSize(CError* error);
    bool InitDisplayModel(CError* error);
    bool InitHalfToneAccess(CError* error);
    bool InitStatusInksetForStatus(CError* error);
    bool InitSpecialColorsetName(CError* error);
    bool InitSPColorsetUseInk(CError* error);
    bool InitDefaultInkDot(CError* error);
    bool InitModelUseInk(CError* error);
    bool InitModelUseSpecialColorset(CError* error);
    bool InitUvMode(CError* error);
    bool InitUvIllumination(CError* error);
    bool InitModelSpecialColorsetName(CError* error);

    // The shared steps of the table classes built on this one.
    bool InitTable(RecordsetAccess*& recordset, const QString& table, CError* error);
    // Filter, then the sort when one is given, then the first row; true when a row is selected.
    static bool Select(RecordsetAccess* recordset, const QString& filter, const QString& sort, CError* error);
    // 1 a row matches, 0 none, -1 the filter failed (reported).
    static int SelectOne(RecordsetAccess* recordset, const QString& filter, CError* error);
    static bool HasCurrentRow(RecordsetAccess* recordset);
    // The end step of a form-A list: move on; at the end clear the filter (and the sort) and
    // report false.
    static bool AdvanceListA(RecordsetAccess* recordset, bool clearSort);
    // The end step of a form-B list: move on and report true.
    static bool AdvanceListB(RecordsetAccess* recordset);
    // Runs an operation so that no fault raised inside it reaches the caller.
    static bool Shielded(const std::function<bool()>& operation);
    static int32_t CountOf(RecordsetAccess* recordset, CError* error);
    // "ModelCode = '..' AND ModelSubCode = '..' AND InternalCode = '..'" with the values quoted.
    static QString ModelFilter(const QString& modelCode, const QString& subCode, const QString& internalCode);

    RecordsetAccess* m_pModelInkSlot = nullptr;
    RecordsetAccess* m_pModel = nullptr;
    RecordsetAccess* m_pStatusInkset = nullptr;
    RecordsetAccess* m_pCheckInkset = nullptr;
    RecordsetAccess* m_pUseDotSize = nullptr;
    RecordsetAccess* m_pDisplayModel = nullptr;
    RecordsetAccess* m_pHalfTone = nullptr;
    RecordsetAccess* m_pInksetForStatus = nullptr;
    RecordsetAccess* m_pSpecialColorsetName = nullptr;
    RecordsetAccess* m_pSPColorsetUseInk = nullptr;
    RecordsetAccess* m_pDefaultInkDot = nullptr;
    RecordsetAccess* m_pModelUseInk = nullptr;
    RecordsetAccess* m_pModelUseSpecialColorset = nullptr;
    RecordsetAccess* m_pUvMode = nullptr;
    RecordsetAccess* m_pUvIllumination = nullptr;
    RecordsetAccess* m_pModelSpecialColorsetName = nullptr;

private:
    // The colour-shift group walks of ink colours and of special colour sets: the rows of the
    // model's ink set that belong to a group, each with its code column and group.
    static QString ShiftGroupFilter(const QString& modelCode, const QString& subCode,
                                    const QString& internalCode, const QString& inksetCode);
    static bool ShiftGroupNext(RecordsetAccess* recordset, const QString& codeColumn, int32_t& code,
                               int32_t& groupIndex, CError* error);
};

} // namespace ledgerwell
