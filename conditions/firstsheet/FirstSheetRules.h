#pragma once
// Rules that more than one page of the first sheet applies.

#include "conditions/firstsheet/ChoiceList.h"

#include <QString>
#include <functional>

class COutPutConditionDataSingleton;
class CPrintData;

namespace firstsheet {

// The extension filter that hides a printer, ink set or output setting from a profile of
// that process data type: "EX003" from 8-bit profiles (type 1), "EX002" from the others.
QString ExcludedFilterId(int processDataType);
// The filter text does not hold the excluded id.
bool IsAdmittedByProcessType(const QString& filter, int processDataType);
// One of the printer's ink sets has the metallic colour set.
bool HasMetallicInkSet(const CPrintData& printer);
// The ink-set kind: the first three characters of the code.
QString InkSetKind(const QString& inkSetCode);
// Empties the list and adds the store's printer models that pass the test, in store order,
// under their display names. Selects nothing.
void ListPrinters(const COutPutConditionDataSingleton* store, CChoiceList<CPrintData*>& list,
                  const std::function<bool(const CPrintData&)>& selectable);

// Texts of this system for the reasons a page cannot go on (the string table's ids).
enum : unsigned
{
    IDS_NO_PRINTER = 60101,
    IDS_NO_INK_SET = 60102,
    IDS_NO_RESOLUTION = 60103,
    IDS_NO_PASS = 60104,
    IDS_NO_PRINT_MODE = 60105,
    IDS_NO_MEDIA = 60106,
    IDS_NO_SI_MEDIA = 60107,
};

} // namespace firstsheet
