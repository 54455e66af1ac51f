#pragma once
// The base of the entry controllers. A controller binds one entry of one profile, gives a new
// entry its default content (InitEntry), imports, converts and labels it, and contributes the
// wizard pages that edit it through its page hooks.
//
// Ownership runs one way: a page refers to its owner controller, the controller to the profile
// wrapper (never owned, never deleted here), the wrapper owns the profile and its condition.
// The bound entry belongs to the profile once stored there (CEntryItem::AddEntryToProfile);
// before that, to whoever created it. A controller never deletes its entry.
//
// Controllers are made by class number (1 to 34) through CreateProfileEntryCtrl, which asks
// CEntryCtrlFactory; pages are made by class name through CProfilePageFactory. A concrete
// controller supplies its route mask and class number (constructor), InitEntry, GetEntryName,
// the page hooks of its wizards, and where needed CheckImport, ConfirmImport, DoImport,
// GetImportFilterId, CanConvertFrom, ConvertFrom and SetEntry.
//
// Failures of the import are thrown as CTWRException (4000, 4004) for the page to report;
// WriteIntermediateProfile throws 4005 for an entry without data. Everything else reports
// failure by false or null.

#include "conditions/store/ExFilter.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardServices.h"

#include <QString>

namespace tintcore {
class CProfileData;
class CProfileDataEntry;
} // namespace tintcore

class CProfileCondition;
class CWizardSheet;

class CProfileEntryCtrl : public CWizardPageOwner
{
public:
    CProfileEntryCtrl();
    ~CProfileEntryCtrl() override;
    CProfileEntryCtrl(const CProfileEntryCtrl&) = delete;
    CProfileEntryCtrl& operator=(const CProfileEntryCtrl&) = delete;

    // The factory: a new controller of that class number, or null (CEntryCtrlFactory).
    static CProfileEntryCtrl* CreateProfileEntryCtrl(int classNumber);

