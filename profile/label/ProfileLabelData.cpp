/*
 * Gathers what describes a profile and, if given, one print job into lists of label and value
 * pairs, and turns them into a chart label, a label text file or a report. CollectWith is the
 * centre: it empties the object, picks the job's profile file or the wrapper's data, and lets the
 * Fill methods add their lists. MakeLabelLines and WriteLabelFile collect for themselves, whereas
 * MakeLabelFileLines and WriteReport format what an earlier collect left, so they need one first.
 * A finished chart label is read line by line with GetNextLine. The registry of entry label
 * refreshers is shared by all label objects.
 */
#include "profile/label/ProfileLabelData.h"

#include "foundation/params/OptionDispCtrl.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/ValueToStringSingleton.h"
#include "platform/Ansi.h"
#include "platform/AtomicFile.h"
#include "platform/Format.h"
#include "platform/StringTable.h"
#include "profile/calibration/CalibrationContainerCtrl.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/MakerRegistry.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/ParameterEntries.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"

#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <memory>
#include <set>

using namespace tintcore;

namespace {

// These numbers go straight to the string table, so an id and its table text have to change
// together.
enum : unsigned
{
    IDS_SEPARATOR = 1100,
    IDS_STAGE = 1101,
    IDS_DEVICE_PROFILE = 1109,
    IDS_HIGH_SPEED = 1110,
    IDS_OVERPRINT = 1111,
    IDS_HALF_TONE = 1112,
    IDS_RENDERING = 1115,
    IDS_OUTPUT_TARGET = 1124,
    IDS_IMAGE_FILE = 1301,
    IDS_NOT_AVAILABLE = 1417,
    IDS_PANEL_SETTING = 1423,
    IDS_SPECIAL_COLOR_INFO = 1433,
    IDS_RGB_INPUT = 2021,
    IDS_CMYK_INPUT = 2022,
    IDS_RENDERING_INTENT = 2023,
    IDS_MM = 2037,
    IDS_INCH = 2038,
    IDS_LAYER = 2044,
    IDS_WHITE_INK = 2045,
    IDS_PASS = 2048,
    IDS_DIRECTION = 2049,
    IDS_WHITE_DENSITY = 2051,
    IDS_IMAGE_SIZE = 2054,
    IDS_QUALITY = 2080,
    // QualityText adds 0, 1 or 2 to this id, so 2082 and 2083 must stay the texts for normal and
    // fine.
    IDS_QUALITY_FAST = 2081,
    IDS_SILVER_INK = 2094,
    IDS_SILVER_DENSITY = 2099,
    IDS_PRINTER = 2406,
    IDS_INK_SET = 2407,
    IDS_MEDIA = 2408,
    IDS_OUTPUT_CONDITION = 2410,
    IDS_DEFAULT_CONDITION = 3002,
    IDS_ACTUAL_CONDITION = 3003,
    IDS_PROFILE_DATA = 3004,
};

// The white ink setting must be above this value before the white ink line names a quality; 255
// itself does not.
constexpr int kWhiteQualitySetting = 255;
// This set code and the ink code below pick the pattern whose density MetallicPatternDensity
// returns.
constexpr int kMetallicSetCode = 19;
constexpr int kSilverInkCode = 133;

const QString kCrLf = QStringLiteral("\r\n");

// The registry is built on the first call, so a refresher can be registered during static
// initialisation of another source file without depending on the order in which files are
// initialised.
CMakerRegistry<int, CProfileLabelData::EntryLabelRefresher>& Refreshers()
{
    // A calibration container shows its comment and kind, which its stored label may not.
    static CMakerRegistry<int, CProfileLabelData::EntryLabelRefresher> registry(
        {{ENTRY_CALIBRATIONCONTAINER, [](CProfileCtrl& profile, CProfileDataEntry& copy) {
              // The label is rewritten in the copy that FillEntryLabelLines made, so the entry in
              // the profile keeps its stored label.
              CCalibrationContainerCtrl container;
              container.SetProfileCtrl(&profile);
              container.UpdateLabelString(&copy);
          }}});
    return registry;
}

QString Text(unsigned id)
{
    return platform::LoadString(id);
}

QString Number(int value)
{
    return platform::Format(QStringLiteral("%d"), {value});
}

const CValueToStringSingleton& Values()
{
    return *CValueToStringSingleton::GetInstance();
}

// A job setting: the printer's panel decides when it is -1.
QString JobValue(int value, const QString& text)
{
    // The caller has already built the text when this runs, so the formatters are also called with
    // -1; their result is then dropped in favour of the panel text.
    return value == -1 ? Text(IDS_PANEL_SETTING) : text;
}

QString FileNameOf(const QString& path)
{
    // Labels show input profiles and images without their folders; an empty path gives an empty
    // name.
    return QFileInfo(path).fileName();
}

QString QualityText(int quality)
{
    // Quality 1 gives id 2082. Anything outside 0 to 2, such as the job's default of -1, gives an
    // empty text, and the quality caption then stands with nothing after its colon.
    return quality >= 0 && quality <= 2 ? Text(IDS_QUALITY_FAST + unsigned(quality)) : QString();
}

// "label:value" of the file and the report, "label:[value] " of a chart label.
QString FilePair(const LabelData& pair)
{
    return platform::Format(QStringLiteral("%s:%s"), {pair.strLabel, pair.strValue});
}

QString ChartPair(const LabelData& pair)
{
    // The chart label's pair format is itself a format, made from an escaped one first.
    static const QString format = platform::Format(QStringLiteral("%%s:[%%s] "));
    // The first pass turns each doubled percent sign into a single one, leaving "%s:[%s] ". A
    // label "Pass" with value "4" becomes "Pass:[4] ", whose closing blank separates it from the
    // next pair on a packed line.
    return platform::Format(format, {pair.strLabel, pair.strValue});
}

// The profile the label describes: the file a job names, else the wrapper's.
std::unique_ptr<CProfileData> LoadProfileOfJob(const QString& path)
{
    // Null stands both for a file that gets no reader and for one that fails to load; CollectWith
    // turns either into false. The reader goes away on return and the caller owns the data.
    std::unique_ptr<CProfileFile> reader(CProfileFile::CreateProfileFile(path, true));
    auto data = std::make_unique<CProfileData>();
    if (!reader || !reader->LoadData(data.get()))
        return nullptr;
    return data;
}

} // namespace

