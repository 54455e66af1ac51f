/*
 * Checks how CProfileLabelData turns a profile and an optional print job into label text. Collect
 * gathers label and value pairs and entry labels; WriteLabelFile and MakeLabelLines are handed the
 * profile themselves, while WriteReport writes what the last Collect gathered. The samples give
 * known labels to chosen entries, so that the tests can tell which of them appear and in what
 * order. Two things are shared by the whole program, the model table and the registered label
 * refreshers, so the fixture drops the table after an edit and puts the refreshers back after each
 * test.
 */
#include "ProfilePagesFixture.h"

#include "foundation/settings/ModelDataParamSingleton.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/label/ProfileLabelData.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/ParameterEntries.h"

#include <QBuffer>
#include <map>

namespace profile::test {
namespace {

using namespace tintcore;

// A fixed time keeps the expected text constant. Its single-digit month, day, minute and second
// show the zero padding in "03/05/24 14:07:09".
const QDateTime kWhen(QDate(2024, 3, 5), QTime(14, 7, 9));

class ProfileLabelDataTest : public ProfilePagesTest
{
protected:
    // The refreshers the tests replace are given back: the program's own outlive a test.
    void SetUp() override
    {
        ProfilePagesTest::SetUp();
        for (const int type : {ENTRY_MEDIAPROPERTY, ENTRY_CALIBRATIONCONTAINER}) {
            // Registering returns the refresher that was there before. An empty one is put in just
            // to obtain it, and the next line puts the old one straight back.
            m_refreshers[type] = CProfileLabelData::RegisterEntryLabelRefresher(type, {});
            CProfileLabelData::RegisterEntryLabelRefresher(type, m_refreshers[type]);
        }
    }
    void TearDown() override
    {
        // Runs before the base class tears down. It also removes refreshers that captured local
        // variables of the finished test.
        for (auto& [type, refresher] : m_refreshers)
            CProfileLabelData::RegisterEntryLabelRefresher(type, refresher);
        ProfilePagesTest::TearDown();
    }
    std::map<int, CProfileLabelData::EntryLabelRefresher> m_refreshers;

    // Adds keys to the first model's section (VM1601001) and reloads the table.
    void AddModelKeys(const QByteArray& keys, const QByteArray& replace = {}, const QByteArray& with = {})
    {
        // Edits the file as text. The new keys go right after the model's Code line, so they fall
        // into that model's section; with empty keys this step changes nothing.
        QByteArray ini = m_install.ReadFile(QStringLiteral("Parameter/ModelData.ini"));
        ini.replace("Code=VM1601001\r\n", "Code=VM1601001\r\n" + keys);
        // Here the search covers the whole file and not just the model's section, so the pattern
        // must be specific enough. An empty pattern is skipped.
        if (!replace.isEmpty())
            ini.replace(replace, with);
        m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), ini);
        // Dropped after the file is written, so that the next access reads the changed keys and
        // not a table loaded earlier.
        CModelDataParamSingleton::DeleteInstance();
    }

    // ASSERT needs a function that returns void, and its failure leaves this helper only; the
    // calling test goes on.
    static void Label(CProfileData& data, int route, int type, const QByteArray& label)
    {
        CProfileDataEntry* entry = data.GetProfileDataEntry(route, type);
        ASSERT_NE(entry, nullptr) << type;
        entry->SetLabelString(label);
    }

    static void AddLabelled(CProfileData& data, int route, int type, const QByteArray& label)
    {
        CProfileDataEntry* entry = CProfileDataEntry::CreateDataEntry(type);
        // For a type the factory makes no entry for, an opaque entry takes its place. It then
        // needs its type set explicitly, as the next lines do for both cases.
        if (!entry)
            entry = new COpaqueEntry;
        entry->SetUsedType(type);
        entry->SetLabelString(label);
        ASSERT_TRUE(data.SetProfileDataEntry(entry, route)) << type;
    }

