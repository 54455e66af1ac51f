#pragma once
// The rules of the print settings, without widgets: which rows the settings offer for a
// profile, a print and its flags, with their choices, limits and starting values; how a change
// of one row changes others (scale and sizes, pass, slot setting, white print method); the
// printers of the output target; the medium and the sizes shown beside the rows.
//
// Everything the rules need of the profile, the model table and the installation comes in a
// context, so a test can state it directly; MakeContext gathers it for the dialog.

#include "printing/ports/PrinterPortInfo.h"
#include "printing/settings/SettingRow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace tintcore {
class CProfileDataEntry;
class CSpecialColorInfoDataEntry;
} // namespace tintcore

class CDpiData;
class CInkSetData;
class CModelDataParamSingleton;
class CPassData;
class CPrintCondition;
class CProfileCtrl;

struct tagPrintSettingContext
{
    const CModelDataParamSingleton* pModels = nullptr; // the model table
    QString strModelCode;
    QString strInkSetCode;
    unsigned nFlags = 0; // PrintFlags.h
    int nMode = 0;       // 1: calculation mode
    int nInstallCode = 0;
    bool bInch = false; // the display unit
    bool bWhiteInkSet = false;
    int nWhiteSetting = 0;
    bool bHiFi = false;
    bool bV3 = false;
    bool bNotRZ_FLT = false;
    int nEntryType = -1; // the working entry's used type; -1 without an entry
    bool bEntryComplete = false;
    bool bI1Profile = false;
    const CDpiData* pOutputSetting = nullptr;
    const CInkSetData* pInkSet = nullptr;
    int nFeedResolution = 0;
    // The profile's print settings (-1 when unset) and its curve bit depth.
    int nProfilePass = -1;
    int nProfileDirection = -1;
    int nProfileHighSpeed = -1;
    int nProfileHalftone = -1;
    int nProfileOverprint = -1;
    int nCurveBitDepth = 8;
    // The installed input profiles (full paths, in the store's order).
    QStringList rgbProfiles;
    QStringList cmykProfiles;
    // The special-colour selection stored in the profile (the first record of used type 1 of
    // its special-colour information), or null.
    const tintcore::CSpecialColorInfoDataEntry* pSpecialInfo = nullptr;
};

class CPrintSettingRules
{
public:
    // Row keys.
    enum Key : int
    {
        KEY_TITLE = 0,
        KEY_SCALE = 1,
        KEY_SCALE_SCAN = 2,
        KEY_SCALE_FEED = 3,
        KEY_ROTATION = 4,
        KEY_MIRROR = 5,
        KEY_POSITION_SCAN = 6,
        KEY_POSITION_FEED = 7,
        KEY_PASS = 8,
        KEY_DIRECTION = 9,
        KEY_OVERPRINT = 10,
        KEY_HIGH_SPEED = 11,
        KEY_HALFTONE = 12,
        KEY_LABEL = 13,
        KEY_WHITE_METHOD = 14,
        KEY_WHITE_DENSITY = 15,
        KEY_SLOT_SETTING = 16,
        KEY_PRIORITY = 17,
        KEY_HIGH_DENSITY = 18,
        KEY_RGB_PROFILE = 19,
        KEY_CMYK_PROFILE = 20,
        KEY_RENDERING_INTENT = 21,
        KEY_OUTPUT_TARGET = 22,
        KEY_BIT_DEPTH = 23,
        KEY_QUALITY = 24,
        KEY_PRINT_AREA = 25,
        KEY_SILVER_METHOD = 26,
        KEY_SILVER_DENSITY = 27,
    };
    // Slot settings of the special layer.
    enum : int
    {
        SLOT_WHITE = 0x800000,
        SLOT_SPECIAL_A = 0x100000,
        SLOT_SPECIAL_B = 0x200000,
        SLOT_SPECIAL_C = 0x400000,
        SLOT_WHITE_SPECIAL1 = 0x900000,
        SLOT_WHITE_X4 = 0xF00000,
        SLOT_SPECIAL1 = 0x10000,
        SLOT_SPECIAL2 = 0x20000,
        SLOT_SPECIAL3 = 0x40000,
        SLOT_SPECIAL12 = 0x30000,
    };
    static constexpr double kMmPerInch = 25.4;
    // A medium length of 0 (a roll) counts as this many millimetres; this or more shows "ROLL".
    static constexpr double kRollLength = 50000;
    static constexpr double kPositionMaxMm = 5000;

    // What the rules need of the profile and the installation, from the singletons.
    static tagPrintSettingContext MakeContext(const CProfileCtrl& profile, unsigned flags,
                                              const tintcore::CProfileDataEntry* entry, int mode);

    // Builds the rows from the context and the starting values of the print condition.
    CPrintSettingRules(const tagPrintSettingContext& context, const CPrintCondition& start);
    ~CPrintSettingRules();
    CPrintSettingRules(const CPrintSettingRules&) = delete;
    CPrintSettingRules& operator=(const CPrintSettingRules&) = delete;

    const tagPrintSettingContext& GetContext() const { return m_context; }
    bool IsCalculationMode() const { return m_context.nMode == 1; }
    const std::vector<CSettingRow>& GetRows() const { return m_rows; }
    const CSettingRow* FindRow(int key) const;
    bool HasRow(int key) const { return FindRow(key) != nullptr; }
    // The keys of the rows in order, section titles as 0.
    std::vector<int> GetKeys() const;