// Label id 0 means no label: the string table is not asked and only the value is kept.
LabelData::LabelData(unsigned labelId, const QString& value)
    : strLabel(labelId != 0 ? platform::LoadString(labelId) : QString()), strValue(value)
{
}

tagLabelOptions tagLabelOptions::FromSettings()
{
    const COptionDispCtrl settings;
    // A switch is on only if its key can be read and holds exactly 1; a missing key or any other
    // number leaves that part off the label.
    auto flag = [&settings](const char* key) {
        int value = 0;
        return settings.ReadInt(QStringLiteral("LABEL_SETTING"), QString::fromLatin1(key), value) &&
               value == 1;
    };
    tagLabelOptions options;
    options.bDeviceProfile = flag("DeviceProfile");
    options.bImageFile = flag("ImageFile");
    options.bProfileCondition = flag("ProfileCondition");
    options.bPrintCondition = flag("PrintCondition");
    options.bProfileData = flag("ProfileData");
    // Only unit 1 selects inches in FillConditionLines; any other number prints millimetres.
    settings.ReadInt(QStringLiteral("DISP_UNIT"), QStringLiteral("UnitID"), options.nUnitId);
    return options;
}

CProfileLabelData::EntryLabelRefresher CProfileLabelData::RegisterEntryLabelRefresher(int usedType,
                                                                                    EntryLabelRefresher refresher)
{
    // The old refresher has to be fetched before Set overwrites it. Returning it lets the caller
    // put it back later.
    EntryLabelRefresher replaced = Refreshers().Find(usedType);
    Refreshers().Set(usedType, std::move(refresher));
    return replaced;
}

CProfileLabelData::CProfileLabelData() = default;
CProfileLabelData::~CProfileLabelData() = default;

// Resets all that a collect fills, finished label lines included, so one object can serve several
// profiles in turn. The fixed time is not touched and stays in force for the next collect.
void CProfileLabelData::Clear()
{
    m_listLines.clear();
    m_listCondition.clear();
    m_listProfileSettings.clear();
    m_listJobSettings.clear();
    m_listEntryLabels.clear();
    m_listAll.clear();
    m_pStage.reset();
    m_pDevicePath.reset();
    m_pImageFile.reset();
    m_nProfileCategory = CATEGORY_PLAIN;
}

