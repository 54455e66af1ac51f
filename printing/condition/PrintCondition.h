#pragma once
// Everything one print of a chart or an image needs: printer and port, layout, colour
// matching, the white-ink and silver-ink options, the special-colour slots, the print settings
// of the output condition and the job's files. The print job builds one per print, the print
// settings dialog fills it, the RIP bridge reads it (and switches on reversed printing), and a
// copy stays with the profile as the proposal for the next print.

#include "printing/condition/PrintLabelData.h"
#include "printing/ports/PrinterPortInfo.h"

#include <QString>
#include <memory>

class CProfileCtrl;
struct tagLabelPrintJob;

class CPrintCondition
{
public:
    static constexpr int kMaxSpecialInks = 8;
    static constexpr int kMaxSlotInks = 16;

    // Special-layer order.
    enum LayerOrder
    {
        LAYER_COLOR_ONLY = 0,
        LAYER_SPECIAL_FIRST = 1,
        LAYER_SPECIAL_LAST = 2,
    };

    CPrintCondition() = default;
    virtual ~CPrintCondition() = default;
    CPrintCondition(const CPrintCondition&) = delete;
    CPrintCondition& operator=(const CPrintCondition&) = delete;

    // Copies the settings the print settings dialog edits, the printer record and the
    // special-colour file; nothing of the job (files, sizes, scale, head split, slots, layout).
    // A null source copies nothing.
    void CopyFrom(const CPrintCondition* other);

    // A count of 0 or less, or no values, changes nothing; a count above the list's room is cut.
    void SetSpecialInks(int count, const int* values);
    // Copies the list into out (room for kMaxSpecialInks) and returns the count.
    int GetSpecialInks(int* out) const;
    void SetSilverInks(int count, const int* values);
    int GetSilverInks(int* out) const;

    // Replaces the label data by the profile's label lines for this print (the label options
    // decide what they show; pairs packed to 150 characters a line). False, with a label of no
    // lines, when the profile cannot be described.
    bool BuildLabelData(CProfileCtrl* profile);
    // What the label shows of this print.
    tagLabelPrintJob LabelJob() const;

    QString GetRGBInputProfile() const { return m_strRGBProfile; }
    QString GetCMYKInputProfile() const { return m_strCMYKProfile; }
    QString GetImageFileName() const { return m_strImageFile; }
    QString GetSpecialColorFile() const { return m_strSpecialColorFile; }
    QString GetReplaceFile() const { return m_strReplaceFile; }

    void SetWorkFolder(const QString& folder) { m_strWorkFolder = folder; }
    void SetProfilePath(const QString& path) { m_strProfilePath = path; }
    void SetImageFileName(const QString& path) { m_strImageFile = path; }
    void SetReplaceFile(const QString& path) { m_strReplaceFile = path; }
    void SetSpecialColorFile(const QString& path) { m_strSpecialColorFile = path; }
    void SetLayoutFile(const QString& path) { m_strLayoutFile = path; }
    void SetLayoutImage(const QString& path) { m_strLayoutImage = path; }

    int m_nPass = 1;
    int m_nDirection = 1; // 1 uni-directional, 0 bi-directional
    int m_nHighSpeed = 0;
    int m_nHalftone = 0;
    int m_nOverprint = 1;
    bool m_bMirror = false;
    int m_nRotation = 0; // 0, 90, 180 or 270
    unsigned char m_byReserved = 0;
    double m_dOffsetScan = 0; // mm
    double m_dOffsetFeed = 0; // mm
    int m_nLayerOrder = LAYER_COLOR_ONLY;
    int m_nWhiteDensity = 100; // percent
    int m_nSpecialInkCount = 0;
    int m_aSpecialInks[kMaxSpecialInks] = {15};
    QString m_strReplaceFile;
    int m_nSlotSetting = 0;
    int m_nPriority = 1;    // 0 speed, 1 quality
    int m_nHighDensity = 0;
    // Silver print: 0 none, 1 to 4 replace cyan, magenta, yellow, black; 5 colour after silver.
    int m_nSpecialInkKind = 0;
    int m_nSilverDensity = 100; // percent
    int m_nSilverInkCount = 0;
    int m_aSilverInks[kMaxSpecialInks] = {};
    int m_nQuality = -1; // 0 fast, 1 normal, 2 fine
    int m_nPrintArea = 1; // silver print area: 1 whole image, 2 valid pixels
    QString m_strSpecialColorFile;
    QString m_strRGBProfile;
    QString m_strCMYKProfile;
    // Rendering intent, passed to the engine as its route code.
    int m_nRenderingIntent = 1;
    bool m_bColorMatching = false;
    int m_nBitDepth = 8;
    int m_nLabelSize = 1;
    QString m_strWorkFolder;
    QString m_strProfilePath;
    int m_nDataType = 0; // 1 8-bit, 2 16-bit
    QString m_strImageFile;
    double m_dImageHeight = 0; // mm at 100 %, summed over combined pages
    double m_dImageWidth = 0;  // mm at 100 %
    double m_dOutHeight = 0;
    double m_dOutWidth = 0;
    double m_dScale = 100.0;
    bool m_bColorMatchOn = false;
    bool m_bChartPrint = false;
    bool m_bInkEstimate = false;
    bool m_bNoPort = true; // calculation mode: no port device
    CPrinterPortInfo m_port;
    int m_nHeadSplit = 0; // 0 off, 1 or 2
    int m_nHeadNumber = -1;
    bool m_bReverse = false;
    int m_nSlotCount = 0;
    int m_aSlotInks[kMaxSlotInks] = {};
    bool m_bCombinePages = false;
    QString m_strLayoutFile;
    QString m_strLayoutImage;
    int m_nLayoutChart = 0;
    bool m_bMaskLimit = true;
    // The label of this print (set by the print job; not copied by CopyFrom).
    std::shared_ptr<const CPrintLabelData> m_pLabelData;
};
