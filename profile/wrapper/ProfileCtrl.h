#pragma once
// One profile the operator works on: the profile data (owned), the path and kind of the file it
// came from or was last saved to, and its output condition (owned). It opens a profile file and
// rebuilds the condition from the file's header, fills the header from the condition before it
// writes one of four file kinds, and offers typed access to the information record.
//
// Every entry controller of a wizard points to one wrapper; the wrapper never points back.
// Operations report failure by false and throw nothing.
//
// The work folder of a creation belongs to the condition; SetWorkFolder / GetWorkFolder here
// forward to it (a replaced ICC condition keeps it, a new or cleared profile has none).

#include "wizard/WizardServices.h"

#include <QString>
#include <functional>
#include <memory>

namespace tintcore {
class CProfileData;
struct _tagDeviceProfileInfo;
} // namespace tintcore

class CProfileCondition;
class CPrintCondition;

class CProfileCtrl : public CWizardProfile
{
public:
    // File kinds.
    enum : int
    {
        KIND_NONE = 0,
        KIND_MCM = 1,
        KIND_V2 = 3,
        KIND_V3 = 4,
        KIND_ICC = 5
    };
    // The header's process kind of a metallic-colour profile.
    static constexpr int kProcessKindMetallic = 3;

    CProfileCtrl();
    ~CProfileCtrl() override;
    CProfileCtrl(const CProfileCtrl&) = delete;
    CProfileCtrl& operator=(const CProfileCtrl&) = delete;

    // Clear, then an empty profile and a fresh condition; the print settings -1, and the head
    // number 0 when the sibling tool is in charge (CODE_RIP 10).
    bool CreateNew();
    // Deletes profile, condition and last print condition; path empty, kind 0, no resume
    // step, media flag cleared.
    void Clear();
    // Reads the file and rebuilds the condition from its header. The kind recognised goes to
    // *fileKind even when the load fails; a failed load leaves the wrapper empty.
    bool LoadProfileFile(const QString& path, int* fileKind = nullptr);
    // Writes the profile in a kind (1, 3, 4, 5). A V3 write needs an ICC entry (type 10) that
    // parses; routes 0x100 and 0x200 go along when present (0x200 only with keepCalibration or
    // a completed calibration). On success the wrapper keeps path and kind. After a write the
    // current folder is the installation root again, whatever the result.
    bool SaveProfileFile(const QString& path, int fileKind, bool keepCalibration);
    // To the wrapper's own path: kind 4 for a V3 profile, else 3.
    bool Save(bool keepCalibration) override;
    // Whether Save can write the profile as it stands: a V3 profile needs its ICC entry.
    bool CanSave() const;
    // Runs once, with the path written, after the next successful write of the profile file, and
    // is dropped then; Clear drops it unrun. For whoever must act only once the file exists (a
    // peer told of a profile that another step saves later). A new action replaces an older one.
    void SetAfterSave(std::function<void(const QString& path)> action) { m_afterSave = std::move(action); }

    tintcore::CProfileData* GetProfileData() const override { return m_pProfileData.get(); }
    CProfileCondition* GetCondition() const { return m_pCondition.get(); }
    QString GetFilePath() const override { return m_strFilePath; }
    void SetFilePath(const QString& path) override { m_strFilePath = path; }
    int GetFileKind() const { return m_nFileKind; }

    QString GetWorkFolder() const override;
    void SetWorkFolder(const QString& folder);
    int GetResumeStep() const { return m_nResumeStep; }
    void SetResumeStep(int step) { m_nResumeStep = step; }
    bool IsMediaNotListed() const { return m_bMediaNotListed; }
    void SetMediaNotListed(bool notListed) { m_bMediaNotListed = notListed; }
    // The head of the head-selection calibration (0-based), -1 when none.
    int GetHeadNumber() const override { return m_nHeadNumber; }
    void SetHeadNumber(int head) { m_nHeadNumber = head; }
    // The print flag of the chart a chart page last prepared.
    int GetChartFlag() const { return m_nChartFlag; }
    void SetChartFlag(int flag) override { m_nChartFlag = flag; }
    // The variable-dot preset chosen on the variable-dot select page, which the light-ink select
    // page takes its defaults from; empty when none was chosen or the curves are no preset.
    QString GetVariablePresetName() const { return m_strVariablePresetName; }
    void StoreVariablePresetName(const QString& name) { m_strVariablePresetName = name; }
    // The print condition of the last print of this profile, owned. Its type lives with the
    // printing code, which hands it over with its deleter (a shared_ptr held only here).
    CPrintCondition* GetLastPrintCondition() const { return m_pLastPrintCondition.get(); }
    void SetLastPrintCondition(std::shared_ptr<CPrintCondition> condition);

