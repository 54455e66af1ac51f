/*
 * Fills the output-condition store from the model database, the registration-list INI and the
 * label INI, and then from the media database. Load checks the list and the database, collects the
 * printers, completes each with ink sets and output settings, adds its UV presets and moves it
 * into the store; the media follow once the model query is released. Printers and ink sets are
 * kept only when the registration list names them and a label exists for them, output settings
 * when the list names them and their action is accepted. Errors reach the store through
 * ReportError, and a load that cannot go on is marked failed.
 */
#include "conditions/store/InitCondition.h"

#include "conditions/records/PrintData.h"
#include "conditions/store/MediaCode.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/IniFileLoader.h"
#include "ledgerwell/catalogue/ACInfoModelTWR.h"
#include "ledgerwell/catalogue/ACMediaTWR.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/PrivateProfile.h"
#include "platform/StringTable.h"

#include <QHash>
#include <QStringView>
#include <climits>

using ledgerwell::CError;

namespace {

constexpr uint32_t kMediaDatabase = 3;
constexpr int kIniValueChars = 256;
constexpr int kMaterialTextChars = 63;
constexpr int kPrintMethods = 5;
const QString kNoEntry = QStringLiteral("None");
const QString kNoFilter = QStringLiteral("EX000");

// Ink sets whose names come from the string table.
struct NamedInkSet
{
    const char* code;
    unsigned stringId;
};
constexpr NamedInkSet kNamedInkSets[] = {{"0040030301", 1206}, {"0050030301", 1207}};

// Ink colour codes 10 and 14 stand for other inks in two ink sets.
int RenumberInkColor(const QString& inksetCode, int code)
{
    if (inksetCode == QLatin1String("0010100301"))
        return code == 10 ? 1 : code;
    // Colour 14 changes here as well: 10 becomes 1 and 14 becomes 5, while the ink set above keeps
    // its 14.
    if (inksetCode == QLatin1String("0020100301"))
        return code == 10 ? 1 : code == 14 ? 5 : code;
    return code;
}

// The queries also return false where rows simply end or are absent, so the error reason is what
// tells a failure from an ordinary end.
bool Failed(const CError& error)
{
    return error.GetErrorReason() != 0;
}

struct Walked
{
    // Counts the rows handed to use(); the row whose read failed is not among them.
    int rows = 0;
    bool failed = false;
};

// Reads a list whose last row comes back with false (that call read a row too): next(error)
// reads one row and tells whether more follow, use() takes it. Stops at the first call that
// fails, or after limit rows.
template <class Next, class Use> Walked WalkRows(Next next, Use use, int limit = INT_MAX)
{
    Walked walked;
    // The flag is tested before the next read, not after the current one, so the row that came
    // back with false is still used. Reads returning true, true, false give three uses and rows =
    // 3. The first read happens without any test, so the query must already stand on its first
    // row.
    for (bool more = true; more && walked.rows < limit; ++walked.rows) {
        CError error;
        more = next(error);
        if (Failed(error)) {
            walked.failed = true;
            break;
        }
        use();
    }
    return walked;
}

} // namespace

CInitCondition::CInitCondition()
    : CInitCondition(CAppParamSingleton::PATH_FILE_ST_CHANG, CAppParamSingleton::PATH_FILE_ST_REGIST_LIST)
{
}

CInitCondition::CInitCondition(int changeIniPathId, int registListIniPathId)
    : m_strMediaCodePrefix(ReadMediaCodePrefix())
{
    // Without the settings object neither path is set here; the media code prefix has been read by
    // then in either case.
    if (CAppParamSingleton* settings = CAppParamSingleton::GetInstance()) {
        settings->GetPath(changeIniPathId, m_strChangeIni);
        settings->GetPath(registListIniPathId, m_strRegistListIni);
    }
}

CInitCondition::~CInitCondition() = default;

void CInitCondition::ReportError(int code, const QString& text) const
{
    // Before Load, or when Load was given no store, errors are dropped.
    if (m_pStore)
        m_pStore->SetError(code, text);
}

void CInitCondition::Release()
{
    // Called on every way out of the model part of Load. The label caches go too, so the next load
    // reads the label INI afresh. The material texts are not included: LoadMedia, which runs after
    // this, builds and drops them itself.
    m_pModelQuery.reset();
    m_pIniLoader.reset();
    m_printerLabels.reset();
    m_inksetLabels.reset();
}