QDateTime CProfileLabelData::Now() const
{
    // A fixed time, when set, takes the place of the clock, which makes the output repeatable.
    return m_fixedTime.value_or(QDateTime::currentDateTime());
}

QString CProfileLabelData::FormatDateTime(const QDateTime& time, bool longForm)
{
    // The C locale keeps day and month names in English whatever the system language. The fifth of
    // March reads "March 5" in the long form and "03/05" in the short one; both use the 24-hour
    // clock.
    const QLocale c = QLocale::c();
    return longForm ? c.toString(time, QStringLiteral("dddd, MMMM d, yyyy, HH:mm:ss"))
                    : c.toString(time, QStringLiteral("MM/dd/yy HH:mm:ss"));
}

bool CProfileLabelData::Collect(CProfileCtrl* profile, const tagLabelPrintJob* job)
{
    return CollectWith(profile, job, tagLabelOptions::FromSettings());
}

bool CProfileLabelData::CollectWith(CProfileCtrl* profile, const tagLabelPrintJob* job,
                                    const tagLabelOptions& options)
{
    // Clearing comes before any check, so a failed collect leaves empty lists rather than the
    // lines of the previous profile.
    Clear();
    if (!profile)
        return false;
    // Owns the profile read for the job. The data pointer below may point into it, so it has to
    // live until the Fill methods are done; the lists keep their own strings.
    std::unique_ptr<CProfileData> loaded;
    const CProfileData* data = profile->GetProfileData();
    // The job's file replaces only the profile data. The condition names and the device profile
    // path still come from the wrapper passed in.
    if (job && !job->strProfilePath.isEmpty()) {
        loaded = LoadProfileOfJob(job->strProfilePath);
        if (!loaded)
            return false;
        data = loaded.get();
    }
    // Runs even when the wrapper holds no data, so such a profile still gets its condition lines
    // and the collect succeeds.
    FillConditionLines(*profile, data, job, options);
    if (data) {
        FillProfileSettingLines(*profile, *data);
        if (job && !job->bChartPrint)
            FillJobSettingLines(*profile, *data, *job);
        FillEntryLabelLines(*profile, *data);
    }
    // FillProfileSettingLines adds five pairs whenever it runs, so the list is empty here only
    // when there was no data. The single "not available" pair then stands in for the settings.
    if (m_listProfileSettings.empty())
        m_listProfileSettings.emplace_back(IDS_NOT_AVAILABLE, QString());
    return true;
}

void CProfileLabelData::FillConditionLines(CProfileCtrl& profile, const CProfileData* data,
                                           const tagLabelPrintJob* job, const tagLabelOptions& options)
{
    // The stage needs both data and a job, so a label file, which is collected without a job, has
    // none. It stays out of m_listAll; MakeLabelLines puts it behind the date.
    if (data && job) {
        const CProfileDataEntry* model = data->GetProfileDataEntryFromList(ENTRY_MODEL);
        m_pStage = LabelData(IDS_STAGE, model ? platform::FromAnsi(model->GetLabelString()) : QString());
    }
    // The path goes into m_listAll whatever the options say. The options decide only in
    // MakeLabelLines, so the report shows it even when the chart label does not.
    if (!profile.GetFilePath().isEmpty()) {
        m_pDevicePath = LabelData(IDS_DEVICE_PROFILE, profile.GetFilePath());
        m_listAll.push_back(*m_pDevicePath);
    }
    if (job && !job->bChartPrint) {
        m_pImageFile = LabelData(IDS_IMAGE_FILE, FileNameOf(job->strImageFile));
        m_listAll.push_back(*m_pImageFile);
        const bool inch = options.nUnitId == 1;
        // Job sizes are in millimetres. An image of 210 by 297 prints as "210.00 x 297.00" with
        // the millimetre text, or divided by 25.4 as "8.27 x 11.69" with the inch text.
        const double divisor = inch ? 25.4 : 1.0;
        m_listAll.emplace_back(IDS_IMAGE_SIZE,
                               platform::Format(QStringLiteral("%.2f x %.2f[%s]"),
                                                {job->dImageWidth / divisor, job->dImageHeight / divisor,
                                                 Text(inch ? IDS_INCH : IDS_MM)}));
    }
    // Without a condition the four pairs are still added with empty values, so the label keeps the
    // same rows.
    const CProfileCondition* condition = profile.GetCondition();
    m_listCondition.emplace_back(IDS_PRINTER, condition ? condition->GetPrinterName() : QString());
    m_listCondition.emplace_back(IDS_INK_SET, condition ? condition->GetInkSetName() : QString());
    m_listCondition.emplace_back(IDS_MEDIA, condition ? condition->GetMediaDisplayName() : QString());
    m_listCondition.emplace_back(IDS_OUTPUT_CONDITION,
                                 condition ? condition->GetOutputSettingName() : QString());
    if (job) {
        const QString target =
            job->nOutputKind == tagLabelPrintJob::OUTPUT_PORT
                ? platform::Format(QStringLiteral("%s"), {job->strPort})
                : platform::Format(QStringLiteral("%s(%s)"), {job->strPort, job->strPortDetail});
        m_listCondition.emplace_back(IDS_OUTPUT_TARGET, target);
    }
    // Only the report reads m_listAll: device path, image file and size, then the condition pairs.
    // Profile settings, job settings and entry labels are not part of it.
    m_listAll.insert(m_listAll.end(), m_listCondition.begin(), m_listCondition.end());
}

