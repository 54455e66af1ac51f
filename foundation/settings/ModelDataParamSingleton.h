#pragma once
// The printer-model parameter table: one record per model section of the model INI (path id
// 49), read once per process and asked by model code ("Code" of the section; exact,
// case-sensitive, first match). Every query answers a fixed not-found value for an unknown
// code (−1, 999999, 0, false, empty text, "0.00", or true for GetNoTogglePrint), which callers
// compare against; a list index outside the model's list answers the same value.
//
// A failed load leaves the table empty and keeps code and text in process-wide fields:
//   1011001: the INI cannot be loaded, or [MODEL] COUNT is missing (empty text);
//   1011002: a key of a model section fails its test (text "<section>_<key>").

#include "foundation/settings/ModelDataParam.h"

#include <QString>
#include <utility>
#include <vector>

class CIniFileLoader;

class CModelDataParamSingleton
{
public:
    static constexpr int kErrorLoad = 1011001;
    static constexpr int kErrorKey = 1011002;
    // A list count above this is malformed input and fails the load on its key.
    static constexpr int kMaxListCount = 65535;

    static CModelDataParamSingleton* GetInstance();
    static void DeleteInstance();
    static bool IsLoadSucceeded();
    static int GetErrorCode();
    static QString GetErrorText();

    // Loads the INI at iniPath (the instance of GetInstance loads path id 49).
    explicit CModelDataParamSingleton(const QString& iniPath);
    // Reads the models of an INI already loaded (the reader's Load result is the caller's).
    explicit CModelDataParamSingleton(const CIniFileLoader& ini);
    virtual ~CModelDataParamSingleton();

    int GetModelCount() const { return int(m_arrModel.size()); }
    int FindModelIndex(const QString& code) const;
    int GetPrinterFWTypeByMakerName(const QString& makerName) const;