    // The V3 sample with labels on its entries, entries that never show and a second
    // linearization.
    void BuildLabelled(CProfileCtrl& profile)
    {
        BuildV3Profile(profile, kGloss);
        CProfileData& data = *profile.GetProfileData();
        // This label is the adjustment stage. It appears in the heading of the label lines as
        // [Stage 2] and not in the list of entries.
        Label(data, ROUTE_4, ENTRY_MODEL, "Stage 2");
        Label(data, ROUTE_4, ENTRY_ICM, "ICC profile : made");
        Label(data, ROUTE_8, ENTRY_MASKDOWNLOAD, "Mask download : 6");
        // The sample already has a linearization labelled "Lin". The tests expect that one in the
        // list and this one on route 8 left out.
        AddLabelled(data, ROUTE_8, ENTRY_LINEARIZATION, "Second linearization");
        AddLabelled(data, ROUTE_8, ENTRY_IMAGE, "Image");
        AddLabelled(data, ROUTE_8, ENTRY_COLORREPLACE, "Colour replacement");
    }

    // Looks a value up by the translated label text and gives the first match. The marker
    // "<absent>" keeps a missing pair apart from one that is there with "N/A" or an empty value.
    static QString Value(const std::vector<LabelData>& pairs, unsigned id)
    {
        for (const LabelData& pair : pairs)
            if (pair.strLabel == platform::LoadString(id))
                return pair.strValue;
        return QStringLiteral("<absent>");
    }
};

