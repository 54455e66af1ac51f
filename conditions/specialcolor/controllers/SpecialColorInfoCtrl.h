#pragma once
// The controller of a profile's special-colour entry (type 30) for every profile that is not
// metallic (class 33). It chooses one selection of the special-colour INI for the profile's
// condition and writes it into the entry; a stored selection the INI no longer lists is kept
// as it was stored. Its only page, the condition page on a carrier, is offered under the
// setting FLG_SPCOLOR_INFO_SHOW; otherwise the entry is filled without a page.
//
// The pages never write the entry: the condition page sets the selection here, and the carrier
// writes the entry through SaveToEntry. Failures to write are thrown as CTWRException (the
// INI's value or curve file at fault) for the page to report.
//
// Registered in the controller factory as classes 33 and 34 by RegisterSpecialColorInfoCtrls.

#include "conditions/specialcolor/SpecialColorInfoRecord.h"
#include "profile/entries/ProfileEntryCtrl.h"

#include <memory>

namespace tintcore {
class CSpecialColorInfoEntry;
}

class CSpecialColorInfoCtrl : public CProfileEntryCtrl
{
public:
    static constexpr int kClassNumber = 33;
    static constexpr unsigned IDS_ENTRY_NAME = 1433;
    static constexpr unsigned IDS_CARRIER_CAPTION = 1085;
    static constexpr unsigned IDS_CONDITION_CAPTION = 1086;
    static constexpr unsigned IDS_STORED_RECORD_UNREADABLE = 60304;
    // Pages built by class name through the page factory.
    static const char* const kCarrierPage;
    static const char* const kConditionPage;

    CSpecialColorInfoCtrl();
    ~CSpecialColorInfoCtrl() override;

    // ---- Operations of the entry-controller base ----
    // Binds the entry and loads the stored selection.
    void SetEntry(tintcore::CProfileDataEntry* entry) override;
    unsigned GetImportFilterId() override;
    // The entry filled for the current selection; false for no special-colour entry or when it
    // cannot be written (reported).
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void AddCopyPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void GetEntryName(QString& name) override;

    // ---- Own operations ----
    // Asks for a profile file and takes over its special-colour entry. Failures are reported;
    // false then, nothing changed.
    virtual bool ImportFromFile();
    // The stored selection of the entry (null: the bound one): its version, the index the INI
    // gives it (-1 when it lists none) and a copy of the record.
    virtual void LoadFromEntry(tintcore::CProfileDataEntry* entry);
    // The entry (null: the bound one) holds the current selection, written from the INI, or
    // the saved record when the INI does not list it; complete. False for no special-colour
    // entry. Throws CTWRException when the record cannot be written; the entry is unchanged
    // then.
    virtual bool SaveToEntry(tintcore::CProfileDataEntry* entry);
    virtual void BuildPages(CWizardSheet* sheet, CWizardPageArray& pages, bool addSteps, int wizardKind);

    // ---- Non-virtual operations ----
    void ResetValues();
    // The index of the selection of the profile's base section with that version; -1 when
    // none has it or there is no base section.
    int FindSelectionByVersion(int version) const;
    // A deep copy of a record, curves included.
    static std::unique_ptr<tintcore::CSpecialColorInfoDataEntry>
    CopyDataRecord(const tintcore::CSpecialColorInfoDataEntry& record);

    // The base section of the profile's condition in that reader and its selection count (0
    // and an empty section without one).
    int FindBaseSection(const SpecialColorInfoReader& reader, QString& baseSection) const;
    // The operator's choice: a selection index of the base section, or -1 for the stored
    // record the INI does not list. The version follows the chosen selection.
    void SetSelection(int index);
    int GetSelection() const { return m_nSelection; }
    int GetVersion() const { return m_nVersion; }
    bool IsSpecialColorSet() const { return m_bSpecialColorSet; }
    const tintcore::CSpecialColorInfoDataEntry* GetSavedRecord() const { return m_pSavedRecord.get(); }

    // The model's SpecialColorInfoCount and SpecialColorInfoID<i + 1>.
    int GetSpecialColorInfoCount() const;
    int GetSpecialColorInfoID(int index) const;

protected:
    // The special-colour entry: the given one, else the bound one; null when it is none.
    tintcore::CSpecialColorInfoEntry* SpecialEntry(tintcore::CProfileDataEntry* entry) const;
    // Marks the bound entry complete as it stands.
    void CompleteOwnEntry();
    // The steps of a page in the sheet's step tree, and the page appended.
    void AppendWithSteps(CWizardSheet* sheet, CWizardPageArray& pages, CWizardPage* page, bool addSteps);

    bool m_bSpecialColorSet = false;
    int m_nSelection = 0;
    int m_nVersion = 0;
    std::unique_ptr<tintcore::CSpecialColorInfoDataEntry> m_pSavedRecord;
};

// Registers CSpecialColorInfoCtrl as class 33 and CSpecialColorInfoEditableCtrl as class 34
// of the controller factory; call once at start-up.
void RegisterSpecialColorInfoCtrls();
