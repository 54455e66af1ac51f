#pragma once
// The program's fixed tables for the RIP settings record: the program's ink ids as the engine
// codes them, the model kind of a printer model, the slot kinds of a model's slot-exchange ink
// sets, and the model whose UV lamps come from the UV-curing presets. Models are named by their
// model joint code, as everywhere in the program; a model the tables do not list has kind 0,
// slot kind 0 and no preset lamps.

#include <QString>

class CRipTables
{
public:
    struct InkCode
    {
        int nInkId;
        int nEngineCode;
    };

    // The engine ink code of a program ink id (first match); -1 for an id the table lacks.
    static int GetEngineInkCode(int inkId);
    // The table in lookup order.
    static const InkCode* GetInkCodes(int& count);

    // 1 to 5, or 0 for a model the table does not list.
    static int GetModelKind(const QString& modelCode);
    // The slot kind of a slot (0-based) of a model's slot-exchange ink sets; 0 when not listed.
    static int GetSlotKind(const QString& modelCode, int slot);
    // The model whose lamp values come from the UV-curing presets of the output conditions.
    static bool IsUVPresetModel(const QString& modelCode);
};