void CProfileLabelData::FillProfileSettingLines(CProfileCtrl& profile, const CProfileData& data)
{
    const _tagDeviceProfileInfo& info = data.GetProfileInfo();
    const CProfileCondition* condition = profile.GetCondition();
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    const QString model = condition ? condition->GetModelCode() : QString();
    // A model that prints by its own pass-mask scheme shows its display pass and layer for the
    // output setting of that scheme.
    const QString tova = models ? models->GetTOVARes(model) : QString();
    // The output setting must match too; another setting of the same model shows the profile's
    // stored numbers. The scheme name is non-empty only when the model table exists, so the models
    // calls guarded by this flag need no null check of their own.
    const bool tovaCase = !tova.isEmpty() && condition && tova == condition->GetOutputSettingModeKey();

    const QString notAvailable = Text(IDS_NOT_AVAILABLE);
    QString pass = notAvailable;
    // The stored number is tested first: a profile with -1 shows "not available" even where the
    // model has a display pass. The overprint below follows the same rule.
    if (info.nPass != -1)
        pass = Number(tovaCase ? models->GetDisplayPass(model) : info.nPass);
    QString overprint = notAvailable;
    if (info.nOverprint != -1)
        overprint =
            platform::Format(QStringLiteral("%d%s"),
                             {tovaCase ? models->GetDisplayLayer(model) : info.nOverprint, Text(IDS_LAYER)});
    const bool v3 = data.IsV3();
    m_listProfileSettings.emplace_back(IDS_PASS, pass);
    m_listProfileSettings.emplace_back(IDS_DIRECTION, Values().GetPrintDirectionString(info.nDirection));
    m_listProfileSettings.emplace_back(IDS_HIGH_SPEED, Values().GetOnOffString(info.nHighSpeed));
    m_listProfileSettings.emplace_back(IDS_OVERPRINT, overprint);
    m_listProfileSettings.emplace_back(IDS_HALF_TONE, v3 ? Values().GetHalfToneExString(info.nHalftone)
                                                         : Values().GetHalfToneString(info.nHalftone));
    // V3 is tested first, so a V3 profile counts as V3 even if IsGrayBalance would also hold.
    // Without data this method does not run and the category stays as Clear set it.
    if (v3)
        m_nProfileCategory = CATEGORY_V3;
    else if (data.IsGrayBalance())
        m_nProfileCategory = CATEGORY_GRAY_BALANCE;
    else
        m_nProfileCategory = CATEGORY_PLAIN;
}

