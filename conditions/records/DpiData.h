#pragma once
// One output setting of a printer model: a resolution mode with its passes and dot sizes.

#include "conditions/records/DotSizeData.h"
#include "conditions/records/PassData.h"

#include <QString>
#include <memory>
#include <vector>

class CDpiData
{
public:
    // The ink-set code of a setting meant for every ink set of its model.
    static inline const QString kEveryInkSet = QStringLiteral("0000000000");

    explicit CDpiData(const QString& displayName) : m_strDisplayName(displayName) {}
    virtual ~CDpiData() = default;

    // "0" and the first eight characters of the code when its ninth and tenth are "01",
    // else "1" and the first eight.
    static QString MakeModeKey(const QString& outputSettingCode);

    void SetKeys(const QString& modeKey, const QString& outputSettingCode);
    void SetResolution(int scan, int feed, int dotTypeCode, int hq);
    void SetPrintMode(int printModeSetNumber, const QString& inksetCode, short action, int waveInfo);
    // Every non-empty comma-separated piece becomes an overprint count.
    void SetOverprints(const QString& text, int defaultCount);
    // Only the first piece counts; it is also the default. A first piece without a number
    // gives no layer level and leaves the default as it was.
    void SetLayerLevels(const QString& text);
    // One pass per pass count: a repeated count raises the high-speed and reserved values to
    // the larger ones and keeps the rest of the first.
    void AddPass(int pass, int highSpeed, int highSpeedDefault, int reserved, int direction,
                 int directionDefault, bool recommended);
    bool HasFilter(const QString& id) const { return m_strFilter.contains(id); }
    void AddDotSize(int value, const QString& name);

    QString GetModeKey() const { return m_strModeKey; }
    QString GetOutputSettingCode() const { return m_strOutputSettingCode; }
    QString GetDisplayName() const { return m_strDisplayName; }
    QString GetFilter() const { return m_strFilter; }
    QString GetInkSetCode() const { return m_strInkSetCode; }
    CPassData* FindPass(int pass) const;

    std::vector<std::unique_ptr<CDotSizeData>> m_arrDotSizes;
    std::vector<std::unique_ptr<CPassData>> m_arrPasses;
    QString m_strModeKey;
    QString m_strOutputSettingCode;
    QString m_strDisplayName;
    QString m_strFilter = QStringLiteral("EX000");
    int m_nFeedResolution = 0;
    int m_nScanResolution = 0;
    bool m_bVariableDot = false;
    int m_nHQ = 0;
    int m_nPrintModeSetNumber = -1;
    QString m_strInkSetCode = kEveryInkSet;
    short m_sAction = -1;
    int m_nWaveInfo = -1;
    std::vector<int> m_arrOverprints;
    int m_nOverprintDefault = 0;
    std::vector<int> m_arrLayerLevels;
    int m_nLayerLevelDefault = 0;
};