    // ---- Virtual operations in their fixed order ----
    // Writes a profile of that kind (1, 3, 4) to the path with the header filled from this
    // controller's condition; the current folder is not touched. Kind 4 takes route 4 and every
    // optional route present; its i1Profiler byte comes from the ICC entry (0 without one).
    virtual bool SaveProfileFile(int fileKind, tintcore::CProfileData* profile, const QString& path);
    tintcore::CProfileDataEntry* GetEntry() const override;
    virtual void SetEntry(tintcore::CProfileDataEntry* entry);
    void SetChanged(bool changed) override;
    virtual bool IsChanged() const;
    // The page's "Import..." command into the entry (null: the bound one). True when imported;
    // false when the operator cancelled or the import was refused, the entry unchanged.
    bool ImportEntry(tintcore::CProfileDataEntry* entry) override;
    // Takes over the source's content into the target (null: the bound entry) when both have
    // the same used type; the target is unchanged on failure.
    virtual bool DoImport(const tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target);
    // The file-open dialog at the last chosen profile; empty when cancelled.
    virtual void SelectImportFile(QString& path);
    virtual unsigned GetImportFilterId();
    virtual bool CheckImport(tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target,
                             CProfileCtrl* scratch);
    virtual bool ConfirmImport(tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target,
                               CProfileCtrl* scratch);
    // The scratch profile a chart or test print prints from: the source profile (null: the
    // wrapper's) with the working entry in place of the stored one; see the source for the rules.
    virtual bool WriteIntermediateProfile(bool clearLabels, const QString& path,
                                          const tintcore::CProfileDataEntry* workingEntry,
                                          const tintcore::CProfileData* sourceProfile);
    virtual bool CanConvertFrom(int usedType, bool flag);
    // A new entry (owned by the caller) converted from the source, or null.
    virtual tintcore::CProfileDataEntry* ConvertFrom(bool flag, bool reinitialise,
                                                     const tintcore::CProfileDataEntry* container,
                                                     const tintcore::CProfileDataEntry* source);
    virtual bool InitOwnEntry();
    // The entry's default content; false in the base.
    virtual bool InitEntry(tintcore::CProfileDataEntry* entry);
    // The job's intermediate-image path in the condition's work folder, computed once.
    virtual void GetWorkFolderPath(QString& path);
    // With a label note: label = type name + " : " + note (at most 260). Null: the bound entry.
    void UpdateLabelString(tintcore::CProfileDataEntry* entry) override;
    // Page hooks: append this controller's pages (owned by the launcher) to the array.
    virtual void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages);
    virtual void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages);
    virtual void AddCopyPages(CWizardSheet* sheet, CWizardPageArray& pages);
    virtual void AddIccPages(CWizardSheet* sheet, CWizardPageArray& pages, int wizardKind);
    virtual void AddIccEditPages(CWizardSheet* sheet, CWizardPageArray& pages);
    virtual void AddReplacementInfoPages(CWizardSheet* sheet, CWizardPageArray& pages);
    virtual void AddCalibrationBasisPages(CWizardSheet* sheet, CWizardPageArray& pages);
    virtual void AddCalibrationPages(CWizardSheet* sheet, CWizardPageArray& pages,
                                     tintcore::CProfileDataEntry* basisEntry,
                                     tintcore::CProfileDataEntry* currentEntry, int mode);
    virtual void AddEqualizationPages(CWizardSheet* sheet, CWizardPageArray& pages,
                                      tintcore::CProfileDataEntry* basisEntry,
                                      tintcore::CProfileDataEntry* currentEntry, int mode);
    // The entry's display name; "" in the base.
    virtual void GetEntryName(QString& name);

    // ---- CWizardPageOwner ----
    CProfileCtrl* GetProfileCtrl() const override { return m_pProfileCtrl; }
    // The edit wizard's wrapper of the profile as read from its file, or null.
    CProfileCtrl* GetEditProfileCtrl() const override { return m_pFileProfileCtrl; }
    bool IsMetallicProfile() const override;
    bool IsInkLimitCtrl() const override;

    // ---- Non-virtual operations ----
    void SetProfileCtrl(CProfileCtrl* profileCtrl) { m_pProfileCtrl = profileCtrl; }
    void SetFileProfileCtrl(CProfileCtrl* profileCtrl) { m_pFileProfileCtrl = profileCtrl; }
    CProfileCondition* GetCondition() const;
    QString GetLabelNote() const { return m_strLabelNote; }
    void SetLabelNote(const QString& note) { m_strLabelNote = note; }
    // The display name of the bound entry's type.
    void GetEntryTypeName(QString& name) const;
    int GetRouteMask() const { return m_nRouteMask; }
    void SetRouteMask(int mask) { m_nRouteMask = mask; }
    int GetClassNumber() const { return m_nClassNumber; }
    // The scratch profile WriteIntermediateProfile writes, built into an empty profile; false
    // without a source profile. Throws 4005 as WriteIntermediateProfile does.
    bool BuildIntermediateProfile(tintcore::CProfileData& scratch, bool clearLabels,
                                  const tintcore::CProfileDataEntry* workingEntry,
                                  const tintcore::CProfileData* sourceProfile);
    bool IsEx001Target() const;
    bool IsHiFiInkSetA() const;
    bool IsHiFiInkSetB() const;
    // The header fills of the scratch profiles (the wrapper's, less what a print needs not).
    void PrepareV2Header(tintcore::CProfileData* profile) const;
    void PrepareV3Header(tintcore::CProfileData* profile) const;

protected:
    // Loads the profile file into the scratch wrapper and returns its first entry of the type,
    // unpacked (the scratch's). Throws 4004 when the file cannot be loaded, 4000 without such
    // an entry.
    static tintcore::CProfileDataEntry* LoadImportSource(CProfileCtrl& scratch, const QString& path,
                                                         int usedType);
    // Makes a page through the page factory and appends it; null (nothing appended) when its
    // class is not registered.
    CWizardPage* AppendPage(CWizardPageArray& pages, const QString& className, unsigned captionId,
                            int wizardKind);
    // A line of the sheet's step tree: level 1 a step, level 0 a sub-step. Nothing without a
    // sheet or page.
    static void AddStatusStep(CWizardSheet* sheet, CWizardPage* page, const QString& title, int level);

    CExFilterEx001 m_filterEx001;
    CExFilterEx002_003 m_filterEx002_003;
    CExFilterExInksetLink m_filterInksetLink;
    QString m_strWorkImagePath;
    QString m_strLabelNote;
    CProfileCtrl* m_pProfileCtrl = nullptr;
    CProfileCtrl* m_pFileProfileCtrl = nullptr;
    tintcore::CProfileDataEntry* m_pEntry = nullptr;
    bool m_bChanged = false;
    int m_nRouteMask = 0;
    int m_nClassNumber = 0;
};
