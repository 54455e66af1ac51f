#pragma once
// The controller of the ICC profile entry (type 10, a whole ICC profile inside a device
// profile) and of the information for precise colour replacement (type 18, route 0x100). A new
// entry starts as the installation's dummy ICC profile of the ink-set kind; the controller
// contributes the ICC make and edit pages, checks imported ICC profiles, and for the chart
// printed from a V2 profile neutralises the gray balance of the scratch profile.
//
// Whether an entry's ICC profile was made by i1Profiler: IsI1ProfilerProfile (the wrapper's
// writers ask it too).

#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/wrapper/I1ProfilerProfile.h"

class CICMCtrl : public CProfileEntryCtrl
{
public:
    // The ink-set kinds, each with its dummy profile.
    enum Kind : int
    {
        KIND_NORMAL = 0, // FILE_ICCPROFILE_DUMMY
        KIND_HIFI_A = 1, // FILE_ICCPROFILE_DUMMY_HIFI
        KIND_HIFI_B = 2, // FILE_ICCPROFILE_DUMMY_CMYKO
    };
    // Class numbers 16 to 18 by kind; the factory makes the route-0x100 variants 20 to 22 with
    // MakeReplacementVariant.
    static constexpr int kFirstClassNumber = 16;
    // The pages, by class name (CProfilePageFactory).
    static const QString kMakePageKT;
    static const QString kEditPageKT;
    static const QString kMakePageICC;
    static const QString kEditPageICC;
    static const QString kSaveChartPageICC;

    explicit CICMCtrl(int kind = KIND_NORMAL);
    ~CICMCtrl() override;

    // Route 0x100 in place of route 4 (factory numbers 20 to 22); the class number stays.
    CICMCtrl* MakeReplacementVariant();

    // 1099 (ICC profiles only) in the sibling-tool installation or on route 0x100, else 1451.
    unsigned GetImportFilterId() override;
    // Both ICC entries, the source with as many colours as the working copy; else throws 4014.
    bool CheckImport(tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target,
                     CProfileCtrl* scratch) override;
    // An ICC file imported labels the target "ICC profile : <path> ". True in every case.
    bool ConfirmImport(tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target,
                       CProfileCtrl* scratch) override;
    // The gray balance (type 7) of a V2 profile, for the chart's scratch profile (flag set)
    // while FLG_ICC_INCLUDE_GRAY is 0.
    bool CanConvertFrom(int usedType, bool flag) override;
    // An identity copy of the profile's gray balance; null for another source; a source without
    // data throws 4005.
    tintcore::CProfileDataEntry* ConvertFrom(bool flag, bool reinitialise,
                                             const tintcore::CProfileDataEntry* container,
                                             const tintcore::CProfileDataEntry* source) override;
    // The dummy ICC profile into an ICC entry: used type 10 when none, format type 3, shown,
    // no label, option 0; complete only in a metallic-colour profile (which makes no ICC).
    // False, the entry left without data, when the file cannot be read or is no ICC profile
    // (the reason is shown); false for another kind of entry.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // "CICCProfileMakePageKT" (1051, kind 1) as a step; none for a metallic-colour profile.
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // "CICCProfileEditPageKT" (1022, kind 2) in the hosting sheet; none for a metallic profile.
    void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // Kind 7: "CICCProfileMakePageICC" as a step; other kinds: "CSaveChartPageICC" as a step,
    // then "CICCProfileMakePageICC" under it.
    void AddIccPages(CWizardSheet* sheet, CWizardPageArray& pages, int wizardKind) override;
    // "CICCProfileEditPageICC" (1022, kind 4).
    void AddIccEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // On route 0x100 only: "CICCProfileMakePageKT" (7107, kind 8) as a step.
    void AddReplacementInfoPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // 7130 on route 0x100, else 1410 "ICC profile".
    void GetEntryName(QString& name) override;

    int GetKind() const { return m_nKind; }
    QString GetDefaultIccPath() const { return m_strDefaultIcc; }

private:
    bool IsReplacementRoute() const;

    int m_nKind;
    QString m_strDefaultIcc;
};
