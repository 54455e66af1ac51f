/*
 * Stores lists of parameter records and converts them to and from entry buffers for three entry
 * kinds that differ in tag and record type. Packing writes a model header, a record count and each
 * record's body; parsing reads the same order into a temporary list and moves the records into the
 * entry only after the whole buffer has been accepted. Special-colour entries add a change marker
 * before the count and curves after each body. Lists own their records, so a record must belong to
 * one list at a time. Any change to a write routine needs the same change in its reader.
 */
#include "tintcore/ParameterEntries.h"

#include "tintcore/Codec.h"
#include "tintcore/PointerList.h"

namespace tintcore {

namespace {
constexpr char kMediaTag[5] = "MPRP";
constexpr char kLargeTag[5] = "LPRM";
constexpr char kSpecialTag[5] = "SPCI";
// The smallest body WriteBody produces: used type, count value and group count, with no groups
// after them.
constexpr qsizetype kMinRecordBytes = 4 + 4 + 4;

// A size of 0 is accepted because it asks for a growing group; an empty size list is not.
bool ValidSizes(const std::vector<int>& sizes)
{
    if (sizes.empty() || sizes.size() > CParameterRecord::MAX_GROUPS)
        return false;
    for (int n : sizes)
        if (n < 0 || n > CParameterRecord::MAX_GROUP_SIZE)
            return false;
    return true;
}
} // namespace

// ---- CParameterRecord

CParameterRecord::CParameterRecord(int usedType, const std::vector<int>& groupSizes) : m_nUsedType(usedType)
{
    for (int n : groupSizes) {
        Group g;
        // Kept as a flag because the size no longer tells once a growing group has been filled.
        g.bGrows = n == 0;
        g.values.assign(static_cast<size_t>(n), 0);
        m_groups.push_back(std::move(g));
    }
}

CParameterRecord::~CParameterRecord() = default;

int CParameterRecord::GetParameterMax(int group) const
{
    // A bad group counts as size 0, which lets GetParameter reject a bad group and a bad index
    // with one comparison.
    return group >= 0 && group < GetParamsCount() ? static_cast<int>(m_groups[group].values.size()) : 0;
}

bool CParameterRecord::GetParameter(int index, int group, long& value) const
{
    if (index < 0 || index >= GetParameterMax(group))
        return false;
    value = m_groups[group].values[index];
    return true;
}

bool CParameterRecord::SetParameter(int index, int group, long value)
{
    // long can be wider than the stored 32 bits, so values that would be cut are refused before
    // anything changes.
    if (group < 0 || group >= GetParamsCount() || index < 0 || value < INT32_MIN || value > INT32_MAX)
        return false;
    Group& g = m_groups[group];
    if (index >= static_cast<int>(g.values.size())) {
        if (!g.bGrows || index >= MAX_GROUP_SIZE)
            return false;
        // Skipped positions become 0: setting index 3 in an empty growing group makes it 4 long,
        // with 0 at indexes 0 to 2.
        g.values.resize(static_cast<size_t>(index) + 1, 0);
    }
    g.values[index] = static_cast<std::int32_t>(value);
    return true;
}

bool CParameterRecord::operator==(const CParameterRecord& o) const
{
    // Comparing groups includes the growth flag, so a fixed and a growing group with equal values
    // are different.
    return m_nUsedType == o.m_nUsedType && m_nCount == o.m_nCount && m_groups == o.m_groups;
}

// Writes used type, count value and group count, then for each group its growth flag, its length
// and its values. ReadBody depends on this order.
void CParameterRecord::WriteBody(detail::CByteWriter& w) const
{
    w.I32(m_nUsedType);
    w.I32(static_cast<std::int32_t>(m_nCount));
    w.U32(static_cast<std::uint32_t>(m_groups.size()));
    for (const auto& g : m_groups) {
        w.U8(g.bGrows ? 1 : 0);
        w.U32(static_cast<std::uint32_t>(g.values.size()));
        for (auto v : g.values)
            w.I32(v);
    }
}

// Overwrites the record in place, including the groups it was created with. A failure can leave it
// half filled, so the parsers here call it on records of a temporary list.
bool CParameterRecord::ReadBody(detail::CByteReader& r)
{
    std::int32_t type, count;
    std::uint32_t groups;
    // A group takes at least 5 bytes: a 1-byte growth flag and a 4-byte length.
    if (!r.I32(type) || !r.I32(count) || !r.Count(groups, 5, MAX_GROUPS))
        return false;
    m_nUsedType = type;
    m_nCount = count;
    m_groups.assign(groups, Group{});
    for (auto& g : m_groups) {
        std::uint8_t grows;
        std::uint32_t n;
        if (!r.U8(grows) || grows > 1 || !r.Count(n, 4, MAX_GROUP_SIZE))
            return r.Fail();
        g.bGrows = grows != 0;
        g.values.resize(n);
        for (auto& v : g.values)
            r.I32(v);
    }
    // The value reads above are not checked one by one; this is where their outcome is reported.
    return r.Ok();
}

// ---- CParameterRecordList

CParameterRecordList::~CParameterRecordList()
{
    RemoveAll();
}

void CParameterRecordList::RemoveAll()
{
    detail::DeleteAll(m_list);
}

bool CParameterRecordList::operator==(const CParameterRecordList& o) const
{
    return detail::SameItems(m_list, o.m_list);
}

CParameterRecord* CParameterRecordList::NextRecord(POSITION& pos) const
{
    return detail::NextAt(m_list, pos);
}

CParameterRecord* CParameterRecordList::Take(int index)
{
    return detail::TakeAt(m_list, index);
}

CParameterRecord* CParameterRecordList::RecordAt(int index) const
{
    return detail::ItemAt(m_list, index);
}

bool CParameterRecordList::AddRecord(CParameterRecord* p)
{
    return detail::AddOnce(m_list, p, MAX_RECORDS);
}

// ---- Media property

CMediaPropertyDataEntry* CMediaPropertyDataEntry::CreateMediaPropertyDataEntry(int usedType, int count)
{
    // 0 passes and makes a growing record; a count above MAX_GROUP_SIZE gives null just as a
    // negative one does.
    if (count < 0 || count > MAX_GROUP_SIZE)
        return nullptr;
    return new CMediaPropertyDataEntry(usedType, std::vector<int>{count});
}

CMediaPropertyDataEntry::~CMediaPropertyDataEntry() = default;
CMediaPropertyData::~CMediaPropertyData() = default;

CMediaPropertyDataEntry* CMediaPropertyData::Find(int usedType) const
{
    for (auto* p : m_list)
        if (p->GetUsedType() == usedType)
            return static_cast<CMediaPropertyDataEntry*>(p);
    return nullptr;
}

CMediaPropertyEntry::CMediaPropertyEntry() = default;
CMediaPropertyEntry::~CMediaPropertyEntry() = default;

namespace {
// The records of a list, each read into a record made by make(); all or nothing.
template <typename Record, typename List, typename Make>
bool ReadRecords(detail::CByteReader& r, List& out, Make make)
{
    std::uint32_t n;
    if (!r.Count(n, kMinRecordBytes, CParameterRecordList::MAX_RECORDS))
        return false;
    for (std::uint32_t i = 0; i < n; ++i) {
        Record* p = make();
        // Added before its body is read, so that if reading fails the list already owns the record
        // and frees it.
        out.AddTail(p);
        if (!p->ReadBody(r))
            return false;
    }
    return true;
}

// Replaces the records of to with those of from, in order.
template <typename Record, typename List> void MoveRecords(List& to, List& from)
{
    // The old records are freed first. Take(0) then gives up ownership of the front record before
    // AddTail takes it, which keeps the order and leaves from empty.
    to.RemoveAll();
    while (from.GetCount())
        to.AddTail(static_cast<Record*>(from.Take(0)));
}

// The record count, then each record's body followed by what more writes of the record.
template <typename List, typename More> void WriteRecords(detail::CByteWriter& w, const List& list, More more)
{
    // The callback runs straight after each body, which lets special-colour records put their
    // curves next to the record they belong to. Plain models pass one that writes nothing.
    w.U32(static_cast<std::uint32_t>(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i) {
        list.GetAt(i)->WriteBody(w);
        more(*list.GetAt(i));
    }
}

// A model of plain records: the header, then the records. A broken buffer changes nothing.
template <typename Record, typename List, typename Make>
bool ParseRecordModel(const QByteArray& buffer, const char (&tag)[5], List& data, Make make)
{
    // Reading goes into this local list, so each early return drops the partial records and leaves
    // data alone. An empty buffer skips the reading and so empties data.
    List parsed;
    if (!buffer.isEmpty()) {
        detail::CByteReader r(buffer);
        // AtEnd() makes leftover bytes after the last record an error too.
        if (!detail::ReadModelHeader(r, tag) || !ReadRecords<Record>(r, parsed, make) || !r.AtEnd())
            return false;
    }
    MoveRecords<Record>(data, parsed);
    return true;
}

template <typename List> QByteArray PackRecordModel(const char (&tag)[5], const List& data)
{
    // An empty list still yields a header and a count of 0, not an empty buffer.
    detail::CByteWriter w;
    detail::WriteModelHeader(w, tag);
    WriteRecords(w, data, [](const auto&) {});
    return w.Take();
}
} // namespace

bool CMediaPropertyEntry::ParseModel(const QByteArray& buffer)
{
    return ParseRecordModel<CMediaPropertyDataEntry>(buffer, kMediaTag, m_data, [] {
        // Only a starting shape: ReadBody replaces the used type and the groups with those in the
        // buffer.
        return CMediaPropertyDataEntry::CreateMediaPropertyDataEntry(0, 0);
    });
}

QByteArray CMediaPropertyEntry::PackModel() const
{
    return PackRecordModel(kMediaTag, m_data);
}

// ---- Large parameter

CLargeParameterDataEntry* CLargeParameterDataEntry::CreateLargeParameterDataEntry(int kind, const int* groupSizes,
                                                                                   int groupCount)
{
    // The pointer and count are checked here because the vector below is built from that range;
    // the sizes themselves are left to ValidSizes in the other overload.
    if (!groupSizes || groupCount <= 0 || groupCount > MAX_GROUPS)
        return nullptr;
    return CreateLargeParameterDataEntry(kind, std::vector<int>(groupSizes, groupSizes + groupCount));
}

CLargeParameterDataEntry* CLargeParameterDataEntry::CreateLargeParameterDataEntry(int kind,
                                                                                   const std::vector<int>& sizes)
{
    return ValidSizes(sizes) ? new CLargeParameterDataEntry(kind, sizes) : nullptr;
}

CLargeParameterDataEntry::~CLargeParameterDataEntry() = default;
CLargeParameterData::~CLargeParameterData() = default;
CLargeParameterEntry::CLargeParameterEntry() = default;
CLargeParameterEntry::~CLargeParameterEntry() = default;

bool CLargeParameterEntry::ParseModel(const QByteArray& buffer)
{
    return ParseRecordModel<CLargeParameterDataEntry>(buffer, kLargeTag, m_data, [] {
        // ReadRecords uses the record without a null test, so the sizes must pass ValidSizes; one
        // group of size 0 does, an empty list would not.
        return CLargeParameterDataEntry::CreateLargeParameterDataEntry(0, {0});
    });
}

QByteArray CLargeParameterEntry::PackModel() const
{
    return PackRecordModel(kLargeTag, m_data);
}

// ---- Special colour

CSpecialColorInfoDataEntry::CSpecialColorInfoDataEntry(int usedType, const std::vector<int>& sizes)
    : CParameterRecord(usedType, sizes)
{
}

CSpecialColorInfoDataEntry::CSpecialColorInfoDataEntry(const CSpecialColorInfoDataEntry& other) = default;

CSpecialColorInfoDataEntry* CSpecialColorInfoDataEntry::CreateSpecialColorInfoDataEntry(int usedType, int group0,
                                                                                         int group1)
{
    // There are two groups in each record created here, and a size of 0 makes that group a growing
    // one.
    const std::vector<int> sizes{group0, group1};
    return ValidSizes(sizes) ? new CSpecialColorInfoDataEntry(usedType, sizes) : nullptr;
}

CSpecialColorInfoDataEntry::~CSpecialColorInfoDataEntry() = default;

CSpecialColorInfoDataEntry* CSpecialColorInfoDataEntry::Clone() const
{
    // Copies the curves and their sizes along with the base record; the caller owns the result
    // until a list takes it.
    return new CSpecialColorInfoDataEntry(*this);
}

bool CSpecialColorInfoDataEntry::operator==(const CParameterRecord& other) const
{
    // A record of another type gives null here and compares unequal. The qualified base call is
    // needed, since an unqualified one would dispatch back to this override.
    const auto* o = dynamic_cast<const CSpecialColorInfoDataEntry*>(&other);
    return o && CParameterRecord::operator==(other) && m_curves == o->m_curves && m_sizes == o->m_sizes;
}

bool CSpecialColorInfoDataEntry::AddTailVD(const CCurveData* pCurves, int dataSize)
{
    if (!pCurves || GetVDCount() >= MAX_CURVES)
        return false;
    // m_curves and m_sizes run in parallel, one size for each curve. GetVDSize checks its index
    // against the curve count alone, so both must grow and be cleared together.
    m_curves.push_back(*pCurves);
    m_sizes.push_back(dataSize);
    return true;
}

const CCurveData* CSpecialColorInfoDataEntry::GetVDCurve(int index) const
{
    // Points into the vector, so a later AddTailVD or DeleteVD can invalidate it.
    return index >= 0 && index < GetVDCount() ? &m_curves[index] : nullptr;
}

int CSpecialColorInfoDataEntry::GetVDSize(int index) const
{
    // 0 can mean a bad index or a stored size of 0, as AddTailVD keeps whatever size it is given.
    return index >= 0 && index < GetVDCount() ? m_sizes[index] : 0;
}

void CSpecialColorInfoDataEntry::DeleteVD()
{
    m_curves.clear();
    m_sizes.clear();
}

CSpecialColorInfoData::~CSpecialColorInfoData() = default;
CSpecialColorInfoEntry::CSpecialColorInfoEntry() = default;
CSpecialColorInfoEntry::~CSpecialColorInfoEntry() = default;

// Does not use ParseRecordModel, because the change marker stands between header and record count
// and each body is followed by its curves. The all-or-nothing rule is the same: m_data changes
// only after the last check.
bool CSpecialColorInfoEntry::ParseModel(const QByteArray& buffer)
{
    CSpecialColorInfoData parsed;
    if (!buffer.isEmpty()) {
        detail::CByteReader r(buffer);
        std::uint32_t n;
        std::int32_t change;
        if (!detail::ReadModelHeader(r, kSpecialTag) || !r.I32(change) ||
            !r.Count(n, kMinRecordBytes, CParameterRecordList::MAX_RECORDS))
            return false;
        parsed.m_nChange = change;
        for (std::uint32_t i = 0; i < n; ++i) {
            auto* p = new CSpecialColorInfoDataEntry(0, {0, 0});
            // The temporary list owns the record from here on, so the early returns below need no
            // cleanup.
            parsed.AddTail(p);
            std::uint32_t curves;
            if (!p->ReadBody(r) || !r.Count(curves, 8, CSpecialColorInfoDataEntry::MAX_CURVES))
                return false;
            for (std::uint32_t k = 0; k < curves; ++k) {
                std::int32_t size;
                CCurveData c;
                if (!r.I32(size) || !detail::ReadCurveData(r, c))
                    return false;
                p->AddTailVD(&c, size);
            }
        }
        if (!r.AtEnd())
            return false;
    }
    MoveRecords<CSpecialColorInfoDataEntry>(m_data, parsed);
    // MoveRecords carries records only, so the marker is copied separately. For an empty buffer it
    // goes back to 0.
    m_data.m_nChange = parsed.m_nChange;
    return true;
}

QByteArray CSpecialColorInfoEntry::PackModel() const
{
    detail::CByteWriter w;
    detail::WriteModelHeader(w, kSpecialTag);
    w.I32(m_data.m_nChange);
    // After each body come the curve count and then, for each curve, its stored size ahead of its
    // data, the order in which ParseModel reads them.
    WriteRecords(w, m_data, [&w](const CSpecialColorInfoDataEntry& p) {
        w.U32(static_cast<std::uint32_t>(p.GetVDCount()));
        for (int k = 0; k < p.GetVDCount(); ++k) {
            w.I32(p.m_sizes[k]);
            detail::WriteCurveData(w, p.m_curves[k]);
        }
    });
    return w.Take();
}

} // namespace tintcore
