#pragma once
// The controller of a profile's media-property entry (type 16): the printer-side media settings
// the RIP sends with a job (feed correction, heaters, dot size, feed speed, wave form, drop
// sizes, pass density, serrated-edge pass, UV lamps, top blower, feed direction).
//
// It keeps the working values in plain members, converts between them and the entry's
// parameter records, writes a one-line summary as the entry's label and imports the entry from
// another profile file. Which settings exist, and their limits, come from the printer-model
// table for the model of the profile's condition. Its pages (one carrier holding a sub-page per
// setting) are made through the page factory by class name and never touch the entry: they
// move values between their controls and these members, and the carrier converts.
//
// Registered in the controller factory as class 2 by RegisterMediaPropertyCtrl.

#include "conditions/mediainfo/MediaChoiceModel.h"
#include "conditions/mediainfo/TopBlowerData.h"
#include "conditions/records/DotSizeData.h"
#include "conditions/records/DotSize_SDData.h"
#include "conditions/records/FeedDirectionData.h"
#include "conditions/records/WaveFormData.h"
#include "profile/entries/ProfileEntryCtrl.h"

#include <array>
#include <memory>
#include <vector>

namespace tintcore {
class CMediaPropertyEntry;
}

class CMediaPropertyCtrl : public CProfileEntryCtrl
{
public:
    // The used types of the entry's parameter records.
    enum RecordType : int
    {
        REC_FEED_CORRECTION = 1,
        REC_HEATER = 2,
        REC_DOT_SIZE = 3,
        REC_FEED_SPEED = 4,
        REC_WAVE_FORM = 5,
        REC_DROP_SIZE = 6,
        REC_PASS_DENSITY = 7,
        REC_SERRATED_EDGE = 8,
        REC_UV_LAMP = 9,
        REC_TOP_BLOWER = 10,
        REC_FEED_DIRECTION = 11,
    };
    static constexpr int kClassNumber = 2;
    static constexpr int kPassDensityCount = 16;
    static constexpr int kSerratedEdgeCount = 8;
    // UpdateEntryLabel keeps a label below this many characters.
    static constexpr int kLabelLimit = 128;
    // Pages built by class name through the page factory.
    static const char* const kCarrierPage;
    static const char* const kSubPages[12];

    CMediaPropertyCtrl();
    ~CMediaPropertyCtrl() override;

    // ---- Operations of the entry-controller base ----
    // Binds the entry, builds the five choice lists and resets the values.
    void SetEntry(tintcore::CProfileDataEntry* entry) override;
    unsigned GetImportFilterId() override;
    // The records of the current values, replacing any the entry held; false when the entry is
    // no media-property entry or a record cannot be made or set.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void AddCopyPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void GetEntryName(QString& name) override;

    // ---- Own operations ----
    // Asks for a profile file and takes its media-property entry into the working values and
    // the bound entry. Failures are reported; false then, the values unchanged.
    virtual bool ImportFromFile();
    // The carrier page with one sub-page per setting the model has, appended to the array; or,
    // when the model has none, the bound entry marked complete and no page.
    virtual void BuildPages(CWizardSheet* sheet, CWizardPageArray& pages, bool addSteps, int wizardKind);

    // Entry (null: the bound one) to working values; values clamped into the model's ranges.
    void LoadFromEntry(tintcore::CProfileDataEntry* entry);
    // Working values to the entry (null: the bound one), with the summary as its label, complete.
    bool SaveToEntry(tintcore::CProfileDataEntry* entry);
    // Appends to the entry's label the wave form, drop sizes and serrated-edge parameters of
    // its records, each only when the label stays below kLabelLimit characters.
    void UpdateEntryLabel(tintcore::CProfileDataEntry* entry);
    // The profile's pass count in head passes (0 when the model's head resolution does not
    // divide into the feed resolution): what the pass-density table is kept for.
    int GetEffectivePassCount() const;

