/*
 * Gives each test a small installation of its own and builds the profiles and conditions it runs
 * on. SetUp writes the database, the model table and the settings files and takes over the message
 * box handler; TearDown gives the handler back and drops the database instances. WriteProfile
 * turns a ProfileSpec into entries through the helper functions and saves them as a profile file
 * in the Job folder. Condition selects a printer, an ink set and an output setting by feed
 * resolution, and NewProfile uses it to set up a new profile in memory. These selections rely on
 * the files from SetUp.
 */
#include "RipFixture.h"

#include "conditions/records/PrintData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ParameterEntries.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"

#include <QDir>

using namespace tintcore;

namespace rip::test {

void RipTest::SetUp()
{
    // Either assertion leaves SetUp at once, and googletest then skips the test body.
    ASSERT_TRUE(m_install.IsValid());
    ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
    WriteModelTable();
    m_install.WriteFile(QStringLiteral("Parameter/PortSetting.ini"),
                        "[FILE_BUFF]\r\nValue=512\r\n[1394_BUFF]\r\nValue=2048\r\n[1394_TIMEOUT]\r\nValue=30\r\n"
                        "[USB2_BUFF]\r\nValue=3072\r\n[USB2_TIMEOUT]\r\nValue=50\r\n"
                        "[ETHER_BUFF]\r\nValue=4096\r\n[ETHER_TIMEOUT]\r\nValue=3\r\n");
    m_install.WriteFile(QStringLiteral("Parameter/EtcValue.ini"), "[CMM_SETTING]\r\nCmmID=2\r\n");
    // Messages are recorded and answered with m_answer instead of being shown. The handler
    // captures this fixture, so it must be taken out again before the fixture is destroyed.
    m_previousHandler = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
        m_messages.append(request.text);
        return m_answer;
    });
}

void RipTest::TearDown()
{
    // Puts back the handler found in SetUp, which ends the use of the captured pointer.
    platform::SetMessageBoxHandler(m_previousHandler);
    // The instances are dropped so that none opened on this installation is carried into the next
    // test.
    ledgerwell::CProfileDataBase::DeleteAllInstance();
}

void RipTest::WriteModelTable()
{
    // Keys shared by all three models; each section appends its own after them.
    const QByteArray common = "RZ_FLT=0\r\nVariable=1\r\nDotSize=0\r\nMediaRevisionMax=0\r\nMediaRevisionMin=0\r\n"
                              "InputRGB=a.icc\r\nInputCMYK=b.icc\r\nPort_1394=1\r\nPort_USB2=1\r\nPort_Ether=1\r\n";
    // COUNT has to match the numbered sections below, [0] to [2]. A further model needs both a new
    // section and a higher count.
    QByteArray ini = "[MODEL]\r\nCOUNT=3\r\n";
    // Command version 5: three heaters (a range, value choices, one unused), three heads, pass
    // masks, a UV lamp, mask limit, slot exchange and colour specification.
    ini += "[0]\r\nCode=VM1601001\r\nCmdVer=5\r\n" + common +
           "PrintDirection=257\r\nMediaFeedCorrectParm=5\r\n"
           "HeaterCount=3\r\nHeaterMax1=50\r\nHeaterMin1=20\r\nHeaterDef1=40\r\nHeaterNameID1=3001\r\n"
           "HeaterCmbSelCount2=3\r\nHeaterValue2=30:45:35\r\nHeaterValueID2=1:2:3\r\nHeaterDef2=35\r\n"
           "HeaterNameID2=3002\r\n"
           "HeaterMax3=9999\r\nHeaterMin3=9999\r\nHeaterDef3=9999\r\nHeaterNameID3=3003\r\n"
           "HeadCount=3\r\nHeadWidth1=360\r\nHeadOverlapPxls1=8\r\nHeadWidth2=360\r\nHeadOverlapPxls2=6\r\n"
           "HeadWidth3=300\r\nHeadOverlapPxls3=4\r\n"
           "QS=1\r\nQSScanResCount=2\r\nQSScanRes1=720\r\nQSScanRes2=1440\r\nAbsCoord=1\r\n"
           "PassControl=1\r\nPassMask=PM16\r\nHeadNozzle=180\r\nHeadRes=360\r\nHeadEdge=2\r\n"
           "MskDl=1\r\nBandPassRange=0x00100002\r\nMskID=262\r\n"
           "WhiteInksetCount=1\r\nWhiteInksetID1=0060100101\r\nWhiteInkSetting1=2\r\n"
           "ColorReverseInksetCount=1\r\nColorReverseInksetID1=0040100201\r\n"
           "SlotExchangeInksetCount=1\r\nSlotExchangeInksetID1=0060100101\r\n"
           "LargeParameterCount=1\r\nLargeParameterID1=2\r\nUseColorSpecification=1\r\nWhiteInkSetCode=4\r\n"
           "TopBlowerSelectionCount=2\r\nTopBlowerValue1=0\r\nTopBlowerValue2=1\r\n"
           "FeedDirection=1\r\nMskLimit=16\r\nMskLimitFWVer=1.20\r\nPB=1\r\nNoTogglePrint=0\r\n";
    // Command version 3: the model whose lamps come from the UV-curing presets; one head; the
    // page file of the sibling tool's job; the maker name its printers report.
    ini +=
        "[1]\r\nCode=VM1601002\r\nCmdVer=3\r\n" + common +
        "PrintDirection=1\r\nMediaFeedCorrectParm=0\r\nMRLFileCount=1\r\nMRLFileName1=page.mrl\r\n"
        "MakerName=UV-300\r\nPrinterFWType=1\r\n"
        "HeaterCount=1\r\nHeaterMax1=60\r\nHeaterMin1=25\r\nHeaterDef1=40\r\nHeaterNameID1=3001\r\n"
        "LampCount=2\r\nLargeParameterCount=1\r\nLargeParameterID1=1\r\nNoTogglePrint=1\r\n"
        "MskID=2\r\nQS=1\r\nQSScanResCount=1\r\nQSScanRes1=1440\r\nQSScanLimit=1600\r\nQSFeedLimit=2000\r\n";
    // Command version 2: the older layout; two heaters.
    ini += "[2]\r\nCode=VB6402001\r\nCmdVer=2\r\n" + common +
           "PrintDirection=1\r\nMediaFeedCorrectParm=3\r\n"
           "HeaterCount=2\r\nHeaterMax1=50\r\nHeaterMin1=20\r\nHeaterDef1=40\r\nHeaterNameID1=3001\r\n"
           "HeaterMax2=45\r\nHeaterMin2=25\r\nHeaterDef2=40\r\nHeaterNameID2=3002\r\n"
           "HeadRes=720\r\nNoTogglePrint=0\r\n";
    m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), ini);
}

