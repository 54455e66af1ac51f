#pragma once
// Steps that the query classes share around a selection: opening a table, filters built in
// one pass, reading a row, and the catalogue steps that registration, queries and migration
// take alike. Inside the library only.

#include "ledgerwell/engine/DBAccess.h"
#include "ledgerwell/catalogue/ProfileDataInfo.h"
#include "ledgerwell/engine/RecordsetAccess.h"

#include <QString>
#include <initializer_list>

namespace ledgerwell {

class CACAliasOutputName;

namespace detail {

// ---- opening and walking ----

// The opener step: the first use opens the table, a later use clears its filter so that a new
// selection starts from every row.
inline bool OpenOrClearFilter(CDBAccess& owner, RecordsetAccess*& table, const QString& name, bool readOnly,
                              CError* error)
{
    if (table) {
        table->SetFilter(QString(), error);
        return true;
    }
    table = owner.GetRecordsetAccess(name, error, readOnly);
    return table != nullptr;
}

// Opens the table on first use; a later use leaves it as it stands.
inline bool OpenOnce(CDBAccess& owner, RecordsetAccess*& table, const QString& name, bool readOnly,
                     CError* error)
{
    if (!table)
        table = owner.GetRecordsetAccess(name, error, readOnly);
    return table != nullptr;
}

// Opens the table for update on first use; a later use moves to its first row.
LEDGERWELL_HIDDEN bool OpenTableAtFirst(CDBAccess& access, RecordsetAccess*& table, const char* name,
                                        CError* error);

// The step of a walk that reports its end: moves on, and at the end clears the filter and
// gives false; a move that fails gives false and sets moveFailed.
LEDGERWELL_HIDDEN bool MoveNextOrEnd(RecordsetAccess& table, CError* error, bool* moveFailed = nullptr);

// Sets the filter: 1 when it selects rows, 0 when it selects none, -1 (with the reason) when
// the engine refused it, so that a refused filter is never taken for an empty selection.
LEDGERWELL_HIDDEN int TrySelect(RecordsetAccess& table, const QString& filter, CError* error);

// Sets the filter and counts what it selects: 0 when it selects nothing, -1 (with the reason)
// when the engine refused it, so that a refused filter never counts the rows of another one.
inline int32_t CountSelection(RecordsetAccess& table, const QString& filter, CError* error)
{
    const int selected = TrySelect(table, filter, error);
    return selected <= 0 ? selected : table.GetRecordCount(error);
}

// ---- filters ----

// Fills a filter template in one pass, so that a "%n" inside a value is never taken for a
// placeholder. Texts are quoted for the filter; integers are written in decimal.
inline QString FilterArg(const QString& text)
{
    return FilterQuote(text);
}
inline QString FilterArg(int32_t value)
{
    return QString::number(value);
}
template <class... Args> QString FormatFilter(const QString& pattern, const Args&... args)
{
    return pattern.arg(FilterArg(args)...);
}

// "ModelCode = '…' AND ModelSubCode = '…' AND InternalCode = '…'", values quoted.
LEDGERWELL_HIDDEN QString ModelFilter(const QString& modelCode, const QString& subCode,
                                      const QString& internalCode);
// The model variant of an output setting; onlyHandled keeps to a variant that the RIP handles.
LEDGERWELL_HIDDEN QString ModelFilter(const tagOutputInfo& output, bool onlyHandled = false);
// The MediaName row of a medium: "MediaCode = '…' AND DeviceTintwright = '…'".
LEDGERWELL_HIDDEN QString MediaNameFilter(const QString& mediaCode, int32_t deviceTintwright);

// The input profiles of a colour mode, or only its installed ones.
LEDGERWELL_HIDDEN QString ColorModeFilter(int32_t colorMode, bool onlyInstalled);

// ---- reading a row ----

// One column of the current row and where its value goes.
struct ColumnRef
{
    ColumnRef(const char* column, int32_t* value) : name(column), number(value) {}
    ColumnRef(const char* column, int16_t* value) : name(column), shortNumber(value) {}
    ColumnRef(const char* column, QString* value) : name(column), text(value) {}

