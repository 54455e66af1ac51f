#pragma once
// The canonical SQLite schema of each database kind, and the demo catalogue that the tests
// and the demo installation fill it with. The installation's databases come with it; the
// library itself never creates a database in normal use.

#include "ledgerwell/engine/Error.h"
#include "ledgerwell/engine/Export.h"

#include <QString>

namespace ledgerwell {

enum class DatabaseKind
{
    Rip,    // ids 0 and 1 (and 5 for a registration at a path): catalogue, installed profiles
    Main,   // ids 3 and 4: catalogue, media groups and the user's media names
    Second, // ids 6 and 7: the second database of downloaded profiles
};

// Creates a new database file of that kind with every table and stored query, and no rows.
// Refuses an existing path; never leaves a half-made file.
LEDGERWELL_EXPORT bool CreateProfileDatabase(const QString& path, DatabaseKind kind, CError* error);

// Adds the rows of the demo catalogue: every "<Table>.tsv" of <folder>/common (kinds Rip and
// Main), <folder>/rip or <folder>/main or <folder>/second. A file holds a header line of
// column names and one line per row, tab-separated, UTF-8; "\N" is an empty cell (NULL).
// All rows go in one transaction: on any failure nothing is added.
LEDGERWELL_EXPORT bool LoadCatalogue(const QString& path, DatabaseKind kind, const QString& folder,
                                     CError* error);

// Both steps in one, into a temporary file that takes the path only when complete.
LEDGERWELL_EXPORT bool CreateDemoDatabase(const QString& path, DatabaseKind kind, const QString& folder,
                                          CError* error);

} // namespace ledgerwell