    // ---- Lookups for the pages ----
    QString GetModelCode() const;
    // The value of the record with that value, else the first record's (the value itself
    // without records).
    int FindDotSize(int value) const;
    int FindWaveForm(int value) const;
    // The value when a record has it, else -1.
    int FindTopBlower(int value) const;
    int FindFeedDirection(int value) const;
    // The drop-size record marked initial for that mark (1 small, 2 middle, 4 large), else the
    // last; null without records.
    const CDotSize_SDData* FindInitialDropSize(int mark) const;
    int GetDropSizeMinValue() const;
    int GetDropSizeMaxValue() const;
    // Drop-size mode 2: the selections listed (bounded by the records there are) and their sizes.
    int GetDropSelectionCount() const;
    bool GetDropSizes(int selection, int& large, int& middle, int& small) const;
    // The choice lists as (name, value) pairs.
    std::vector<CMediaChoice> GetDotSizeChoices() const;
    std::vector<CMediaChoice> GetWaveFormChoices() const;
    std::vector<CMediaChoice> GetTopBlowerChoices() const;
    std::vector<CMediaChoice> GetFeedDirectionChoices() const;
    // The profile's wave-form number.
    void StoreWaveForm(int number);
    // Model-table limits of heater i (0-based): a choice heater ranges over its choices.
    void GetHeaterRange(int heater, int& minimum, int& maximum) const;

    // ---- Working values (all 0 until reset) ----
    bool m_bAdjustmentSupported = false;
    bool m_bAdjustmentSet = false;
    int m_nAdjustment = 0;
    int m_nHeaterCount = 0;
    bool m_bHeatersSet = false;
    std::vector<int> m_arrHeaterValue; // m_nHeaterCount
    std::vector<int> m_arrHeaterOn;    // m_nHeaterCount
    int m_nDotSizeMode = 0;            // the model's DotSize; 0 no dot-size setting
    int m_nDotSize = 0;
    bool m_bFeedSettingSupported = false;
    bool m_bFeedSpeedSet = false;
    int m_nFeedSpeed = 0;
    int m_nWaveFormSupported = 0;
    int m_nWaveForm = 0;
    int m_nDropSizeMode = 0;
    int m_nDropSizeCount = 0;
    std::vector<int> m_arrDropSize; // 3 (small, middle, large) in mode 2, else the count
    bool m_bPassDensitySet = false;
    int m_nPassDensityCount = 0;
    std::array<int, kPassDensityCount> m_anPassDensity{};
    // Mode word, height, width, shape, then four constants.
    std::array<int, kSerratedEdgeCount> m_anSerratedEdge{};
    int m_nLampMode = 0;
    int m_nLampParameterCount = 0;
    int m_nLampCount = 0;
    std::vector<int> m_arrLampValue; // m_nLampParameterCount
    bool m_bTopBlowerSupported = false;
    bool m_bTopBlowerSet = false;
    int m_nTopBlower = 0;
    bool m_bFeedDirectionSupported = false;
    bool m_bFeedDirectionSet = false;
    int m_nFeedDirection = 0;

    // ---- Choice lists ----
    std::vector<std::unique_ptr<CDotSizeData>> m_arrDotSizeList;
    std::vector<std::unique_ptr<CWaveFormData>> m_arrWaveFormList;
    std::vector<std::unique_ptr<CDotSize_SDData>> m_arrDropSizeList;
    std::vector<std::unique_ptr<CTopBlowerData>> m_arrTopBlowerList;
    std::vector<std::unique_ptr<CFeedDirectionData>> m_arrFeedDirectionList;

    // Defaults the pass-density table and the serrated-edge parameters start from.
    static std::array<int, kPassDensityCount> DefaultPassDensity();
    static std::array<int, kSerratedEdgeCount> DefaultSerratedEdge(int passControl);

protected:
    void BuildChoiceLists();
    void ResetValues();

private:
    tintcore::CMediaPropertyEntry* MediaEntry(tintcore::CProfileDataEntry* entry) const;
    void LoadRecord(int type, const std::vector<int>& params);
    bool AppendRecord(tintcore::CMediaPropertyEntry& entry, int type, const std::vector<int>& values,
                      int createCount);
    QString SummaryText() const;
    bool IsV3Profile() const;
};

// Registers CMediaPropertyCtrl as class 2 of the controller factory; call once at start-up.
void RegisterMediaPropertyCtrl();