void CProfileLabelData::FillJobSettingLines(CProfileCtrl& profile, const CProfileData& data,
                                            const tagLabelPrintJob& job)
{
    // The version of the profile data, not of the job, decides which halftone names the job's
    // number is looked up in and whether a bit depth line appears.
    const bool v3 = data.IsV3();
    m_listJobSettings.emplace_back(IDS_PASS, JobValue(job.nPass, Number(job.nPass)));
    m_listJobSettings.emplace_back(
        IDS_DIRECTION, JobValue(job.nDirection, Values().GetPrintDirectionString(job.nDirection)));
    m_listJobSettings.emplace_back(IDS_HIGH_SPEED,
                                   JobValue(job.nHighSpeed, Values().GetOnOffString(job.nHighSpeed)));
    m_listJobSettings.emplace_back(
        IDS_OVERPRINT, JobValue(job.nOverprint,
                                platform::Format(QStringLiteral("%d%s"), {job.nOverprint, Text(IDS_LAYER)})));
    m_listJobSettings.emplace_back(IDS_HALF_TONE,
                                   JobValue(job.nHalftone, v3 ? Values().GetHalfToneExString(job.nHalftone)
                                                              : Values().GetHalfToneString(job.nHalftone)));
    m_listJobSettings.emplace_back(IDS_RGB_INPUT, FileNameOf(job.strRGBProfile));
    m_listJobSettings.emplace_back(IDS_CMYK_INPUT, FileNameOf(job.strCMYKProfile));
    m_listJobSettings.emplace_back(IDS_RENDERING_INTENT,
                                   Values().GetRenderingIntentString(job.nRenderingIntent));
    if (v3)
        m_listJobSettings.emplace_back(IDS_RENDERING, Values().GetBitDepthString(job.nBitDepth));
    const QString quality = Text(IDS_QUALITY) + u':' + QualityText(job.nQuality);
    if (job.nLayerOrder != 0) {
        // The doubled percent sign prints one, so a density of 80 ends in ": 80% ". The closing
        // blank parts it from the quality text that may follow.
        QString value =
            platform::Format(QStringLiteral("%s : %d%% "), {Text(IDS_WHITE_DENSITY), job.nWhiteDensity});
        const CProfileCondition* condition = profile.GetCondition();
        if (condition && condition->GetWhiteInkSetting() > kWhiteQualitySetting)
            value += quality;
        m_listJobSettings.emplace_back(IDS_WHITE_INK, value);
    }
    // Unlike the white ink line, the silver ink line carries the quality whatever the condition's
    // white ink setting is.
    if (job.nSpecialInkKind != 0)
        m_listJobSettings.emplace_back(
            IDS_SILVER_INK,
            platform::Format(QStringLiteral("%s : %d%%  "), {Text(IDS_SILVER_DENSITY), job.nSilverDensity}) +
                quality);
}

void CProfileLabelData::FillEntryLabelLines(CProfileCtrl& profile, const CProfileData& data)
{
    const bool metallic = data.GetProfileInfo().nProcessKind == CProfileCtrl::kProcessKindMetallic;
    // Works on a copy because a refresher may rewrite the label, and the profile is only being
    // read here. The copy is temporary: callers must turn its label into a QString within the same
    // statement.
    auto refreshed = [&profile](const CProfileDataEntry& entry) {
        std::unique_ptr<CProfileDataEntry> copy(CProfileDataEntry::CreateCopy(entry));
        if (const auto refresher = Refreshers().Find(copy->GetUsedType()))
            refresher(profile, *copy);
        return copy;
    };
    // Used types that already have a label. Each type appears once, with the first non-empty label
    // met in route order.
    std::set<int> listed;
    POSITION routes = data.GetRouteStartPos();
    while (routes) {
        const CProfileRoute* route = data.GetNextRoute(routes);
        for (int i = 0; i < route->GetCount(); ++i) {
            const CProfileDataEntry* entry = route->GetAt(i);
            const int type = entry->GetUsedType();
            // The model is left out here because its label is already the stage text of a job.
            if (type == ENTRY_IMAGE || type == ENTRY_MODEL || type == ENTRY_COLORREPLACE ||
                listed.count(type))
                continue;
            QString label;
            if (type == ENTRY_CALIBRATIONHISTORY) {
                // The history shows its first calibration, the child after the basis.
                const auto* history = dynamic_cast<const CContainerEntry*>(entry);
                // A history holding only the basis has no calibration to show, so its label stays
                // empty and it is passed over. The child is refreshed by its own used type, not by
                // that of the history.
                if (history && history->GetEntryCount() > 1)
                    label = platform::FromAnsi(refreshed(*history->GetProfileDataEntry(1))->GetLabelString());
            } else if (type == ENTRY_SPECIALCOLORINFO && metallic) {
                // The label is composed from the entry's parameters instead of its stored label,
                // so it shows the density of the recommended silver pattern.
                label = Text(IDS_SPECIAL_COLOR_INFO) + Text(IDS_SEPARATOR) + Text(IDS_SILVER_INK) +
                        Text(IDS_SILVER_DENSITY) +
                        platform::Format(QStringLiteral(" %d %%"), {MetallicPatternDensity(*entry)});
            } else {
                label = platform::FromAnsi(refreshed(*entry)->GetLabelString());
            }
            // The type is not marked as listed when the label is empty, so a later entry of the
            // same type, in this route or another, can still supply one.
            if (label.isEmpty())
                continue;
            m_listEntryLabels.append(label);
            listed.insert(type);
        }
    }
}