QString CInitCondition::MakeModeKey(const QString& outputSettingCode)
{
    return CDpiData::MakeModeKey(outputSettingCode);
}

bool CInitCondition::IsAcceptedAction(short action)
{
    // Zero and negative actions pass, as do the two listed codes; an action of 1 or 0x0A02 is
    // refused.
    return action <= 0 || action == 0x0A00 || action == 0x0A01;
}

QString CInitCondition::ReadLabel(const QString& section, const QString& key) const
{
    // Each cache is bound to the section it was built with. A section other than PrinterLabel
    // shares the ink-set cache, so a third kind of label would need a cache of its own.
    auto& labels = section == QLatin1String("PrinterLabel") ? m_printerLabels : m_inksetLabels;
    // Built at the first lookup and kept until Release, so the labels of later printers and ink
    // sets come from the same cache.
    if (!labels)
        labels.emplace(m_strChangeIni, section, kIniValueChars);
    return labels->Get(key);
}

void CInitCondition::Load(COutPutConditionDataSingleton* store)
{
    m_pModelQuery = std::make_unique<ledgerwell::CACInfoModelTWR>();
    // Has to be set before the first step that can fail, since ReportError finds the store through
    // this member.
    m_pStore = store;

    m_pIniLoader = std::make_unique<CIniFileLoader>();
    if (!m_pIniLoader->Load(m_strRegistListIni)) {
        ReportError(ERR_LIST, m_strRegistListIni);
        COutPutConditionDataSingleton::SetLoadFailed();
        Release();
        return;
    }

    // One error object serves both checks. The comma expression clears it after the first check,
    // and the existence check runs only when no other program has the database open.
    CError error;
    int databaseError = 0;
    if (m_pModelQuery->IsOtherAppOpenDB(&error))
        databaseError = ERR_DATABASE_IN_USE;
    else if (error.Reset(), !m_pModelQuery->IsExistDataBase(&error))
        databaseError = ERR_NO_DATABASE;
    if (databaseError != 0) {
        ReportError(databaseError);
        COutPutConditionDataSingleton::SetLoadFailed();
        Release();
        return;
    }

    std::vector<std::unique_ptr<CPrintData>> models;
    if (!LoadPrinterModels(models)) {
        COutPutConditionDataSingleton::SetLoadFailed();
        Release();
        return;
    }

    int kept = 0;
    for (auto& model : models) {
        // A model that cannot be completed is left out and the loop goes on with the next, so one
        // bad model does not fail the load. A failure in the UV presets, in contrast, ends the
        // whole load.
        if (!LoadInkSets(*model) || !LoadOutputSettings(*model))
            continue;
        // Needs the joint code, so it has to come before the model is moved into the store; after
        // the move the pointer is null.
        if (!LoadUVCuringPresets(model->m_strModelJointCode)) {
            COutPutConditionDataSingleton::SetLoadFailed();
            Release();
            return;
        }
        if (m_pStore)
            m_pStore->AddPrintData(std::move(model));
        ++kept;
    }
    // Reached when models were listed but each one failed on its ink sets or its output settings.
    if (kept == 0) {
        ReportError(ERR_NO_MODEL);
        COutPutConditionDataSingleton::SetLoadFailed();
        Release();
        return;
    }

    // The model query and the registration list are finished with here, and the media query starts
    // only after they are gone. A media failure marks the load failed but leaves the printers
    // already in the store.
    Release();
    if (!LoadMedia())
        COutPutConditionDataSingleton::SetLoadFailed();
}

bool CInitCondition::ReadList(const QString& listName, QStringList& entries)
{
    entries.clear();
    if (!m_pIniLoader)
        return false;
    // The default of -1 tells a missing Count from a Count of 0. Zero is a valid empty list and
    // returns true, which is why the callers test isEmpty() separately.
    const int count = m_pIniLoader->GetInt(listName, QStringLiteral("Count"), -1);
    if (count == -1) {
        ReportError(ERR_LIST, listName + QStringLiteral("_Count"));
        return false;
    }
    for (int i = 1; i <= count; ++i) {
        // Keys count from 1 and are padded to three digits: a Count of 2 reads List001 and
        // List002.
        const QString key = QStringLiteral("List%1").arg(i, 3, 10, QLatin1Char('0'));
        QString entry;
        m_pIniLoader->GetString(entry, listName, key, kNoEntry);
        // The default text marks a missing key, so a list entry cannot itself be the word None.
        // One gap rejects the whole list, and it is cleared so that no caller works with part of
        // it.
        if (entry == kNoEntry) {
            ReportError(ERR_LIST, listName + u'_' + key);
            entries.clear();
            return false;
        }
        entries.append(entry);
    }
    return true;
}

