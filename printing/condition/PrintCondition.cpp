/*
 * Holds the settings of a print and turns them into the data of its label. CopyFrom takes over the
 * settings of another condition, and the special and silver ink lists go through one shared pair
 * of helpers. BuildLabelData has LabelJob gather the settings into one job, lets the label data
 * make its lines from it and the profile, and keeps the result in m_pLabelData.
 */
#include "printing/condition/PrintCondition.h"

#include "foundation/settings/AppParamSingleton.h"
#include "platform/StringTable.h"
#include "profile/label/LabelPrintJob.h"
#include "profile/label/ProfileLabelData.h"

#include <algorithm>

// Copies member by member, so a new setting has to be added here by hand. The profile path,
// chart-print flag, image file, image size and label data are not taken over and keep their
// values. A null or identical source changes nothing.
void CPrintCondition::CopyFrom(const CPrintCondition* other)
{
    if (!other || other == this)
        return;
    m_nPass = other->m_nPass;
    m_nDirection = other->m_nDirection;
    m_nHighSpeed = other->m_nHighSpeed;
    m_nHalftone = other->m_nHalftone;
    m_nOverprint = other->m_nOverprint;
    m_bMirror = other->m_bMirror;
    m_nRotation = other->m_nRotation;
    m_byReserved = other->m_byReserved;
    m_dOffsetScan = other->m_dOffsetScan;
    m_dOffsetFeed = other->m_dOffsetFeed;
    m_nLayerOrder = other->m_nLayerOrder;
    m_nWhiteDensity = other->m_nWhiteDensity;
    m_nSpecialInkCount = other->m_nSpecialInkCount;
    // The whole array is copied, whatever the count says, so the entries behind the count come
    // along too.
    std::copy(std::begin(other->m_aSpecialInks), std::end(other->m_aSpecialInks), m_aSpecialInks);
    m_nSlotSetting = other->m_nSlotSetting;
    m_nPriority = other->m_nPriority;
    m_nHighDensity = other->m_nHighDensity;
    m_nSpecialInkKind = other->m_nSpecialInkKind;
    m_nSilverDensity = other->m_nSilverDensity;
    m_nSilverInkCount = other->m_nSilverInkCount;
    std::copy(std::begin(other->m_aSilverInks), std::end(other->m_aSilverInks), m_aSilverInks);
    m_nQuality = other->m_nQuality;
    m_nPrintArea = other->m_nPrintArea;
    m_strRGBProfile = other->m_strRGBProfile;
    m_strCMYKProfile = other->m_strCMYKProfile;
    m_nRenderingIntent = other->m_nRenderingIntent;
    m_bColorMatching = other->m_bColorMatching;
    m_nBitDepth = other->m_nBitDepth;
    m_nLabelSize = other->m_nLabelSize;
    m_nDataType = other->m_nDataType;
    m_port = other->m_port;
    m_strSpecialColorFile = other->m_strSpecialColorFile;
}

namespace {
void SetList(int count, const int* values, int& storedCount, int* list)
{
    // A count of 0 or below, or a null pointer, leaves the stored list and its count as they were;
    // such a call does not empty the list.
    if (count <= 0 || !values)
        return;
    // A longer list is cut to the maximum. After a shorter one the old values remain behind the
    // new count, so readers have to go by the count.
    storedCount = std::min(count, CPrintCondition::kMaxSpecialInks);
    std::copy(values, values + storedCount, list);
}

int GetList(int storedCount, const int* list, int* out)
{
    // The clamp bounds the copying only; the count is returned as stored. A null out asks for the
    // count alone, otherwise it needs room for up to kMaxSpecialInks values.
    const int n = std::clamp(storedCount, 0, CPrintCondition::kMaxSpecialInks);
    if (out)
        std::copy(list, list + n, out);
    return storedCount;
}
} // namespace

void CPrintCondition::SetSpecialInks(int count, const int* values)
{
    SetList(count, values, m_nSpecialInkCount, m_aSpecialInks);
}