namespace {

CProfileDataEntry* MediaEntry(const ProfileSpec& spec)
{
    auto* entry = static_cast<CMediaPropertyEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_MEDIAPROPERTY));
    for (const auto& [type, values] : spec.media) {
        // One record per type in the spec, sized to its value list; the values keep their
        // positions and the records keep the spec's order.
        auto* record = CMediaPropertyDataEntry::CreateMediaPropertyDataEntry(type, int(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            record->SetParameter(int(i), values[i]);
        entry->GetMediaPropertyData()->AddTail(record);
    }
    return entry;
}

CProfileDataEntry* MaskEntry(const ProfileSpec& spec)
{
    auto* entry = static_cast<CMaskDownLoadEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_MASKDOWNLOAD));
    entry->Initialize();
    // The block is fetched by the same number, 6, that is set here, so the two lines have to
    // change together.
    entry->SetTovaDataParameter(0, 6);
    tagTovaDatas* block = entry->GetTovaData(6);
    block->nParamCount = int(spec.maskParams.size());
    // The copy does not check the size of the target array, so the lists in the spec must fit the
    // block; the same holds for the printer parameters.
    std::copy(spec.maskParams.begin(), spec.maskParams.end(), block->aParam);
    block->nPrinterParamCount = int(spec.printerMaskParams.size());
    std::copy(spec.printerMaskParams.begin(), spec.printerMaskParams.end(), block->aPrinterParam);
    return entry;
}

