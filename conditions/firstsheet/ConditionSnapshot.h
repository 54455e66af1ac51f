#pragma once
// What the first-sheet choice rules read of a profile: its condition (names and records of
// the output-condition store, never owned) and its print settings. The pages take it from the
// profile wrapper at each activation, so the rules never reach into the profile themselves.

#include <QString>

class CPrintData;
class CInkSetData;
class CDpiData;

struct CConditionSnapshot
{
    // The file the profile came from or goes to; the copy pages refill when it changes.
    QString strFilePath;

    bool bHasCondition = false;
    CPrintData* pPrinter = nullptr;
    CInkSetData* pInkSet = nullptr;
    CDpiData* pOutputSetting = nullptr;
    QString strModelCode;          // the model joint code
    QString strPrinterName;        // display names, as the combos show them
    QString strInkSetName;
    QString strInkSetCode;
    QString strOutputSettingName;
    QString strModeKey;
    bool bVariableDot = false;
    QString strMediaDisplayName;
    QString strMediaNameEN;
    QString strListedMaterialCode; // of the listed medium only; empty without one

    // Print settings of the profile information, -1 = not set.
    int nPass = -1;
    int nOverprint = -1;
    int nDirection = -1;
    int nHighSpeed = -1;
    int nHalftone = -1;
    int nProcessKind = 0;      // 3: a metallic-colour profile
    int nProcessDataType = 1;  // 1: 8-bit curves
    bool bV3 = false;          // a RIP V3 profile
    bool bMediaNotListed = false;

    bool IsMetallic() const { return nProcessKind == kMetallicProcessKind; }

    static constexpr int kMetallicProcessKind = 3;
};
