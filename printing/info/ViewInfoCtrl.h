#pragma once
// The information record of one device-profile file, as the main view's profile list shows it:
// the printer, ink set, medium, material and output setting the profile was made for, its kind
// and version, the file's times and size, and its calibration state.
//
// OpenProfile reads the file through the profile wrapper, which rebuilds the profile's
// condition from the output-condition store; a file that cannot be shown is reported to the
// operator there. A profile whose pass masks need a newer RIP engine library than the one in the
// program's folder is refused; without that library, or without mask parameters, nothing is
// checked.

#include "printing/info/FileTimes.h"

#include <QString>

namespace tintcore {
class CProfileData;
}
class CProfileCondition;

class CViewInfoCtrl
{
public:
    // State flags.
    enum : int
    {
        FLAG_CALIBRATION_BASIS = 0x01, // the calibration history holds a basis (type 21)
        FLAG_CALIBRATION = 0x06,       // it holds a calibration container (type 20)
        FLAG_REPLACEMENT = 0x10,       // the profile has route 256
    };
    // Messages.
    enum : unsigned
    {
        IDS_NOT_SUPPORTED = 4004,   // "The file(%s) is not supported."
        IDS_NOT_V3 = 4043,          // "Cannot edit this because this file is not a V3 profile."
        IDS_CANNOT_EDIT = 4044,     // "The following file cannot be edited. \n%s\n\n"
        IDS_NEWER_LIBRARY = 5208,
        IDS_BETA = 5209,
        IDS_NEWER_PROGRAM = 5210,
    };
    // Texts of the separation kinds 0 to 4.
    static constexpr unsigned kProcessKindTexts[] = {1062, 1063, 1064, 1127, 1128};
    // Texts of the metallic separation (kind 3).
    static constexpr unsigned IDS_METALLIC = 1127;

    CViewInfoCtrl();
    virtual ~CViewInfoCtrl();

    // Reads the file and fills the record; false, after a message to the operator and with the
    // record as it was, when the file cannot be shown.
    bool OpenProfile(const QString& path);
    void ClearViewInfo();

    // The record.
    int m_nInfoValue1 = 0; // version major
    int m_nInfoValue2 = 0; // version minor
    QString m_strProcessKind;
    QString m_strPrinterName;
    QString m_strInkSetName;
    QString m_strMediaName;
    QString m_strMaterial;
    QString m_strOutputSetting;
    QString m_strFileName;
    bool m_bListedMedia = false;
    QString m_strOutputMode;
    CFileTimes m_fileTimes;
    QString m_strMediaCode;
    QString m_strMaterialCode;
    QString m_strCreator;
    int m_nFlags = 0;

    // The separation kind's text, empty for an unknown kind.
    static QString ProcessKindText(int kind);
    // The creator shown for a profile whose information entry names none: "VELMORA" for the
    // maker's own media codes, else empty.
    static QString DefaultCreator(const QString& mediaCode);
    // The state flags of a profile.
    static int StateFlags(const tintcore::CProfileData& profile);
    // The engine library's version (major, minor, build, revision) against the one a profile
    // requires: 0 when it may be used, IDS_BETA for a profile of a beta engine (major 4 or
    // less), IDS_NEWER_LIBRARY when the library is older.
    static unsigned CheckEngineVersion(const int required[4], const int installed[4]);

private:
    // The checks against the installed engine library: 0, or the message to refuse with.
    static unsigned CheckEngineLibrary(const QString& path);
    void FillViewInfo(const QString& path, const tintcore::CProfileData& profile, const CProfileCondition& condition);
    static QString MaterialText(const CProfileCondition& condition);
};