bool CInitCondition::FindInList(const QString& code, const QStringList& list, QString& filter)
{
    for (const QString& entry : list) {
        // The entry is split at its first bar. "0040030301|EX001" matches code 0040030301 and
        // gives the filter EX001; the same entry without a bar gives EX000, and one ending in the
        // bar gives an empty filter. The first matching entry wins, and filter stays untouched
        // when none matches.
        const qsizetype bar = entry.indexOf(u'|');
        if ((bar < 0 ? entry : entry.left(bar)) != code)
            continue;
        filter = bar < 0 ? kNoFilter : entry.mid(bar + 1);
        return true;
    }
    return false;
}

bool CInitCondition::LoadPrinterModels(std::vector<std::unique_ptr<CPrintData>>& models)
{
    CError error;
    const int count = m_pModelQuery->GetModelTBLCount(&error);
    if (count <= 0) {
        ReportError(ERR_NO_MODEL_ROWS);
        return false;
    }
    error.Reset();
    QStringList list;
    // The order matters for the final test: list is filled by ReadList, so isEmpty() is asked only
    // after a successful read.
    if (!m_pModelQuery->GetModelTBLStartPos(&error) || !ReadList(QStringLiteral("PrintCode"), list) ||
        list.isEmpty())
        return false;

    // Bounded by the row count rather than by the return value. A row that cannot be read uses up
    // its turn and is skipped, and the rows after it are still tried.
    for (int i = 0; i < count; ++i) {
        QString modelCode, subCode, internalCode, name, internalName, jointCode;
        int32_t inksetMax = 0, inkCountMax = 0, inksetUseHeadSet = 0;
        error.Reset();
        if (!m_pModelQuery->GetModelTBLNext(modelCode, subCode, internalCode, name, internalName, jointCode,
                                            inksetMax, inkCountMax, inksetUseHeadSet, &error) ||
            Failed(error))
            continue;
        QString filter;
        // Rows that are not listed or have no label are passed over without a report; an error
        // arises only when no row is left at the end.
        if (!FindInList(jointCode, list, filter))
            continue;
        const QString label = ReadLabel(QStringLiteral("PrinterLabel"), jointCode);
        if (label.isEmpty())
            continue;
        auto printer = std::make_unique<CPrintData>(modelCode, subCode, internalCode, jointCode, name,
                                                    internalName, inkCountMax);
        printer->m_strLabel = label;
        printer->m_strFilter = filter;
        models.push_back(std::move(printer));
    }
    if (models.empty()) {
        ReportError(ERR_NO_LISTED_MODEL);
        return false;
    }
    return true;
}

