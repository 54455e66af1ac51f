/*
 * Gives table classes a database that is opened on first use, and turns the date texts in tables
 * into time values and back. Opening a table, checking for one and running a command all pass
 * through GetDataBase, which keeps the instance it gets for the id; after a failure the pointer
 * stays null, so the next call tries again. The date conversions share one layout, written by
 * Format and cut up by SplitDate, and need no database.
 */
#include "ledgerwell/engine/DBAccess.h"

#include "ledgerwell/engine/ProfileDataBase.h"
#include "ledgerwell/engine/RecordsetAccess.h"

namespace ledgerwell {

namespace {

// Reads a decimal number from the start of a piece, as atoi does.
int Leading(const QString& piece)
{
    int sign = 1;
    qsizetype i = 0;
    while (i < piece.size() && piece[i].isSpace())
        ++i;
    if (i < piece.size() && (piece[i] == u'-' || piece[i] == u'+'))
        sign = piece[i++] == u'-' ? -1 : 1;
    qint64 value = 0;
    // The bound is tested before each digit, so the value ends at 999999999 at most and fits an
    // int with either sign; further digits stay unread.
    while (i < piece.size() && piece[i] >= u'0' && piece[i] <= u'9' && value < 100000000)
        value = value * 10 + (piece[i++].unicode() - u'0');
    return int(sign * value);
}

// Splits "hh:mm:ss MM/DD/YY" at ':', ':', ' ', '/', '/'; missing pieces read as 0.
void SplitDate(const QString& text, int fields[6])
{
    const char16_t separators[5] = {u':', u':', u' ', u'/', u'/'};
    qsizetype start = 0;
    for (int i = 0; i < 6; ++i) {
        // Once a separator is missing, start becomes -1 and the later fields read as 0: "10:20"
        // gives 10, 20, 0, 0, 0, 0.
        qsizetype end = i < 5 && start >= 0 ? text.indexOf(QChar(separators[i]), start) : -1;
        fields[i] = start >= 0 ? Leading(text.mid(start, end < 0 ? -1 : end - start)) : 0;
        start = end < 0 ? -1 : end + 1;
    }
}

QString Format(int hour, int minute, int second, int month, int day, int year)
{
    return QString::asprintf("%02d:%02d:%02d %02d/%02d/%02d", hour, minute, second, month, day, year);
}

} // namespace

CDBAccess::CDBAccess() = default;

CDBAccess::CDBAccess(const QString& path, uint32_t id) : m_dwDBID(id)
{
    CProfileDataBase::SetDataBasePath(path, id);
}

CDBAccess::~CDBAccess() = default;

CDataBase* CDBAccess::GetDataBase(CError* error)
{
    if (!m_pDataBase) {
        m_pDataBase = CProfileDataBase::GetInstance(m_dwDBID, error);
        if (m_pDataBase)
            m_wLangID = m_pDataBase->GetLangID();
    }
    return m_pDataBase;
}

bool CDBAccess::IsExistDataBase(CError* error)
{
    return GetDataBase(error) != nullptr;
}

RecordsetAccess* CDBAccess::GetRecordsetAccess(const QString& table, CError* error, bool readOnly)
{
    if (!IsExistDataBase(error))
        return nullptr;
    RecordsetAccess* rs = m_pDataBase->OpenTable(table, QString(), readOnly, error);
    if (!rs)
        return nullptr;
    // An empty table skips MoveFirst. A negative count or a failed move counts as failure, and the
    // recordset is deleted here because the caller gets only null.
    const int32_t count = rs->GetRecordCount(error);
    if (count == 0 || (count > 0 && rs->MoveFirst(error)))
        return rs;
    delete rs;
    return nullptr;
}

bool CDBAccess::IsCheckTable(const QString& table, CError* error)
{
    return IsExistDataBase(error) && m_pDataBase->IsCheckTable(table, error);
}

bool CDBAccess::IsOtherAppOpenDB(CError* error)
{
    if (CProfileDataBase::CheckOpenFile(m_dwDBID, error))
        return false;
    // The lock may be this process's own.
    return !CProfileDataBase::IsExistInstance(m_dwDBID);
}

RecordsetAccess* CDBAccess::Execute(const QString& command, CError* error)
{
    if (!IsExistDataBase(error))
        return nullptr;
    return m_pDataBase->ExecuteCommand(command, error);
}

void CDBAccess::ConvertTimeToString(const SYSTEMTIME& time, QString& text)
{
    // Years up to 2000 count from 1900, so 2000 itself is written "100".
    const int year = time.wYear <= 2000 ? time.wYear - 1900 : time.wYear - 2000;
    text = Format(time.wHour, time.wMinute, time.wSecond, time.wMonth, time.wDay, year);
}

void CDBAccess::ConvertTimeToString(std::time_t time, QString& text)
{
    std::tm local{};
    localtime_r(&time, &local);
    text = Format(local.tm_hour, local.tm_min, local.tm_sec, local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900 - 2000);
}

void CDBAccess::ConvertStringToTime(const QString& text, SYSTEMTIME& time)
{
    int f[6];
    SplitDate(text, f);
    time.wHour = uint16_t(f[0]);
    time.wMinute = uint16_t(f[1]);
    time.wSecond = uint16_t(f[2]);
    time.wMonth = uint16_t(f[3]);
    time.wDay = uint16_t(f[4]);
    // Years below 91 belong to the 2000s: 90 gives 2090 and 91 gives 1991. The "100" written for
    // 2000 gives 1900 + 100, so it survives the round trip.
    time.wYear = uint16_t(f[5] < 91 ? 2000 + f[5] : 1900 + f[5]);
}

void CDBAccess::ConvertStringToTime(const QString& text, std::time_t& time)
{
    SYSTEMTIME st;
    ConvertStringToTime(text, st);
    std::tm local{};
    local.tm_year = st.wYear - 1900;
    local.tm_mon = st.wMonth - 1;
    local.tm_mday = st.wDay;
    local.tm_hour = st.wHour;
    local.tm_min = st.wMinute;
    local.tm_sec = st.wSecond;
    // -1 lets mktime work out daylight saving time. It also normalises fields out of range: an
    // empty text gives month 0 and day 0 of 2000, which becomes 30 November 1999.
    local.tm_isdst = -1;
    time = std::mktime(&local);
}

} // namespace ledgerwell