    // The operator chose entry index of a combo row, or typed a number into a number row; the
    // rows that follow it change with it. Out-of-range input is ignored or clamped.
    void ChooseEntry(int key, int index);
    void ChooseValue(int key, int value); // the entry of that value
    void SetNumber(int key, double value);

    // Rotation and mirror as the rows stand (0 and off without the rows).
    int GetRotation() const;
    bool GetMirror() const;
    // The scale in percent (100 without the scale rows).
    double GetScale() const;
    // The positions in millimetres (0 without the rows).
    double GetPositionScanMm() const;
    double GetPositionFeedMm() const;
    // The image's size at the present scale and rotation, millimetres.
    double GetOutputWidthMm() const;
    double GetOutputHeightMm() const;

    // The output target: the printers found (in search order), then the file port; the entry
    // of the remembered record (kind and status path) is selected, else the first. The record
    // remembered is the one selected before, or at first the print condition's. Until the
    // first call the row holds the file port alone.
    void SetPrinters(const QList<CPrinterPortInfo>& printers);
    // The record of the selected output target, or null (no row, or none selected).
    const CPrinterPortInfo* GetSelectedRecord() const;
    // "Get media size" applies: not in calculation mode, and the target is a printer.
    bool IsGetMediaSizeEnabled() const;
    // The port kinds to search for printers, in search order: those the model has (every kind
    // for a model the table does not list).
    std::vector<int> GetSearchPortKinds() const;

    // The medium, millimetres; a length of 0 is a roll.
    void SetMedium(double widthMm, double lengthMm);
    double GetMediumWidthMm() const { return m_dMediumWidth; }
    // The length the fit check uses: a roll counts as kRollLength.
    double GetMediumLengthMm() const;
    // Texts of the size boxes: medium "%4.1f" (a roll "ROLL"), input and output "%4.2f", in
    // display units.
    QString GetUnitText() const;
    QString GetMediumWidthText() const;
    QString GetMediumLengthText() const;
    QString GetInputScanText() const;
    QString GetInputFeedText() const;
    QString GetOutputScanText() const;
    QString GetOutputFeedText() const;

    // The special-ink codes of a slot setting, in print order.
    static std::vector<int> SpecialInkCodes(int slotSetting);
    // The record's pass per feed-to-head resolution ratio; an unknown head resolution or a
    // ratio below 1 counts as 1.
    static int PassPerHeadRatio(int pass, int feedResolution, int headResolution);
    // Scale limits of an image width, percent.
    static double MaxScale(double widthMm);
    static double MinScale(double widthMm);
    // Two decimals: halves going up / cut.
    static double RoundTwo(double value);
    static double CutTwo(double value);
    // The recommended level of the first pattern of the stored selection that matches the
    // print method code, set code and ink codes; -1 when none does.
    static int LookUpRecommendLevel(const tintcore::CSpecialColorInfoDataEntry* record, int methodCode,
                                    int setCode, const std::vector<int>& codes);

    // The pass record of the pass row's entry, null without one.
    const CPassData* GetSelectedPass() const;
    // The entries' value of a combo row; fallback without the row.
    int GetValue(int key, int fallback) const;
    // A number row's value; fallback without the row.
    double GetNumber(int key, double fallback) const;

private:
    CSettingRow* Row(int key);
    CSettingRow& Add(CSettingRow::Kind kind, int key, unsigned labelId);
    void AddTitle(unsigned labelId);
    CSettingRow& AddDecimal(int key, unsigned labelId);
    // A density of 1 to 100 %.
    void AddPercent(int key, unsigned labelId, int percent);

    void BuildLayoutRows(const CPrintCondition& start);
    void BuildPrintConditionRows(const CPrintCondition& start);
    void BuildLabelRow(const CPrintCondition& start);
    void BuildWhiteRows(const CPrintCondition& start);
    void BuildSilverRows(const CPrintCondition& start);
    void BuildColorMatchingRows(const CPrintCondition& start);
    void BuildOutputTargetRows(const CPrintCondition& start);

    bool ShowsScaleRows() const;
    bool ShowsPrintConditionRows() const;
    bool ShowsColorMatchingRows() const;
    bool IsTovaMode() const;

    void OnScaleChanged();
    void OnSizeChanged(int key);
    void OnPassChanged();
    void OnSlotSettingChanged(double oldMax);
    void OnWhiteMethodChanged();
    void UpdatePriorityRow();
    void UpdateWhiteQuality();
    // The model stores a special-colour selection in its profiles.
    bool HasStoredSpecialInfo() const;
    void FillSlotChoices(int current);
    void RangeDensity();

    double ToDisplay(double mm) const;
    double ToMm(double display) const;
    QString SizeText(double mm, const char* format) const;
    int Model(int (CModelDataParamSingleton::*get)(const QString&) const, int fallback) const;

    tagPrintSettingContext m_context;
    std::vector<CSettingRow> m_rows;
    std::vector<std::unique_ptr<CPrinterPortInfo>> m_printers;
    CPrinterPortInfo m_remembered;  // the target to select again when the list is rebuilt
    bool m_bPrintersListed = false; // the list holds the printers searched, not the file port alone
    double m_dImageWidth = 0;       // mm at 100 %
    double m_dImageHeight = 0;
    double m_dBaseScan = 0; // display units
    double m_dBaseFeed = 0;
    double m_dMinScale = 1;
    double m_dMaxScale = 300;
    double m_dMediumWidth = 0;
    double m_dMediumLength = 0;
};
