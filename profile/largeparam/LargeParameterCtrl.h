#pragma once
// The controller of the large-parameter entry (type 28) of UV-curing printers. The printer
// model declares its large parameters (LargeParameterCount, LargeParameterID<i>: kind 1 a lamp
// preset, kind 2 a curing preset, other kinds ignored); the controller keeps which preset of the
// UV-curing preset file each uses, rebuilds the entry's parameter records from the file, reads
// them back from a profile, imports them from another profile file and contributes the
// "Extended information" carrier page with the UV illumination page.
//
// Record layouts written by StoreParameters (the RIP settings record reads them back):
//   kind 1, one growing group: the preset number, PresetCategory, p001 ... p<Q> (Q = the
//     model's ParameterCount in the preset file); count value 1.
//   kind 2, P patterns, Q = ParameterCount, S = SplitCount of the preset: group 0 of
//     (S + 13) * P + 2 values (its byte length, PresetID, then per pattern at
//     b = 4 + j * (S + 13): j + 1 at b - 2, 8 at b - 1, pass, speed, direction and layer at b to
//     b + 3 (-1 when PrintConditionFlag does not give them), -1 at b + 4 to b + 7, Q, S, the S
//     split counts, and 4 * ((S + 13) * (P - j) - S + j * (Q + 2)) - 47); group 1 of (Q + 2) * P
//     values (per pattern at t = j * (Q + 2): j + 1, 0, its split parameters, at most Q); count
//     value P.
// Only one record is stored: the lamp record when the model declares both kinds. A curing
// preset the file no longer has keeps the record stored in the profile as it was.

#include "conditions/uvcuring/UVCuringPresetFile.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "tintcore/ParameterEntries.h"

#include <memory>

class CLargeParameterCtrl : public CProfileEntryCtrl
{
public:
    static constexpr int kClassNumber = 32;
    enum : unsigned
    {
        IDS_CAPTION = 1080,      // "Extended information", the carrier page
        IDS_UV_ILLUMINATION = 1081,
        IDS_ENTRY_NAME = 1432,   // "Extended information"
        IDS_STEP_SELECTION = 1902,
    };
    // Identifiers below this are preset numbers of an older file.
    static constexpr int kFirstPresetId = 10;
    // The pages, by class name (CProfilePageFactory).
    static const QString kCarrierPageClass;
    static const QString kCuringPageClass;

    CLargeParameterCtrl();
    ~CLargeParameterCtrl() override;

    // The base binding, then ResetKinds and LoadParameters of the entry.
    void SetEntry(tintcore::CProfileDataEntry* entry) override;
    // 1059 (V3 profiles) when the sibling tool is in charge, else 1170 (V3 and V2).
    unsigned GetImportFilterId() override;
    // A large-parameter entry is rebuilt by StoreParameters; another kind is left alone (true);
    // false without an entry.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void AddCopyPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void GetEntryName(QString& name) override;

    // Imports the large parameters of a profile file the operator chooses into the own entry;
    // false (reported, the own entry unchanged) when cancelled or refused: 4004 a file that
    // cannot be read, 4000 no valid large-parameter entry, 4001 an incomplete one.
    bool ImportFromFile();
    // The carrier page with its UV illumination sub-page, or no page (the own entry completed)
    // for a model without large parameters or when the pages are not registered.
    void BuildPages(CWizardSheet* sheet, CWizardPageArray& pages, bool withSteps, int wizardKind);

    // The kinds the model declares, with their preset numbers back at 0.
    void ResetKinds();
    // Reads the preset numbers from the entry (null: the own one); false when it is no
    // large-parameter entry or cannot be unpacked (the kinds are reset in any case).
    bool LoadParameters(tintcore::CProfileDataEntry* entry = nullptr);
    // Rebuilds the entry's records (null: the own entry), packs it and marks it complete;
    // false when it is no large-parameter entry or a record cannot be made.
    bool StoreParameters(tintcore::CProfileDataEntry* entry = nullptr);

    // The model's large parameters: LargeParameterCount and the kind of parameter i.
    int GetParameterCount() const;
    int GetParameterKind(int index) const;
    // What chooses the selection sections of the preset file: the profile's model, ink set,
    // mode key, direction and overprint.
    tagUVCuringLookup GetPresetLookup() const;

    // The kind-2 record of a curing preset; null when it cannot be made.
    static tintcore::CLargeParameterDataEntry* BuildCuringRecord(const CUVCuringPresetFile& file,
                                                                 const tagUVCuringPreset& preset);
    // The kind-1 record of lamp preset n of the selection (empty when n is none of it).
    static tintcore::CLargeParameterDataEntry* BuildLampRecord(const CUVCuringPresetFile& file,
                                                               const QString& selection, int n,
                                                               int parameterCount);

    bool m_bHasLampPreset = false;
    bool m_bHasCuringPreset = false;
    int m_nLampPreset = 0;      // in the lamp selection
    int m_nCuringPreset = 0;    // in the curing selection; -1 when the stored one is not in it
    int m_nCuringPresetId = 0;  // PresetID as stored in the profile
    std::unique_ptr<tintcore::CLargeParameterDataEntry> m_pCuringRecord; // the stored kind-2 record
};
