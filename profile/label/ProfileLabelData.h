#pragma once
// A profile's human-readable description as pairs of label and value: the output condition it
// was made for, the print settings stored in it, the settings of a print job and the labels of
// its entries. Three outputs are made of it: the label text file beside a saved profile, the
// label lines printed with a chart, and the heading of the ink-consumption report.
//
// Entry labels are refreshed before they are shown. Where the refresh belongs to a controller
// of another library (the media property's summary, a calibration's label), that library
// registers a refresher for the entry type at start-up; without one the stored label is used.

#include "profile/label/LabelPrintJob.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class CProfileCtrl;
class QIODevice;

namespace tintcore {
class CProfileData;
class CProfileDataEntry;
} // namespace tintcore

struct LabelData
{
    LabelData() = default;
    // The label is the text of the string id (empty for id 0).
    LabelData(unsigned labelId, const QString& value);
    LabelData(const QString& label, const QString& value) : strLabel(label), strValue(value) {}

    QString strLabel;
    QString strValue;
};

// Which parts a chart label shows (the label settings of the options).
struct tagLabelOptions
{
    bool bDeviceProfile = false;
    bool bImageFile = false;
    bool bProfileCondition = false;
    bool bPrintCondition = false;
    bool bProfileData = false;
    int nUnitId = 0; // 1 inch, else millimetres

    // From the options INI ([LABEL_SETTING], [DISP_UNIT]); a key counts only when it is 1.
    static tagLabelOptions FromSettings();
};

class CProfileLabelData
{
public:
    // Categories.
    enum
    {
        CATEGORY_PLAIN = 1,
        CATEGORY_GRAY_BALANCE = 2,
        CATEGORY_V3 = 3
    };
    // The width of the lines a print condition's label is packed to.
    static constexpr int kChartLabelChars = 150;

    // Rewrites the label of a copy of an entry of the profile.
    using EntryLabelRefresher = std::function<void(CProfileCtrl& profile, tintcore::CProfileDataEntry& copy)>;
    // Replaces the refresher of that used type and returns the one it replaced; an empty one
    // removes it. UI thread, at start-up.
    static EntryLabelRefresher RegisterEntryLabelRefresher(int usedType, EntryLabelRefresher refresher);

    CProfileLabelData();
    ~CProfileLabelData();
    CProfileLabelData(const CProfileLabelData&) = delete;
    CProfileLabelData& operator=(const CProfileLabelData&) = delete;

    // Clears the lists and fills them from the wrapper's condition and profile, or from the
    // profile file the job names. False, the lists empty, without a wrapper or when that file
    // cannot be read.
    bool Collect(CProfileCtrl* profile, const tagLabelPrintJob* job);
    // Collects without a job and writes the label file (ANSI, CR LF), atomically: false with
    // the reason when it cannot be written; an older file is then left as it was.
    bool WriteLabelFile(const QString& path, CProfileCtrl* profile, QString* error = nullptr);
    // The label lines of a chart print, packed to maxChars characters where pairs share a line.
    bool MakeLabelLines(CProfileCtrl* profile, const tagLabelPrintJob* job, int maxChars);
    bool MakeLabelLines(CProfileCtrl* profile, const tagLabelPrintJob* job, int maxChars,
                        const tagLabelOptions& options);
    // 0 when there is no line; GetNextLine returns the line at pos and moves pos on (0 after
    // the last).
    int GetHeadPosition() const { return m_listLines.isEmpty() ? 0 : 1; }
    QString GetNextLine(int& pos) const;
    const QStringList& GetLines() const { return m_listLines; }
    // The report heading into the caller's open file: the date, an empty line, every pair of
    // the collected description. False without a file or when writing fails.
    bool WriteReport(QIODevice* file) const;

    // The time the texts show; the current time when not set.
    void SetDateTime(const QDateTime& time) { m_fixedTime = time; }
    // "%c" and the long "%#c" of the labels, in a fixed form that no locale changes.
    static QString FormatDateTime(const QDateTime& time, bool longForm);

    const std::vector<LabelData>& GetConditionPairs() const { return m_listCondition; }
    const std::vector<LabelData>& GetProfileSettingPairs() const { return m_listProfileSettings; }
    const std::vector<LabelData>& GetJobSettingPairs() const { return m_listJobSettings; }
    const QStringList& GetEntryLabels() const { return m_listEntryLabels; }
    const std::vector<LabelData>& GetAllPairs() const { return m_listAll; }
    const std::optional<LabelData>& GetStage() const { return m_pStage; }
    const std::optional<LabelData>& GetDevicePath() const { return m_pDevicePath; }
    const std::optional<LabelData>& GetImageFile() const { return m_pImageFile; }
    int GetProfileCategory() const { return m_nProfileCategory; }

    // The label lines of the profile file: every line that WriteLabelFile writes.
    QStringList MakeLabelFileLines() const;

private:
    void Clear();
    void FillConditionLines(CProfileCtrl& profile, const tintcore::CProfileData* data,
                            const tagLabelPrintJob* job, const tagLabelOptions& options);
    void FillProfileSettingLines(CProfileCtrl& profile, const tintcore::CProfileData& data);
    void FillJobSettingLines(CProfileCtrl& profile, const tintcore::CProfileData& data,
                             const tagLabelPrintJob& job);
    void FillEntryLabelLines(CProfileCtrl& profile, const tintcore::CProfileData& data);
    bool CollectWith(CProfileCtrl* profile, const tagLabelPrintJob* job, const tagLabelOptions& options);
    QDateTime Now() const;
    void PackPairs(const std::vector<LabelData>& pairs, int maxChars);

    QStringList m_listLines;
    std::vector<LabelData> m_listCondition;
    std::vector<LabelData> m_listProfileSettings;
    std::vector<LabelData> m_listJobSettings;
    QStringList m_listEntryLabels;
    std::vector<LabelData> m_listAll;
    std::optional<LabelData> m_pStage;
    std::optional<LabelData> m_pDevicePath;
    std::optional<LabelData> m_pImageFile;
    int m_nProfileCategory = CATEGORY_PLAIN;
    std::optional<QDateTime> m_fixedTime;
};

// The recommended density of the metallic pattern stored in a special-colour entry: the first
// pattern of the metallic set (19) whose inks include the silver ink (133) and which is
// recommended; -1 when there is none or the stored record does not hold together.
int MetallicPatternDensity(const tintcore::CProfileDataEntry& specialColorEntry);
