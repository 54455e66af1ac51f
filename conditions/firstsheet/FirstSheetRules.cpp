/*
 * Small tests on filter texts, ink sets and codes, plus the one filling of a printer list, kept
 * free of state so that several pages can call them with their own data.
 */
#include "conditions/firstsheet/FirstSheetRules.h"

#include "conditions/records/PrintData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"

namespace firstsheet {

QString ExcludedFilterId(int processDataType)
{
    return processDataType == 1 ? QStringLiteral("EX003") : QStringLiteral("EX002");
}

// For type 1 a filter holding EX003 is refused and one holding only EX002 passes; for other types
// it is the reverse. An empty filter passes.
bool IsAdmittedByProcessType(const QString& filter, int processDataType)
{
    return !filter.contains(ExcludedFilterId(processDataType));
}

bool HasMetallicInkSet(const CPrintData& printer)
{
    for (const auto& inkSet : printer.m_arrInkSets)
        if (inkSet->HasMetallicColorSet())
            return true;
    return false;
}

QString InkSetKind(const QString& inkSetCode)
{
    return inkSetCode.left(3);
}

// A null store still empties the list, and null entries in the store are skipped before the test
// sees them.
void ListPrinters(const COutPutConditionDataSingleton* store, CChoiceList<CPrintData*>& list,
                  const std::function<bool(const CPrintData&)>& selectable)
{
    list.Clear();
    if (store)
        for (int i = 0; i < store->GetPrintDataCount(); ++i)
            if (CPrintData* printer = store->GetPrintDataAt(i); printer && selectable(*printer))
                list.Add(printer->m_strDisplayName, printer);
}

} // namespace firstsheet
