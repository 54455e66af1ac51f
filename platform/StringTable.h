#pragma once
// The system's string table: resources/strings/*.tsv (id TAB text), compiled in as a Qt
// resource. In the text, \n \r \t and \\ stand for their characters.

#include <QString>

namespace platform {

// A program of its own (the backup tool) numbers its texts apart from the main program, so the
// same id may stand for another text there: its table file (a resource path) is looked up
// first, then the shared tables. An empty path drops it.
void UseProgramStringTable(const QString& path);

// The text of a string id; empty when the id is unknown.
QString LoadString(unsigned id);
// True when the id is in the table.
bool HasString(unsigned id);

} // namespace platform