int CPrintCondition::GetSpecialInks(int* out) const
{
    return GetList(m_nSpecialInkCount, m_aSpecialInks, out);
}

void CPrintCondition::SetSilverInks(int count, const int* values)
{
    // The silver list is held to the same maximum as the special inks, so its array must have at
    // least that many places.
    SetList(count, values, m_nSilverInkCount, m_aSilverInks);
}

int CPrintCondition::GetSilverInks(int* out) const
{
    return GetList(m_nSilverInkCount, m_aSilverInks, out);
}

namespace {

constexpr unsigned IDS_FILE_PORT = 1543;    // "File"
constexpr unsigned IDS_SIBLING_PORT = 1546; // "ZEP-300"

// The label data of a print: the profile's label lines.
class CPrintConditionLabel : public CPrintLabelData
{
public:
    CProfileLabelData m_data;

    QStringList GetLines() const override { return m_data.GetLines(); }
    bool WriteReport(QIODevice* file) const override { return m_data.WriteReport(file); }
};

} // namespace

tagLabelPrintJob CPrintCondition::LabelJob() const
{
    tagLabelPrintJob job;
    job.strProfilePath = m_strProfilePath;
    job.bChartPrint = m_bChartPrint;
    job.strImageFile = m_strImageFile;
    job.dImageWidth = m_dImageWidth;
    job.dImageHeight = m_dImageHeight;
    // The output target as the print settings list it: a printer by model and name, the file
    // port by its name.
    switch (m_port.m_nPortKind) {
    case CPrinterPortInfo::PORT_FILE: {
        const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
        // The installation is asked only for the file port; without settings the port is named as
        // in an ordinary installation.
        const bool sibling =
            settings && settings->GetFlag(CAppParamSingleton::CODE_RIP) == CAppParamSingleton::CODE_RIP_ZEP;
        job.nOutputKind = tagLabelPrintJob::OUTPUT_PORT;
        job.strPort = platform::LoadString(sibling ? IDS_SIBLING_PORT : IDS_FILE_PORT);
        break;
    }
    case CPrinterPortInfo::PORT_1394:
    case CPrinterPortInfo::PORT_USB2:
    case CPrinterPortInfo::PORT_ETHER:
        job.nOutputKind = tagLabelPrintJob::OUTPUT_OTHER;
        job.strPort = m_port.GetModelName();
        job.strPortDetail = m_port.GetPrinterName();
        break;
    default:
        // Any other port kind is listed as a port, and no name is set for it.
        job.nOutputKind = tagLabelPrintJob::OUTPUT_PORT;
        break;
    }
    job.nPass = m_nPass;
    job.nDirection = m_nDirection;
    job.nHighSpeed = m_nHighSpeed;
    job.nOverprint = m_nOverprint;
    job.nHalftone = m_nHalftone;
    job.strRGBProfile = m_strRGBProfile;
    job.strCMYKProfile = m_strCMYKProfile;
    job.nRenderingIntent = m_nRenderingIntent;
    job.nBitDepth = m_nBitDepth;
    job.nLayerOrder = m_nLayerOrder;
    job.nWhiteDensity = m_nWhiteDensity;
    job.nSpecialInkKind = m_nSpecialInkKind;
    job.nSilverDensity = m_nSilverDensity;
    job.nQuality = m_nQuality;
    return job;
}

bool CPrintCondition::BuildLabelData(CProfileCtrl* profile)
{
    // The old label is released first, so it is not left standing for the new settings if making
    // the lines throws.
    m_pLabelData.reset();
    auto label = std::make_shared<CPrintConditionLabel>();
    const tagLabelPrintJob job = LabelJob();
    // The job is a local object passed by address and lives only until this function returns.
    const bool made = label->m_data.MakeLabelLines(profile, &job, CProfileLabelData::kChartLabelChars);
    // The label is stored even when making its lines failed, so the return value, not the pointer,
    // tells whether it is complete.
    m_pLabelData = std::move(label);
    return made;
}
