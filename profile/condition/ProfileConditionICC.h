#pragma once
// The condition of an ICC profile: no printer, output setting or medium, and a four-ink CMYK
// ink set of its own (type, name, slot: 1 "Cyan" 2, 2 "Magenta" 3, 3 "Yellow" 4, 4 "Black" 1).

#include "profile/condition/ProfileCondition.h"

class CProfileConditionICC : public CProfileCondition
{
public:
    CProfileConditionICC();
    ~CProfileConditionICC() override;

    bool SelectPrinter(const QString& modelCode) override;
    // Replaces the own ink set by a fresh "CMYK" set of four inks.
    bool SelectInkSet(const QString& inkSetCode) override;
    bool SelectMedia(const QString& mediaCode) override;
    QString GetModelCode() const override;
    QString GetPrinterName() const override;
    QString GetPrinterLabel() const override;
    bool IsMediaInfoSupported() const override;
    bool IsWhiteInkSet() const override;
    int GetWhiteInkSetting() const override;
    QString GetInkSetCode() const override;
    int GetInkSetKind() const override;
    QString GetOutputSettingModeKey() const override;
    QString GetOutputSettingName() const override;
    QString GetProfileModeKey() const override;
    int GetScanResolution() const override;
    int GetFeedResolution() const override;
    bool IsVariableDot() const override;
    QString GetMediaCode() const override;
    QString GetMediaDisplayName() const override;
    QString GetMediaNameEN() const override;
    bool HasListedMedia() const override;
    void CopyFrom(const CProfileCondition& other) override;

private:
    std::unique_ptr<CInkSetData> m_pOwnInkSet;
};
