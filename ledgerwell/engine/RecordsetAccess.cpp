/*
 * Gives cursor-based and row-based access to table rows held in memory. A recordset reads,
 * searches and edits the row its Cursor stands on, while a record stays on one row index. The rows
 * live in the cursor's data: a copy-constructed recordset gets its own cursor over the same data,
 * whereas assignment shares the cursor itself. Edits stay in that data until Update or UpdateBatch
 * commits them, and CancelUpdate takes back those of the current row. Failure is a false, null or
 * -1 result; having no recordset or no current row is mostly quiet, other failures are reported if
 * the caller passed an error object.
 */
#include "ledgerwell/engine/RecordsetAccess.h"

#include "ledgerwell/engine/Snapshot.h"

#include <limits>

namespace ledgerwell {

using detail::Cursor;
using detail::Row;
using detail::RowState;

namespace {

constexpr qsizetype kMaxComment = 1023;

// The returned lookup holds a reference to data, not a copy, so it must not outlive it. The
// callers here pass it straight into a compile call.
detail::ColumnLookup LookupOf(const detail::TableData& data)
{
    return [&data](const QString& name) { return data.Column(name); };
}

} // namespace

// ---- RecordAccess ----

RecordAccess::RecordAccess() = default;
RecordAccess::~RecordAccess() = default;

// The row is an index into the data's rows, not a position in the cursor's view. The null test
// reads the member because the parameter has already been moved from; with no recordset the index
// becomes -1, which Field and Put refuse.
void RecordAccess::Attach(std::shared_ptr<detail::Cursor> recordset, int row)
{
    m_pRecord = std::move(recordset);
    m_nRow = m_pRecord ? row : -1;
}

// The index is checked on every read because Requery can put a shorter set of rows under the same
// cursor. A null cell gives no field here, unlike in RecordsetAccess::Field, which hands it on.
const detail::Cell* RecordAccess::Field(const QString& column) const
{
    if (!m_pRecord || m_nRow < 0 || size_t(m_nRow) >= m_pRecord->data->rows.size())
        return nullptr;
    const Row& row = m_pRecord->data->rows[size_t(m_nRow)];
    const int c = m_pRecord->data->Column(column);
    if (c < 0 || row.state == RowState::Deleted || row.state == RowState::Gone ||
        m_pRecord->data->Cells(row)[c].kind == detail::Cell::Null)
        return nullptr;
    return &m_pRecord->data->Cells(row)[c];
}

// Leaves value untouched on failure. A number outside the 16-bit range fails instead of wrapping:
// 40000 gives false, not -25536.
bool RecordAccess::GetShort(const QString& column, int16_t& value)
{
    const detail::Cell* f = Field(column);
    qint64 v = 0;
    if (!f || !detail::CellToInteger(*f, m_pRecord->data->arena, v) ||
        v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        return false;
    value = int16_t(v);
    return true;
}

bool RecordAccess::GetLong(const QString& column, int32_t& value)
{
    const detail::Cell* f = Field(column);
    qint64 v = 0;
    if (!f || !detail::CellToInteger(*f, m_pRecord->data->arena, v) ||
        v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    value = int32_t(v);
    return true;
}

bool RecordAccess::GetText(const QString& column, QString& value)
{
    const detail::Cell* f = Field(column);
    return f && detail::CellToText(*f, m_pRecord->data->arena, value);
}

bool RecordAccess::GetVariant(const QString& column, QVariant& value)
{
    const detail::Cell* f = Field(column);
    if (!f)
        return false;
    value = m_pRecord->data->arena.Value(*f);
    return true;
}

// Changes the shared row data without moving the cursor. Beyond the test for an attached row,
// WriteCell's result decides.
bool RecordAccess::Put(const QString& column, const QVariant& value)
{
    return m_pRecord && m_nRow >= 0 &&
           m_pRecord->data->WriteCell(size_t(m_nRow), m_pRecord->data->Column(column), value);
}

bool RecordAccess::SetShort(const QString& column, int16_t value)
{
    return Put(column, QVariant(qlonglong(value)));
}

bool RecordAccess::SetLong(const QString& column, int32_t value)
{
    return Put(column, QVariant(qlonglong(value)));
}

bool RecordAccess::SetText(const QString& column, const QString& value)
{
    return Put(column, QVariant(value));
}

// ---- RecordsetAccess ----

RecordsetAccess::RecordsetAccess() = default;

RecordsetAccess::RecordsetAccess(const RecordsetAccess& other)
    : m_bClone(true), m_wsTableName(other.m_wsTableName)
{
    if (other.m_pRecordset) {
        // Both views are made now: from here on either cursor may change the rows they share.
        other.m_pRecordset->Ensure();
        // Only the row data is shared. The new cursor is not given the source's position, filter
        // or sort, so a clone of a filtered recordset starts without that filter.
        m_pRecordset = std::make_shared<Cursor>();
        m_pRecordset->data = other.m_pRecordset->data;
        m_pRecordset->Invalidate();
        m_pRecordset->Ensure();
    }
}

// Afterwards a move, filter or sort through either object shows in both. The table name, the clone
// flag and the record last handed out by GetRecord stay this object's own.
RecordsetAccess& RecordsetAccess::operator=(const RecordsetAccess& other)
{
    if (this != &other)
        m_pRecordset = other.m_pRecordset;
    return *this;
}

RecordsetAccess::~RecordsetAccess() = default;

void RecordsetAccess::Attach(std::shared_ptr<detail::Cursor> recordset)
{
    m_pRecordset = std::move(recordset);
}

// The cut leaves room in a report: with a 256-character name and the space after it, 766 of the
// 1023 characters remain for the detail.
void RecordsetAccess::SetTableName(const QString& name)
{
    m_wsTableName = name.left(256);
}

// Does nothing without an error object, so callers still have to return their own failure result.
// The line comes from the caller, so the error points to the place that failed. Both texts go into
// one arg call, which keeps a "%2" inside the table name from being replaced by the detail.
void RecordsetAccess::Report(CError* error, uint32_t reason, uint32_t systemCode, const QString& detail,
                             int line) const
{
    if (error)
        error->SetErrorW(systemCode, reason, "RecordsetAccess", line,
                         QStringLiteral("%1 %2").arg(m_wsTableName, detail).left(kMaxComment));
}

bool RecordsetAccess::MoveFirst(CError* error)
{
    if (!m_pRecordset)
        return false;
    // Covers both an empty recordset (0) and a failed read (-1); going through GetRecordCount gets
    // the read error reported, which MoveLast does not do.
    if (GetRecordCount(error) <= 0)
        return false;
    m_pRecordset->ToFirst();
    return true;
}

bool RecordsetAccess::MoveLast(CError* error)
{
    if (!m_pRecordset || m_pRecordset->CountVisible() == 0)
        return false;
    m_pRecordset->ToLast();
    return true;
}

// True means that a step was taken, not that it ended on a row, so test IsEOF before reading
// fields.
bool RecordsetAccess::MoveNext(CError* error)
{
    if (!m_pRecordset || m_pRecordset->AtEOF())
        return false;
    m_pRecordset->Next();
    return true;
}

bool RecordsetAccess::MovePrevious(CError* error)
{
    if (!m_pRecordset || m_pRecordset->AtBOF())
        return false;
    m_pRecordset->Previous();
    return true;
}

// Without a recordset both IsBOF and IsEOF are true, so a loop that runs until IsEOF ends at once.
bool RecordsetAccess::IsBOF(CError* error)
{
    return !m_pRecordset || m_pRecordset->AtBOF();
}

bool RecordsetAccess::IsEOF(CError* error)
{
    return !m_pRecordset || m_pRecordset->AtEOF();
}

bool RecordsetAccess::IsValidPosition(CError* error)
{
    return m_pRecordset && !m_pRecordset->AtBOF() && !m_pRecordset->AtEOF();
}

bool RecordsetAccess::IsEmpty(CError* error)
{
    return !m_pRecordset || (m_pRecordset->AtBOF() && m_pRecordset->AtEOF());
}

int32_t RecordsetAccess::GetRecordCount(CError* error)
{
    if (!m_pRecordset)
        return -1;
    const qsizetype count = m_pRecordset->CountVisible();
    // Checked after counting so that a count from a failed read is not passed off as the real one.
    // Having no recordset also gives -1, but without a report.
    if (const int rc = m_pRecordset->data->readError) {
        Report(error, kReasonChange, uint32_t(rc), QStringLiteral(" cannot get record count"), __LINE__);
        return -1;
    }
    return int32_t(count);
}

// The result tells whether a row was selected, not just whether the filter was accepted. A valid
// filter that matches nothing returns false without a report and stays in force; a refused one is
// reported and leaves the earlier filter and its text in place. An empty string removes the
// filter.
bool RecordsetAccess::SetFilter(const QString& filter, CError* error)
{
    if (!m_pRecordset)
        return false;
    Cursor& rs = *m_pRecordset;
    if (filter.isEmpty()) {
        rs.filter.reset();
    } else {
        auto expr = detail::CFilterExpr::Compile(filter, LookupOf(*rs.data), rs.data->kinds);
        if (!expr) {
            MoveFirst(nullptr); // a refused filter still leaves the cursor on the first row
            Report(error, kReasonFilter, 0, filter, __LINE__);
            return false;
        }
        rs.filter = std::move(expr);
    }
    rs.filterText = filter;
    // The rows the filter selects are read now, by a query that evaluates it.
    rs.Reselect();
    return !rs.AtEOF();
}

// Unlike SetFilter, returns true for an accepted sort even when there are no rows. A refused sort
// leaves the earlier keys and text in place.
bool RecordsetAccess::SetSort(const QString& sort, CError* error)
{
    if (!m_pRecordset)
        return false;
    Cursor& rs = *m_pRecordset;
    auto keys = detail::CompileSort(sort, LookupOf(*rs.data));
    if (!keys) {
        MoveFirst(nullptr); // a refused sort still leaves the cursor on the first row
        Report(error, kReasonChange, 0, QStringLiteral("Sort:%1").arg(sort), __LINE__);
        return false;
    }
    rs.sort = std::move(*keys);
    // The text is kept beside the keys because Requery has to compile it again for the new
    // columns.
    rs.sortText = sort;
    rs.Reselect();
    return true;
}

// Reads into a separate object and swaps it in only at the end, so a failed read leaves the
// current rows and their pending changes as they were. On success, changes not yet committed are
// left behind with the old data. A clone has its own cursor and stays on the old data until it is
// requeried itself.
bool RecordsetAccess::Requery(CError* error)
{
    if (!m_pRecordset)
        return false;
    Cursor& rs = *m_pRecordset;
    int rc = 0;
    auto fresh = detail::ReadRows(rs.data->connection, rs.data->query, rs.data->withRowid, &rc);
    if (!fresh) {
        Report(error, kReasonChange, uint32_t(rc), QStringLiteral("requery"), __LINE__);
        return false;
    }
    // ReadRows gets only the connection, the query and the rowid choice, so these must be carried
    // over by hand: AddRecord and Delete depend on writable, UpdateBatch on isView.
    fresh->source = rs.data->source;
    fresh->writable = rs.data->writable;
    fresh->isView = rs.data->isView;
    // The filter and sort were bound to the old column positions.
    if (rs.filter)
        rs.filter = detail::CFilterExpr::Compile(rs.filterText, LookupOf(*fresh), fresh->kinds);
    // If the sort text no longer compiles against the new columns, the rows come unsorted and
    // Requery still succeeds.
    if (!rs.sort.empty())
        rs.sort = detail::CompileSort(rs.sortText, LookupOf(*fresh)).value_or(std::vector<detail::SortKey>{});
    rs.data = std::move(fresh);
    rs.Rebuild();
    return true;
}

// Searches from the first row each time, not from the current one. True means only that the search
// ran: with no match the cursor is at the end, so test IsEOF. An empty recordset gives false, and
// refused criteria leave the cursor on the first row.
bool RecordsetAccess::Find(const QString& criteria, CError* error)
{
    if (!m_pRecordset || !MoveFirst(error))
        return false;
    Cursor& rs = *m_pRecordset;
    auto expr = detail::CFilterExpr::Compile(criteria, LookupOf(*rs.data), rs.data->kinds);
    if (!expr) {
        Report(error, kReasonFilter, 0, criteria, __LINE__);
        return false;
    }
    rs.FindFromFirst(*expr);
    return true;
}

// Shared by the typed finds: moves to the first row matching the criteria, then reads the column
// back and compares it with the wanted value. Unlike Find, it returns false when nothing matches.
// If the comparison fails, the cursor stays on the row found.
bool RecordsetAccess::FindTyped(const QString& column, const QString& criteria, const QVariant& wanted,
                                bool exactText, CError* error)
{
    if (!m_pRecordset || !MoveFirst(error))
        return false;
    Cursor& rs = *m_pRecordset;
    auto expr = detail::CFilterExpr::Compile(criteria, LookupOf(*rs.data), rs.data->kinds);
    if (!expr) {
        Report(error, kReasonFilter, 0, column, __LINE__);
        return false;
    }
    rs.FindFromFirst(*expr);
    if (rs.AtEOF())
        return false;
    // The search ignores letter case; the value found must equal the one sought exactly.
    if (exactText) {
        QString found;
        return GetText(column, found, error) && found == wanted.toString();
    }
    qint64 found = 0;
    // The range runs from the lowest signed to the highest unsigned 32-bit value, so one check
    // serves FindShort, FindLong and FindULong: -5 and 4000000000 both fit.
    return ReadInteger(column, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max(),
                       found, error) &&
           found == wanted.toLongLong();
}

bool RecordsetAccess::FindShort(const QString& column, int16_t value, CError* error)
{
    return FindTyped(column, QStringLiteral("%1 = '%2'").arg(column).arg(value), qlonglong(value), false,
                     error);
}

bool RecordsetAccess::FindULong(const QString& column, uint32_t value, CError* error)
{
    return FindTyped(column, QStringLiteral("%1 = '%2'").arg(column).arg(value), qlonglong(value), false,
                     error);
}

bool RecordsetAccess::FindLong(const QString& column, int32_t value, CError* error)
{
    return FindTyped(column, QStringLiteral("%1 = '%2'").arg(column).arg(value), qlonglong(value), false,
                     error);
}

bool RecordsetAccess::FindInt(const QString& column, int value, CError* error)
{
    return FindLong(column, int32_t(value), error);
}

bool RecordsetAccess::FindText(const QString& column, const QString& value, CError* error)
{
    return FindTyped(column, QStringLiteral("%1 = '%2'").arg(column, detail::FilterQuote(value)), value, true,
                     error);
}

// Writes value only on success, and the limits make the callers' narrowing casts exact. A failed
// conversion or a number out of range is reported here, a missing column already by Field.
bool RecordsetAccess::ReadInteger(const QString& column, qint64 low, qint64 high, qint64& value,
                                  CError* error)
{
    const detail::Cell* cell = Field(column, error);
    if (!cell)
        return false;
    qint64 v = 0;
    if (!detail::CellToInteger(*cell, m_pRecordset->data->arena, v) || v < low || v > high) {
        Report(error, kReasonReadField, 0, column, __LINE__);
        return false;
    }
    value = v;
    return true;
}

bool RecordsetAccess::GetShort(const QString& column, int16_t& value, CError* error)
{
    qint64 v = 0;
    if (!ReadInteger(column, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), v,
                     error))
        return false;
    value = int16_t(v);
    return true;
}

// Accepts negative numbers because SetULong stores the value as a signed 32-bit integer:
// 4000000000 is stored as -294967296, which passes the lower limit here and is cast back to
// 4000000000.
bool RecordsetAccess::GetULong(const QString& column, uint32_t& value, CError* error)
{
    qint64 v = 0;
    if (!ReadInteger(column, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max(), v,
                     error))
        return false;
    value = uint32_t(v);
    return true;
}

bool RecordsetAccess::GetInt(const QString& column, int& value, CError* error)
{
    int32_t v = 0;
    if (!GetLong(column, v, error))
        return false;
    value = v;
    return true;
}

bool RecordsetAccess::GetLong(const QString& column, int32_t& value, CError* error)
{
    qint64 v = 0;
    if (!ReadInteger(column, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v,
                     error))
        return false;
    value = int32_t(v);
    return true;
}

bool RecordsetAccess::GetText(const QString& column, QString& value, CError* error)
{
    const detail::Cell* cell = Field(column, error);
    if (!cell)
        return false;
    if (!detail::CellToText(*cell, m_pRecordset->data->arena, value)) {
        Report(error, kReasonReadField, 0, column, __LINE__);
        return false;
    }
    return true;
}

// A null cell is not a failure here, whereas RecordAccess::GetVariant returns false for one.
bool RecordsetAccess::GetVariant(const QString& column, QVariant& value, CError* error)
{
    const detail::Cell* cell = Field(column, error);
    if (!cell)
        return false;
    value = m_pRecordset->data->arena.Value(*cell);
    return true;
}

// The position is tested first because the row is used below without a null check. A deleted row
// can still be the current one, so its state is tested too. The pointer leads into the present row
// data, which Requery replaces, so use it at once.
const detail::Cell* RecordsetAccess::Field(const QString& column, CError* error)
{
    if (!IsValidPosition())
        return nullptr;
    const Row* row = m_pRecordset->Current();
    const int c = m_pRecordset->data->Column(column);
    if (c < 0 || row->state == RowState::Deleted || row->state == RowState::Gone) {
        Report(error, kReasonReadField, 0, column, __LINE__);
        return nullptr;
    }
    return &m_pRecordset->data->Cells(*row)[c];
}

// Changes only the rows in memory; the value is written out by Update or UpdateBatch. CurrentIndex
// gives the row's index in the data, which differs from its place in a filtered or sorted view.
bool RecordsetAccess::Write(const QString& column, const QVariant& value, CError* error)
{
    if (!IsValidPosition())
        return false;
    Cursor& rs = *m_pRecordset;
    if (!rs.data->WriteCell(size_t(rs.CurrentIndex()), rs.data->Column(column), value)) {
        Report(error, kReasonWriteField, 0, column, __LINE__);
        return false;
    }
    return true;
}

bool RecordsetAccess::SetShort(const QString& column, int16_t value, CError* error)
{
    return Write(column, QVariant(qlonglong(value)), error);
}

bool RecordsetAccess::SetLong(const QString& column, int32_t value, CError* error)
{
    return Write(column, QVariant(qlonglong(value)), error);
}

bool RecordsetAccess::SetULong(const QString& column, uint32_t value, CError* error)
{
    // Stored as a 32-bit integer, the column type every reader of these files expects.
    return Write(column, QVariant(qlonglong(int32_t(value))), error);
}

bool RecordsetAccess::SetInt(const QString& column, int value, CError* error)
{
    return Write(column, QVariant(qlonglong(value)), error);
}

bool RecordsetAccess::SetText(const QString& column, const QString& value, CError* error)
{
    return Write(column, QVariant(value), error);
}

bool RecordsetAccess::AddRecord(CError* error)
{
    if (!m_pRecordset)
        return false;
    Cursor& rs = *m_pRecordset;
    if (!rs.data->writable) {
        Report(error, kReasonChange, 0, QStringLiteral("AddRecord"), __LINE__);
        return false;
    }
    rs.Ensure(); // the new row joins the view as it stands
    Row& row = rs.data->AddRow();
    row.state = RowState::Added;
    row.pending = std::make_unique<detail::Pending>();
    rs.data->NoteAdded(rs.data->rows.size() - 1);
    rs.data->Touch(rs.data->rows.size() - 1);
    // One flag per column, all false: the row exists but no field has been set yet.
    row.pending->dirty.assign(size_t(rs.data->columns.size()), false);
    ++rs.data->generation;
    // The view holds indexes into rows. With 5 rows of which a filter shows 2, the new row has
    // index 5, becomes the third entry and the cursor goes to position 2. It is put last whatever
    // the filter and sort say.
    rs.view.push_back(int(rs.data->rows.size()) - 1);
    rs.SetPos(qsizetype(rs.view.size()) - 1);
    return true;
}

// Tests the current row but commits the changes of every row, not just that one. Pending changes
// with no current row give false without a report.
bool RecordsetAccess::Update(CError* error)
{
    if (!m_pRecordset)
        return false;
    Cursor& rs = *m_pRecordset;
    // With nothing pending there is nothing to send, wherever the cursor stands. A row just
    // deleted stays the current one, also when it was the last row.
    if (rs.data->HasPending() && !rs.Current())
        return false;
    return UpdateBatch(error);
}

// For a stored query the result is that of the Requery after the commit, so false can also mean
// that the changes were written but reading them back failed.
bool RecordsetAccess::UpdateBatch(CError* error)
{
    if (!m_pRecordset)
        return false;
    Cursor& rs = *m_pRecordset;
    const int rc = rs.data->Commit();
    if (rc != 0) {
        Report(error, kReasonChange, uint32_t(rc), QStringLiteral("Update"), __LINE__);
        return false;
    }
    // A stored query shows what its tables hold now.
    if (rs.data->isView)
        return Requery(error);
    return true;
}

bool RecordsetAccess::Delete(CError* error)
{
    // An empty recordset is refused quietly; standing before the first or after the last row of
    // one that has rows is reported below.
    if (!m_pRecordset || IsEmpty())
        return false;
    Cursor& rs = *m_pRecordset;
    Row* row = IsValidPosition() ? rs.Current() : nullptr;
    if (!row || !rs.data->writable || row->state == RowState::Deleted || row->state == RowState::Gone) {
        Report(error, kReasonChange, 0, QStringLiteral("Delete"), __LINE__);
        return false;
    }
    // Kept for CancelUpdate. The row's pending data is left alone, so a modified row that is
    // deleted goes back to Modified on the first cancel, and to Unchanged with its original cells
    // on the second.
    row->stateBeforeDelete = row->state;
    row->state = RowState::Deleted;
    rs.data->Touch(size_t(rs.CurrentIndex()));
    ++rs.data->generation;
    return true;
}

// Takes back one step for the current row only; pending changes in other rows remain. Having no
// current row, or nothing to undo, counts as success.
bool RecordsetAccess::CancelUpdate(CError* error)
{
    if (!m_pRecordset)
        return false;
    Cursor& rs = *m_pRecordset;
    Row* row = rs.Current();
    if (!row)
        return true;
    switch (row->state) {
    case RowState::Added:
        // The row is marked, not erased: erasing it would shift the indexes that the views and any
        // RecordAccess hold.
        row->state = RowState::Gone;
        ++rs.data->generation;
        break;
    case RowState::Modified:
        if (row->pending)
            std::copy(row->pending->original.begin(), row->pending->original.end(), rs.data->Cells(*row));
        ++rs.data->cellVersion;
        // Must follow the copy above, since the original cells are held in the pending data.
        row->pending.reset();
        row->state = RowState::Unchanged;
        break;
    case RowState::Deleted:
        row->state = row->stateBeforeDelete;
        ++rs.data->generation;
        break;
    default:
        break;
    }
    return true;
}

// Returns the same member object each time, never null and owned by this recordset, so a further
// call also redirects pointers obtained earlier. Between calls the record keeps its row index
// while the cursor moves. With no current row it is detached, and its getters and setters return
// false.
RecordAccess* RecordsetAccess::GetRecord(CError* error)
{
    if (IsValidPosition())
        m_record.Attach(m_pRecordset, m_pRecordset->CurrentIndex());
    else
        m_record.Attach(nullptr, -1);
    return &m_record;
}

} // namespace ledgerwell
