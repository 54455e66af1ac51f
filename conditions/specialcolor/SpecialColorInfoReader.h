#pragma once
// The special-colour INI (settings path 86) as the condition pages and the special-colour
// controllers read it. The file's section headers are indexed once, in file order, when the
// reader is made; keys are read with the private-profile semantics from the same reading, so
// every answer of one reader comes from one state of the file.
//
// Section names of the file: "model", "model:mode", "model:mode:wave form",
// "model:mode:wave form:ink set" and "model:mode:wave form:ink set:<n>Pass", with the
// selections below them as "<base>:<i>" and their patterns as "<base>:<i>:<j>".

#include "platform/PrivateProfile.h"

#include <QString>
#include <QStringList>
#include <optional>

class SpecialColorInfoReader
{
public:
    // A larger file is no special-colour INI; it reads as one that cannot be opened.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    // The installation's file (settings path 86).
    SpecialColorInfoReader();
    // A file that cannot be read has no headers and no keys.
    explicit SpecialColorInfoReader(const QString& iniPath);

    const QString& GetIniPath() const { return m_strIniPath; }
    // The kept header lines, in file order.
    const QStringList& GetHeaderLines() const { return m_arrHeaderLines; }

    // SelectionCount of that section is above 0.
    bool HasSelections(const QString& section) const;
    // A header of the four-part form with this model, mode and ink set and any wave form.
    bool HasSection(const QString& model, const QString& mode, const QString& inkSet) const;
    // SilverMinimalPass of the first such header's section; -1 when there is none or the
    // section lacks the key.
    int GetSilverMinimalPass(const QString& model, const QString& mode, const QString& inkSet) const;
    // SelectionCount of the five-part section, and only when that is absent (negative), of
    // the four-part one. A positive count is kept with the keys and the base section; returns
    // the kept count (that of an earlier lookup when this one found none).
    int FindSelection(const QString& model, const QString& mode, const QString& inkSet, const QString& waveForm,
                      int pass);

    int GetSelectionCount() const { return m_nSelectionCount; }
    const QString& GetBaseSection() const { return m_strBaseSection; }
    const QString& GetModel() const { return m_strModel; }
    const QString& GetMode() const { return m_strMode; }
    const QString& GetInkSet() const { return m_strInkSet; }
    const QString& GetWaveForm() const { return m_strWaveForm; }
    int GetPass() const { return m_nPass; }

private:
    int ReadInt(const QString& section, const QString& key, int defaultValue) const;
    // The section name of the first kept header with this model, mode and ink set; empty
    // when none.
    QString FindFourPartSection(const QString& model, const QString& mode, const QString& inkSet) const;

    QString m_strIniPath;
    QStringList m_arrHeaderLines;
    std::optional<platform::PrivateProfileFile> m_ini;
    QString m_strModel;
    QString m_strMode;
    QString m_strInkSet;
    QString m_strWaveForm;
    int m_nPass = 0;
    QString m_strBaseSection;
    int m_nSelectionCount = 0;
};