bool CInitCondition::LoadInkSets(CPrintData& printer)
{
    CError error;
    if (!m_pModelQuery->GetInksetHeadPosTBL(printer.m_strModelCode, printer.m_strModelSubCode,
                                            printer.m_strInternalCode, &error))
        return false;
    QStringList list;
    // The list is specific to the printer: its name is INK_ followed by the joint code. An empty
    // list fails the printer just as a missing one does.
    if (!ReadList(QStringLiteral("INK_") + printer.m_strModelJointCode, list) || list.isEmpty())
        return false;

    // The rows first: the ink slots and colour sets of each ink set are read between them.
    struct Row
    {
        QString code, name;
    };
    std::vector<Row> rows;
    // Refilled by each read and copied into rows by push_back, so every element keeps its own
    // values.
    Row row;
    WalkRows([&](CError& e) { return m_pModelQuery->GetInksetNext(row.code, row.name, &e); },
             [&] { rows.push_back(row); });

    for (const Row& row : rows) {
        QString filter;
        if (!FindInList(row.code, list, filter))
            continue;
        const QString label = ReadLabel(QStringLiteral("InksetLabel"), row.code);
        if (label.isEmpty())
            continue;
        QString name = row.name;
        // For the codes in the table the name from the string table replaces the one in the
        // database; other ink sets keep the database name.
        for (const NamedInkSet& named : kNamedInkSets)
            if (row.code == QLatin1String(named.code))
                name = platform::LoadString(named.stringId);
        auto inkset = std::make_unique<CInkSetData>(row.code, name);
        inkset->m_strFilter = filter;
        inkset->m_strLabel = label;
        // An ink set without usable slots fails the whole printer, not just itself, and Load then
        // skips that printer.
        if (!LoadInkSlots(printer, *inkset))
            return false;
        inkset->UpdateFlags();

        // Special-colour sets, each with its colours.
        error.Reset();
        // False is not treated as a failure: the ink set is then kept without special-colour sets.
        // The shift groups below are optional in the same way.
        if (m_pModelQuery->GetInksetSpecialColorsetHeadPos(printer.m_strModelCode, printer.m_strModelSubCode,
                                                           printer.m_strInternalCode, row.code, &error)) {
            int32_t setCode = 0;
            QString setName;
            WalkRows(
                [&](CError& e) { return m_pModelQuery->GetInksetSpecialColorsetNext(setCode, setName, &e); },
                [&] {
                    auto set = std::make_unique<CSpecialColorsetData>(setCode, setName);
                    CError colorError;
                    // This return leaves only the row handler, so a set without colour rows is
                    // dropped and the walk goes on to the next set. The colour query has its own
                    // error object because it runs inside the walk over the sets.
                    if (!m_pModelQuery->GetSpecialColorsetColorHeadPos(printer.m_strModelCode,
                                                                       printer.m_strModelSubCode,
                                                                       printer.m_strInternalCode, setCode,
                                                                       &colorError))
                        return;
                    int32_t inkType = 0, slotNo = 0, highConcentration = 0;
                    QString colorName;
                    WalkRows(
                        [&](CError& e) {
                            return m_pModelQuery->GetSpecialColorsetColorNext(inkType, colorName, slotNo,
                                                                              highConcentration, &e);
                        },
                        [&] { set->AddColor(inkType, colorName, slotNo, highConcentration); });
                    inkset->AddSpecialColorSet(std::move(set));
                });
        }

        // Colour-shift groups of the inks and of the special-colour sets.
        error.Reset();
        if (m_pModelQuery->GetGeneralColorShiftGroupHeadPos(printer.m_strModelCode, printer.m_strModelSubCode,
                                                            printer.m_strInternalCode, row.code, &error)) {
            int32_t inkColor = 0, group = 0;
            WalkRows([&](CError& e) { return m_pModelQuery->GetGeneralColorShiftGroupNext(inkColor, group, &e); },
                     [&] { inkset->m_mapInkShiftGroup.insert(inkColor, group); });
        }
        error.Reset();
        if (m_pModelQuery->GetSpecialColorsetShiftGroupHeadPos(printer.m_strModelCode,
                                                               printer.m_strModelSubCode,
                                                               printer.m_strInternalCode, row.code, &error)) {
            int32_t setCode = 0, group = 0;
            WalkRows(
                [&](CError& e) { return m_pModelQuery->GetSpecialColorsetShiftGroupNext(setCode, group, &e); },
                [&] { inkset->m_mapGroupOfSet.insert(setCode, group); });
        }
        printer.m_arrInkSets.push_back(std::move(inkset));
    }

    // Happens when the walk gave no rows, or when each row was unlisted or had no label.
    if (printer.m_arrInkSets.empty()) {
        ReportError(ERR_NO_INKSET, printer.m_strModelJointCode);
        return false;
    }
    return true;
}

