#include "conditions/firstsheet/FirstSheetRules.h"

#include "conditions/records/PrintData.h"

namespace firstsheet {

QString ExcludedFilterId(int processDataType)
{
    return processDataType == 1 ? QStringLiteral("EX003") : QStringLiteral("EX002");
}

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

} // namespace firstsheet
