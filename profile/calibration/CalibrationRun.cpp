/*
 * Builds, fills and prints the calibration containers that several controllers share.
 * InitContainer gives an entry default children, each filled through a temporary controller, and
 * packs it; StartRun then copies the measurements into two of those children and stamps the run.
 * WritePrintProfile leaves the working data alone: it builds a scratch profile, puts a copy of the
 * working calibration into a history there and saves the result to a file.
 */
#include "profile/calibration/CalibrationRun.h"

#include "platform/StringTable.h"
#include "profile/entries/EntryItem.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardKind.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/ProfileData.h"

#include <QDateTime>
#include <memory>

using namespace tintcore;

namespace calibrationrun {

namespace {

enum : unsigned
{
    IDS_KIND_CALIBRATION = 33006,
    IDS_KIND_EQUALIZATION = 33007,
};

// The child's content replaced by a copy of the source's; the child keeps its own type (the
// current measurement may come as a basis entry).
void CopyInto(const CProfileDataEntry* source, CProfileDataEntry* child)
{
    // A missing source leaves the child's present content as it is, and an entry is not copied
    // onto itself.
    if (!source || !child || source == child)
        return;
    const int type = child->GetUsedType();
    source->Copy(child);
    // Restores the type saved before the copy: a basis of type 21 copied into child 26 must still
    // be found as 26.
    child->SetUsedType(type);
    child->BufferToData();
}

// A child given its controller's default content, complete.
bool InitChild(const CProfileEntryCtrl& owner, CProfileDataEntry* child)
{
    // The controller lives only for this call; the child stays the caller's.
    CEntryItem items;
    std::unique_ptr<CProfileEntryCtrl> ctrl(items.CreateEntryCtrl(owner.GetProfileCtrl(), child, 0));
    if (!ctrl || !ctrl->InitEntry(child))
        return false;
    // Set after InitEntry, because a controller may mark its entry incomplete, as the
    // calibration-target controller does.
    child->SetComplete(true);
    return true;
}

// The basis of the profile's calibration history, copied; null when it has none.
CProfileDataEntry* CopyHistoryBasis(const CProfileData& profile)
{
    const CProfileDataEntry* stored = profile.GetProfileDataEntry(ROUTE_200, ENTRY_CALIBRATIONHISTORY);
    if (!stored)
        return nullptr;
    // The profile's history is not touched: its children may be in use.
    std::unique_ptr<CProfileDataEntry> history(CProfileDataEntry::CreateCopy(*stored));
    auto* container = dynamic_cast<CContainerEntry*>(history.get());
    if (!container || !Unpacked(*container))
        return nullptr;
    const CProfileDataEntry* basis = container->GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0);
    // The basis found belongs to the history copy, which is destroyed on return, so the caller
    // gets a separate copy that it must free.
    return basis ? CProfileDataEntry::CreateCopy(*basis) : nullptr;
}

// The calibration history of a print: the working history as it is, or a history of the
// basis and the working container with the adjustments after entryType at their defaults.
std::unique_ptr<CContainerEntry> PrintHistory(const CProfileEntryCtrl& owner, const CProfileData& source,
                                              const CProfileDataEntry& working, int entryType)
{
    std::unique_ptr<CProfileDataEntry> copy(CProfileDataEntry::CreateCopy(working));
    auto* calibration = dynamic_cast<CContainerEntry*>(copy.get());
    // Parsing frees children, so it is done on the copy, whose children no page or controller
    // points to.
    if (!calibration || !calibration->BufferToData())
        return nullptr;
    if (working.GetUsedType() == ENTRY_CALIBRATIONHISTORY) {
        // The same object passes to a pointer of its container type; the release keeps it from
        // having two owners.
        copy.release();
        return std::unique_ptr<CContainerEntry>(calibration);
    }
    if (working.GetUsedType() != ENTRY_CALIBRATIONCONTAINER)
        return nullptr;
    // For entryType 23 the loop resets children 24 and 25, for 24 only 25, and for 25 none. With 0
    // the test fails and every adjustment keeps its working values. A child that is absent is
    // skipped.
    if (entryType >= ENTRY_CALIBRATIONINKLIMIT && entryType <= ENTRY_CALIBRATIONGRAYBALANCE)
        for (int type = entryType + 1; type <= ENTRY_CALIBRATIONGRAYBALANCE; ++type)
            if (CProfileDataEntry* later = calibration->GetProfileDataEntry(type, 0);
                later && !InitChild(owner, later))
                return nullptr;
    std::unique_ptr<CContainerEntry> history(
        static_cast<CContainerEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY)));
    // The basis in the profile's stored history comes first; the container's own basis child is
    // used only when that history gives none.
    CProfileDataEntry* basis = CopyHistoryBasis(source);
    if (!basis)
        if (const CProfileDataEntry* own = calibration->GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0))
            basis = CProfileDataEntry::CreateCopy(*own);
    // The history owns the basis once it accepts it; a refused one is still ours to delete.
    if (basis && !history->SetProfileDataEntry(basis))
        delete basis;
    history->SetProfileDataEntry(copy.release());
    return history;
}

} // namespace

