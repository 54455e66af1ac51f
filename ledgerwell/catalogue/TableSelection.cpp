/*
 * Opens, filters, walks and fills catalogue tables through RecordsetAccess. The functions keep no
 * state of their own: the filter and the current row belong to the table passed in, so a selecting
 * step such as TrySelect or SelectPassSteps decides which row a following read or write works on.
 * Filter texts are built by the filter functions first and set on the table afterwards. Where
 * nullptr is passed as the error, a failure is either tolerated or must not replace the reason
 * already recorded.
 */
#include "ledgerwell/catalogue/TableSelection.h"

#include "ledgerwell/catalogue/ACAliasOutputName.h"

namespace ledgerwell::detail {

bool OpenTableAtFirst(CDBAccess& access, RecordsetAccess*& table, const char* name, CError* error)
{
    // No filter is cleared here, and the result of MoveFirst is dropped, so a table that is
    // already open gives true even when it has no first row.
    if (table) {
        table->MoveFirst(nullptr);
        return true;
    }
    table = access.GetRecordsetAccess(QLatin1String(name), error, false);
    return table != nullptr;
}

// The flag behind moveFailed is only ever set to true, so the caller must start it at false to
// tell a failed move from the end of the walk. After a failed move the filter is left as it was.
bool MoveNextOrEnd(RecordsetAccess& table, CError* error, bool* moveFailed)
{
    if (!table.MoveNext(error)) {
        if (moveFailed)
            *moveFailed = true;
        return false;
    }
    if (!table.IsEOF())
        return true;
    table.SetFilter(QString(), nullptr);
    return false;
}

int TrySelect(RecordsetAccess& table, const QString& filter, CError* error)
{
    // SetFilter gives false both for an empty selection and for a refused filter; only the reason
    // in a fresh CError tells them apart. A caller's error may already carry an older reason, so
    // it is not tested here, and it is written only when the result is -1.
    CError local;
    if (table.SetFilter(filter, &local))
        return 1;
    if (local.GetErrorReason() == 0)
        return 0;
    if (error)
        *error = local;
    return -1;
}

QString ModelFilter(const QString& modelCode, const QString& subCode, const QString& internalCode)
{
    return FormatFilter(QStringLiteral("ModelCode = '%1' AND ModelSubCode = '%2' AND InternalCode = '%3'"),
                        modelCode, subCode, internalCode);
}

QString ModelFilter(const tagOutputInfo& output, bool onlyHandled)
{
    QString filter = ModelFilter(output.szModelCode, output.szModelSubCode, output.szInternalCode);
    if (onlyHandled)
        filter += QStringLiteral(" AND IsHandling = '1'");
    return filter;
}

QString MediaNameFilter(const QString& mediaCode, int32_t deviceTintwright)
{
    return FormatFilter(QStringLiteral("MediaCode = '%1' AND DeviceTintwright = '%2'"), mediaCode,
                        deviceTintwright);
}

QString ColorModeFilter(int32_t colorMode, bool onlyInstalled)
{
    if (onlyInstalled)
        return FormatFilter(QStringLiteral("ColorModeCode = '%1' AND Uninstall = '%2'"), colorMode, 0);
    return FormatFilter(QStringLiteral("ColorModeCode = '%1'"), colorMode);
}

bool ReadColumns(RecordsetAccess& table, std::initializer_list<ColumnRef> columns, CError* error)
{
    for (const ColumnRef& column : columns) {
        const QLatin1String name(column.name);
        // Each ColumnRef constructor fills exactly one of the three pointers, so text is certain
        // to be set once the other two are null. Columns read before a failing one keep their new
        // values.
        const bool read = column.number        ? table.GetLong(name, *column.number, error)
                          : column.shortNumber ? table.GetShort(name, *column.shortNumber, error)
                                               : table.GetText(name, *column.text, error);
        if (!read)
            return false;
    }
    return true;
}

bool ReadCurrentRow(RecordsetAccess* table, std::initializer_list<ColumnRef> columns, CError* error)
{
    // The order of the tests matters: a null table or a position past the rows stops the chain
    // before any column is read.
    return table && table->IsValidPosition() && ReadColumns(*table, columns, error);
}

bool ReadModelNames(RecordsetAccess& model, _tagDBDeviceProfileInfo& info, CError* error)
{
    QString name;
    if (!model.GetText(QStringLiteral("Name"), name, error))
        return false;
    // InternalName is optional, so its failure is not reported and counts as empty. With Name "A"
    // and InternalName "B" the display name is "A (B)"; without the latter it is just "A". The
    // record is not touched until the required Name has been read.
    QString internalName;
    if (!model.GetText(QStringLiteral("InternalName"), internalName, nullptr))
        internalName.clear();
    info.ModelName = name;
    info.InternalName = internalName;
    info.ModelDisplayName = internalName.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, internalName);
    return true;
}

QString InksetDisplayName(int32_t inkTypeCode, const QString& variation, const QString& colorset)
{
    if (inkTypeCode == 16 || inkTypeCode == 20)
        return variation;
    return InksetName(variation, colorset);
}

QString InksetName(const QString& variation, const QString& colorset)
{
    return QStringLiteral("%1 %2").arg(variation, colorset);
}