    const char* name;
    int32_t* number = nullptr;
    int16_t* shortNumber = nullptr;
    QString* text = nullptr;
};
// Reads columns of the current row in order; stops at the first that fails.
LEDGERWELL_HIDDEN bool ReadColumns(RecordsetAccess& table, std::initializer_list<ColumnRef> columns,
                                   CError* error);
// The same for the row a walk stands on: false at the end of the walk (no report) or when a
// column cannot be read.
LEDGERWELL_HIDDEN bool ReadCurrentRow(RecordsetAccess* table, std::initializer_list<ColumnRef> columns,
                                      CError* error);

// ---- catalogue steps ----

// The label of a print mode that has none of its own.
inline const QString kNoLabel = QStringLiteral("None");
// The ink-set code of the Pass rows meant for every ink set.
inline const QString kEveryInkset = QStringLiteral("0000000000");
// The characters of a profile's display label.
inline constexpr qsizetype kDisplayLabelChars = 32;

// Name (required), InternalName and the display name "Name (InternalName)" of the model row.
LEDGERWELL_HIDDEN bool ReadModelNames(RecordsetAccess& model, _tagDBDeviceProfileInfo& info, CError* error);
// "<ink variation> <colour set>"
LEDGERWELL_HIDDEN QString InksetName(const QString& variation, const QString& colorset);
// The ink-variation name alone for ink types 16 and 20, else the ink set's name.
LEDGERWELL_HIDDEN QString InksetDisplayName(int32_t inkTypeCode, const QString& variation,
                                            const QString& colorset);

// One try of the search for a profile's print mode (table Pass): the profile's own model family,
// print-mode set, action, output setting and HQ, with these three.
struct PassStep
{
    QString inksetCode;
    uint32_t waveInfo;
    QString label;
};
// Selects the rows of the first step that has any; false when none has.
LEDGERWELL_HIDDEN bool SelectPassSteps(RecordsetAccess& pass, const _tagDBDeviceProfileInfo& info,
                                       std::initializer_list<PassStep> steps, CError* error);

// The DotTypeName of a dot type (table DotType, opened).
LEDGERWELL_HIDDEN bool ReadDotTypeName(RecordsetAccess& dotType, int32_t dotTypeCode, QString& name,
                                       CError* error);
// "<scan>x<feed>"
LEDGERWELL_HIDDEN QString ResolutionName(int32_t scanResolution, int32_t feedResolution);

enum class WithoutAliasTable
{
    Fail,
    UseResolutions
};
// The name an output setting shows: "<alias or scan x feed> <dot-type name>". Without the alias
// table it fails, or the resolutions serve, as the caller chooses.
LEDGERWELL_HIDDEN bool OutputSettingLabel(CACAliasOutputName& alias, const tagOutputInfo& output,
                                          const QString& dotTypeName, WithoutAliasTable without,
                                          QString& label, CError* error);
// The label of a profile whose print mode has none: its output setting's name with the record's
// dot type, cut to the display width. False, the label untouched, when a part is missing.
LEDGERWELL_HIDDEN bool NoLabelDisplayName(RecordsetAccess& dotType, CACAliasOutputName& alias,
                                          const _tagDBDeviceProfileInfo& info, QString& label, CError* error);

// Hands out the next code of a counter column of ProfileCodeManage (standing on its row): the code
// goes into the code column of the row being written, and the counter moves on at once, so that a
// code once handed out is never handed out again.
LEDGERWELL_HIDDEN bool TakeProfileCode(RecordsetAccess& counter, const QString& counterColumn,
                                       RecordsetAccess& row, const QString& codeColumn, int32_t& code,
                                       CError* error);

// Adds the medium's MediaName row (table opened for update) when it is missing: 1 added,
// 0 present already, -1 failed (nothing stored).
LEDGERWELL_HIDDEN int AddMediaNameRow(RecordsetAccess& media, const _tagDBDeviceProfileInfo& info,
                                      CError* error);

// The columns of a user medium's row (table MediaName_TWR), on the row being added.
LEDGERWELL_HIDDEN bool SetUserMediaColumns(RecordsetAccess& media, const QString& mediaCode,
                                           const QString& nameIN, const QString& nameJP,
                                           const QString& nameEN, const QString& materialCode, CError* error);

} // namespace detail

} // namespace ledgerwell