TEST_F(ProfileLabelDataTest, LabelFileByteForByte)
{
    CProfileCtrl profile;
    BuildLabelled(profile);
    profile.SetFilePath(QStringLiteral("/profiles/studio.icc"));
    CProfileLabelData label;
    label.SetDateTime(kWhen);
    const QString path = Folder() + QStringLiteral("studio.txt");
    ASSERT_TRUE(label.WriteLabelFile(path, &profile));

    const CProfileCondition& c = *profile.GetCondition();
    // Checks the sample's names first, so that a changed sample fails here by name and not as a
    // difference somewhere in the long text below.
    ASSERT_EQ(c.GetPrinterName(), QStringLiteral("Ardent 160"));
    ASSERT_EQ(c.GetInkSetName(), QStringLiteral("SX ink CMYK"));
    ASSERT_EQ(c.GetOutputSettingName(), QStringLiteral("Standard"));
    // Lines end with CR LF on every platform, and an empty line separates the sections. Settings
    // the profile leaves unset are written as N/A, not omitted.
    const QByteArray expected = "03/05/24 14:07:09\r\n"
                                "\r\n"
                                "Printer:Ardent 160\r\n"
                                "Ink set:SX ink CMYK\r\n"
                                "Media:Gloss vinyl\r\n"
                                "Output condition:Standard\r\n"
                                "\r\n"
                                "<Default output condition>\r\n"
                                "Pass:8\r\n"
                                "Direction:Uni-directional\r\n"
                                "High speed print:N/A\r\n"
                                "Overprint:N/A\r\n"
                                "Half tone:N/A\r\n"
                                "\r\n"
                                "<Profile data information>\r\n"
                                "Lin\r\n"
                                "ICC profile : made\r\n"
                                "Mask download : 6\r\n";
    EXPECT_EQ(ReadBytes(path), expected);

    // Into a folder that does not exist: false with the reason, nothing made.
    QString error;
    // The missing folder is not created; the reason comes back through the third argument.
    EXPECT_FALSE(label.WriteLabelFile(Folder() + QStringLiteral("no/studio.txt"), &profile, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ProfileLabelDataTest, ProfileSettingsByVersionAndModel)
{
    CProfileCtrl profile;
    BuildV3Profile(profile, kGloss);
    const QString modeKey = profile.GetCondition()->GetOutputSettingModeKey();
    // The key is written into the model table further down, where an empty one could not identify
    // this output setting.
    ASSERT_FALSE(modeKey.isEmpty());
    // Halftone 30 must come out as "Ill-diffusion" for this V3 profile. The V2 part below uses 1,
    // which gives "Fast-diffusion".
    profile.SetHalftone(30);
    profile.SetHighSpeed(1);
    profile.SetDirection(0);
    profile.SetOverprint(2);

    CProfileLabelData label;
    ASSERT_TRUE(label.Collect(&profile, nullptr));
    EXPECT_EQ(Value(label.GetProfileSettingPairs(), 2048), QStringLiteral("8"));
    EXPECT_EQ(Value(label.GetProfileSettingPairs(), 2049), QStringLiteral("Bi-directional"));
    EXPECT_EQ(Value(label.GetProfileSettingPairs(), 1110), QStringLiteral("ON"));
    EXPECT_EQ(Value(label.GetProfileSettingPairs(), 1111), QStringLiteral("2Layer"));
    EXPECT_EQ(Value(label.GetProfileSettingPairs(), 1112), QStringLiteral("Ill-diffusion")) << "V3: extended";
    EXPECT_EQ(label.GetProfileCategory(), CProfileLabelData::CATEGORY_V3);

    // The model's own pass-mask output setting shows its display pass and layer.
    AddModelKeys("TOVARes=" + modeKey.toLatin1() + "\r\nDisplayPass=6\r\nDisplayLayer=3\r\n");
    // TOVARes now equals the profile's mode key, so the display values win: pass 6 in place of 8,
    // and 3 layers in place of 2.
    ASSERT_TRUE(label.Collect(&profile, nullptr));
    EXPECT_EQ(Value(label.GetProfileSettingPairs(), 2048), QStringLiteral("6"));
    EXPECT_EQ(Value(label.GetProfileSettingPairs(), 1111), QStringLiteral("3Layer"));
    // DisplayPass and DisplayLayer are still in the table here. An unset value of -1 takes
    // precedence over them and stays N/A.
    profile.SetPass(-1);
    profile.SetOverprint(-1);
    ASSERT_TRUE(label.Collect(&profile, nullptr));
    EXPECT_EQ(Value(label.GetProfileSettingPairs(), 2048), QStringLiteral("N/A")) << "unset stays unset";
    EXPECT_EQ(Value(label.GetProfileSettingPairs(), 1111), QStringLiteral("N/A"));

    CProfileCtrl v2;
    BuildV2Profile(v2, kGloss);
    v2.SetHalftone(1);
    ASSERT_TRUE(label.Collect(&v2, nullptr));
    EXPECT_EQ(Value(label.GetProfileSettingPairs(), 1112), QStringLiteral("Fast-diffusion")) << "V2: plain";
    EXPECT_EQ(label.GetProfileCategory(), CProfileLabelData::CATEGORY_PLAIN);
    // Adding a gray balance entry to the same V2 profile is enough to move it from the plain
    // category to the gray balance one.
    ASSERT_TRUE(v2.GetProfileData()->SetProfileDataEntry(CProfileDataEntry::CreateDataEntry(ENTRY_GRAYBALANCE),
                                                         ROUTE_2));
    ASSERT_TRUE(label.Collect(&v2, nullptr));
    EXPECT_EQ(label.GetProfileCategory(), CProfileLabelData::CATEGORY_GRAY_BALANCE);

    // Without a profile the call fails and also clears the pairs of the previous Collect, so no
    // old values can be taken for new ones.
    EXPECT_FALSE(label.Collect(nullptr, nullptr));
    EXPECT_TRUE(label.GetAllPairs().empty());
}

TEST_F(ProfileLabelDataTest, EntryLabelsAreRefreshedFirst)
{
    CProfileCtrl profile;
    BuildV3Profile(profile, kGloss);
    CProfileData& data = *profile.GetProfileData();
    AddLabelled(data, ROUTE_4, ENTRY_MEDIAPROPERTY, "Media property : stored");
    // A calibration history: the basis, then the first calibration.
    auto* history = static_cast<CContainerEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY));
    auto* basis = CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONBASIS);
    basis->SetLabelString("Basis");
    auto* first = CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONCONTAINER);
    first->SetLabelString("Calibration : stored");
    // The container is filled before it goes into the profile. Its members are entries of their
    // own, and the test expects the calibration among the labels but not the basis.
    ASSERT_TRUE(history->SetProfileDataEntry(basis));
    ASSERT_TRUE(history->SetProfileDataEntry(first));
    ASSERT_TRUE(data.SetProfileDataEntry(history, ROUTE_200));

    // The lambda refers to the local profile, so it must not run after this test; TearDown
    // replaces it. Appending to the label shows that the refresher receives the stored text, and a
    // second run would show up as a doubled "refreshed".
    CProfileLabelData::RegisterEntryLabelRefresher(ENTRY_MEDIAPROPERTY, [&](CProfileCtrl& p, CProfileDataEntry& e) {
        EXPECT_EQ(&p, &profile);
        e.SetLabelString(e.GetLabelString() + " refreshed");
    });
    CProfileLabelData::RegisterEntryLabelRefresher(ENTRY_CALIBRATIONCONTAINER,
                                                   [](CProfileCtrl&, CProfileDataEntry& e) {
                                                       e.SetLabelString("Calibration : 001");
                                                   });
    CProfileLabelData label;
    ASSERT_TRUE(label.Collect(&profile, nullptr));
    // The order is part of the check: the linearization, the media property, then the calibration
    // inside the history.
    EXPECT_EQ(label.GetEntryLabels(), (QStringList{QStringLiteral("Lin"),
                                                   QStringLiteral("Media property : stored refreshed"),
                                                   QStringLiteral("Calibration : 001")}));
    EXPECT_EQ(QString::fromUtf8(data.GetProfileDataEntryFromList(ENTRY_MEDIAPROPERTY)->GetLabelString()),
              QStringLiteral("Media property : stored"))
        << "the profile's own entry keeps its label";
}