bool SelectPassSteps(RecordsetAccess& pass, const _tagDBDeviceProfileInfo& info,
                     std::initializer_list<PassStep> steps, CError* error)
{
    // The order of the steps is their priority, since the first match ends the search and leaves
    // its filter on the table. A refused filter is passed over like an empty one, so error may
    // hold a reason from an earlier step even when a later one succeeds.
    for (const PassStep& step : steps) {
        const QString filter = FormatFilter(
            QStringLiteral(
                "ModelJointCode='%1' AND InksetCode='%2' AND PrintModeSetNumber='%3' AND Action='%4' "
                "AND WaveInfo='%5' AND OutputSettingCode='%6' AND HQ='%7' AND Label='%8' "),
            info.ModelJointCode, step.inksetCode, int32_t(info.PrintModeSetNumber), info.ActionValue(),
            int32_t(step.waveInfo), info.OutputSettingCode, info.HQ, step.label);
        if (pass.SetFilter(filter, error))
            return true;
    }
    return false;
}

bool ReadDotTypeName(RecordsetAccess& dotType, int32_t dotTypeCode, QString& name, CError* error)
{
    return dotType.SetFilter(FormatFilter(QStringLiteral("DotTypeCode='%1'"), dotTypeCode), error) &&
           dotType.GetText(QStringLiteral("DotTypeName"), name, error);
}

QString ResolutionName(int32_t scanResolution, int32_t feedResolution)
{
    return QStringLiteral("%1x%2").arg(scanResolution).arg(feedResolution);
}

bool OutputSettingLabel(CACAliasOutputName& alias, const tagOutputInfo& output, const QString& dotTypeName,
                        WithoutAliasTable without, QString& label, CError* error)
{
    QString outputName;
    if (without == WithoutAliasTable::UseResolutions) {
        // The failure is expected here and stays unreported: resolutions 720 and 1440 then give
        // "720x1440" as the name, followed by a space and the dot type.
        if (!alias.GetOutputSettingName(&output, outputName, nullptr))
            outputName = ResolutionName(output.nScanResolution, output.nFeedResolution);
    } else if (!alias.GetOutputSettingName(&output, outputName, error)) {
        return false;
    }
    label = QStringLiteral("%1 %2").arg(outputName, dotTypeName);
    return true;
}

bool NoLabelDisplayName(RecordsetAccess& dotType, CACAliasOutputName& alias,
                        const _tagDBDeviceProfileInfo& info, QString& label, CError* error)
{
    QString dotTypeName, composed;
    if (!ReadDotTypeName(dotType, info.DotTypeCode, dotTypeName, error) ||
        !OutputSettingLabel(alias, info.OutputInfo, dotTypeName, WithoutAliasTable::Fail, composed, error))
        return false;
    // A composed name of 40 characters keeps its first 32; a shorter one is taken whole.
    label = composed.left(kDisplayLabelChars);
    return true;
}

bool TakeProfileCode(RecordsetAccess& counter, const QString& counterColumn, RecordsetAccess& row,
                     const QString& codeColumn, int32_t& code, CError* error)
{
    int32_t source = 0;
    // The row takes the code before the counter moves, so a row that refuses it uses up no code.
    // With the counter at 41, the row and the caller get 41 and the counter is stored as 42. The
    // row itself is not stored here; its Update is left to the caller.
    if (!counter.GetLong(counterColumn, source, error) || !row.SetLong(codeColumn, source, error))
        return false;
    if (!counter.SetLong(counterColumn, source + 1, error) || !counter.Update(error)) {
        counter.CancelUpdate(nullptr);
        return false;
    }
    code = source;
    return true;
}

int AddMediaNameRow(RecordsetAccess& media, const _tagDBDeviceProfileInfo& info, CError* error)
{
    const int present = TrySelect(media, MediaNameFilter(info.MediaCode, info.DeviceTintwright), error);
    // TrySelect's 1 for a found row becomes 0, nothing added, while its -1 is passed on as a
    // failure.
    if (present != 0)
        return present > 0 ? 0 : -1;
    // The filter that has just matched nothing is lifted before the new row is added.
    media.SetFilter(QString(), nullptr);
    if (media.AddRecord(error) && media.SetText(QStringLiteral("MediaCode"), info.MediaCode, error) &&
        media.SetLong(QStringLiteral("DeviceTintwright"), info.DeviceTintwright, error) &&
        media.SetText(QStringLiteral("Name"), info.MediaName, error) &&
        media.SetText(QStringLiteral("MediaMaterialCode"), info.MediaMaterialCode, error) &&
        media.Update(error))
        return 1;
    // Drops the half-filled row; nullptr keeps the reason of the step that failed.
    media.CancelUpdate(nullptr);
    return -1;
}

bool SetUserMediaColumns(RecordsetAccess& media, const QString& mediaCode, const QString& nameIN,
                         const QString& nameJP, const QString& nameEN, const QString& materialCode,
                         CError* error)
{
    // Stops at the first column refused. AddRecord must come before this call, and Update or
    // CancelUpdate is up to the caller.
    return media.SetText(QStringLiteral("MediaCode"), mediaCode, error) &&
           media.SetText(QStringLiteral("NameIN"), nameIN, error) &&
           media.SetText(QStringLiteral("NameJP"), nameJP, error) &&
           media.SetText(QStringLiteral("NameEN"), nameEN, error) &&
           media.SetText(QStringLiteral("MediaMaterialCode"), materialCode, error);
}

} // namespace ledgerwell::detail
