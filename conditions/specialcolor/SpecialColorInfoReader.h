#pragma once
// The special-colour INI (settings path 86) as the condition pages and the special-colour
// controllers read it. The file's section headers are indexed once, in file order, when the
// reader is made; keys are read with the private-profile semantics from the same reading, so
// every answer of one reader comes from one state of the file.
//
// Section names of the file: "model", "model:mode", "model:mode:wave form",
// "model:mode:wave form:ink set" and "model:mode:wave form:ink set:<n>Pass", with the
// selections below them as "<base>:<i>" and their patterns as "<base>:<i>:<j>".
//
// Counts read from the file are checked before they size or index anything: a selection count
// above kMaxSelections is no count, and a selection whose curve, pattern or code count lies
// outside its range is refused with the key that is wrong (CheckSelection).

#include "conditions/specialcolor/SpecialColorInfoConditionData.h"

#include "platform/PrivateProfile.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// Why a selection of the file cannot be used: a string id and the detail its "%s" takes.
struct CSpecialColorInfoError
{
    unsigned nMessageId = 0;
    QString strDetail;
    QString GetText() const;
};

class SpecialColorInfoReader
{
public:
    // A larger file is no special-colour INI; it reads as one that cannot be opened.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr int kMaxSelections = 256;
    static constexpr int kMaxPatterns = 256;
    static constexpr int kMaxCurves = 64;
    // Texts are cut to this many characters, as the private-profile buffers cut them.
    static constexpr int kMaxText = 256;

    // String ids of CSpecialColorInfoError.
    static constexpr unsigned IDS_CURVE_FILE = 60302;
    static constexpr unsigned IDS_INVALID_VALUE = 60303;

    // The installation's file (settings path 86) and curve folder (settings path 17).
    SpecialColorInfoReader();
    // A file that cannot be read has no headers and no keys.
    explicit SpecialColorInfoReader(const QString& iniPath);
    ~SpecialColorInfoReader();
    SpecialColorInfoReader(const SpecialColorInfoReader&) = delete;
    SpecialColorInfoReader& operator=(const SpecialColorInfoReader&) = delete;

    const QString& GetIniPath() const { return m_strIniPath; }
    // The kept header lines, in file order.
    const QStringList& GetHeaderLines() const { return m_arrHeaderLines; }
    // Where the VDCurveName files lie (with its trailing '/'); empty: no curve is read.
    const QString& GetCurveFolder() const { return m_strCurveFolder; }
    void SetCurveFolder(const QString& folder) { m_strCurveFolder = folder; }

    // SelectionCount of that section is above 0.
    bool HasSelections(const QString& section) const;
    // A header of the four-part form with this model, mode and ink set and any wave form.
    bool HasSection(const QString& model, const QString& mode, const QString& inkSet) const;
    // SilverMinimalPass of the first such header's section; -1 when there is none or the
    // section lacks the key.
    int GetSilverMinimalPass(const QString& model, const QString& mode, const QString& inkSet) const;
    // SelectionCount of the five-part section, and only when that is absent (negative), of
    // the four-part one. A count from 1 to kMaxSelections is kept with the keys and the base
    // section; returns the kept count (that of an earlier lookup when this one found none).
    int FindSelection(const QString& model, const QString& mode, const QString& inkSet, const QString& waveForm,
                      int pass);
    // One condition record per kept selection, in order, replacing those of an earlier call. A
    // selection CheckSelection refuses is left out; a curve file that does not load is left
    // out of its record.
    bool LoadConditions();
    const std::vector<std::unique_ptr<CSpecialColorInfoConditionData>>& GetConditions() const
    {
        return m_listConditions;
    }

    int GetSelectionCount() const { return m_nSelectionCount; }
    const QString& GetBaseSection() const { return m_strBaseSection; }
    const QString& GetModel() const { return m_strModel; }
    const QString& GetMode() const { return m_strMode; }
    const QString& GetInkSet() const { return m_strInkSet; }
    const QString& GetWaveForm() const { return m_strWaveForm; }
    int GetPass() const { return m_nPass; }

    // The base section of a profile's keys: the first of model:mode:wave form:ink set:pass,
    // model:mode:wave form:ink set, model:mode:wave form, model:mode and model whose
    // SelectionCount is not 0 (a count outside 1 to kMaxSelections counts as 0). Returns that
    // count, the section in baseSection; 0 and an empty section when none has one.
    int FindBaseSection(const QString& model, const QString& mode, const QString& waveForm, const QString& inkSet,
                        int pass, QString& baseSection) const;
    // The counts of a selection section, each checked against its range; false with the key
    // that is out of range.
    struct SelectionCounts
    {
        int nCurves = 0;
        int nPatterns = 0;
        int nCodes = 0;
        int nFlags = 0;
    };
    bool CheckSelection(const QString& selection, SelectionCounts& counts, CSpecialColorInfoError& error) const;

    // The selection or pattern section below a section.
    static QString SubSection(const QString& section, int index);
    // "major.minor" as (major << 16) + minor; the text before and after the last '.', each
    // read as a decimal integer; a text without '.' is the major number.
    static int ParseVersion(const QString& text);
    // The key as an integer with the private-profile rules; the default when it is missing.
    int ReadInt(const QString& section, const QString& key, int defaultValue) const;
    // The key's text cut to kMaxText characters; nullopt when it is missing.
    std::optional<QString> ReadString(const QString& section, const QString& key) const;
    // The VDCurveName file path of a name read from the file.
    QString CurvePath(const QString& name) const;

private:
    // The section name of the first kept header with this model, mode and ink set; empty
    // when none.
    QString FindFourPartSection(const QString& model, const QString& mode, const QString& inkSet) const;

    QString m_strIniPath;
    QString m_strCurveFolder;
    QStringList m_arrHeaderLines;
    std::optional<platform::PrivateProfileFile> m_ini;
    QString m_strModel;
    QString m_strMode;
    QString m_strInkSet;
    QString m_strWaveForm;
    int m_nPass = 0;
    QString m_strBaseSection;
    int m_nSelectionCount = 0;
    std::vector<std::unique_ptr<CSpecialColorInfoConditionData>> m_listConditions;
};
