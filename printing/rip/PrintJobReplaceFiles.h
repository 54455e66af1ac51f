#pragma once
// The colour-replacement and special-colour files of a print job. Before a job is rasterised
// it picks, from the colour-adjustment index INI (one section per model code, keys formatted
// with the ink-set code), the replacement file and the special-colour file the engine loads
// with the profile, and writes the special inks of this print into the replacement file
// (section "TWR_SECTION", private-profile format). The files lie in the installation's
// adjustment folder and are rewritten in place: two jobs with different special inks rewrite
// the same file.
//
// Every result is a file path, empty when nothing applies: a missing key or a failed write gives
// an empty path and the print goes on without that file. Nothing is shown here.

#include <QString>

class CPrintCondition;
class CProfileCondition;

class CPrintJobReplaceFiles
{
public:
    // Replacement-file modes: the special-ink form (always used) and the slot-colour form.
    enum ReplaceMode
    {
        MODE_SLOT_COLOR = 0,
        MODE_SPECIAL_INKS = 1,
    };

    static constexpr const char* kSection = "TWR_SECTION";

    virtual ~CPrintJobReplaceFiles() = default;

    // Stores the chosen replacement path (and, for variable dots, the special-colour path) in
    // the print condition.
    void PrepareReplaceFiles(CPrintCondition& print, const CProfileCondition& profile) const;
    // For a silver print, the "_Si" special-colour file replaces the special-colour path.
    void ApplySpecialColorSiFile(CPrintCondition& print, const CProfileCondition& profile) const;

    QString MakeReplaceFileWithSpecialInks(const CProfileCondition& profile, const CPrintCondition& print) const;
    QString MakeReplaceFileWithSlotColor(int density, const CProfileCondition& profile) const;
    QString GetSpecialColorFile(const CProfileCondition& profile, const CPrintCondition& print) const;
    QString GetSpecialColorSiFile(const CProfileCondition& profile) const;
    // Whether the replacement file may be left out under the model's mask limit; also stored as
    // the print condition's mask-limit flag.
    bool UpdateMaskLimitFlag(CPrintCondition& print, const CProfileCondition& profile) const;

    int GetReplaceMode() const { return m_nReplaceMode; }

private:
    // adjustment folder + the value of the key formatted with the ink-set code; empty when the
    // key is missing.
    QString LookUp(const CProfileCondition& profile, const QString& keyFormat) const;

    int m_nReplaceMode = MODE_SPECIAL_INKS;
};