bool CInitCondition::LoadInkSlots(CPrintData& printer, CInkSetData& inkset)
{
    const QString where = printer.m_strModelCode + u'_' + inkset.m_strCode;
    CError error;
    if (!m_pModelQuery->GetInkSlotHeadPosInkSetFilter(printer.m_strModelCode, printer.m_strModelSubCode,
                                                      printer.m_strInternalCode, inkset.m_strCode, &error))
        return false;
    error.Reset();
    const int count = m_pModelQuery->GetInkSlotCount(&error);
    if (count <= 0) {
        ReportError(ERR_NO_INK_SLOT, where);
        return false;
    }
    // The number of colours is set before SetInkColor fills them by index, from 0 to count - 1.
    inkset.SetInkColorCount(count);

    struct Exchange
    {
        int32_t inkColor = 0, exchangeColor = 0, slotNo = 0;
    };
    // Gathered before the slots are read, because each slot has to be compared with all the
    // exchange rows.
    std::vector<Exchange> exchanges;
    error.Reset();
    if (m_pModelQuery->GetExchangeInkHeadPos(printer.m_strModelCode, printer.m_strModelSubCode,
                                             printer.m_strInternalCode, inkset.m_strCode, &error)) {
        Exchange row;
        WalkRows(
            [&](CError& e) {
                return m_pModelQuery->GetExchangeInkNext(row.inkColor, row.exchangeColor, row.slotNo, &e);
            },
            [&] { exchanges.push_back(row); });
    }

    int32_t inkColor = 0, slotNo = 0;
    QString name;
    int index = 0;
    WalkRows(
        [&](CError& e) { return m_pModelQuery->GetInkSlotNextInkSetFilter(inkColor, name, slotNo, &e); },
        [&] {
            const int code = RenumberInkColor(inkset.m_strCode, inkColor);
            // Without an exchange row an ink is its own exchange, in its renumbered form. In ink
            // set 0010100301, colour 10 in slot 3 gives code 1 and exchange 1; with an exchange
            // row for slot 3 naming colour 7 it gives code 1 and exchange 7. Rows are matched by
            // slot alone, the first match counts, and its colour is taken without renumbering.
            int exchange = code;
            for (const Exchange& row : exchanges) {
                if (row.slotNo == slotNo) {
                    exchange = row.exchangeColor;
                    break;
                }
            }
            inkset.SetInkColor(index++, code, exchange, name, slotNo);
        },
        count);
    // The walk stops at count rows, so index can fall short but not exceed it. With a count of 8
    // and only 6 rows read, the ink set is refused rather than kept with two unfilled colours.
    if (index < count) {
        ReportError(ERR_INK_SLOTS_SHORT, where);
        return false;
    }
    return true;
}

bool CInitCondition::LoadOutputSettings(CPrintData& printer)
{
    QStringList list;
    // The printer's own list, named DPI_ followed by the joint code, decides which output-setting
    // codes are taken.
    if (!ReadList(QStringLiteral("DPI_") + printer.m_strModelJointCode, list) || list.isEmpty())
        return false;
    CError error;
    if (!m_pModelQuery->GetPassStartPosition(printer.m_strModelJointCode, &error))
        return false;

    // The pass rows first: the output-setting and dot-size queries run between them.
    std::vector<ledgerwell::tagPassInfo> rows;
    ledgerwell::tagPassInfo row;
    WalkRows([&](CError& e) { return m_pModelQuery->GetPassNext(&row, &e); }, [&] { rows.push_back(row); });

    for (const ledgerwell::tagPassInfo& pass : rows) {
        QString filter;
        if (!FindInList(pass.szOutputSettingCode, list, filter))
            continue;
        // A code without an OutputSetting row leaves these untouched: such a row is skipped
        // rather than taking the previous row's resolutions.
        constexpr int32_t kUnset = INT32_MIN;
        int32_t scan = kUnset, feed = kUnset, dotType = kUnset;
        error.Reset();
        if (!m_pModelQuery->GetOutputSettingInfo(pass.szOutputSettingCode, scan, feed, dotType, &error) ||
            Failed(error) || scan == kUnset || feed == kUnset || dotType == kUnset)
            continue;
        QString name = pass.szLabel;
        error.Reset();
        if (!m_pModelQuery->GetOutputSettingName(name, printer.m_strModelCode, printer.m_strModelSubCode, scan,
                                                 feed, dotType, &error))
            continue;

        const bool accepted = IsAcceptedAction(pass.sAction);
        // Pass rows with the same name, print mode set number and ink set make up one setting. Two
        // such rows with passes 4 and 8 give a single setting on which AddPass was called twice.
        // Resolution, overprints, layer levels and filter stay those of the first row kept; later
        // rows add only their pass and their print mode set.
        if (CDpiData* existing = printer.FindOutputSetting(name, pass.nPrintModeSetNumber, pass.szInksetCode)) {
            if (!accepted)
                continue;
            existing->AddPass(pass.nPass, pass.nHighSpeed, pass.nHighSpeedDef, 0, pass.nPrintDirection,
                              pass.nPrintDirectionDef, pass.bPassDef);
            printer.AddPrintModeSet(pass.nPrintModeSetNumber, pass.szPrintModeSetLabel, pass.szInksetCode);
            continue;
        }

        auto setting = std::make_unique<CDpiData>(name);
        setting->SetKeys(MakeModeKey(pass.szOutputSettingCode), pass.szOutputSettingCode);
        setting->SetResolution(scan, feed, dotType, pass.nHQ);
        setting->SetPrintMode(pass.nPrintModeSetNumber, pass.szInksetCode, pass.sAction, pass.nWaveInfo);
        setting->SetOverprints(pass.szOverPrint, pass.nOverPrintDef);
        setting->SetLayerLevels(pass.szLayerLevel);
        setting->AddPass(pass.nPass, pass.nHighSpeed, pass.nHighSpeedDef, 0, pass.nPrintDirection,
                         pass.nPrintDirectionDef, pass.bPassDef);
        setting->m_strFilter = filter;
        // The dot sizes are read first, so a dot-size error is reported even for a row whose
        // action is refused. Unless both conditions hold, the setting is destroyed at the end of
        // this turn and its print mode set is not added.
        if (LoadDotSizes(printer, *setting) && accepted) {
            printer.m_arrOutputSettings.push_back(std::move(setting));
            printer.AddPrintModeSet(pass.nPrintModeSetNumber, pass.szPrintModeSetLabel, pass.szInksetCode);
        }
    }

    if (printer.m_arrOutputSettings.empty()) {
        ReportError(ERR_NO_OUTPUT_SETTING, printer.m_strModelCode);
        return false;
    }
    return true;
}

