#pragma once
// One open table as a snapshot with a client-side cursor: positioning, a filter evaluated in
// the query that reads the rows, sort and find over the rows read, typed field access by column
// name, and a batch of pending changes that Update writes in one transaction. Inside the
// library only.

#include "ledgerwell/engine/Error.h"
#include "ledgerwell/engine/Filter.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>

namespace ledgerwell {

namespace detail {
struct Cursor;
}

// The fields of one row of a recordset.
class RecordAccess
{
public:
    RecordAccess();
    virtual ~RecordAccess();

    void Attach(std::shared_ptr<detail::Cursor> recordset, int row);
    bool GetShort(const QString& column, int16_t& value);
    bool GetLong(const QString& column, int32_t& value);
    bool GetText(const QString& column, QString& value);
    bool GetVariant(const QString& column, QVariant& value);
    bool SetShort(const QString& column, int16_t value);
    bool SetLong(const QString& column, int32_t value);
    bool SetText(const QString& column, const QString& value);

private:
    const detail::Cell* Field(const QString& column) const;
    bool Put(const QString& column, const QVariant& value);

    std::shared_ptr<detail::Cursor> m_pRecord;
    int m_nRow = -1;
};

class RecordsetAccess
{
public:
    RecordsetAccess();
    // A second cursor over the same rows (and pending changes) with the same table name.
    RecordsetAccess(const RecordsetAccess& other);
    // Shares the other object's recordset, cursor included.
    RecordsetAccess& operator=(const RecordsetAccess& other);
    virtual ~RecordsetAccess();

    void Attach(std::shared_ptr<detail::Cursor> recordset);
    void SetTableName(const QString& name);
    QString GetTableName() const { return m_wsTableName; }
    bool IsClone() const { return m_bClone; }

    bool MoveFirst(CError* error = nullptr);
    bool MoveLast(CError* error = nullptr);
    bool MoveNext(CError* error = nullptr);
    bool MovePrevious(CError* error = nullptr);
    bool IsBOF(CError* error = nullptr);
    bool IsEOF(CError* error = nullptr);
    bool IsValidPosition(CError* error = nullptr);
    bool IsEmpty(CError* error = nullptr);
    int32_t GetRecordCount(CError* error = nullptr);

    bool SetFilter(const QString& filter, CError* error = nullptr);
    bool SetSort(const QString& sort, CError* error = nullptr);
    bool Requery(CError* error = nullptr);
    bool Find(const QString& criteria, CError* error = nullptr);
    bool FindShort(const QString& column, int16_t value, CError* error = nullptr);
    bool FindULong(const QString& column, uint32_t value, CError* error = nullptr);
    bool FindLong(const QString& column, int32_t value, CError* error = nullptr);
    bool FindInt(const QString& column, int value, CError* error = nullptr);
    bool FindText(const QString& column, const QString& value, CError* error = nullptr);

    bool GetShort(const QString& column, int16_t& value, CError* error = nullptr);
    bool GetULong(const QString& column, uint32_t& value, CError* error = nullptr);
    bool GetInt(const QString& column, int& value, CError* error = nullptr);
    bool GetLong(const QString& column, int32_t& value, CError* error = nullptr);
    bool GetText(const QString& column, QString& value, CError* error = nullptr);
    bool GetVariant(const QString& column, QVariant& value, CError* error = nullptr);
    bool SetShort(const QString& column, int16_t value, CError* error = nullptr);
    bool SetLong(const QString& column, int32_t value, CError* error = nullptr);
    bool SetULong(const QString& column, uint32_t value, CError* error = nullptr);
    bool SetInt(const QString& column, int value, CError* error = nullptr);
    bool SetText(const QString& column, const QString& value, CError* error = nullptr);

    bool AddRecord(CError* error = nullptr);
    bool Update(CError* error = nullptr);
    // Writes every pending change in one transaction, wherever the cursor stands.
    bool UpdateBatch(CError* error = nullptr);
    bool Delete(CError* error = nullptr);
    bool CancelUpdate(CError* error = nullptr);

    RecordAccess* GetRecord(CError* error = nullptr);

private:
    void Report(CError* error, uint32_t reason, uint32_t systemCode, const QString& detail, int line) const;
    bool FindTyped(const QString& column, const QString& criteria, const QVariant& wanted, bool exactText,
                   CError* error);
    bool ReadInteger(const QString& column, qint64 low, qint64 high, qint64& value, CError* error);
    // The cell of a column in the current row; null (reported unless there is no current row)
    // when there is none.
    const detail::Cell* Field(const QString& column, CError* error);
    bool Write(const QString& column, const QVariant& value, CError* error);

    bool m_bClone = false;
    QString m_wsTableName;
    std::shared_ptr<detail::Cursor> m_pRecordset;
    RecordAccess m_record;
};

} // namespace ledgerwell
