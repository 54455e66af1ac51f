#pragma once
// One printer model of the model parameter INI: its limits and capabilities. Owned by
// CModelDataParamSingleton; nobody else holds a record, everyone asks the singleton by model
// code. Each list keeps the count the file declares and holds only the entries the file has
// (an entry numbered n at index n - 1): whatever a count says, a record takes no more memory
// than its section's text. Lists whose entries are required hold all of them once loaded; an
// entry the file may leave out reads as its default (see the singleton's queries).

#include <QString>
#include <QStringList>
#include <vector>

class CModelDataParam
{
public:
    struct Heater
    {
        int nMax = 0, nMin = 0, nDef = 0, nNameID = 0, nSilverDef = 0;
        int nMaxLimitHeaterID = 0, nMinLimitHeaterID = 0, nCmbSelCount = 0;
        std::vector<int> arrValue;   // the items of the text, at most HeaterCmbSelCount
        std::vector<int> arrValueID; // the same for the name ids; the longer one is the count
    };
    struct Head
    {
        int nWidth = 0;
        int nOverlapPxls = 0;
    };
    struct Lamp
    {
        int nMax = 0, nMin = 0, nDef = 0, nNameID = 0;
    };
    // Entries whose keys may all be absent: kept only when the file has one of them, by index.
    struct Maker
    {
        int nIndex = 0;
        QString strName;
        int nFWType = 0;
    };
    struct TopBlower
    {
        int nIndex = 0;
        int nValue = 0;
        int nNameID = 0;
    };

    virtual ~CModelDataParam() = default;

    QString m_strInputCMYK, m_strInputRGB, m_stri1InputCMYK, m_stri1InputRGB;
    int m_ni1RenderingIntent = 0;
    int m_nDotSize = 0;
    int m_nHeaterCount = 0;
    std::vector<Heater> m_arrHeater;
    int m_nRZ_FLT = 0, m_nMediaRevisionMax = 0, m_nMediaRevisionMin = 0, m_nVariable = 0;
    QString m_strCode;
    int m_nUsedHeaterCount = 0;
    int m_nMN = 0, m_nPrintDirection = 0;
    int m_nMakerCount = 0;
    std::vector<Maker> m_arrMaker;
    int m_nPort_1394 = 0, m_nPort_USB2 = 0, m_nPort_Ether = 0, m_nCmdVer = 0;
    bool m_bMediaFeedSetting = false;
    int m_nMediaFeedSpeedMax = 0, m_nMediaFeedSpeedMin = 0, m_nMskDl = 0, m_nBandPassRange = 0;
    int m_nMediaFeedCorrectParm = 0, m_nWaveForm = 0, m_nPB = 0;
    int m_nWhiteInksetCount = 0;
    QStringList m_arrWhiteInksetID;
    std::vector<int> m_arrWhiteInkSetting;
    int m_nDotSize_SDMode = 0, m_nDotSize_SDCount = 0, m_nSDMax = 0, m_nSDMin = 0;
    int m_nMRIFileCount = 0;
    QStringList m_arrMRIFileName;
    int m_nMRLFileCount = 0;
    QStringList m_arrMRLFileName;
    bool m_bHeadOverlap = false;
    int m_nHeadCount = 0;
    std::vector<Head> m_arrHead;
    bool m_bQS = false;
    int m_nQSScanLimit = 0, m_nQSFeedLimit = 0;
    int m_nQSScanResCount = 0;
    std::vector<int> m_arrQSScanRes;
    int m_nQSScanMargin = 0, m_nQSFeedMargin = 0;
    bool m_bAbsCoord = false;
    int m_nPassControl = 0, m_nHeadNozzle = 0, m_nHeadRes = 0, m_nHeadEdge = 0;
    QString m_strPassMask;
    int m_nColorReverseInksetCount = 0;
    QStringList m_arrColorReverseInksetID;
    int m_nLampMode = 0, m_nLampParameterCount = 0, m_nLampCount = 0;
    std::vector<Lamp> m_arrLamp;
    int m_nSlotExchangeInksetCount = 0;
    QStringList m_arrSlotExchangeInksetID;
    int m_nChartAnyType = 0;
    QString m_strTOVARes;
    int m_nMskID = 0, m_nDisplayPass = 0, m_nDisplayLayer = 0;
    int m_nLargeParameterCount = 0;
    std::vector<int> m_arrLargeParameterID;
    bool m_bMovableLamp = false;
    int m_nUseColorSpecification = 0, m_nHalfTone = 0;
    int m_nSpecialColorInfoCount = 0;
    std::vector<int> m_arrSpecialColorInfoID;
    int m_nWhiteInkSetCode = 0, m_nSupportDriverVersion = 0;
    int m_nTopBlowerSelectionCount = 0;
    std::vector<TopBlower> m_arrTopBlower;
    bool m_bFeedDirection = false;
    int m_nMskLimit = 0;
    QString m_strMskLimitFWVer;
    bool m_bNoTogglePrint = false;
};
