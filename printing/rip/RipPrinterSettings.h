#pragma once
// The printer command block of the RIP settings record (and the pass-mask ink codes that go
// with it): resolution, pass and direction, media correction and feed speed, heaters, top
// blower, white and special-ink layers, UV lamps, the ink codes of the ink set. The model's
// command version chooses the layout: versions below 3 the older one, 3 and above the newer
// one, 5 and above with the output-setting fields.
//
// The decisions that are tables of cases (heaters, white layer and feed direction, special-ink
// flags) are static so they can be checked on their own.

#include <vector>

class CRipSettingsRecord;
class CPrintCondition;
class CProfileCondition;
class CModelDataParamSingleton;
class QString;

class CRipPrinterSettings
{
public:
    struct HeaterRange
    {
        int nMin = 0;
        int nMax = 0;
    };
    struct HeaterValue
    {
        int nValid = 0;
        int nTemperature = 0;
    };

    // Inputs and outputs of the white-layer and feed-direction rules of the newer layout.
    struct WhiteLayerInputs
    {
        int nLayerOrder = 0;
        int nWhiteInkSetting = 0; // of the profile condition
        bool bMaskLimit = true;   // of the print condition
        int nMskLimit = 0;        // of the model
        int nInkSetKind = 0;
        bool bColorReverse = false;
        bool bFeedDirectionModel = false; // the model has feed directions ...
        bool bHasFeedParam = false;       // ... and the profile one
        int nFeedParam = 0;
        bool bNoTogglePrint = false;
        int nSpecialInkKind = 0;
        int nQuality = -1;
        bool bSilverHas133 = false;
        int nFlagsA = 0;
        int nFlagsB = 0;
    };
    struct WhiteLayerResult
    {
        int aWhite[5] = {0, 0, 0, 0, 0}; // on, 1, quality, layer order - 1, special-ink flags
        int nFeedFlag = 0;
        int nFeedDirection = 0;
        bool bNoToggle = false;
    };

    CRipPrinterSettings(CRipSettingsRecord& record, CPrintCondition& print, const CProfileCondition& profile,
                        bool modelFlag);

    // Zeroes the block and fills it; may switch the print condition to reversed printing and,
    // when the UV lamp values do not fit the print and the operator chooses to cancel, raise
    // the record's cancel request.
    void FillPrinterSettings();

    // [min, max] of a heater: its limits, or the smallest and largest of its value choices.
    static HeaterRange GetHeaterRange(const CModelDataParamSingleton& models, const QString& modelCode, int heater);
    // A temperature inside the range is taken (valid 1); otherwise the range minimum with
    // invalid (0 in the older layout, -1 in the newer one).
    static HeaterValue DecideHeater(bool used, bool hasTemperature, int temperature, HeaterRange range,
                                    bool newerLayout);
    static WhiteLayerResult DecideWhiteLayer(const WhiteLayerInputs& in);
    // Flags of the special-ink list, ORed: A by model kind, B for every model.
    static int GetFlagsA(int modelKind, const int* inks, int count);
    static int GetFlagsB(const int* inks, int count);

private:
    void FillCommon();
    void FillOlderLayout();
    void FillNewerLayout();
    void FillWhiteLayer();
    void FillUVLamps();
    void FillUVPresets();
    void FillSlotExchange();
    void FillColorSpecification();
    void FillPassMaskInks();
    std::vector<HeaterValue> Heaters(int max, bool newerLayout) const;
    int SpecialInkCount() const;
    int SilverInkCount() const;

    CRipSettingsRecord& m_record;
    CPrintCondition& m_print;
    const CProfileCondition& m_profile;
    const CModelDataParamSingleton& m_models;
    bool m_bModelFlag;
    int m_nCmdVer = -1;
    int m_nModelKind = 0;
};