// The layout is fixed: time, condition, profile settings, then entry labels, with blank lines
// between the parts. The label options and maxChars play no role, so each pair has its own line.
QStringList CProfileLabelData::MakeLabelFileLines() const
{
    QStringList lines{FormatDateTime(Now(), false), QString()};
    for (const LabelData& pair : m_listCondition)
        lines.append(FilePair(pair));
    lines.append(QString());
    lines.append(Text(IDS_DEFAULT_CONDITION));
    for (const LabelData& pair : m_listProfileSettings)
        lines.append(FilePair(pair));
    lines.append(QString());
    lines.append(Text(IDS_PROFILE_DATA));
    lines.append(m_listEntryLabels);
    return lines;
}

bool CProfileLabelData::WriteLabelFile(const QString& path, CProfileCtrl* profile, QString* error)
{
    // With no job, CollectWith can fail only for a null profile, which is what the message says.
    // Default options are enough because nothing in the file depends on the user's label settings.
    if (!CollectWith(profile, nullptr, tagLabelOptions())) {
        if (error)
            *error = QStringLiteral("No profile to describe.");
        return false;
    }
    QString text;
    for (const QString& line : MakeLabelFileLines())
        text += line + kCrLf;
    // The whole text is built and converted first, then handed over in one atomic write, so that a
    // failure does not leave a half-written label under the path.
    return platform::WriteFileAtomic(path, platform::ToAnsi(text), error);
}

// Fills lines greedily, counting the blank that ends each pair. With maxChars 20 and three pairs
// of 9 characters, the first two share a line of 18; the third would make 27 and starts a new
// line. A line is broken only between pairs, so a pair longer than maxChars stands alone and
// uncut.
void CProfileLabelData::PackPairs(const std::vector<LabelData>& pairs, int maxChars)
{
    QString line;
    for (const LabelData& pair : pairs) {
        const QString text = ChartPair(pair);
        if (!line.isEmpty() && line.size() + text.size() > maxChars) {
            m_listLines.append(line);
            line.clear();
        }
        line += text;
    }
    if (!line.isEmpty())
        m_listLines.append(line);
}

bool CProfileLabelData::MakeLabelLines(CProfileCtrl* profile, const tagLabelPrintJob* job, int maxChars)
{
    return MakeLabelLines(profile, job, maxChars, tagLabelOptions::FromSettings());
}

bool CProfileLabelData::MakeLabelLines(CProfileCtrl* profile, const tagLabelPrintJob* job, int maxChars,
                                       const tagLabelOptions& options)
{
    if (!CollectWith(profile, job, options))
        return false;
    // The label opens with a line of one blank. It is not an empty string, which is what
    // GetNextLine returns once there are no lines left.
    m_listLines.append(QStringLiteral(" "));
    QString first = FormatDateTime(Now(), true) + u' ';
    if (m_pStage)
        first += ChartPair(*m_pStage);
    m_listLines.append(first);
    if (options.bDeviceProfile && m_pDevicePath)
        m_listLines.append(ChartPair(*m_pDevicePath));
    if (options.bImageFile && m_pImageFile)
        m_listLines.append(ChartPair(*m_pImageFile));
    // The condition pairs are printed whatever the options are; the sections after them each
    // depend on a switch.
    PackPairs(m_listCondition, maxChars);
    if (options.bProfileCondition) {
        m_listLines.append(Text(IDS_DEFAULT_CONDITION));
        PackPairs(m_listProfileSettings, maxChars);
    }
    // A chart print or a call without a job collects no job settings, and the heading is then left
    // out as well.
    if (options.bPrintCondition && !m_listJobSettings.empty()) {
        m_listLines.append(Text(IDS_ACTUAL_CONDITION));
        PackPairs(m_listJobSettings, maxChars);
    }
    if (options.bProfileData) {
        m_listLines.append(Text(IDS_PROFILE_DATA));
        // Entry labels go in one per line and are not measured against maxChars.
        m_listLines.append(m_listEntryLabels);
    }
    return true;
}

