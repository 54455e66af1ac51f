#pragma once
// Settings of the library that its callers hand in before the first database is opened.

#include "ledgerwell/engine/Export.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace ledgerwell {

// The database password, carried to every open and compaction. Plain SQLite files have no
// password; the setting is kept for the interface and never written to an error or a log.
LEDGERWELL_EXPORT void SetDataBasePassword(const QString& password);

// The pause after every open attempt of a database by id (500 ms unless set), so that a file
// just released by another program settles. Test suites set 0.
LEDGERWELL_EXPORT void SetOpenWaitMilliseconds(int milliseconds);

// The local clock used for backup names; an empty function restores the system clock.
LEDGERWELL_EXPORT void SetClock(std::function<QDateTime()> clock);

namespace detail {
QString DataBasePassword();
int OpenWaitMilliseconds();
QDateTime Now();
} // namespace detail

} // namespace ledgerwell
