#pragma once
// Base of the small classes that read and write one INI file of the installation through
// the private-profile calls (platform/PrivateProfile.h). A subclass sets the file from a
// settings path id; the reserved defaults 999999 and "NONE" mean "absent", so a key that
// holds exactly one of them reads as absent too.

#include "platform/PrivateProfile.h"

#include <QList>
#include <QString>

class CParameterCtrl
{
public:
    static constexpr int kAbsentInt = 999999;
    static constexpr const char* kAbsentText = "NONE";
    static constexpr int kTextBufferChars = 256;
    // A selection list longer than this is malformed input: the rest is not read.
    static constexpr int kMaxSelections = 256;
    // "The settings could not be saved to the file:\n%s"
    static constexpr unsigned IDS_SAVE_FAILED = 4990;

    CParameterCtrl() = default;
    virtual ~CParameterCtrl();

    // False (value untouched) when the key is absent; decimal with an optional sign.
    bool ReadInt(const QString& section, const QString& key, int& value) const;
    // False (text untouched) when the key is absent or reads "NONE" (exact case); longer
    // values are cut to 255 characters.
    bool ReadString(const QString& section, const QString& key, QString& text) const;
    // Creates the file, section or key when missing and keeps the rest of the file.
    // Integers are written as decimal text made by the caller.
    bool WriteString(const QString& section, const QString& key, const QString& text) const;
    // The writes in one go: one rewrite of the file instead of one per key.
    bool WriteStrings(const QList<platform::PrivateProfileWrite>& writes) const;

    const QString& GetFilePath() const { return m_strFilePath; }

    // Tells the operator, in a message box, that settings could not be written to the file:
    // a failed write is never lost silently. UI thread only.
    static void ReportSaveFailure(const QString& file);

protected:
    // The file of a settings path id (empty when the settings are not loaded).
    explicit CParameterCtrl(int pathId);

    QString m_strFilePath;
};
