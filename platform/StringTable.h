#pragma once
// The system's string table: resources/strings/*.tsv (id TAB text), compiled in as a Qt
// resource. In the text, \n \r \t and \\ stand for their characters.

#include <QString>

namespace platform {

// The text of a string id; empty when the id is unknown.
QString LoadString(unsigned id);
// True when the id is in the table.
bool HasString(unsigned id);

} // namespace platform
