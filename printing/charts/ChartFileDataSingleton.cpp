/*
 * Turns the chart INI into sets of definitions and answers questions about them by chart number
 * and index. The constructor takes the paths and set counts from the settings first, because
 * reading the sets depends on them. Path questions then join a definition's stored field to a
 * folder, for layouts the one picked by the measuring-device file. The load state lives outside
 * the instance, so it can be asked without creating the store.
 */
#include "printing/charts/ChartFileDataSingleton.h"

#include "foundation/settings/AppParamSingleton.h"
#include "platform/Ansi.h"
#include "platform/Path.h"
#include "platform/PrivateProfile.h"
#include "platform/Singleton.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

platform::SingletonHolder<CChartFileDataSingleton>& Holder()
{
    static platform::SingletonHolder<CChartFileDataSingleton> holder;
    return holder;
}

platform::LoadState& State()
{
    static platform::LoadState state;
    return state;
}

// The reads of the private-profile calls with a 256-character buffer.
constexpr int kValueChars = 256;

// A 256-character buffer holds 255 characters and the terminating zero, hence the cut. A missing
// key reads as empty text.
QString ReadText(const platform::PrivateProfileFile& ini, const QString& section, const QString& key)
{
    return ini.Get(section, key).value_or(QString()).left(kValueChars - 1);
}

int ReadInt(const platform::PrivateProfileFile& ini, const QString& section, const QString& key, int def)
{
    const auto value = ini.Get(section, key);
    return value ? platform::ParseProfileInt(*value, def) : def;
}

} // namespace

CChartFileDataSingleton* CChartFileDataSingleton::GetInstance()
{
    // The paths are copied from the settings at creation. A later change there is seen only after
    // DeleteInstance and a new GetInstance.
    return Holder().Get([] { return new CChartFileDataSingleton(CAppParamSingleton::GetInstance()); });
}

void CChartFileDataSingleton::DeleteInstance()
{
    Holder().Delete();
}

// Reads the flag only and does not trigger the load, so it tells about the INI only once
// GetInstance has run.
bool CChartFileDataSingleton::IsLoadSucceeded()
{
    return !State().Failed();
}

int CChartFileDataSingleton::GetErrorCode()
{
    return State().Code();
}

QString CChartFileDataSingleton::GetErrorText()
{
    return State().Text();
}

CChartFileDataSingleton::CChartFileDataSingleton(const CAppParamSingleton* settings)
{
    if (settings) {
        settings->GetPath(CAppParamSingleton::PATH_FILE_CHART_CNV, m_strIniPath);
        settings->GetPath(CAppParamSingleton::PATH_FILE_DEVICE, m_strDevicePath);
        settings->GetPath(CAppParamSingleton::PATH_FLD_GRETAG1, m_strFolderGretag);
        settings->GetPath(CAppParamSingleton::PATH_FLD_XRITE1, m_strFolderXRite);
        settings->GetPath(CAppParamSingleton::PATH_FLD_EYEONE, m_strFolderEyeOne);
        settings->GetPath(CAppParamSingleton::PATH_FLD_EYEONEIO, m_strFolderEyeOneIO);
        settings->GetPath(CAppParamSingleton::PATH_FLD_EYEONEISIS, m_strFolderEyeOneISIS);
        settings->GetPath(CAppParamSingleton::PATH_FLD_REFERENCE, m_strFolderReference);
        // Must come before ReadSets, whose loop runs over both counts: 33 sets normally, 41 + 2 =
        // 43 here.
        if (settings->GetFlag(CAppParamSingleton::CODE_RIP) == CAppParamSingleton::CODE_RIP_ZEP) {
            m_nSetCount = kSetCountZEP;
            m_nOptionalSets = kOptionalSetsZEP;
        }
    }
    // A missing or unreadable INI reads as an empty one: Chart.000 then has no Count.
    ReadSets(platform::ReadPrivateProfileFile(m_strIniPath).value_or(platform::PrivateProfileFile()));
}

