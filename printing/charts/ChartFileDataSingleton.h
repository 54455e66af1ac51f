#pragma once
// The chart definitions of the installation, read once from the chart definition INI (path
// id 57: FILE_CHART_CNV_J on a Japanese system, else FILE_CHART_CNV_E) and read-only
// afterwards, so any thread may ask. Charts are asked for by chart number (the set, section
// "Chart.%03d") and index inside the set (key "fileName%03d" with index + 1, value
// "layout|field 2|field 3|reference"; "Count", "Pages" and "Flag" per set).
//
// A failed read is no exception: the process-wide failure flag is raised (and stays raised
// across DeleteInstance), and the code and text of the last failure are kept:
//   1015001  a set's Count is missing, 0 or out of range: reading stops there, the sets
//            before it stay; text: the section name ("Chart.007")
//   1015002  a definition lacks its layout or reference field: it stays empty and reading
//            goes on; text: section and key ("Chart.003_fileName002")
//
// The sibling tool's installation (installation code 10) needs sets 0 to 40; its calibration
// gray-balance chart (set 41) and its head chart (set 42) follow them and are read, in order,
// while the INI has them: a missing one is no failure, and a page that asks for it finds no chart.
//
// The installed measuring instrument (the measuring-device file, path id 42) chooses the
// folder the layout files lie in; the file is read again on every call, because the device
// set-up program may change it while the program runs.

#include "printing/charts/ChartFileData.h"

#include <QString>
#include <memory>
#include <vector>

class CAppParamSingleton;

namespace platform {
class PrivateProfileFile;
}

class CChartFileDataSingleton
{
public:
    static constexpr int kErrorCount = 1015001;
    static constexpr int kErrorDefinition = 1015002;
    static constexpr int kSetCount = 33;
    static constexpr int kSetCountZEP = 41; // installation code 10
    static constexpr int kOptionalSetsZEP = 2; // its sets 41 and 42
    // "fileName%03d" keys run to 999; a larger Count is no chart set but a broken file.
    static constexpr int kMaxDefinitions = 999;
    static constexpr int kMaxDeviceNameBytes = 255;

    // Kinds of GetChartFileInfo.
    enum InfoKind
    {
        INFO_LAYOUT_PATH = 0,
        INFO_NAME = 1,
        INFO_DESCRIPTION = 2,
        INFO_REFERENCE_PATH = 3,
        INFO_FIRST_PAGE_IMAGE = 4,
        INFO_DEVICE_REFERENCE_PATH = 5,
    };

    // The store, created and read on the first call. Null only when creation itself failed;
    // a failed read leaves the store in place with the sets read so far.
    static CChartFileDataSingleton* GetInstance();
    static void DeleteInstance();
    static bool IsLoadSucceeded();
    static int GetErrorCode();
    static QString GetErrorText();

    // Reads the INI and device paths of the settings (none: every path empty, 33 sets).
    explicit CChartFileDataSingleton(const CAppParamSingleton* settings);
    virtual ~CChartFileDataSingleton();
    CChartFileDataSingleton(const CChartFileDataSingleton&) = delete;
    CChartFileDataSingleton& operator=(const CChartFileDataSingleton&) = delete;

    // Replaces the sets by those of the INI; clears the failure code and text (not the flag).
    void ReadSets(const platform::PrivateProfileFile& ini);

    int GetSetCount() const { return m_nSetCount; }
    // The sets actually read (fewer than GetSetCount after a 1015001; more with the sibling
    // tool's later sets).
    int GetReadSetCount() const { return int(m_sets.size()); }
    int GetDefinitionCount(int chart) const;

    // Null outside the sets read or the set's definitions.
    CChartFileData* GetChartFileData(int chart, int index) const;
    // Empty for a missing definition or a kind outside 0..5.
    QString GetChartFileInfo(int chart, int kind, int index) const;
    // The instrument name of the measuring-device file, as written (nothing trimmed);
    // empty when the file cannot be opened.
    QString GetMeasureDeviceName() const;
    // The layout folder of that instrument; empty when the device file cannot be opened.
    QString GetDeviceLayoutFolder() const;
    // "<layout path without extension>[%03d]_001.bmp" of the set's first definition when
    // that file exists, else empty.
    QString GetInkSetImagePath(int chart, int inkSetKind) const;

    QString GetIniPath() const { return m_strIniPath; }
    QString GetDevicePath() const { return m_strDevicePath; }

private:
    using ChartSet = std::vector<std::unique_ptr<CChartFileData>>;

    static bool UsesRawLayoutField(int chart);
    // The path without its extension: drive, folder and base name of the system's split.
    static QString WithoutExtension(const QString& path);
    static QString ExistingOrEmpty(const QString& path);
    // False when the measuring-device file cannot be opened.
    bool ReadDeviceName(QString& name) const;

    QString m_strIniPath;
    int m_nSetCount = kSetCount;
    int m_nOptionalSets = 0;
    std::vector<ChartSet> m_sets;
    QString m_strDevicePath;
    // Folders by instrument, resolved once: the settings are fixed after start-up.
    QString m_strFolderGretag;    // path id 6, also for an unknown instrument
    QString m_strFolderXRite;     // 7
    QString m_strFolderEyeOne;    // 8
    QString m_strFolderEyeOneIO;  // 9
    QString m_strFolderEyeOneISIS; // 36
    QString m_strFolderReference; // 10
};
