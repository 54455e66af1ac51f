#pragma once
// One preset library: the preset files of one folder (".curve8" or ".curve16", read through
// Tintcore) with their titles and comments from a comment INI, where the value of the key
// <preset name> in the library's section is "title|comment". The factory libraries' INI also
// names default presets: "VARIABLE_CURVE_DEFAULT" maps a print condition
// ("model|ink set|process kind|output setting", then shorter forms) to a variable-dot preset,
// "LIGHTINK_CURVE_DEFAULT" a variable-dot preset to the light-ink preset that goes with it.
//
// The library is loaded once and only grows: presets are added (a new file, then
// WriteComment), never removed or renamed. Errors of a load go to the concrete class's
// error state (SetError / SetFailed / IsFailed), which outlives the object:
//   1012001  a preset file cannot be read (text: its path); the scan stops with count 0
//   1012002  the comment INI is missing (text: its path), or a factory folder gave no preset
//            (empty text)

#include "calibration/presets/PresetData.h"

#include <QString>
#include <memory>
#include <vector>

namespace tintcore {
class CCurveData;
}

class CPresetDataInit
{
public:
    static constexpr int kErrorUnreadable = 1012001;
    static constexpr int kErrorLoad = 1012002;
    static constexpr unsigned kMsgNoPresetData = 4017;  // "Cannot find preset data."
    static constexpr unsigned kMsgCannotRegister = 4018; // "Cannot register the conversion ..."
    static constexpr int kValueChars = 256;              // the INI reads' buffer

    // What a caller fills before WriteComment. The model code is kept but not used here.
    struct NewPreset
    {
        QString strModelCode;
        QString strInkSetCode;
        QString strKey; // the new preset's name (its file title)
        QString strTitleJ;
        QString strTitleE;
        QString strCommentJ;
        QString strCommentE;
    };

    // The comment INI is the factory file of the user's language (path id 50 or 51).
    CPresetDataInit(const QString& folder, const QString& section, int bits);
    virtual ~CPresetDataInit();
    CPresetDataInit(const CPresetDataInit&) = delete;
    CPresetDataInit& operator=(const CPresetDataInit&) = delete;

    // Adds the preset file just saved at path: writes its comment entries from m_newPreset,
    // then loads it as the next preset. A failure is reported to the operator (4018 when a
    // comment cannot be written, 4017 when the file cannot be read) and returns false;
    // entries written before it stay.
    virtual bool WriteComment(const QString& path);
    // The path for the next new preset file with the code; empty in this base class.
    virtual QString MakeFileName(const QString& code);
    virtual void Load();
    virtual void ReadComment(int index);
    virtual void SetError(int code, const QString& text);
    virtual void SetFailed() = 0;
    virtual bool IsFailed() const = 0;

    bool IsLoaded() const { return !IsFailed(); }

    bool LoadCurveFile(const QString& path, tintcore::CCurveData* data) const;
    // Reads every preset file of the folder, in name order; returns the count (0 after an
    // unreadable file: the presets read before it stay in their slots, uncounted).
    int ScanFolder();

    // Null for an empty slot or an index outside the slots.
    CPresetData* GetPreset(int index) const;
    tintcore::CCurveData* GetCurveData(int index) const;
    QString GetPresetName(int index) const;
    QString GetPresetTitle(int index) const;
    QString GetPresetComment(int index) const;
    QString GetFilterCode() const { return m_strFilterCode; }

    // The key's value in the default section; empty when there is none.
    QString ReadDefaultKey(const QString& key) const;
    // The default preset of a print condition (process kind 3 metallic, else 0): the first
    // value of "model|ink set|kind|output setting", "model|ink set|kind", "model|ink set".
    QString GetDefaultPresetName(const QString& modelCode, const QString& inkSetCode, int processKind,
                                 const QString& outputSettingName) const;
    // The preset named name, or, when name is empty, the one the default section names for
    // the key; every slot is searched, names compared exactly.
    CPresetData* FindPreset(const QString& key, const QString& name) const;

    QString GetFolder() const { return m_strFolder; }
    QString GetSection() const { return m_strSection; }
    QString GetDefaultSection() const { return m_strDefaultSection; }
    QString GetIniPath() const { return m_strIniPath; }
    int GetBits() const { return m_nBits; }
    int GetSlotCount() const { return int(m_arrPreset.size()); }
    // ".curve8" or ".curve16".
    QString GetExtension() const;

    NewPreset m_newPreset;
    int m_nCount = 0;
    // Set by the curve-select pages; "999" there lists every preset.
    QString m_strFilterCode = QStringLiteral("000");

protected:
    // The path of a new preset file from a format of the form "%s<prefix>%03d_%s%s%d", numbered
    // from count + 1 on with the first number no preset file of the folder carries yet, so
    // an existing preset is never overwritten (after gaps, or after a scan that stopped).
    QString MakeNextFileName(const QString& format, const QString& prefix, const QString& code) const;
    // Sets title, comment and code of the preset at index from section of the comment INI.
    void ReadCommentFrom(int index, const QString& section);
    // Writes the new preset's English and Japanese comment entries; false when one fails.
    bool WriteCommentEntries(const QString& englishFile, const QString& englishSection, const QString& japaneseFile,
                             const QString& japaneseSection) const;
    // The rest of WriteComment once the entries are written (or failed: entriesWritten false).
    // The new preset's code is the end of its name when codeFromName; else the filter code
    // in a light-ink library, the ink-set kind (the first three characters of the record's
    // ink-set code) in any other.
    bool AddNewPreset(const QString& path, bool entriesWritten, bool codeFromName);
    // "title|comment" for the INI; line breaks (which an INI value cannot hold) become blanks,
    // and a value the reader would trim or unquote is written in quotes.
    static QString CommentValue(const QString& title, const QString& comment);
    static bool IsJapaneseSystem();

    QString m_strFolder;
    QString m_strDefaultSection;
    int m_nBits = 8;
    std::vector<std::unique_ptr<CPresetData>> m_arrPreset;
    QString m_strSection;
    QString m_strIniPath;

private:
    // The slot at index, grown when needed, holding a new empty preset.
    CPresetData* PlaceNewPreset(int index);
};
