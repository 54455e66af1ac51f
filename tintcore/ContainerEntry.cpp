/*
 * Keeps an ordered list of child entries with a small data record and converts both to and from
 * one buffer. Saving works from the inside out: children refresh their buffers before the
 * container packs their records. Loading builds a full new set of children first and touches the
 * held model only once the whole buffer has proved readable. The history class wraps these two
 * directions for use before and after a calibration.
 */
#include "tintcore/ContainerEntry.h"

#include "tintcore/Codec.h"
#include "tintcore/PointerList.h"

#include <typeinfo>

namespace tintcore {

namespace {
constexpr char kContainerTag[5] = "CONT";
}

CContainerEntry::CContainerEntry() = default;

CContainerEntry::~CContainerEntry()
{
    DeleteContents();
}

CProfileDataEntry* CContainerEntry::GetProfileDataEntry(int index) const
{
    return detail::ItemAt(m_children, index);
}

CProfileDataEntry* CContainerEntry::GetProfileDataEntry(int usedType, int index) const
{
    if (index < 0)
        return nullptr;
    // The index counts down only on children of the wanted type. For types 21, 20, 20, a search
    // for type 20 with index 1 passes the second child and returns the third.
    for (auto* c : m_children)
        if (c->GetUsedType() == usedType && index-- == 0)
            return c;
    return nullptr;
}

bool CContainerEntry::SetProfileDataEntry(CProfileDataEntry* pChild)
{
    // A container that held itself would be deleted again from its own destructor.
    return pChild != this && detail::AddOnce(m_children, pChild, MAX_CHILDREN);
}

CProfileDataEntry* CContainerEntry::RemoveProfileDataEntry(int index)
{
    return detail::TakeAt(m_children, index);
}

CProfileDataEntry* CContainerEntry::RemoveProfileDataEntry(CProfileDataEntry* pChild)
{
    for (int i = 0; i < GetEntryCount(); ++i)
        if (m_children[i] == pChild)
            return RemoveProfileDataEntry(i);
    return nullptr;
}

void CContainerEntry::DeleteContents()
{
    detail::DeleteAll(m_children);
}

long CContainerEntry::GetNextID() const
{
    // Gaps are not reused: option values 0, 1 and 5 give 6.
    long next = 0;
    for (auto* c : m_children)
        if (c->GetUsedType() == ENTRY_CALIBRATIONCONTAINER && c->GetOptionInfo() >= next)
            next = c->GetOptionInfo() + 1;
    return next;
}

bool CContainerEntry::DataToBuffer()
{
    // Children go first because their records carry their buffers. A failure stops the walk, with
    // the children before it already rewritten.
    for (auto* c : m_children)
        if (!c->DataToBuffer())
            return false;
    return CProfileDataEntry::DataToBuffer();
}

bool CContainerEntry::ParseModel(const QByteArray& buffer)
{
    std::vector<CProfileDataEntry*> children;
    tag_ContainerData data;
    // Returns false so that a failure path can free the new children and leave in one statement;
    // the success path below ignores the result.
    auto cleanup = [&children] {
        for (auto* c : children)
            delete c;
        return false;
    };
    // An empty buffer is valid and means default data and no children.
    if (!buffer.isEmpty()) {
        detail::CByteReader r(buffer);
        std::uint32_t count;
        // The sum is the least size of one record, 31 bytes, so a count of 10 needs at least 310
        // bytes left. No child exists yet, so a plain return leaks nothing.
        if (!detail::ReadModelHeader(r, kContainerTag) || !r.I32(data.nKind) || !r.I64(data.tmTime) ||
            !r.Wide(data.strComment, MAX_COMMENT) || !r.Count(count, 4 + 4 + 1 + 16 + 2 + 4, MAX_CHILDREN))
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            CProfileDataEntry* c = detail::ReadEntryRecord(r, m_nDepth, nullptr);
            if (!c)
                return cleanup();
            children.push_back(c);
        }
        // Leftover bytes count as damage. Up to here only locals have changed, so a failed parse
        // keeps the old data and children.
        if (!r.AtEnd())
            return cleanup();
    }
    m_data = data;
    // Callers keep pointers to children (controllers bind them): when the buffer holds the same
    // children as the model, the parsed content goes into the existing objects.
    bool sameShape = children.size() == m_children.size();
    // Types are compared position by position, so the same children in another order can count as
    // a different shape.
    for (size_t i = 0; sameShape && i < children.size(); ++i)
    {
        const CProfileDataEntry& parsed = *children[i];
        const CProfileDataEntry& held = *m_children[i];
        sameShape = typeid(parsed) == typeid(held);
    }
    if (sameShape) {
        for (size_t i = 0; i < children.size(); ++i)
            children[i]->Copy(m_children[i]);
        cleanup();
        return true;
    }
    // From here the old children are gone, and pointers that callers kept to them are no longer
    // valid.
    DeleteContents();
    m_children = std::move(children);
    return true;
}

QByteArray CContainerEntry::PackModel() const
{
    detail::CByteWriter w;
    detail::WriteModelHeader(w, kContainerTag);
    w.I32(m_data.nKind);
    w.I64(m_data.tmTime);
    w.Wide(m_data.strComment, MAX_COMMENT);
    w.U32(static_cast<std::uint32_t>(m_children.size()));
    for (auto* c : m_children)
        detail::WriteEntryRecord(w, *c);
    return w.Take();
}

CCalibrationHistoryEntry::~CCalibrationHistoryEntry() = default;

bool CCalibrationHistoryEntry::PrepareHistory()
{
    return IsParsed() || BufferToData();
}

bool CCalibrationHistoryEntry::RefreshHistory()
{
    // The complete mark is set only after the buffers are written; a failure leaves it as it was.
    if (!DataToBuffer())
        return false;
    SetComplete(true);
    return true;
}

CCalibrationContainerEntry::~CCalibrationContainerEntry() = default;

} // namespace tintcore