int RouteMaskOf(int mask)
{
    // Clears four route bits and sets the calibration one, so ROUTE_1 | ROUTE_4 becomes ROUTE_200.
    // Bits outside these five pass through unchanged.
    return (mask & ~(ROUTE_1 | ROUTE_2 | ROUTE_4 | ROUTE_100)) | ROUTE_200;
}

bool Unpacked(CProfileDataEntry& entry)
{
    // The order matters: BufferToData on a parsed entry would free children that others still
    // point to.
    return entry.IsParsed() || entry.BufferToData();
}

bool InitContainer(const CProfileEntryCtrl& owner, CProfileDataEntry* entry)
{
    auto* container = dynamic_cast<CContainerEntry*>(entry);
    if (!container)
        return false;
    // Old children go first, so pointers to them are invalid after this call.
    container->DeleteContents();
    container->SetComplete(true);
    container->SetLabelString(QByteArray());
    container->SetOptionInfo(0);
    for (const int type : kChildTypes) {
        std::unique_ptr<CProfileDataEntry> child(CProfileDataEntry::CreateDataEntry(type));
        if (!child)
            return false;
        InitChild(owner, child.get());
        // The container takes the child over only on success; otherwise the unique_ptr still frees
        // it.
        if (container->SetProfileDataEntry(child.get()))
            child.release();
    }
    // Packed last, so that the buffer includes the children and the settings above.
    container->DataToBuffer();
    return true;
}

void StartRun(CContainerEntry& container, const CProfileDataEntry* basis, const CProfileDataEntry* current,
              int wizardKind)
{
    // The children are filled in place, so pointers to them stay good. The container itself is not
    // packed here.
    CopyInto(basis, container.GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0));
    CopyInto(current, container.GetProfileDataEntry(ENTRY_CALIBRATIONTARGET, 0));
    tag_ContainerData& data = container.GetContainerData();
    // Any wizard kind other than equalization is recorded as calibration.
    data.nKind = wizardKind == WizardKind::Equalization ? kKindEqualization : kKindCalibration;
    data.tmTime = QDateTime::currentSecsSinceEpoch();
    data.strComment.clear();
}

QString KindText(int kind)
{
    switch (kind) {
    case kKindCalibration:
        return platform::LoadString(IDS_KIND_CALIBRATION);
    case kKindEqualization:
        return platform::LoadString(IDS_KIND_EQUALIZATION);
    default:
        return QString();
    }
}

bool WritePrintProfile(CProfileEntryCtrl& owner, bool chart, const QString& path,
                       const CProfileDataEntry* working, int entryType, const CProfileData* source)
{
    const CProfileCtrl* wrapper = owner.GetProfileCtrl();
    // An explicit source wins over the profile of the owner's wrapper, which may be absent.
    const CProfileData* from = source ? source : (wrapper ? wrapper->GetProfileData() : nullptr);
    if (!from || !working || working->GetSize() == 0)
        return false;
    CProfileData scratch;
    if (!owner.BuildIntermediateProfile(scratch, chart, nullptr, from))
        return false;
    std::unique_ptr<CContainerEntry> history = PrintHistory(owner, *from, *working, entryType);
    if (!history)
        return false;
    // The history must be complete and packed before the scratch profile takes it.
    history->SetComplete(true);
    history->DataToBuffer();
    if (!scratch.SetProfileDataEntry(history.get(), ROUTE_200))
        return false;
    // The scratch profile owns the history from here; on the failure path above the unique_ptr
    // still frees it.
    history.release();
    return owner.SaveProfileFile(scratch.IsV3() ? CProfileCtrl::KIND_V3 : CProfileCtrl::KIND_V2, &scratch,
                                 path);
}

} // namespace calibrationrun
