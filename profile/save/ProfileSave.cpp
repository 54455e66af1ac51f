/*
 * Ends a profile wizard by storing the creator's name, settling the target path and having the
 * profile wrapper write the file. Entries go through one cycle here: parsed if needed, changed in
 * memory, then packed back into their record buffer, and this has to be done before the wrapper
 * saves. ConfirmWritable shows its own message when clearing the attribute fails, so its callers
 * return silently after a false; the other failures of a save are reported by the sequence itself.
 */
#include "profile/save/ProfileSave.h"

#include "foundation/settings/AppParamSingleton.h"
#include "platform/Ansi.h"
#include "platform/AtomicFile.h"
#include "platform/MessageBox.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/label/ProfileLabelData.h"
#include "profile/save/SavePath.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

using namespace tintcore;

namespace {

enum : unsigned
{
    IDS_READ_ONLY_QUESTION = 4050,
    IDS_CANNOT_SAVE_PROFILE = 4051,
    IDS_USER_NAME_TOO_LONG = 5316,
    IDS_LABEL_FILE_FAILED = 5319,
};

void ReportCannotSave(QWidget* parent)
{
    platform::MessageBoxId(parent, IDS_CANNOT_SAVE_PROFILE, platform::MB_OK | platform::MB_ICONERROR);
}

// An entry read from a file keeps its record in the buffer until parsed; one parsed already
// may hold changes not packed yet, which a second parse would throw away.
bool EnsureParsed(CProfileDataEntry& entry)
{
    return entry.IsParsed() || entry.BufferToData();
}

} // namespace

bool CheckUserName(QWidget* parent, QString& name)
{
    // Exactly 32 characters pass. A name of 40 is cut in place to its first 32, and the false
    // result tells the caller that its text has changed.
    if (name.size() <= kMaxCreatorChars)
        return true;
    platform::MessageBoxId(parent, IDS_USER_NAME_TOO_LONG, platform::MB_OK | platform::MB_ICONINFORMATION);
    name = name.left(kMaxCreatorChars);
    return false;
}

bool WriteUserNameFile(const QString& path, const QString& name)
{
    return !path.isEmpty() && platform::WriteFileAtomic(path, platform::ToAnsi(name));
}

QString ReadUserName(QString& learnt)
{
    QString name;
    // Without the singleton the name comes back empty and learnt keeps the value the caller gave
    // it.
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->ReadUserNameFile(name, learnt);
    return name.left(kMaxCreatorChars);
}

bool ConfirmWritable(QWidget* parent, const QString& path)
{
    // A path with no file behind it is not read-only, so a new profile passes without a question.
    if (!IsReadOnlyFile(path))
        return true;
    if (platform::MessageBoxId(parent, IDS_READ_ONLY_QUESTION, platform::MB_YESNO | platform::MB_ICONWARNING) !=
        platform::IDYES)
        return false;
    if (ClearReadOnly(path))
        return true;
    ReportCannotSave(parent);
    return false;
}

bool StoreCreatorName(CProfileDataEntry* info, const QString& name)
{
    auto* entry = dynamic_cast<CInfoEntry*>(info);
    if (!entry || !EnsureParsed(*entry))
        return false;
    // The field size goes along because a name within the character limit can still need more
    // bytes in a multi-byte ANSI code page.
    entry->SetCreatorName(platform::ToAnsiField(name, CInfoEntry::CREATOR_FIELD));
    return entry->DataToBuffer();
}

bool StoreModelMediaName(CProfileCtrl& profile, const QString& nameIN)
{
    CProfileData* data = profile.GetProfileData();
    // The cast gives null both for a missing entry and for one of another class, so one test below
    // covers the two.
    auto* model = data ? dynamic_cast<CModelEntry*>(data->GetProfileDataEntryFromList(ENTRY_MODEL)) : nullptr;
    if (!model || !EnsureParsed(*model))
        return false;
    model->SetMediaName(platform::ToAnsi(nameIN));
    return model->DataToBuffer();
}

ProfileSaveResult SaveProfileSequence(QWidget* parent, CProfileEntryCtrl* owner, const ProfileSaveRequest& request)
{
    ProfileSaveResult result;
    result.creator = request.creator;
    // The page goes on with a name that had to be cut.
    CheckUserName(parent, result.creator);
    WriteUserNameFile(request.userNameFile, result.creator);

    CProfileDataEntry* info = owner ? owner->GetEntry() : nullptr;
    CProfileCtrl* profile = owner ? owner->GetProfileCtrl() : nullptr;
    // The name has to be packed into the entry before the write below, or the saved profile would
    // carry the old one.
    if (!info || info->GetUsedType() != ENTRY_INFO || !profile || !StoreCreatorName(info, result.creator)) {
        ReportCannotSave(parent);
        return result;
    }
    if (request.path.isEmpty()) {
        ReportCannotSave(parent);
        return result;
    }
    // Set before the write, so only the saved flag tells whether a profile was written to this
    // path.
    result.path = WithFilterExtension(request.path, request.filterId);
    if (!ConfirmWritable(parent, result.path))
        return result;
    if (!profile->SaveProfileFile(result.path, request.fileKind, false)) {
        ReportCannotSave(parent);
        return result;
    }
    result.saved = true;
    if (request.writeLabelFile) {
        CProfileLabelData label;
        result.labelWritten = label.WriteLabelFile(LabelFilePath(result.path), profile);
        if (!result.labelWritten)
            platform::MessageBoxId(parent, IDS_LABEL_FILE_FAILED, platform::MB_OK | platform::MB_ICONERROR);
    }
    return result;
}

bool SaveIccProfileSequence(QWidget* parent, CProfileCtrl* profile, const QString& path)
{
    // An empty path is no existing file, so it passes here and ends in the message below, as does
    // a null profile.
    if (!ConfirmWritable(parent, path))
        return false;
    if (profile && !path.isEmpty() && profile->SaveProfileFile(path, CProfileCtrl::KIND_ICC, false))
        return true;
    ReportCannotSave(parent);
    return false;
}