bool CInitCondition::LoadDotSizes(CPrintData& printer, CDpiData& setting)
{
    CError error;
    // When the query finds no start position the setting gets the single size 0, named Default,
    // and counts as loaded. Once there is a start position, a count of zero or too few rows is an
    // error.
    if (!m_pModelQuery->GetDotSizeHeadPos(printer.m_strModelCode, printer.m_strModelSubCode,
                                          setting.m_strOutputSettingCode, &error)) {
        setting.AddDotSize(0, QStringLiteral("Default"));
        return true;
    }
    const QString where = printer.m_strModelCode + u'_' + setting.m_strModeKey;
    error.Reset();
    const int count = m_pModelQuery->GetDotSizeCount(&error);
    if (count <= 0) {
        ReportError(ERR_NO_DOT_SIZE, where);
        return false;
    }
    int32_t value = -1;
    QString name;
    int read = 0;
    // Limited to the announced count, so read ends equal to it or below it, and below means that
    // the list broke off early.
    WalkRows([&](CError& e) { return m_pModelQuery->GetDotSizeNext(value, name, &e); },
             [&] {
                 setting.AddDotSize(value, name);
                 ++read;
             },
             count);
    if (read < count) {
        ReportError(ERR_DOT_SIZES_SHORT, where);
        return false;
    }
    return true;
}

bool CInitCondition::LoadUVCuringPresets(const QString& modelJointCode)
{
    // The joint code is cut by position: the first four characters are the model code and the next
    // two the sub code, so "ABCD0203" gives "ABCD" and "02".
    const QString modelCode = modelJointCode.left(4);
    const QString subCode = modelJointCode.mid(4, 2);
    CError error;
    if (!m_pModelQuery->GetUvModeHeadPos(modelCode, subCode, &error)) {
        // No error reason means that the model has no UV modes, which is normal and leaves it
        // without presets.
        if (!Failed(error))
            return true;
        ReportError(ERR_UV_MODE);
        return false;
    }

    struct Mode
    {
        int32_t mode = 0, localizeKey = 0;
    };
    // All modes are collected first, because the illumination queries for each mode use the same
    // query object.
    std::vector<Mode> modes;
    Mode row;
    if (WalkRows([&](CError& e) { return m_pModelQuery->GetUVModeListNext(row.mode, row.localizeKey, &e); },
                 [&] { modes.push_back(row); })
            .failed) {
        ReportError(ERR_UV_MODE);
        return false;
    }

    for (const Mode& mode : modes) {
        // One list serves all print methods of a mode: the values of method 1 come first, then
        // those of method 2, and so on up to kPrintMethods.
        QStringList texts;
        for (int method = 1; method <= kPrintMethods; ++method) {
            error.Reset();
            // The preset is added only after the last method. If method 3 has no rows, the texts
            // gathered from methods 1 and 2 for this mode are dropped, while the presets of
            // earlier modes stay in the store.
            if (!m_pModelQuery->GetUVIlluminationHeadPos(modelCode, subCode, method, mode.mode, &error)) {
                if (Failed(error)) {
                    ReportError(ERR_UV_MODE);
                    return false;
                }
                // A print method without illumination rows ends the presets of this model.
                return true;
            }
            QString value;
            if (WalkRows([&](CError& e) { return m_pModelQuery->GetUVIlluminationListNext(value, &e); },
                         [&] { texts.append(value); })
                    .failed) {
                ReportError(ERR_UV_MODE);
                return false;
            }
        }
        if (m_pStore)
            m_pStore->AddUVCuringPreset(mode.localizeKey, texts);
    }
    return true;
}

