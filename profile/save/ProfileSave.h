#pragma once
// The steps that end a profile wizard: the creator's name and the user-name file that
// remembers it, the read-only question, and the save sequence of the save pages with the
// label file beside the profile. Messages go to the operator through the message box; the
// widgets only gather the input.
//
// A save never replaces the old profile until the new one is completely written (the profile
// writers write atomically), so a failed save leaves the old file as it was.

#include <QString>

class CProfileCtrl;
class CProfileEntryCtrl;
class QWidget;

namespace tintcore {
class CProfileDataEntry;
}

// The longest creator's name kept, in characters.
constexpr int kMaxCreatorChars = 32;

// Cuts a name longer than kMaxCreatorChars and tells the operator (5316); false when it cut.
bool CheckUserName(QWidget* parent, QString& name);
// The name as the file's only content: ANSI, no terminator, no line end. False when it cannot
// be written (the callers go on without it), or without a path.
bool WriteUserNameFile(const QString& path, const QString& name);
// The name the file holds, cut to kMaxCreatorChars; learnt is the file's path, read or not.
QString ReadUserName(QString& learnt);

// For an existing read-only file: asks whether to clear the attribute (4050) and clears it on
// Yes. False when the operator answered No or the attribute could not be cleared.
bool ConfirmWritable(QWidget* parent, const QString& path);

// The creator's name into an information entry (parsed first, packed after); false for an
// entry of another kind or one that does not parse.
bool StoreCreatorName(tintcore::CProfileDataEntry* info, const QString& name);
// The media name into the profile's model entry; false without one that parses.
bool StoreModelMediaName(CProfileCtrl& profile, const QString& nameIN);

struct ProfileSaveRequest
{
    QString path;          // as typed
    QString creator;       // as typed
    unsigned filterId = 0; // its first extension is appended to a path without one of its own
    int fileKind = 0;      // the wrapper's file kind written
    bool writeLabelFile = false;
    QString userNameFile; // where the creator's name is remembered
};

struct ProfileSaveResult
{
    bool saved = false;
    QString path;    // the path written (with the extension appended)
    QString creator; // the name stored (cut)
    bool labelWritten = false;
};

// The save page's sequence: the creator's name into the user-name file and the owner's
// information entry, the path completed, the read-only question, the profile written, then
// the label file beside it. Every failure is shown (4051, 5319); a label file that cannot be
// written does not undo the saved profile.
ProfileSaveResult SaveProfileSequence(QWidget* parent, CProfileEntryCtrl* owner, const ProfileSaveRequest& request);

// An ICC profile saved as typed: the read-only question, then the write (4051 on failure).
bool SaveIccProfileSequence(QWidget* parent, CProfileCtrl* profile, const QString& path);
