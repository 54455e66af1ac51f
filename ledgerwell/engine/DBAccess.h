#pragma once
// The base of every table class of the library: binds a class to a database id, opens the
// database on first use, hands out recordsets and converts the date texts of the tables.

#include "ledgerwell/engine/Error.h"
#include "ledgerwell/engine/Export.h"

#include <QString>
#include <cstdint>
#include <ctime>

namespace ledgerwell {

class CDataBase;
class CProfileDataBase;
class RecordsetAccess;

// A calendar date and time, field by field, as the tables' date texts carry it.
struct LEDGERWELL_EXPORT SYSTEMTIME
{
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};

class LEDGERWELL_EXPORT CDBAccess
{
public:
    CDBAccess();
    // For ids 5 to 7: the database lies at that path.
    CDBAccess(const QString& path, uint32_t id);
    virtual ~CDBAccess();
    CDBAccess(const CDBAccess&) = delete;
    CDBAccess& operator=(const CDBAccess&) = delete;

    CDataBase* GetDataBase(CError* error);
    bool IsExistDataBase(CError* error);
    // An empty table gives an empty recordset; otherwise it stands on the first row.
    RecordsetAccess* GetRecordsetAccess(const QString& table, CError* error, bool readOnly);
    bool IsCheckTable(const QString& table, CError* error);
    bool IsOtherAppOpenDB(CError* error);

protected:
    RecordsetAccess* Execute(const QString& command, CError* error);

    // "hh:mm:ss MM/DD/YY"
    static void ConvertTimeToString(const SYSTEMTIME& time, QString& text);
    static void ConvertTimeToString(std::time_t time, QString& text);
    static void ConvertStringToTime(const QString& text, SYSTEMTIME& time);
    static void ConvertStringToTime(const QString& text, std::time_t& time);

    uint16_t m_wLangID = 0;
    CProfileDataBase* m_pDataBase = nullptr;
    uint32_t m_dwDBID = 0;
};

} // namespace ledgerwell