// A special-colour record of two patterns with two ink codes each; the second is the
// recommended metallic one.
CProfileDataEntry* MakeSpecialColorEntry(int density)
{
    auto* entry = static_cast<CSpecialColorInfoEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_SPECIALCOLORINFO));
    // A pattern takes codes + 12 = 14 values behind a lead of 4, so two patterns need 14 * 2 + 4 =
    // 32. The second array has 10 values per pattern, 20 in total.
    const int patterns = 2, codes = 2, stride = codes + 12;
    auto* record = CSpecialColorInfoDataEntry::CreateSpecialColorInfoDataEntry(1, stride * patterns + 4, 10 * patterns);
    record->SetPatternCount(patterns);
    const long pattern[2][4] = {{19, 15, 133, 0}, {19, 133, 15, 1}}; // set, code, code, recommended
    for (int p = 0; p < patterns; ++p) {
        // Start of the pattern's block: 4 for the first and 18 for the second. The indexes below
        // count from here.
        const int base = 4 + p * stride;
        record->SetParameter(base, 0, p + 1);
        record->SetParameter(base + 3, 0, pattern[p][0]);
        record->SetParameter(base + 4, 0, codes);
        record->SetParameter(base + 5, 0, pattern[p][1]);
        record->SetParameter(base + 6, 0, pattern[p][2]);
        // The recommended mark comes after the codes, so its place depends on their number: with 2
        // codes it is base + 11, which is 15 and 29.
        record->SetParameter(base + 9 + codes, 0, pattern[p][3]);
        // The density sits in the second array, at index 3 and 13. The first pattern gets 99 as a
        // decoy, so reading the wrong pattern shows up in the result.
        record->SetParameter(10 * p + 3, 1, p == 1 ? density : 99);
    }
    entry->GetSpecialColorInfoData()->AddTail(record);
    entry->SetLabelString("Special color information : stored");
    // Packs the finished record into the entry's buffer, so it has to follow the last change.
    entry->DataToBuffer();
    return entry;
}