    // The five print settings: -1 without a profile; setters do nothing without one.
    int GetPass() const override;
    int GetDirection() const override;
    int GetHighSpeed() const override;
    int GetHalftone() const override;
    int GetOverprint() const override;
    void SetPass(int value);
    void SetDirection(int value);
    void SetHighSpeed(int value);
    void SetHalftone(int value);
    void SetOverprint(int value);
    // Header flag bytes: 0 without a profile; setters do nothing without one.
    int GetMaskDownLoadFlag() const;
    void SetMaskDownLoadFlag(int flag);
    int GetTovaKind6Flag() const;
    void SetTovaKind6Flag(int flag);
    int GetLargeParameterFlag() const;
    void SetLargeParameterFlag(int flag);
    int GetSpecialColorFlag() const;
    void SetSpecialColorFlag(int flag);
    int GetFeedDirectionFlag() const;
    void SetFeedDirectionFlag(int flag);
    int GetI1ProfilerFlag() const;
    void SetI1ProfilerFlag(int flag);
    int GetWaveForm() const;
    void SetWaveForm(int waveForm);
    // 16 for a V3 profile, 8 otherwise, -1 without a profile.
    int GetCurveBitDepth() const;
    // 1 8-bit curves, 2 16-bit curves (0 without a profile).
    int GetProcessDataType() const;
    void SetProcessDataType(int type);
    // The bits of the routes present.
    int GetSpecifiedRoutes() const;
    bool IsMetallicProfile() const;

    QString GetInkSetCode() const override;
    bool HasListedMedia() const override;

    // Creates profile and condition when missing, copies the print settings and the other's
    // condition.
    void CopyConditionFrom(const CProfileCtrl& other);
    // Replaces the condition by an ICC condition with its CMYK ink set.
    bool CreateIccCondition();
    // For every entry of this profile with a namesake of its type in the same route of the
    // other (not the model entry, the information entry only when asked): imports the other's
    // content and label and marks it complete. Then the process values. False without both.
    bool ImportEntriesFrom(const CProfileCtrl& other, bool includeInfo);

    // Pass-mask choice of the mask-download entry into the header (-1, 255, 255, "" when none).
    void ReadMaskDownLoadInfo();
    bool SelectConditionFromHeader();
    bool RestoreConditionV2();
    bool RestoreConditionV3();
    void PrepareV2Header();
    void PrepareV3Header();
    // The i1Profiler mark of the profile's ICC entry; false when it has none or it does not
    // parse.
    static bool ReadI1ProfilerMark(const tintcore::CProfileData& profile, bool& i1Profiler);

    // The header fills of the wrapper (full) and of the entry controllers' scratch profiles
    // (not full: a V2 header without version, header value and passes; a V3 header without
    // creator and output-setting value, its editor note always the default).
    static void FillV2Header(tintcore::_tagDeviceProfileInfo& info, const CProfileCondition& condition,
                             bool full);
    static void FillV3Header(tintcore::CProfileData& profile, const CProfileCondition& condition, bool full);
    // Ink-set code parts and the ink description made of them, resolutions, dot kind and (full)
    // output-setting value: what the restore of either version selects the condition by.
    static void FillConditionNumbers(tintcore::_tagDeviceProfileInfo& info,
                                     const CProfileCondition& condition, bool full);
    // The three parts of a model code as the V3 header keeps them.
    static void SplitModelCode(const QString& modelCode, QString parts[3]);
    // The default editor note, "VIROD Editing".
    static QString DefaultEditorNote();
    // The route bits a V3 file takes of the profile beside route 4 (calibration decided by the
    // caller): 0x100, 8, 0x400, 0x800 when present.
    static int OptionalV3Routes(const tintcore::CProfileData& profile);

private:
    tintcore::_tagDeviceProfileInfo* Info() const;

    std::unique_ptr<tintcore::CProfileData> m_pProfileData;
    QString m_strFilePath;
    int m_nFileKind = KIND_NONE;
    std::unique_ptr<CProfileCondition> m_pCondition;
    int m_nResumeStep = -1;
    bool m_bMediaNotListed = false;
    int m_nHeadNumber = -1;
    int m_nChartFlag = 0;
    QString m_strVariablePresetName;
    std::shared_ptr<CPrintCondition> m_pLastPrintCondition;
    std::function<void(const QString&)> m_afterSave;
};
