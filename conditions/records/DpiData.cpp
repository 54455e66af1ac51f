/*
 * Fills one output setting piece by piece from already separated fields and comma-separated texts.
 * The setters for keys, resolution and print mode overwrite, while overprints, layer levels and
 * dot sizes are appended, so calling those again adds to the lists. Passes are merged by pass
 * count through FindPass.
 */
#include "conditions/records/DpiData.h"

#include "platform/PrivateProfile.h"

QString CDpiData::MakeModeKey(const QString& outputSettingCode)
{
    // The code "1234567801" gives "012345678"; a code shorter than ten characters gets the prefix
    // 1.
    const QChar kind = outputSettingCode.mid(8, 2) == QLatin1String("01") ? u'0' : u'1';
    return kind + outputSettingCode.left(8);
}

void CDpiData::SetKeys(const QString& modeKey, const QString& outputSettingCode)
{
    m_strModeKey = modeKey;
    m_strOutputSettingCode = outputSettingCode;
}

void CDpiData::SetResolution(int scan, int feed, int dotTypeCode, int hq)
{
    m_nScanResolution = scan;
    m_nFeedResolution = feed;
    m_bVariableDot = dotTypeCode != 1;
    m_nHQ = hq;
}

void CDpiData::SetPrintMode(int printModeSetNumber, const QString& inksetCode, short action, int waveInfo)
{
    m_nPrintModeSetNumber = printModeSetNumber;
    m_strInkSetCode = inksetCode;
    m_sAction = action;
    m_nWaveInfo = waveInfo;
}

void CDpiData::SetOverprints(const QString& text, int defaultCount)
{
    for (const QString& piece : text.split(u','))
        if (!piece.isEmpty())
            m_arrOverprints.push_back(platform::ParseProfileInt(piece, 0));
    m_nOverprintDefault = defaultCount;
}

void CDpiData::SetLayerLevels(const QString& text)
{
    bool number = false;
    // For "3,5" this yields 3; empty text fails the conversion and returns below.
    const int level = text.section(u',', 0, 0).trimmed().toInt(&number);
    if (!number)
        return;
    m_arrLayerLevels.push_back(level);
    m_nLayerLevelDefault = level;
}

// The setting keeps ownership of the pass returned; null means that no pass has this count.
CPassData* CDpiData::FindPass(int pass) const
{
    for (const auto& p : m_arrPasses)
        if (p->m_nPass == pass)
            return p.get();
    return nullptr;
}

void CDpiData::AddPass(int pass, int highSpeed, int highSpeedDefault, int reserved, int direction,
                       int directionDefault, bool recommended)
{
    // Merging here keeps pass counts unique, which FindPass relies on because it stops at the
    // first match. High-speed values 0 and then 1 for the same count leave 1.
    if (CPassData* existing = FindPass(pass)) {
        existing->m_nHighSpeed = std::max(existing->m_nHighSpeed, highSpeed);
        existing->m_nReserved = std::max(existing->m_nReserved, reserved);
        return;
    }
    m_arrPasses.push_back(std::make_unique<CPassData>(pass, highSpeed, highSpeedDefault, reserved, direction,
                                                      directionDefault, recommended));
}

void CDpiData::AddDotSize(int value, const QString& name)
{
    auto dot = std::make_unique<CDotSizeData>();
    dot->m_nValue = value;
    dot->m_strName = name;
    m_arrDotSizes.push_back(std::move(dot));
}
