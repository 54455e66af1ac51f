#pragma once
// The output condition of one profile: printer model, ink set, output setting and medium. The
// printer, ink set and output setting are records of the process-wide output-condition store,
// never owned here. The medium is either a medium of the store's media list, or an own record
// (owned) when the profile's medium is not registered; never both.
//
// The store's media list changes at run time (media registration deletes and reloads its
// records), so the listed medium is kept by its code and looked up again on every use: a
// medium deleted meanwhile reads as absent instead of leaving a dangling pointer.
//
// The model code is the store's key of a printer model, the model joint code (ModelCode,
// ModelSubCode and InternalCode written one after the other); the model-parameter table is
// asked by the same text.
//
// The work folder of a creation (the time-stamped job sub-folder) lives here; the profile
// wrapper forwards its own accessors to it.

#include <QString>
#include <cstdint>
#include <memory>

namespace tintcore {
struct _tagDeviceProfileInfo;
}

class CPrintData;
class CInkSetData;
class CDpiData;
class CMediaData;

class CProfileCondition
{
public:
    using COLORREF = std::uint32_t;

    CProfileCondition();
    virtual ~CProfileCondition();
    CProfileCondition(const CProfileCondition&) = delete;
    CProfileCondition& operator=(const CProfileCondition&) = delete;

    virtual void SetPrinter(CPrintData* printer);
    virtual void SetInkSet(CInkSetData* inkSet);
    virtual void SetOutputSetting(CDpiData* outputSetting);
    virtual CPrintData* GetPrinter() const;
    virtual CInkSetData* GetInkSet() const;
    virtual CDpiData* GetOutputSetting() const;
    // The listed medium; null when only an own record exists.
    virtual CMediaData* GetMedia() const;
    // The printer becomes the store's printer of that model code, null when not found.
    virtual bool SelectPrinter(const QString& modelCode);
    // False, nothing changed, without a printer; otherwise the ink set becomes that ink set of
    // the printer, null when not found.
    virtual bool SelectInkSet(const QString& inkSetCode);
    // The output setting that a loaded profile was made with; see the source for the rules.
    virtual bool SelectOutputSetting(const tintcore::_tagDeviceProfileInfo& info, const QString& inkSetCode);
    // The code is kept whether or not it is found; a found medium replaces an own record, a
    // code not found keeps the previous medium.
    virtual bool SelectMedia(const QString& mediaCode);
    virtual QString GetModelCode() const;
    virtual QString GetPrinterName() const;
    virtual QString GetPrinterLabel() const;
    virtual bool IsMediaInfoSupported() const;
    virtual bool IsWhiteInkSet() const;
    virtual int GetWhiteInkSetting() const;
    virtual bool IsMaskDownLoadSupported() const;
    virtual bool HasLargeParameter() const;
    virtual bool HasSpecialColorInfo() const;
    virtual QString GetInkSetCode() const;
    virtual QString GetInkSetName() const;
    virtual QString GetInkSetLabel() const;
    virtual int GetInkCount() const;
    // The number of the first three characters of the ink-set code.
    virtual int GetInkSetKind() const;
    // value: the ink's slot number.
    virtual bool GetInk(int index, int& inkType, QString& name, COLORREF& color, int& value) const;
    virtual bool IsLightInkSet() const;
    virtual int FindInkIndex(int inkType) const;
    virtual CInkSetData* GetInkSetRecord() const;
    virtual QString GetOutputSettingModeKey() const;
    virtual QString GetOutputSettingName() const;
    // The mode key written into a RIP V2 header and the model entry.
    virtual QString GetProfileModeKey() const;
    virtual int GetScanResolution() const;
    virtual int GetFeedResolution() const;
    // The output setting's HQ value.
    virtual int GetOutputSettingValue() const;
    virtual bool IsVariableDot() const;
    virtual QString GetMediaCode() const;
    virtual QString GetMediaDisplayName() const;
    virtual QString GetMediaNameEN() const;
    virtual QString GetMediaNameIN() const;
    virtual QString GetMediaMaterialCode() const;
    virtual bool HasListedMedia() const;
    virtual void SetWorkFolder(const QString& folder);
    virtual QString GetWorkFolder() const;
    // Takes over the other's printer, ink set and output setting and selects its medium, or
    // makes an own record of its media names when the medium is not listed.
    virtual void CopyFrom(const CProfileCondition& other);
    // On success the printer is replaced; otherwise it is kept.
    virtual bool SelectPrinterByLabel(const QString& label);
    virtual bool IsInkSetFlagC() const;
    virtual bool IsInkSetFlagB() const;
    virtual bool IsNotRZ_FLT() const;
    virtual bool IsColorReverseInkSet() const;

    // Kinds 3 and 19 to 22; A: 3, 19, 20 (extra inks 7 and 8); B: 21, 22 (extra ink 7).
    bool IsHiFiInkSet() const;
    bool IsHiFiInkSetA() const;
    bool IsHiFiInkSetB() const;
    // Replaces any own record by one with the condition's media code and these texts, and
    // drops the listed medium.
    void SetOwnMedia(const QString& nameIN, const QString& nameJP, const QString& nameEN,
                     const QString& materialCode);
    // The own record, or null.
    const CMediaData* GetOwnMedia() const { return m_pOwnMedia.get(); }

protected:
    // The listed medium, else the own record, else null.
    const CMediaData* CurrentMedia() const;

    CPrintData* m_pPrinter = nullptr;
    CInkSetData* m_pInkSet = nullptr;
    CDpiData* m_pOutputSetting = nullptr;
    QString m_strListedMediaCode; // the listed medium, by its code; empty when none
    QString m_strMediaCode;
    QString m_strWorkFolder;
    std::unique_ptr<CMediaData> m_pOwnMedia;
};