TEST_F(ProfileLabelDataTest, MetallicProfileShowsItsSilverDensity)
{
    CProfileCtrl profile;
    BuildV3Profile(profile, kGloss);
    ASSERT_TRUE(profile.GetProfileData()->SetProfileDataEntry(MakeSpecialColorEntry(70), ROUTE_4));
    CProfileLabelData label;
    ASSERT_TRUE(label.Collect(&profile, nullptr));
    // The profile is not metallic yet, so the stored label is shown although the density is
    // already there.
    EXPECT_TRUE(label.GetEntryLabels().contains(QStringLiteral("Special color information : stored")));

    // Only the process kind changes. The next Collect has to build the label from the recommended
    // pattern, giving 70 % and not the 99 of the first one.
    profile.GetProfileData()->GetProfileInfo().nProcessKind = CProfileCtrl::kProcessKindMetallic;
    ASSERT_TRUE(label.Collect(&profile, nullptr));
    EXPECT_TRUE(label.GetEntryLabels().contains(QStringLiteral("Special color information : Silver inkDensity 70 %")))
        << label.GetEntryLabels().join(u'|').toStdString();

    std::unique_ptr<CProfileDataEntry> empty(CProfileDataEntry::CreateDataEntry(ENTRY_SPECIALCOLORINFO));
    // An entry without a record has no density and gives -1, which differs from a real density of
    // 0.
    EXPECT_EQ(MetallicPatternDensity(*empty), -1);
}

TEST_F(ProfileLabelDataTest, ChartLabelLinesPackPairsToTheWidth)
{
    CProfileCtrl profile;
    BuildLabelled(profile);
    profile.SetFilePath(QStringLiteral("/profiles/studio.icc"));
    tagLabelPrintJob job;
    job.bChartPrint = true;
    job.strPort = QStringLiteral("USB2");

    tagLabelOptions options;
    options.bDeviceProfile = true;
    options.bProfileCondition = true;
    options.bPrintCondition = true; // no job pairs for a chart print: no header
    options.bProfileData = true;

    CProfileLabelData label;
    label.SetDateTime(kWhen);
    // No pair fits into a width of 1, so this shows which texts are packed and which are written
    // whole.
    ASSERT_TRUE(label.MakeLabelLines(&profile, &job, 1, options));
    const QStringList tiny = label.GetLines();
    ASSERT_GE(tiny.size(), 4);
    EXPECT_EQ(tiny[0], QStringLiteral(" "));
    // The date and the stage stay together even at this width, so the heading is not subject to
    // the packing.
    EXPECT_EQ(tiny[1], QStringLiteral("Tuesday, March 5, 2024, 14:07:09 Profile adjustment stage:[Stage 2] "));
    EXPECT_EQ(tiny[2], QStringLiteral("Device Profile:[/profiles/studio.icc] "));
    EXPECT_EQ(tiny.mid(3, 5), (QStringList{QStringLiteral("Printer:[Ardent 160] "),
                                           QStringLiteral("Ink set:[SX ink CMYK] "),
                                           QStringLiteral("Media:[Gloss vinyl] "),
                                           QStringLiteral("Output condition:[Standard] "),
                                           QStringLiteral("Output target:[USB2] ")}))
        << "a width below one pair puts each pair on a line of its own";
    // Three heading lines and five condition pairs come first, which puts this section title at
    // index 8.
    EXPECT_EQ(tiny[8], QStringLiteral("<Default output condition>"));
    EXPECT_FALSE(tiny.contains(QStringLiteral("<Actual output condition>")));
    EXPECT_EQ(tiny.mid(tiny.size() - 4), (QStringList{QStringLiteral("<Profile data information>"),
                                                      QStringLiteral("Lin"), QStringLiteral("ICC profile : made"),
                                                      QStringLiteral("Mask download : 6")}));

    // Wide: the condition pairs share one line; the walk gives every line once.
    ASSERT_TRUE(label.MakeLabelLines(&profile, &job, CProfileLabelData::kChartLabelChars, tagLabelOptions()));
    // With default options the profile path and the further sections are left out: the blank line,
    // the heading and one line of condition pairs remain.
    EXPECT_EQ(label.GetLines().size(), 3);
    EXPECT_EQ(label.GetLines()[2], QStringLiteral("Printer:[Ardent 160] Ink set:[SX ink CMYK] Media:[Gloss vinyl] "
                                                  "Output condition:[Standard] Output target:[USB2] "));
    QStringList walked;
    // GetNextLine moves the position forward, and 0 marks the end of the walk, as it does for MFC
    // lists.
    for (int pos = label.GetHeadPosition(); pos != 0;)
        walked.append(label.GetNextLine(pos));
    EXPECT_EQ(walked, label.GetLines());

    // The packing closes a line before it would pass the width.
    ASSERT_TRUE(label.MakeLabelLines(&profile, &job, 40, tagLabelOptions()));
    // The printer pair has 21 characters with its trailing blank and the ink set pair 22. Together
    // they make 43, more than 40, so the line is closed after the first.
    EXPECT_EQ(label.GetLines()[2], QStringLiteral("Printer:[Ardent 160] "));
    EXPECT_EQ(label.GetLines()[3], QStringLiteral("Ink set:[SX ink CMYK] "));
    // Starts at the third line because the heading is longer than 40 characters and is not
    // wrapped.
    for (const QString& line : label.GetLines().mid(2))
        EXPECT_LE(line.size(), 40) << line.toStdString();
}