bool CInitCondition::ReadMaterialText(const QString& materialCode, QString& text) const
{
    // The file is chosen by language when the first text is asked for, and that choice holds until
    // LoadMedia drops the cache.
    if (!m_materialTexts) {
        CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
        if (!settings)
            return false;
        QString path;
        settings->GetPath(settings->IsJapanese() ? CAppParamSingleton::PATH_FILE_MEDIAMATERIAL_J
                                                 : CAppParamSingleton::PATH_FILE_MEDIAMATERIAL_E,
                          path);
        m_materialTexts.emplace(path, QStringLiteral("Material"), kIniValueChars);
    }
    const QString value = m_materialTexts->Get(materialCode);
    // An empty value counts as missing, and text is then left as the caller passed it.
    if (value.isEmpty())
        return false;
    text = value.left(kMaterialTextChars);
    return true;
}

bool CInitCondition::LoadMedia()
{
    bool ok = true;
    {
        // The enclosing block ends the query's life before the media database is closed further
        // down.
        ledgerwell::CACMediaTWR query;
        CError error;
        if (!query.GetMediaTWRHeadPos(&error)) {
            // No start position and no error means that there are no media, which counts as
            // success.
            ok = !Failed(error);
            if (!ok)
                ReportError(ERR_MEDIA);
        } else {
            // A handful of materials serve all the media: each one's text is looked up once.
            QHash<QString, QString> materialTexts;
            for (;;) {
                QString code, nameEN, nameJP, nameIN, materialCode;
                int32_t localizeKey = 0;
                error.Reset();
                // The loop ends at the first row that returns false, fails or has no code, and the
                // result stays true. Unlike in WalkRows, a row that comes with false is not used.
                if (!query.GetMediaTWRNext(code, nameEN, nameJP, nameIN, materialCode, localizeKey, &error) ||
                    Failed(error) || code.isEmpty())
                    break;
                const QString mediaCode = MakeMediaCode(code);
                // Everything before the last five characters must equal the configured prefix: a
                // code "AB12345" belongs to the prefix "AB". A non-empty code has to be at least
                // five characters long, since first() takes no negative length.
                if (mediaCode.isEmpty() || QStringView(mediaCode).first(mediaCode.size() - 5) != m_strMediaCodePrefix)
                    continue;
                auto media = std::make_unique<CMediaData>();
                media->m_strCode = mediaCode;
                media->m_strNameEN = nameEN;
                media->m_strNameJP = nameJP;
                media->m_strNameIN = nameIN;
                media->m_strMaterialCode = materialCode;
                auto material = materialTexts.constFind(materialCode);
                if (material == materialTexts.cend()) {
                    QString text;
                    // The result is not tested: a material without a text leaves it empty, and the
                    // empty text is cached too, so it is not looked up again for the next medium.
                    ReadMaterialText(materialCode, text);
                    material = materialTexts.insert(materialCode, text);
                }
                media->m_strMaterialText = *material;
                media->m_nState = CMediaData::kStateRegistered;
                if (m_pStore)
                    m_pStore->AddMedia(std::move(media));
            }
        }
    }
    // Dropped so that the next load picks the file for the language then set and reads it again.
    m_materialTexts.reset();
    // Every use of the media database ends by closing it, so that other programs may open it.
    ledgerwell::CProfileDataBase::DeleteInstance(kMediaDatabase);
    return ok;
}