// Positions count from 1, and 0 means the end. With two lines, position 1 returns the first and
// moves to 2; position 2 returns the second and sets 0. The last line therefore arrives together
// with position 0, so a caller has to use the returned line before testing the position. A
// position out of range gives an empty string and 0.
QString CProfileLabelData::GetNextLine(int& pos) const
{
    if (pos <= 0 || pos > m_listLines.size()) {
        pos = 0;
        return QString();
    }
    const QString line = m_listLines[pos - 1];
    pos = pos < m_listLines.size() ? pos + 1 : 0;
    return line;
}

bool CProfileLabelData::WriteReport(QIODevice* file) const
{
    // The caller opens the device beforehand and closes it afterwards; here it is only written to.
    if (!file || !file->isWritable())
        return false;
    QString text = platform::Format(QStringLiteral("%s\r\n\r\n"), {FormatDateTime(Now(), false)});
    for (const LabelData& pair : m_listAll)
        text += FilePair(pair) + kCrLf;
    const QByteArray bytes = platform::ToAnsi(text);
    // One write call takes everything, and a short write counts as failure just as an error does.
    return file->write(bytes) == bytes.size();
}

// Returns the density of the first recommended pattern that has the metallic set code and contains
// the silver ink, or -1 when the entry is of another kind, cannot be parsed, has an unexpected
// layout or holds no such pattern.
int MetallicPatternDensity(const CProfileDataEntry& specialColorEntry)
{
    // Parsing fills the entry object, and the caller's entry is const, so a copy is parsed
    // instead.
    std::unique_ptr<CProfileDataEntry> copy(CProfileDataEntry::CreateCopy(specialColorEntry));
    auto* entry = dynamic_cast<CSpecialColorInfoEntry*>(copy.get());
    if (!entry || (!entry->IsParsed() && !entry->BufferToData()))
        return -1;
    const CSpecialColorInfoData* list = entry->GetSpecialColorInfoData();
    // Only the first record is looked at; further records do not count.
    const CSpecialColorInfoDataEntry* record = list->GetCount() > 0 ? list->GetAt(0) : nullptr;
    if (!record || record->GetParamsCount() < 2)
        return -1;
    // Group 0: a 4-value header, then per pattern its number, flag count, print method, set
    // code, code count n, n ink codes, four reserved values, the recommend flag, 10 and a link.
    // Group 1: per pattern its number, a reserved value, the level and the density, then six more.
    const long patterns = record->GetPatternCount();
    // GetParameterMax is used as a number of values, not as a highest index. The checks below make
    // sure the values after the header divide evenly among the patterns and that group 1 has ten
    // for each.
    const long size0 = record->GetParameterMax(0);
    if (patterns <= 0 || size0 < 4 || (size0 - 4) % patterns != 0 ||
        record->GetParameterMax(1) < 10 * patterns)
        return -1;
    // The pattern length is derived, not read, so all patterns must have equally many ink codes.
    // Twelve values surround the codes: five before and seven after. With 32 values and 2
    // patterns, the stride is (32 - 4) / 2 = 14, which leaves 2 codes each.
    const long stride = (size0 - 4) / patterns;
    const long codes = stride - 12;
    if (codes < 0)
        return -1;
    // A value that cannot be read becomes -1. That matches none of the codes compared below, and
    // as a density it already means "not found".
    auto value = [record](long index, int group) {
        long v = -1;
        return record->GetParameter(int(index), group, v) ? v : -1;
    };
    for (long p = 0; p < patterns; ++p) {
        // Continuing with a stride of 14, the second pattern starts at 18: its set code is at 21,
        // its ink codes at 23 and 24, and its recommend flag at 18 + 9 + 2 = 29.
        const long base = 4 + p * stride;
        if (value(base + 3, 0) != kMetallicSetCode || value(base + 9 + codes, 0) != 1)
            continue;
        for (long c = 0; c < codes; ++c)
            if (value(base + 5 + c, 0) == kSilverInkCode)
                return int(value(10 * p + 3, 1));
    }
    return -1;
}