// The curing record: group 0 holds four leading values, then per pattern its keys at b .. b+3,
// Q at b+8, S at b+9 and the split counts from b+10 (b advancing by S + 13); group 1 holds the
// pattern's Q values from j * (Q + 2) + 2.
CProfileDataEntry* LargeEntry(const ProfileSpec& spec)
{
    // Holds up to two records: a single-value preset when uvModeRecommend is not negative, then
    // the curing patterns when there are some. Either can be present without the other.
    auto* entry = static_cast<CLargeParameterEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_LARGEPARAMETER));
    if (spec.uvModeRecommend >= 0) {
        const int sizes[] = {1};
        auto* preset = CLargeParameterDataEntry::CreateLargeParameterDataEntry(1, sizes, 1);
        preset->SetParameter(0, 0, spec.uvModeRecommend);
        entry->GetLargeParameterData()->AddTail(preset);
    }
    if (!spec.uv.empty()) {
        // Taken from the first pattern and used for all of them, so every pattern needs at least
        // as many values as the first.
        const int q = int(spec.uv.front().values.size());
        // Must add up to the same steps that b takes below. Two patterns with 2 and 3 split counts
        // need 4 + 15 + 16 = 35 values, and their blocks start at 4 and 19.
        int group0 = 4;
        for (const auto& p : spec.uv)
            group0 += int(p.splitCounts.size()) + 13;
        // With two patterns of five values, group 1 has 2 * 7 = 14 places, and the second pattern
        // fills 9 to 13.
        const int sizes[] = {group0, int(spec.uv.size()) * (q + 2)};
        auto* record = CLargeParameterDataEntry::CreateLargeParameterDataEntry(2, sizes, 2);
        record->SetCountValue(long(spec.uv.size()));
        int b = 4;
        for (size_t j = 0; j < spec.uv.size(); ++j) {
            const auto& p = spec.uv[j];
            const int keys[] = {p.pass, p.speed, p.direction, p.layer};
            for (int k = 0; k < 4; ++k)
                record->SetParameter(b + k, 0, keys[k]);
            // The places b+4 to b+7 are not set here, nor are the three after the split counts;
            // together with the keys, Q and S they make up the 13.
            record->SetParameter(b + 8, 0, q);
            record->SetParameter(b + 9, 0, long(p.splitCounts.size()));
            for (size_t s = 0; s < p.splitCounts.size(); ++s)
                record->SetParameter(b + 10 + int(s), 0, p.splitCounts[s]);
            for (int v = 0; v < q; ++v)
                record->SetParameter(int(j) * (q + 2) + 2 + v, 1, p.values[size_t(v)]);
            b += int(p.splitCounts.size()) + 13;
        }
        entry->GetLargeParameterData()->AddTail(record);
    }
    return entry;
}

// A curve entry: per ink the given points (identity when none) and maximum (full scale when
// none), of 8 or 16 bits (data type 1 or 2).
CProfileDataEntry* CurveEntry(int usedType, int dataType, const std::map<int, std::vector<int>>& points,
                              const std::map<int, int>& maxima)
{
    // The entry type comes from the caller and the cast result is used directly, so usedType must
    // be one that creates a curve entry.
    auto* entry = dynamic_cast<CProfileCurveEntry*>(CProfileDataEntry::CreateDataEntry(usedType));
    CCurveData* curves = entry->GetCurveData();
    curves->SetUsedType(dataType);
    const long full = dataType == 2 ? 65535 : 255;
    // Collects the inks of both maps, so an ink with points and a maximum gets one curve. The map
    // also puts the curves in order of ink number.
    std::map<int, bool> inks;
    for (const auto& p : points)
        inks[p.first] = true;
    for (const auto& m : maxima)
        inks[m.first] = true;
    for (const auto& ink : inks) {
        CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(dataType);
        curve->SetInkID(ink.first);
        const auto p = points.find(ink.first);
        // Always 256 points; a given list that is shorter makes at() throw. The identity is i
        // itself at 8 bits and i * 257 at 16 bits, so 128 becomes 32896 and 255 reaches 65535.
        for (int i = 0; i < 256; ++i)
            curve->AddPoint(p != points.end() ? p->second.at(std::size_t(i)) : i * full / 255);
        const auto m = maxima.find(ink.first);
        curve->SetMax(m != maxima.end() ? m->second : full);
        curves->AddTail(curve);
    }
    entry->SetComplete(true);
    return entry;
}

CProfileDataEntry* HistoryEntry(int containers)
{
    auto* history = static_cast<CCalibrationHistoryEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY));
    for (int k = 0; k < containers; ++k) {
        auto* c = static_cast<CContainerEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONCONTAINER));
        // Asked for while the earlier containers are already in the history, which is why each one
        // is added before the next is made.
        c->SetOptionInfo(history->GetNextID());
        c->GetContainerData() = {k + 1, 1700000000 + k, QStringLiteral("run %1").arg(k)};
        // Comes after the container's data is filled in and before the entry is handed over, the
        // same order WriteProfile uses for its entries.
        c->DataToBuffer();
        history->SetProfileDataEntry(c);
    }
    // Done once, after the last container has been added.
    history->RefreshHistory();
    return history;
}

} // namespace

