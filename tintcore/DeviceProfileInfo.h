#pragma once
// The information record of a device profile. Kept in a header of its own, with no library
// code behind it, so that other modules (the profile database library) can read it without
// linking the profile-data library. Plain values only: copy-assignment is a deep copy.
//
// Text widths are those of the file format (FORMAT.md): narrow texts are cut on a character
// boundary, wide texts to a number of characters, when the profile is written.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace tintcore {

// One media name of a RIP V3 header: language id (17 Japanese, 9 English) and the name.
struct tagMedia
{
    int nLanguageID = 0;
    QString strName;

    bool operator==(const tagMedia&) const = default;
};

struct _tagDeviceProfileInfo
{
    // Format of the header: 1 RIP V2, 3 RIP V3; and the library version that wrote it.
    int nHeaderVersion = 0;
    int nMajorVersion = 0;
    int nMinorVersion = 0;
    int nHeaderValue = 0; // 0 in RIP V2, 30 in RIP V3

    // Print settings of the output condition, -1 = not set.
    int nOverprint = -1;
    int nPass = -1;
    int nDirection = -1;
    int nHighSpeed = -1;
    int nHalftone = -1;

    // Process kind (0 full colour ... 3 metallic colour, 4 emulation) and two further values.
    int nProcessKind = 0;
    int nProcessValue1 = 0;
    int nProcessValue2 = 0;

    // RIP V2 header: narrow texts (at most 127 bytes; the media code at most 9, the mode key 31).
    QByteArray strPrinterLabel;
    QByteArray strInkSetLabel;
    QByteArray strMediaCodeV2;
    QByteArray strMediaNameINV2;
    QByteArray strMediaNameENV2;
    QByteArray strMediaDisplayNameV2;
    QByteArray strModeKey;
    std::vector<int> aPassValues; // the pass values of the output setting (at most 64)

    // RIP V3 header: model code digits 1-4, 5-6, 7-8 as numbers and as "%04d", "%02d", "%02d".
    int nModelCode[3] = {0, 0, 0};
    QString strModelCode[3];
    // Ink-set code digits 1-3, 4-6, 7-8, 9-10.
    int nInkSetCode[4] = {0, 0, 0, 0};
    int nScanResolution = 0;
    int nFeedResolution = 0;
    int nDotKind = 0; // 1 one dot size, 2 variable dot
    int nOutputSettingValue = 0;
    int nMediaCode = 0;
    // The media code as text, set when a file is read: for a RIP V3 file the number as nine
    // digits, otherwise the V2 media code. Not written to files.
    QString strMediaCode;
    QString strMediaNameIN;
    std::vector<tagMedia> aMedia; // media names by language (at most 16)
    QString strMaterialCode;
    QString strCreator;    // at most 32 characters
    QString strEditorNote; // at most 64 characters

    // Ink description read by the profile database library: the ink-set code's last three
    // parts (ink type, ink maker, ink version), by which it finds the ink variation.
    int nInkTypeCode = 0;
    int nInkMakerCode = 0;
    int nInkVersion = 0;

    // Pass-mask choice copied from the mask-download entry: id -1, bytes 255 and "" = none.
    int nMaskID = -1;
    std::uint8_t byMaskValue1 = 255;
    std::uint8_t byMaskValue2 = 255;
    QString strMaskName; // at most 32 characters

    // Flags (0/1) for the RIP and the wave-form number.
    std::uint8_t byMaskDownLoad = 0;
    std::uint8_t byTovaKind6 = 0;
    std::uint8_t byFeedDirection = 0;
    std::uint8_t byLargeParameter = 0;
    std::uint8_t bySpecialColor = 0;
    std::uint8_t byI1Profiler = 0;
    int nWaveForm = 0;

    // Makes n media-name records (replacing any) and returns the first, or null for n <= 0.
    tagMedia* CreateMediaInfoArray(int n)
    {
        aMedia.assign(n > 0 ? static_cast<size_t>(n) : 0, tagMedia{});
        return aMedia.empty() ? nullptr : aMedia.data();
    }

    // The numbered integer values that the RIP settings are filled from:
    //  1 header version, 2 major version, 3 minor version, 4 process kind, 5 header value,
    //  6 scan resolution, 7 feed resolution, 8 device x resolution, 9 device y resolution
    //  (the same two resolutions), 10 output-setting value, 11 media code, 12 wave form,
    //  13 dot kind, 14 pass, 15 direction, 16 high speed, 17 overprint, 18 halftone.
    // Other numbers give 0.
    int GetValue(int n) const
    {
        switch (n) {
        case 1: return nHeaderVersion;
        case 2: return nMajorVersion;
        case 3: return nMinorVersion;
        case 4: return nProcessKind;
        case 5: return nHeaderValue;
        case 6: case 8: return nScanResolution;
        case 7: case 9: return nFeedResolution;
        case 10: return nOutputSettingValue;
        case 11: return nMediaCode;
        case 12: return nWaveForm;
        case 13: return nDotKind;
        case 14: return nPass;
        case 15: return nDirection;
        case 16: return nHighSpeed;
        case 17: return nOverprint;
        case 18: return nHalftone;
        default: return 0;
        }
    }

    bool IsV3() const { return nHeaderVersion == 3; }

    void SetInkDescriptionFromInkSetCode()
    {
        nInkTypeCode = nInkSetCode[1];
        nInkMakerCode = nInkSetCode[2];
        nInkVersion = nInkSetCode[3];
    }
};

} // namespace tintcore
