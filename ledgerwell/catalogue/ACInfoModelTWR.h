#pragma once
// The printer-model catalogue of the main program's database (id 3): everything of
// CACInfoModel, plus the whole model table, ink sets with display names, the print modes
// (Pass), output settings and their display names.

#include "ledgerwell/catalogue/ACInfoModel.h"

namespace ledgerwell {

class CACAliasOutputName;

// One print mode: a row of table Pass.
struct LEDGERWELL_EXPORT tagPassInfo
{
    QString szPrinterSerialNo;
    QString szModelJointCode;
    QString szInksetCode;
    int32_t nPrintModeSetNumber = 0;
    int16_t sAction = 0;
    int32_t nWaveInfo = 0;
    QString szOutputSettingCode;
    int32_t nHQ = 0;
    int32_t nPass = 0;
    QString szPrintModeSetLabel;
    QString szLabel;
    int32_t nHighSpeed = 0;
    int32_t nPrintDirection = 0;
    QString szQualityCode;
    QString szAdditionalSpeed;
    int32_t nOverPrintDef = 0;
    QString szOverPrint;
    bool bPassDef = false;
    int32_t nPrintDirectionDef = 0;
    int32_t nHighSpeedDef = 0;
    QString szLayerLevel;
};

class LEDGERWELL_EXPORT CACInfoModelTWR : public CACInfoModel
{
public:
    CACInfoModelTWR();
    ~CACInfoModelTWR() override;

    using CACInfoModel::GetInksetNext;
    using CACInfoModel::GetInkSlotNextInkSetFilter;

    // Every model variant in "Name ASC" order; form B. The count is 0 when the table cannot be
    // opened and -1 on a count error.
    int32_t GetModelTBLCount(CError* error);
    bool GetModelTBLStartPos(CError* error);
    bool GetModelTBLNext(QString& modelCode, QString& subCode, QString& internalCode, QString& name,
                         QString& internalName, QString& jointCode, int32_t& inksetMax, int32_t& inkCountMax,
                         int32_t& inksetUseHeadSet, CError* error);

    // Ink sets of a model in the connection's language, by ink-variation name and then
    // colour-set name; form A. The display name is "<ink variation> <colour set>".
    bool GetInksetHeadPosTBL(const QString& modelCode, const QString& subCode, const QString& internalCode,
                             CError* error);
    int32_t GetInkSetCount(CError* error);
    bool GetInksetNext(QString& inksetCode, QString& displayName, CError* error);

    // After GetInkSlotHeadPosInkSetFilter; form A.
    int32_t GetInkSlotCount(CError* error);
    bool GetInkSlotNextInkSetFilter(int32_t& inkColorCode, QString& name, int32_t& slotNo, CError* error);

    // Print modes of a model family; form A. A null record gives false.
    bool GetPassStartPosition(const QString& modelJointCode, CError* error);
    bool GetPassNext(tagPassInfo* pass, CError* error);

    // True also when no row matches; the outputs are then left as they were.
    bool GetOutputSettingInfo(const QString& outputSettingCode, int32_t& scanResolution,
                              int32_t& feedResolution, int32_t& dotTypeCode, CError* error);
    // name is in and out: a name other than "None" is kept; "None" becomes
    // "<alias or scan x feed> <dot-type name>".
    bool GetOutputSettingName(QString& name, const QString& modelCode, const QString& subCode,
                              int32_t scanResolution, int32_t feedResolution, int32_t dotTypeCode,
                              CError* error);

protected:
    bool InitCheckOutputSettingDistinctAccess(CError* error);
    bool InitPassAccess(CError* error);
    bool InitOutputSettingAccess(CError* error);
    bool InitDotTypeAccess(CError* error);

    RecordsetAccess* m_pCheckOutputSettingDistinct = nullptr;
    RecordsetAccess* m_pPass = nullptr;
    RecordsetAccess* m_pOutputSetting = nullptr;
    RecordsetAccess* m_pDotType = nullptr;
    CACAliasOutputName* m_pAliasName = nullptr;
};

} // namespace ledgerwell