QString RipTest::WriteProfile(const QString& name, const ProfileSpec& spec) const
{
    CProfileData profile;
    _tagDeviceProfileInfo& info = profile.GetProfileInfo();
    // This one choice sets everything that differs between the two file formats: header version
    // and value, process data type, route, curve depth and the class that saves. They have to stay
    // in step.
    const bool v3 = spec.fileKind == 4;
    info.nHeaderVersion = v3 ? 3 : 1;
    info.nMajorVersion = spec.major;
    info.nMinorVersion = spec.minor;
    info.nHeaderValue = v3 ? 30 : 0;
    info.nScanResolution = spec.scan;
    info.nFeedResolution = spec.feed;
    info.nDotKind = spec.dotKind;
    info.nWaveForm = spec.waveForm;
    info.byMaskDownLoad = spec.maskByte ? 1 : 0;
    info.strModelCode[0] = spec.modelCode;
    info.strModelCode[1] = spec.modelSubCode;
    info.nInkTypeCode = spec.inkType;
    info.nInkMakerCode = spec.inkMaker;
    info.nInkVersion = spec.inkVersion;
    profile.SetProcessDataType(v3 ? 2 : 1);
    const int route = v3 ? ROUTE_4 : ROUTE_2;
    // Only the parts the spec fills in become entries, so a spec without them gives a file with
    // just the profile information.
    std::vector<CProfileDataEntry*> entries;
    if (!spec.media.empty())
        entries.push_back(MediaEntry(spec));
    if (spec.mask)
        entries.push_back(MaskEntry(spec));
    if (!spec.uv.empty() || spec.uvModeRecommend >= 0)
        entries.push_back(LargeEntry(spec));
    // Linearization has 16-bit curves in the version 3 format and 8-bit ones otherwise; the ink
    // limits below use 8 bits in both.
    if (!spec.linearization.empty())
        entries.push_back(CurveEntry(ENTRY_LINEARIZATION, v3 ? 2 : 1, spec.linearization, {}));
    if (!spec.inkLimits.empty())
        entries.push_back(CurveEntry(ENTRY_INKLIMIT, 1, {}, spec.inkLimits));
    for (CProfileDataEntry* e : entries) {
        e->DataToBuffer();
        profile.SetProfileDataEntry(e, route);
    }
    // Kept apart from the loop above because the history is filed under a route of its own.
    if (spec.calibrations > 0) {
        CProfileDataEntry* history = HistoryEntry(spec.calibrations);
        history->DataToBuffer();
        profile.SetProfileDataEntry(history, ROUTE_200);
    }
    const QString path = m_install.Path(QStringLiteral("Job/") + name);
    QDir().mkpath(m_install.Path(QStringLiteral("Job")));
    // The version 3 save names both routes used above, that of the ordinary entries and that of
    // the history.
    const bool saved = v3 ? CProfileFileKTXv3().SaveData(path, &profile, ROUTE_4 | ROUTE_200)
                          : CProfileFileKTXv2().SaveData(path, &profile, 1);
    // A failed save is recorded as a test failure, but the path is still returned and the test
    // goes on.
    EXPECT_TRUE(saved) << path.toStdString();
    return path;
}

bool RipTest::NewProfile(CProfileCtrl& profile, const QString& model, const QString& inkSet, int feed) const
{
    // A separate condition that serves only to find the output setting for the feed resolution;
    // the profile's own condition is then given the same printer, ink set and setting.
    const std::unique_ptr<CProfileCondition> wanted = Condition(model, inkSet, feed);
    CProfileCondition* condition = profile.CreateNew() ? profile.GetCondition() : nullptr;
    // Evaluated left to right, so the ink set is selected only after the printer has been
    // accepted, and any failure returns false before an output setting is touched.
    if (!condition || !condition->SelectPrinter(model) || !condition->SelectInkSet(inkSet))
        return false;
    condition->SetOutputSetting(wanted->GetOutputSetting());
    return true;
}

std::unique_ptr<CProfileCondition> RipTest::Condition(const QString& model, const QString& inkSet, int feed) const
{
    auto condition = std::make_unique<CProfileCondition>();
    EXPECT_TRUE(condition->SelectPrinter(model)) << model.toStdString();
    EXPECT_TRUE(condition->SelectInkSet(inkSet)) << inkSet.toStdString();
    const CPrintData* printer = condition->GetPrinter();
    // The first setting with this feed resolution wins, whatever its other values. Without a
    // printer the loop does not run, and without a match the setting stays as the two selections
    // left it.
    for (int i = 0; printer && i < printer->GetOutputSettingCount(); ++i)
        if (printer->GetOutputSettingAt(i)->m_nFeedResolution == feed) {
            condition->SetOutputSetting(printer->GetOutputSettingAt(i));
            break;
        }
    EXPECT_NE(condition->GetOutputSetting(), nullptr);
    return condition;
}

} // namespace rip::test