    int GetRZ_FLT(const QString& code) const;
    int GetVariable(const QString& code) const;
    int GetDotSize(const QString& code) const;
    int GetMediaRevisionMax(const QString& code) const;
    int GetMediaRevisionMin(const QString& code) const;
    int GetHeaterCount(const QString& code) const;
    int GetUsedHeaterCount(const QString& code) const;
    int GetHeaterMax(int i, const QString& code) const;
    int GetHeaterMin(int i, const QString& code) const;
    int GetHeaterDef(int i, const QString& code) const;
    int GetHeaterSilverDef(int i, const QString& code) const;
    int GetHeaterNameID(int i, const QString& code) const;
    int GetHeaterMaxLimitHeaterID(int i, const QString& code) const;
    int GetHeaterMinLimitHeaterID(int i, const QString& code) const;
    int GetHeaterCmbSelCount(int i, const QString& code) const;
    int GetHeaterValue(int i, int item, const QString& code) const;
    int GetHeaterValueID(int i, int item, const QString& code) const;
    int Geti1RenderingIntent(const QString& code) const;
    int GetWhiteInksetCount(const QString& code) const;
    QString GetWhiteInksetID(int i, const QString& code) const;
    int GetMN(const QString& code) const;
    int GetPrintDirection(const QString& code) const;
    QString GetMakerName(int i, const QString& code) const;
    int GetPrinterFWType(int i, const QString& code) const;
    int GetPort_1394(const QString& code) const;
    int GetPort_USB2(const QString& code) const;
    int GetPort_Ether(const QString& code) const;
    int GetCmdVer(const QString& code) const;
    bool GetMediaFeedSetting(const QString& code) const;
    int GetMediaFeedSpeedMax(const QString& code) const;
    int GetMediaFeedSpeedMin(const QString& code) const;
    int GetMediaFeedCorrectParm(const QString& code) const;
    int GetMskDl(const QString& code) const;
    int GetMskID(const QString& code) const;
    int GetDisplayPass(const QString& code) const;
    int GetDisplayLayer(const QString& code) const;
    QString GetTOVARes(const QString& code) const;
    int GetBandPassRange(const QString& code) const;
    int GetWaveForm(const QString& code) const;
    int GetPB(const QString& code) const;
    int GetDotSize_SDCount(const QString& code) const;
    int GetSDMax(const QString& code) const;
    int GetSDMin(const QString& code) const;
    int GetDotSize_SDMode(const QString& code) const;
    int GetMRIFileCount(const QString& code) const;
    QString GetMRIFileName(int i, const QString& code) const;
    int GetMRLFileCount(const QString& code) const;
    QString GetMRLFileName(int i, const QString& code) const;
    bool GetHeadOverlap(const QString& code) const;
    int GetHeadCount(const QString& code) const;
    int GetHeadWidth(int i, const QString& code) const;
    int GetHeadOverlapPxls(int i, const QString& code) const;
    bool GetQS(const QString& code) const;
    int GetQSScanLimit(const QString& code) const;
    int GetQSFeedLimit(const QString& code) const;
    int GetQSScanResCount(const QString& code) const;
    int GetQSScanRes(int i, const QString& code) const;
    int GetQSScanMargin(const QString& code) const;
    int GetQSFeedMargin(const QString& code) const;
    bool GetAbsCoord(const QString& code) const;
    int GetPassControl(const QString& code) const;
    int GetHeadNozzle(const QString& code) const;
    int GetHeadRes(const QString& code) const;
    int GetHeadEdge(const QString& code) const;
    QString GetPassMask(const QString& code) const;
    int GetColorReverseInksetCount(const QString& code) const;
    QString GetColorReverseInksetID(int i, const QString& code) const;
    int GetLampParameterCount(const QString& code) const;
    int GetLampCount(const QString& code) const;
    int GetLampMode(const QString& code) const;
    int GetLampMax(int i, const QString& code) const;
    int GetLampMin(int i, const QString& code) const;
    int GetLampDef(int i, const QString& code) const;
    int GetLampNameID(int i, const QString& code) const;
    int GetSlotExchangeInksetCount(const QString& code) const;
    QString GetSlotExchangeInksetID(int i, const QString& code) const;
    int GetLargeParameterCount(const QString& code) const;
    int GetLargeParameterID(int i, const QString& code) const;
    bool GetMovableLamp(const QString& code) const;
    int GetUseColorSpecification(const QString& code) const;
    int GetChartAnyType(const QString& code) const;
    int GetHalfTone(const QString& code) const;
    int GetSpecialColorInfoCount(const QString& code) const;
    int GetSpecialColorInfoID(int i, const QString& code) const;
    int GetWhiteInkSetCode(const QString& code) const;
    int GetSupportDriverVersion(const QString& code) const;
    int GetTopBlowerSelectionCount(const QString& code) const;
    int GetTopBlowerValue(int i, const QString& code) const;
    int GetTopBlowerValueNameID(int i, const QString& code) const;
    bool GetFeedDirection(const QString& code) const;
    int GetMskLimit(const QString& code) const;
    QString GetMskLimitFWVer(const QString& code) const;
    bool GetNoTogglePrint(const QString& code) const;
    QString GetInputRGB(const QString& code) const;
    QString GetInputCMYK(const QString& code) const;
    QString Geti1InputRGB(const QString& code) const;
    QString Geti1InputCMYK(const QString& code) const;

    bool HasMediaRevisionRange(const QString& code) const;
    bool HasWhiteInksetID(const QString& code, const QString& inksetId) const;
    int GetWhiteInkSetting(const QString& code, const QString& inksetId) const;
    bool HasColorReverseInksetID(const QString& code, const QString& inksetId) const;
    bool HasSlotExchangeInksetID(const QString& code, const QString& inksetId) const;
    bool IsHeaterUsed(int i, const QString& code) const;

private:
    void LoadModelData();
    void ReadModels(const CIniFileLoader& ini);
    const CModelDataParam* Find(const QString& code) const;

    std::vector<CModelDataParam> m_arrModel;
    std::vector<std::pair<QString, int>> m_listMaker;
    QString m_strIniPath;
    int m_nModelCount = 0;
};