CChartFileDataSingleton::~CChartFileDataSingleton() = default;

// Set k must end up at m_sets[k], because chart numbers are used directly as indexes. That is why
// reading stops at a bad set and does not skip it. Calling this again destroys the old
// definitions, and pointers handed out by GetChartFileData with them.
void CChartFileDataSingleton::ReadSets(const platform::PrivateProfileFile& ini)
{
    State().SetError(0, QString());
    m_sets.clear();
    m_sets.reserve(size_t(m_nSetCount + m_nOptionalSets));
    for (int k = 0; k < m_nSetCount + m_nOptionalSets; ++k) {
        const QString section = QStringLiteral("Chart.%1").arg(k, 3, 10, QLatin1Char('0'));
        const int count = ReadInt(ini, section, QStringLiteral("Count"), 0);
        // Only a missing or non-positive Count ends the optional sets quietly; one above 999 is
        // still a failure below.
        if (k >= m_nSetCount && count <= 0)
            return;
        // Added before the Count is checked, so a refused set remains as an empty last one: after
        // a bad Chart.007, GetReadSetCount gives 8 and GetDefinitionCount(7) gives 0.
        ChartSet& set = m_sets.emplace_back();
        if (count <= 0 || count > kMaxDefinitions) {
            State().SetError(kErrorCount, section);
            State().MarkFailed();
            return;
        }
        const int pages = ReadInt(ini, section, QStringLiteral("Pages"), 1);
        const int flag = ReadInt(ini, section, QStringLiteral("Flag"), 0);
        set.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            auto data = std::make_unique<CChartFileData>();
            // Keys count from 1, indexes from 0: index 0 reads fileName001.
            const QString key = QStringLiteral("fileName%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            // Fields cut at the separators that exist; the fourth runs to the end.
            const QStringList fields = ReadText(ini, section, key).split(u'|');
            auto field = [&fields](int n) { return n < fields.size() ? fields[n] : QString(); };
            // Joins what the split took apart: "a|b|c|d|e" gives the reference "d|e". With fewer
            // than four fields it is empty and the definition is refused.
            QString reference = fields.size() > 3 ? QStringList(fields.mid(3)).join(u'|') : QString();
            // Only layout and reference are required; the two display texts may be empty.
            if (!field(0).isEmpty() && !reference.isEmpty()) {
                data->m_strLayoutFile = field(0);
                data->m_strField2 = field(1);
                data->m_strField3 = field(2);
                data->m_strReferenceFile = reference;
                data->m_nPages = pages;
                data->m_nFlag = flag;
            } else {
                State().SetError(kErrorDefinition, section + u'_' + key);
                State().MarkFailed();
            }
            // A refused definition is stored too, with its default values, so later ones keep
            // their index: with fileName002 broken, fileName003 is still index 2.
            set.push_back(std::move(data));
        }
    }
}

int CChartFileDataSingleton::GetDefinitionCount(int chart) const
{
    // Gives 0 for a chart number outside the sets, which lets GetChartFileData get by with
    // checking the index alone.
    return chart >= 0 && chart < int(m_sets.size()) ? int(m_sets[size_t(chart)].size()) : 0;
}

CChartFileData* CChartFileDataSingleton::GetChartFileData(int chart, int index) const
{
    if (index < 0 || index >= GetDefinitionCount(chart))
        return nullptr;
    // The store keeps ownership; the pointer lasts until the next ReadSets or the store's end.
    return m_sets[size_t(chart)][size_t(index)].get();
}

// For these charts the layout field is the whole path: no instrument folder goes in front, and the
// device file is not read.
bool CChartFileDataSingleton::UsesRawLayoutField(int chart)
{
    switch (chart) {
    case 1:
    case 2:
    case 24:
    case 25:
    case 26:
    case 30:
        return true;
    default:
        return false;
    }
}

