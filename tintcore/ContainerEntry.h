#pragma once
// Entries that hold child entries: the calibration history (type 19) and the calibration
// containers (type 20) inside it.

#include "tintcore/ProfileDataEntry.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace tintcore {

// Data of a container: kind (1 calibration, 2 device equalization), the run's start as
// seconds since 1970-01-01 UTC, and the operator's comment (at most 256 characters).
struct tag_ContainerData
{
    int nKind = 0;
    std::int64_t tmTime = 0;
    QString strComment;

    bool operator==(const tag_ContainerData&) const = default;
};

// The container owns its children: SetProfileDataEntry hands a child over, and
// RemoveProfileDataEntry hands it back to the caller, who then frees it.
// The buffer holds the container data and every child's record; BufferToData rebuilds the
// children from it (their old objects are freed) and DataToBuffer first writes every child
// to its own buffer, then the whole container.
class TINTCORE_EXPORT CContainerEntry : public CProfileDataEntry
{
public:
    enum { MAX_CHILDREN = 4096, MAX_COMMENT = 256 };

    CContainerEntry();
    ~CContainerEntry() override;

    int GetEntryCount() const { return static_cast<int>(m_children.size()); }
    CProfileDataEntry* GetProfileDataEntry(int index) const;
    // The index-th child (0-based) of that used type.
    CProfileDataEntry* GetProfileDataEntry(int usedType, int index) const;
    // Appends and owns the child; false (and the caller keeps it) for null, this container
    // or a child the container already holds.
    bool SetProfileDataEntry(CProfileDataEntry* pChild);
    CProfileDataEntry* RemoveProfileDataEntry(int index);
    CProfileDataEntry* RemoveProfileDataEntry(CProfileDataEntry* pChild);
    void DeleteContents();

    tag_ContainerData& GetContainerData() { return m_data; }
    const tag_ContainerData& GetContainerData() const { return m_data; }

    // The number for a new calibration container: one above the highest option value of the
    // type-20 children, 0 when there is none.
    long GetNextID() const;

    bool DataToBuffer() override;

    // Nesting depth while a file is read (bounds nested containers); internal use.
    void SetDepth(int depth) { m_nDepth = depth; }

protected:
    bool ParseModel(const QByteArray& buffer) override;
    QByteArray PackModel() const override;
    bool IsRawEntry() const override { return false; }

private:
    tag_ContainerData m_data;
    std::vector<CProfileDataEntry*> m_children;
    int m_nDepth = 0;
};

// Type 19, on route 0x200: the basis (type 21) and the calibration containers (type 20).
class TINTCORE_EXPORT CCalibrationHistoryEntry : public CContainerEntry
{
public:
    ~CCalibrationHistoryEntry() override;
    // Before the children are walked: parses the history (a no-op when it is parsed already
    // and its buffer has not been replaced since). False when the buffer is damaged.
    bool PrepareHistory();
    // After a calibration, head selection, equalization or edit, before saving: writes every
    // container and child back into the history's buffer and marks the history complete.
    bool RefreshHistory();
};

// Type 20: one calibration or equalization run with its six children (types 21 to 26).
class TINTCORE_EXPORT CCalibrationContainerEntry : public CContainerEntry
{
public:
    ~CCalibrationContainerEntry() override;
};

} // namespace tintcore
