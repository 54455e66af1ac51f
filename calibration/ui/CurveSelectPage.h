#pragma once
// The curve-select page: the operator picks one preset curve set from a list, reads its
// comment, may fine-tune it in the curve editor or import the entry from another profile, and
// prints a test. The list holds the factory presets and the operator's own presets of the
// page's libraries, filtered to the ink set, plus "Not registered data." for curves that are no
// preset (edited or imported ones). The chosen preset is written into the page's working entry
// only when it is applied: before a curve edit, an import or a test print, when a KT page is
// left outside the edit wizard, and when the profile is saved. The entry's label records the
// preset's title (type name, " : ", title), so that the page selects it again later.
//
// CCurveSelectPage holds what the light-ink and variable-dot pages share (their libraries,
// entries and rules are theirs: CurveSelectPageLightInk.h, CurveSelectPageVariable.h);
// CCurveSelectPageMskDL reuses the layout for the pass-mask choice.

#include "calibration/presets/PresetData.h"
#include "wizard/ui/WizardPage.h"

#include <memory>

namespace tintcore {
class CProfileCurveEntry;
}

class CPresetDataInit;
class CProfileCtrl;
class CProfileEntryCtrl;
class QComboBox;
class QLabel;

class CCurveSelectPage : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 140,
        IDC_PRESETS = 1035,
        IDC_COMMENT = 1120,
        IDC_CURVE_EDIT_OTHER = 1209,
        IDC_IMPORT_OTHER = 1210,
        IDC_OPTION = 1191,
        IDC_USAGE = 1194,
        IDC_EXPLANATION = 1200,
    };

    CCurveSelectPage(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                     QWidget* parent = nullptr);
    ~CCurveSelectPage() override;

    // ---- In their fixed order ----
    // Writes the selected preset into the working entry; false (the entry as it was) when a
    // preset curve has no counterpart in the default curves, or nothing is selected.
    virtual bool ApplySelection();
    // The selected item's comment below the list.
    virtual void ShowComment();
    // Appends and selects "Not registered data."; with capture it first takes the working
    // entry's curves. The item's index; -1 on a page without such an item.
    virtual int AddUnregisteredItem(bool capture);
    // The curves the editor returned into the working entry.
    virtual void CommitEntry();
    // Refills the list and selects the default preset; true when an item got selected.
    virtual bool FillPresetList();
    virtual bool AddFactoryPreset(int index);
    virtual bool AddUserPreset(int index);

    bool OnInitDialog() override;
    // KT pages, outside the edit wizard: the owner's entry when shown, the selection stored
    // when left.
    bool OnSetActive() override;
    bool OnKillActive() override;
    // KT pages: the selection applied first.
    bool SaveEntryToProfile() override;
    // KT pages: the owner's test profile with the working entry, in the job folder.
    bool GetTestPrintImagePath(QString& path) override;
    QString GetStepTitle() override;
    int PrepareCurveEdit() override;
    void OnCurveEdit() override;
    void OnImport() override;

    // The item whose title the working entry's label records: its index, 0 for an unlabelled
    // entry that is not complete, -1 when no title matches.
    int SelectPresetFromLabel();
    // The first item whose preset name is name, ignoring case; its index or -1.
    int SelectPresetByName(const QString& name);

    QComboBox* GetPresetList() const { return m_pPresets; }
    // The selected item's preset, or null.
    CPresetData* GetSelectedPreset() const;
    const CPresetData& GetUnregisteredPreset() const { return m_unregistered; }
    tintcore::CProfileCurveEntry* GetTemporaryEntry() const { return m_pTempEntry.get(); }

protected:
    // ---- What a page of preset libraries says of itself ----
    // A new entry of the page's kind, or null.
    virtual tintcore::CProfileCurveEntry* NewEntry() const { return nullptr; }
    // The owner is the controller of the page's kind.
    virtual bool IsOwnerOfKind() const { return false; }
    virtual CPresetDataInit* GetFactoryLibrary() const { return nullptr; }
    virtual CPresetDataInit* GetUserLibrary() const { return nullptr; }
    // The default preset's name; empty for item 0.
    virtual QString GetDefaultPresetName() const { return {}; }
    // Preset curves match the entry's by ink id and extend information (else by ink id).
    virtual bool MatchesDotSize() const { return false; }
    // The feature flags that offer the curve editor and the import.
    virtual int GetCurveEditFlag() const { return -1; }
    virtual int GetImportFlag() const { return -1; }
    // Called by ApplySelection once the preset is in the working entry.
    virtual void OnSelectionApplied(const CPresetData* preset) {}

    // The opening of a page of preset libraries, after the base part.
    bool InitPresetPage();
    void OnTestPrint();

    CProfileEntryCtrl* GetEntryCtrl() const;
    CProfileCtrl* GetProfileCtrl() const;
    // The profile is a version-3 profile (16-bit curves and libraries).
    bool IsV3Profile() const;
    void AddPresetItem(CPresetData* preset);
    void SetLabelNote(const QString& note);
    void ShowIfFlagged(unsigned creationId, unsigned otherId, int flagIndex);

    QComboBox* m_pPresets;
    QLabel* m_pComment;
    std::unique_ptr<tintcore::CProfileCurveEntry> m_pTempEntry;
    CPresetData m_unregistered;
    // The page takes part in the wizard itself (the KT pages).
    bool m_bKT = false;
};