QString CChartFileDataSingleton::WithoutExtension(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(platform::kPathSeparator);
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot counts only after the last separator, so a file "page" in a folder "charts.v2" keeps
    // its whole path. With neither character both positions are -1 and nothing is cut.
    return dot > slash ? path.left(dot) : path;
}

QString CChartFileDataSingleton::ExistingOrEmpty(const QString& path)
{
    return QFileInfo::exists(path) ? path : QString();
}

QString CChartFileDataSingleton::GetChartFileInfo(int chart, int kind, int index) const
{
    const CChartFileData* data = GetChartFileData(chart, index);
    if (!data)
        return {};
    switch (kind) {
    case INFO_LAYOUT_PATH: {
        if (UsesRawLayoutField(chart))
            return platform::FromStoredPath(data->m_strLayoutFile);
        const QString folder = GetDeviceLayoutFolder();
        // Joined without adding a separator, so the folder or the field has to supply it.
        return folder.isEmpty() ? QString() : folder + platform::FromStoredPath(data->m_strLayoutFile);
    }
    case INFO_NAME:
        return data->m_strField2;
    case INFO_DESCRIPTION:
        return data->m_strField3;
    case INFO_REFERENCE_PATH:
        return m_strFolderReference + platform::FromStoredPath(data->m_strReferenceFile);
    case INFO_FIRST_PAGE_IMAGE: {
        // Asks for the layout path through the same method, so the charts with a raw field are
        // covered too. A layout "abc.txt" leads to "abc_001.tif".
        const QString layout = GetChartFileInfo(chart, INFO_LAYOUT_PATH, index);
        return layout.isEmpty() ? QString() : ExistingOrEmpty(WithoutExtension(layout) + QStringLiteral("_001.tif"));
    }
    case INFO_DEVICE_REFERENCE_PATH: {
        const QString folder = GetDeviceLayoutFolder();
        return folder.isEmpty() ? QString() : folder + platform::FromStoredPath(data->m_strReferenceFile);
    }
    default:
        return {};
    }
}

bool CChartFileDataSingleton::ReadDeviceName(QString& name) const
{
    QFile file(m_strDevicePath);
    if (m_strDevicePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.read(kMaxDeviceNameBytes);
    // The name ends at the first zero byte, if there is one among the bytes read.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    name = platform::FromAnsi(bytes);
    return true;
}

QString CChartFileDataSingleton::GetMeasureDeviceName() const
{
    QString name;
    // The result can be ignored: name is set only on success and otherwise stays empty.
    ReadDeviceName(name);
    return name;
}

QString CChartFileDataSingleton::GetDeviceLayoutFolder() const
{
    QString name;
    if (!ReadDeviceName(name))
        return {};
    // Compared exactly: a name with a line break after it is an unknown instrument.
    const std::pair<const char*, const QString*> folders[] = {
        {"DeviceGretagSpectroScan", &m_strFolderGretag}, {"DeviceDTP41", &m_strFolderXRite},
        {"DeviceMinilino", &m_strFolderEyeOne},          {"DeviceI1IO", &m_strFolderEyeOneIO},
        {"DeviceDSCA", &m_strFolderEyeOneISIS},
    };
    for (const auto& [device, folder] : folders)
        if (name == QLatin1String(device))
            return *folder;
    // Reached when the file could be opened but names no listed instrument, an empty file
    // included.
    return m_strFolderGretag;
}

QString CChartFileDataSingleton::GetInkSetImagePath(int chart, int inkSetKind) const
{
    const QString layout = GetChartFileInfo(chart, INFO_LAYOUT_PATH, 0);
    if (layout.isEmpty())
        return {};
    // Kind 3 looks for a name ending in "[003]_001.bmp".
    return ExistingOrEmpty(WithoutExtension(layout) + QStringLiteral("[%1]_001.bmp").arg(inkSetKind, 3, 10, QLatin1Char('0')));
}