TEST_F(ProfileLabelDataTest, JobSettingsOfAnImagePrint)
{
    // No keys are added here; the call just replaces text. It changes the ink set ID and turns the
    // white-ink setting from 2 to 256, the value for which the label shows a quality.
    AddModelKeys({}, "WhiteInksetID1=0060100101\r\nWhiteInkSetting1=2", "WhiteInksetID1=0040100101\r\nWhiteInkSetting1=256");
    CProfileCtrl profile;
    BuildV3Profile(profile, kGloss);
    profile.SetFilePath(QStringLiteral("/profiles/studio.icc"));
    tagLabelPrintJob job;
    job.strImageFile = QStringLiteral("/images/poster.tif");
    // Sizes are in millimetres. 254 x 127 divided by 25.4 gives the 10.00 x 5.00 inches expected
    // below.
    job.dImageWidth = 254;
    job.dImageHeight = 127;
    job.nOutputKind = tagLabelPrintJob::OUTPUT_FILE;
    job.strPort = QStringLiteral("File");
    job.strPortDetail = QStringLiteral("/spool/a.prn");
    // In a job, -1 reads "Panel setting", while an unset pass in a profile reads "N/A".
    job.nPass = -1;
    job.nDirection = 0;
    job.nOverprint = 2;
    job.strRGBProfile = QStringLiteral("/icc/rgb.icc");
    job.nBitDepth = 16;
    job.nLayerOrder = 1;
    job.nWhiteDensity = 80;
    job.nSpecialInkKind = 5;
    job.nSilverDensity = 60;
    job.nQuality = 1;

    tagLabelOptions options;
    // Unit 1 selects inches for the image size.
    options.nUnitId = 1;
    options.bImageFile = true;
    options.bPrintCondition = true;
    CProfileLabelData label;
    ASSERT_TRUE(label.MakeLabelLines(&profile, &job, 400, options));
    const auto& pairs = label.GetJobSettingPairs();
    EXPECT_EQ(Value(pairs, 2048), QStringLiteral("Panel setting"));
    EXPECT_EQ(Value(pairs, 2049), QStringLiteral("Bi-directional"));
    EXPECT_EQ(Value(pairs, 1111), QStringLiteral("2Layer"));
    // The job holds a full path, but the label shows the file name alone; the same goes for the
    // image file.
    EXPECT_EQ(Value(pairs, 2021), QStringLiteral("rgb.icc"));
    EXPECT_EQ(Value(pairs, 1115), QStringLiteral("16bit")) << "V3 only";
    EXPECT_EQ(Value(pairs, 2045), QStringLiteral("Density : 80% Quality:Level2(Normal)"));
    // The silver text has two blanks before "Quality" and the white one a single blank. The
    // comparison is exact, so both spellings count.
    EXPECT_EQ(Value(pairs, 2094), QStringLiteral("Density : 60%  Quality:Level2(Normal)"));
    // For output to a file, the port and its detail are joined into one value, with the detail in
    // brackets.
    EXPECT_EQ(Value(label.GetConditionPairs(), 1124), QStringLiteral("File(/spool/a.prn)"));
    EXPECT_EQ(Value(label.GetAllPairs(), 2054), QStringLiteral("10.00 x 5.00[inch]"));
    EXPECT_TRUE(label.GetLines().contains(QStringLiteral("Image file:[poster.tif] ")));
    EXPECT_TRUE(label.GetLines().contains(QStringLiteral("<Actual output condition>")));

    // A white-ink setting of the plain kind shows no quality; V2 shows no rendering.
    AddModelKeys({}, "WhiteInkSetting1=256", "WhiteInkSetting1=2");
    CProfileCtrl v2;
    BuildV2Profile(v2, kGloss);
    // The same job with a V2 profile: with the setting back at 2 the quality is missing from the
    // text, and the rendering pair is absent altogether.
    ASSERT_TRUE(label.Collect(&v2, &job));
    EXPECT_EQ(Value(label.GetJobSettingPairs(), 2045), QStringLiteral("Density : 80% "));
    EXPECT_EQ(Value(label.GetJobSettingPairs(), 1115), QStringLiteral("<absent>"));

    // The report heading: the date, an empty line, every pair.
    label.SetDateTime(kWhen);
    // Needed again because the last Collect described the V2 profile, and WriteReport takes just
    // the output device. The size now comes out in millimetres, so the inches chosen for the label
    // lines do not carry over.
    ASSERT_TRUE(label.Collect(&profile, &job));
    QBuffer report;
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    ASSERT_TRUE(label.WriteReport(&report));
    EXPECT_TRUE(report.data().startsWith("03/05/24 14:07:09\r\n\r\nDevice Profile:/profiles/studio.icc\r\n"
                                         "Image file:poster.tif\r\nImage size:254.00 x 127.00[mm]\r\nPrinter:Ardent 160\r\n"))
        << report.data().toStdString();
    // The report ends with the condition pairs; the entry labels are not part of it.
    EXPECT_TRUE(report.data().endsWith("Output target:File(/spool/a.prn)\r\n"));
    EXPECT_FALSE(label.WriteReport(nullptr));
}

TEST_F(ProfileLabelDataTest, JobNamingAProfileFileDescribesThatFile)
{
    CProfileCtrl onDisk;
    BuildV3Profile(onDisk, kGloss);
    // Gives the saved profile a stage of its own, which tells it apart from the "Stage 2" of the
    // profile in memory.
    onDisk.GetProfileData()->GetProfileDataEntry(ROUTE_4, ENTRY_MODEL)->SetLabelString("Stage on disk");
    const QString path = Folder() + QStringLiteral("disk.icc");
    ASSERT_TRUE(onDisk.SaveProfileFile(path, CProfileCtrl::KIND_V3, false));

    CProfileCtrl profile;
    BuildLabelled(profile);
    tagLabelPrintJob job;
    // A path in the job takes precedence over the profile passed to Collect, which supplies
    // neither the stage nor the entry labels here.
    job.strProfilePath = path;
    CProfileLabelData label;
    ASSERT_TRUE(label.Collect(&profile, &job));
    // Checked fatally because the next line dereferences the optional.
    ASSERT_TRUE(label.GetStage().has_value());
    EXPECT_EQ(label.GetStage()->strValue, QStringLiteral("Stage on disk"));
    // The profile in memory would have added its ICC and mask download labels, so "Lin" alone
    // shows that the file was read.
    EXPECT_EQ(label.GetEntryLabels(), QStringList{QStringLiteral("Lin")});

    job.strProfilePath = Folder() + QStringLiteral("missing.icc");
    // A file that cannot be loaded makes the call fail. There is no fallback to the profile in
    // memory, and the results of the previous Collect are cleared.
    EXPECT_FALSE(label.Collect(&profile, &job));
    EXPECT_TRUE(label.GetConditionPairs().empty());
    EXPECT_TRUE(label.GetEntryLabels().isEmpty());
}

} // namespace
} // namespace profile::test
