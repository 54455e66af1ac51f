/*
 * Prints the pages of a chart or a single image with a device profile, or estimates the ink an
 * image needs. Each entry point builds one print condition and passes it through the image checks,
 * the settings dialog and, where needed, the choice of a spool file; a step that returns false
 * ends the print. HandOver then runs the job and turns a CTWRException into a message and false.
 * RunJob writes either into a job folder handed to the peer program or to the port, with a
 * temporary file in place of a chosen spool file. Between prints, the settings are kept on the
 * profile.
 */
#include "printing/job/ChartPrintJob.h"

#include "foundation/controls/FileDialog.h"
#include "foundation/files/FileIO.h"
#include "foundation/params/PortParamCtrl.h"
#include "foundation/peer/ZEPCommunicationSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "imaging/RasterImage.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/Path.h"
#include "platform/StringTable.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/condition/PrintCondition.h"
#include "printing/job/ChartPrintRules.h"
#include "printing/rip/PrintJobReplaceFiles.h"
#include "printing/ui/PrintSettingDialog.h"
#include "printing/ui/RipProgressDlg.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileDataEntry.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <memory>

using namespace chartprint;

namespace {

constexpr unsigned IDS_CANNOT_LOAD_PROFILE = 6100;
constexpr unsigned IDS_CANNOT_CREATE_SPOOL = 5104;
constexpr unsigned IDS_FILTER_SPOOL = 1066;    // "Spool file(*.mrl)|*.mrl||"
constexpr unsigned IDS_FILTER_TIFF_BMP = 1055; // "Tiff file(*.tif)|*.tif|Bitmap file(*.bmp)|*.bmp||"
constexpr unsigned IDS_FILTER_TIFF = 1067;     // "Tiff file(*.tif)|*.tif||"
constexpr int kSilverChart = 30;
constexpr int kNoChart = -1;

// A missing entry counts as used type 0, so callers can pass a null entry on.
int UsedTypeOf(const tintcore::CProfileDataEntry* entry)
{
    return entry ? entry->GetUsedType() : 0;
}

int InstallationCode()
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    return settings ? settings->GetFlag(CAppParamSingleton::CODE_RIP) : 0;
}

// Decides in RunJob whether the job goes into a folder for the peer program instead of to the
// port.
bool IsSiblingInstallation()
{
    return InstallationCode() == CAppParamSingleton::CODE_RIP_ZEP;
}

// The temporary spool file beside the chosen one, and what becomes of it: it replaces the chosen
// file once the job succeeded, and goes away with this object otherwise.
class CSpoolFile
{
public:
    // False when the temporary file cannot be made beside target.
    bool Open(const QString& target)
    {
        m_target = target;
        const QFileInfo info(target);
        // The temporary file sits in the target's own folder because a rename can replace a file
        // in one step only within one file system. Qt fills in the X's: a.mrl becomes something
        // like .a.mrl.k3TqZb.
        m_temp = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.") +
                                                  info.fileName() + QStringLiteral(".XXXXXX"));
        if (!m_temp->open())
            return false;
        // Closing keeps the file and its name on disk, so the engine can open it by path; it is
        // removed when the QTemporaryFile is destroyed.
        m_temp->close();
        // A spool file is an ordinary file, readable as any other the operator saves.
        m_temp->setPermissions(info.exists() ? info.permissions()
                                             : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther);
        return true;
    }
    QString TemporaryPath() const { return m_temp ? m_temp->fileName() : QString(); }
    // Replaces the chosen file in one step; false when it cannot.
    bool Keep()
    {
        if (!m_temp || !CFileIO::Rename(m_temp->fileName(), m_target))
            return false;
        // The temporary name is gone after the rename, so the destructor has nothing left to
        // remove. When the rename fails, automatic removal stays on and the temporary file is
        // cleaned up.
        m_temp->setAutoRemove(false);
        return true;
    }

private:
    QString m_target;
    std::unique_ptr<QTemporaryFile> m_temp;
};

} // namespace

CChartPrintJob::CChartPrintJob(QWidget* parent) : m_pParent(parent) {}

CChartPrintJob::~CChartPrintJob() = default;

// Looked up at each call, since without a given parent the active window may change between two
// messages; the result can be null.
QWidget* CChartPrintJob::Parent() const
{
    return m_pParent ? m_pParent : QApplication::activeWindow();
}

// ---- Entry points ----

bool CChartPrintJob::PrintChartFiles(const QString& profilePath, CProfileCtrl* profile,
                                     tintcore::CProfileDataEntry* entry, const QStringList& pageFiles,
                                     int chartNumber, unsigned printFlags)
{
    CProfileCondition* condition = profile ? profile->GetCondition() : nullptr;
    if (!condition)
        return false;
    // A chart without pages prints nothing; its first page is never looked at.
    if (pageFiles.isEmpty()) {
        platform::MessageBoxId(Parent(), MSG_NO_IMAGE_FILE, platform::MB_OK);
        return false;
    }
    CPrintCondition print;
    if (profile->IsMetallicProfile()) {
        ShowMetallicNotice(entry);
        printFlags |= PRINT_METALLIC;
    }
    // CopyFrom does not touch the head split, so it survives when RunPrintSettings takes over the
    // last print's settings.
    print.m_nHeadSplit = profile->GetChartFlag();
    print.m_nHeadNumber = profile->GetHeadNumber();
    // Has to be set before the pages are checked: CheckPageImage adds up the heights and picks the
    // CMYK rule by it.
    if (CombinesPages(condition->IsHiFiInkSet(), chartNumber))
        print.m_bCombinePages = true;

    // The first page's type holds for the whole chart; the loop below loads each page as that
    // type.
    const int imageType = GetImageType(pageFiles.front());
    if (imageType == IMAGE_NONE)
        return false;
    // One bad page stops the whole chart before the settings dialog opens. After the loop, the
    // image name and width in print are those of the last page.
    for (const QString& page : pageFiles)
        if (!CheckPageImage(page, imageType, print, entry, printFlags))
            return false;
    if (!RunPrintSettings(profilePath, *profile, print, printFlags, entry, MODE_TEST_PRINT, chartNumber))
        return false;
    // Comes after the settings dialog because the port kind chosen there decides whether a file is
    // needed.
    if (!SelectSpoolFile(print))
        return false;
    // HandOver calls the function before it returns, so capturing the local condition by reference
    // is sound.
    return HandOver(*condition, [&](bool modelFlag) {
        return RunChartFiles(pageFiles, profilePath, print, *condition, modelFlag);
    });
}

bool CChartPrintJob::PrintImage(const QString& profilePath, CProfileCtrl* profile,
                                tintcore::CProfileDataEntry* entry, int mode)
{
    CProfileCondition* condition = profile ? profile->GetCondition() : nullptr;
    if (!condition)
        return false;
    CPrintCondition print;
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    const bool metallic = profile->IsMetallicProfile();
    if (metallic)
        ShowMetallicNotice(entry);

    QString image;
    // With this used type the operator is not asked for an image; in other cases a cancelled file
    // dialog ends the print without a message.
    if (metallic && UsedTypeOf(entry) == kUsedTypeSpecialColor) {
        // Silver only: the silver chart's image in the image folder.
        QString folder;
        if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
            settings->GetPath(CAppParamSingleton::PATH_FLD_IMAGE, folder);
        QString name =
            QFileInfo(charts ? charts->GetChartFileInfo(kSilverChart, 0, 0) : QString()).fileName();
        // Only the text after the last dot is replaced, so a chart file named silver.v2.dat leads
        // to silver.v2.tif. The folder is joined without a separator and therefore has to end in
        // one.
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot >= 0)
            name.truncate(dot);
        image = folder + name + QStringLiteral(".tif");
    } else {
        image = SelectImageFile(entry);
        if (image.isEmpty())
            return false;
    }
    const int imageType = GetImageType(image);
    // The check needs just the single-image flag; the complete flags, which also depend on the
    // entry and the metallic state, are put together afterwards for the dialog.
    if (imageType == IMAGE_NONE || !CheckPageImage(image, imageType, print, entry, PRINT_SINGLE_IMAGE))
        return false;
    const unsigned printFlags = SingleImageFlags(entry != nullptr, UsedTypeOf(entry), metallic);
    if (!RunPrintSettings(profilePath, *profile, print, printFlags, entry, mode, kNoChart))
        return false;
    // An estimate writes no spool file, so the operator is not asked for one.
    if (mode != MODE_ESTIMATE && !SelectSpoolFile(print))
        return false;
    return HandOver(*condition, [&](bool modelFlag) {
        return RunSingleImage(image, profilePath, print, *condition, modelFlag);
    });
}

bool CChartPrintJob::PrintTestImage(const QString& profilePath, CProfileCtrl* profile,
                                    tintcore::CProfileDataEntry* entry)
{
    return PrintImage(profilePath, profile, entry, MODE_TEST_PRINT);
}

bool CChartPrintJob::EstimateInkConsumption(const QString& profilePath)
{
    // This profile lives only for the call, and the settings remembered on it go with it.
    CProfileCtrl profile;
    if (!profile.LoadProfileFile(profilePath)) {
        platform::MessageBoxId(Parent(), IDS_CANNOT_LOAD_PROFILE, platform::MB_ICONERROR);
        return false;
    }
    return PrintImage(profilePath, &profile, nullptr, MODE_ESTIMATE);
}

// ---- Steps ----

int CChartPrintJob::GetImageType(const QString& path)
{
    // The type comes from the path, not from the file's contents. An unsupported one is reported
    // here, so callers just stop on IMAGE_NONE.
    const int type = ImageTypeOf(path);
    if (type == IMAGE_NONE)
        platform::MessageBox(Parent(), platform::Format(platform::LoadString(MSG_NOT_SUPPORTED), {path}));
    return type;
}

// Checks in the order existence, loading, format and size, and reports the first failure. Sizes
// and file name go into print only when the page has passed them all.
bool CChartPrintJob::CheckPageImage(const QString& path, int imageType, CPrintCondition& print,
                                    const tintcore::CProfileDataEntry* entry, unsigned printFlags)
{
    if (!QFileInfo(path).isFile()) {
        platform::MessageBoxId(Parent(), MSG_NO_IMAGE_FILE, platform::MB_OK);
        return false;
    }
    imaging::CRasterImage image;
    if (!image.Load(path, imageType)) {
        platform::MessageBox(Parent(), platform::Format(platform::LoadString(MSG_NOT_SUPPORTED), {path}));
        return false;
    }
    const bool cmykRule =
        CmykRuleApplies(print.m_bCombinePages, printFlags, entry != nullptr, UsedTypeOf(entry));
    // A message id of 0 means the format is accepted.
    if (const unsigned message =
            CheckImageFormat(imageType, image.GetBpp(), image.GetColorType(), cmykRule)) {
        // Of these messages only the one on bitmap depth has a placeholder, which takes the
        // image's bits per pixel.
        platform::MessageBox(
            Parent(), message == MSG_BMP_DEPTH
                          ? platform::Format(platform::LoadString(message), {QString::number(image.GetBpp())})
                          : platform::LoadString(message));
        return false;
    }
    const double width = SideMillimetres(image.GetWidth(), image.GetXDPI());
    const double height = SideMillimetres(image.GetHeight(), image.GetYDPI());
    if (const unsigned message = CheckImageSize(width, height)) {
        platform::MessageBoxId(Parent(), message, platform::MB_OK);
        return false;
    }
    // Combined pages are stacked: 200 mm and then 150 mm give 350 mm. The sum relies on a fresh
    // condition, whose height starts at 0. Without combining, each page overwrites the height.
    print.m_dImageHeight = print.m_bCombinePages ? print.m_dImageHeight + height : height;
    print.m_dImageWidth = width;
    print.SetImageFileName(path);
    return true;
}

bool CChartPrintJob::RunPrintSettings(const QString& profilePath, CProfileCtrl& profile,
                                      CPrintCondition& print, unsigned printFlags,
                                      tintcore::CProfileDataEntry* entry, int mode, int chartNumber)
{
    CProfileCondition* condition = profile.GetCondition();
    if (!condition)
        return false;
    // The profile's last settings are the proposal. The metallic print area is a default for the
    // first print only, so it does not override what the operator chose later.
    if (const CPrintCondition* last = profile.GetLastPrintCondition())
        print.CopyFrom(last);
    else if (profile.IsMetallicProfile())
        print.m_nPrintArea = 2; // valid pixels
    print.SetWorkFolder(condition->GetWorkFolder());
    print.SetProfilePath(profilePath);
    const bool hiFi = condition->IsHiFiInkSet();
    // Pages of a hi-fi chart go by a derived image name; single images and charts numbered
    // kChartNotCombined keep their own.
    if (hiFi && !(printFlags & PRINT_SINGLE_IMAGE) && chartNumber != kChartNotCombined)
        print.SetImageFileName(HiFiImageName(print.GetImageFileName()));

    // Cancelling returns before anything is stored, so the profile keeps its former proposal.
    if (RunSettingsDialog(profile, print, printFlags, entry, mode) != platform::IDOK)
        return false;

    // The replace files and the label depend on what the operator has just chosen, so they are
    // prepared after the dialog.
    const CPrintJobReplaceFiles replaceFiles;
    replaceFiles.PrepareReplaceFiles(print, *condition);
    replaceFiles.ApplySpecialColorSiFile(print, *condition);
    print.BuildLabelData(&profile);
    // The next print of this profile starts from these settings.
    auto next = std::make_shared<CPrintCondition>();
    // Copied before the route below can overwrite the rendering intent, so a route code set for
    // this print does not reach the next proposal.
    next->CopyFrom(&print);
    profile.SetLastPrintCondition(std::move(next));

    const tintcore::CProfileData* data = profile.GetProfileData();
    // A profile without data counts as not V3.
    const tagRoute route = ChooseRoute(printFlags, data && data->IsV3(), hiFi, chartNumber);
    if (route.bSet)
        print.m_nRenderingIntent = route.nCode;
    if (route.nLayout != tagRoute::LAYOUT_NONE) {
        const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
        // RunChartFiles reads this flag later and then turns the page files instead of leaving the
        // rotation to the job.
        print.m_bCombinePages = true;
        print.SetLayoutFile(charts ? charts->GetChartFileInfo(chartNumber, route.nLayout, 0) : QString());
        print.SetLayoutImage(charts ? charts->GetInkSetImagePath(chartNumber, condition->GetInkSetKind())
                                    : QString());
        print.m_nLayoutChart = chartNumber;
    }
    print.m_nDataType = data ? data->GetProcessDataType() : 0;
    return true;
}

// The dialog edits print in place; the caller goes on only when the returned code is IDOK.
int CChartPrintJob::RunSettingsDialog(CProfileCtrl& profile, CPrintCondition& print, unsigned printFlags,
                                      tintcore::CProfileDataEntry* entry, int mode)
{
    CPrintSettingDialog dialog(CPrintSettingDialog::kCaptionImageEdit, &profile, &print, printFlags, entry,
                               mode, Parent());
    return dialog.DoModal();
}

bool CChartPrintJob::SelectSpoolFile(CPrintCondition& print)
{
    // True here means that the print can go on without a file, not that one was chosen. The
    // test-print mode is fixed because an estimate does not come this way.
    if (!AsksForSpoolFile(print.m_port.m_nPortKind, MODE_TEST_PRINT, InstallationCode()))
        return true;
    QString proposed;
    CPortParamCtrl().ReadString(QStringLiteral("File"), QStringLiteral("FILE_NAME"), proposed);
    QString chosen;
    ShowSaveFileDialog(chosen, IDS_FILTER_SPOOL, proposed, true);
    if (chosen.isEmpty())
        return false;
    // The chosen path becomes the sole entry of list A, where RunJob picks it up as the spool
    // target.
    print.m_port.AllocListA(1);
    print.m_port.SetListAEntry(0, chosen);
    return true;
}

QString CChartPrintJob::SelectImageFile(const tintcore::CProfileDataEntry* entry)
{
    CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    const QString key = QStringLiteral("FILE_IMAGE");
    QString initial;
    if (settings)
        settings->GetUserValue(key, initial);
    // The null test guards IsComplete, as an ink estimate comes here without an entry.
    const bool bitmap = AllowsBitmap(entry != nullptr, UsedTypeOf(entry), entry && entry->IsComplete());
    QString chosen;
    ShowOpenFileDialog(chosen, bitmap ? IDS_FILTER_TIFF_BMP : IDS_FILTER_TIFF, initial);
    // Stored only after a real choice, so cancelling keeps the path proposed last time.
    if (!chosen.isEmpty() && settings)
        settings->SetUserValue(key, chosen);
    return chosen;
}

// Sets path only on success; on failure the caller's string stays as it was.
bool CChartPrintJob::MakeJobFolder(QString& path)
{
    const CZEPCommunicationSingleton* peer = CZEPCommunicationSingleton::GetInstance();
    QString base = peer ? peer->GetChartFolder() : QString();
    // Without the tool's chart folder there is no place for the job (never the current folder).
    if (base.isEmpty())
        return false;
    platform::AddBackslash(base);
    // The trailing separator is needed for joining the job's name and is cut off again for the
    // folder test. A missing chart folder is created with its parents.
    if (!QFileInfo(base.chopped(1)).isDir() && !QDir().mkpath(base))
        return false;
    const QString folder = base + JobFolderName(QDateTime::currentDateTime());
    // Unlike mkpath, mkdir fails when the folder already exists, so two jobs that get the same
    // name from the clock cannot share one folder.
    if (!QDir().mkdir(folder))
        return false;
    path = folder;
    return true;
}

bool CChartPrintJob::RunChartFiles(const QStringList& pageFiles, const QString& profilePath,
                                   CPrintCondition& print, const CProfileCondition& condition, bool modelFlag)
{
    // Used only for a combined sheet; otherwise the pages go to the job as they are, with rotation
    // and reversal left in print.
    int rotation = ReversedRotation(print.m_nRotation, print.m_bReverse);
    QStringList files = pageFiles;
    if (print.m_bCombinePages) {
        // A combined sheet is turned by printing its pages drawn turned.
        rotation = MirroredRotation(rotation, print.m_bMirror);
        // At 0 the original page files serve. Otherwise only the local list gets the turned files'
        // names, and the caller's list keeps its own.
        if (rotation != 0)
            for (QString& file : files)
                file = RotatedPageFile(file, rotation);
    }
    return RunJob(files, false, profilePath, print, condition, modelFlag);
}

bool CChartPrintJob::RunSingleImage(const QString& imagePath, const QString& profilePath,
                                    CPrintCondition& print, const CProfileCondition& condition,
                                    bool modelFlag)
{
    return RunJob({imagePath}, true, profilePath, print, condition, modelFlag);
}

// Runs the job in one of three ways: into a job folder for the peer program, into a temporary
// spool file, or straight to the port. It returns false when the job does not finish and throws
// when the folder or the spool file cannot be made; HandOver catches that.
bool CChartPrintJob::RunJob(const QStringList& files, bool single, const QString& profilePath,
                            CPrintCondition& print, const CProfileCondition& condition, bool modelFlag)
{
    const bool sibling = IsSiblingInstallation();
    QString jobFolder;
    CSpoolFile spool;
    QString spoolTarget;
    if (sibling) {
        if (!MakeJobFolder(jobFolder)) {
            const CZEPCommunicationSingleton* peer = CZEPCommunicationSingleton::GetInstance();
            ThrowTWRFileError(0, peer ? peer->GetChartFolder() : QString());
        }
        print.m_port.SetOutputPath(jobFolder);
        const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
        const QString model = condition.GetModelCode();
        // A negative count is raised to 0, and without the model data both counts are 0, so the
        // loops below do not run and never use a null models.
        const int mrl = models ? std::max(models->GetMRLFileCount(model), 0) : 0;
        const int mri = models ? std::max(models->GetMRIFileCount(model), 0) : 0;
        print.m_port.AllocListA(mrl);
        for (int i = 0; i < mrl; ++i)
            print.m_port.SetListAEntry(i, models->GetMRLFileName(i, model));
        print.m_port.AllocListB(mri);
        for (int i = 0; i < mri; ++i)
            print.m_port.SetListBEntry(i, models->GetMRIFileName(i, model));
    } else if (print.m_port.m_nPortKind == CPrinterPortInfo::PORT_FILE && !print.m_bNoPort &&
               print.m_port.GetListACount() > 0) {
        // Kept aside because the list entry is switched to the temporary file while the job runs.
        spoolTarget = print.m_port.GetListAEntry(0);
        if (!spool.Open(spoolTarget))
            ThrowTWRError(IDS_CANNOT_CREATE_SPOOL);
        print.m_port.SetListAEntry(0, spool.TemporaryPath());
    }

    // Preset to failure, so only a result from the dialog can count as done. The inner block
    // destroys the dialog before the output is renamed or handed on.
    int result = CRipProgressDlg::RESULT_FAILED;
    {
        CRipProgressDlg dialog(Parent());
        if (single) {
            result = dialog.RunSingle(files.value(0), profilePath, &print, &condition, modelFlag);
        } else {
            dialog.AddFiles(files);
            result = dialog.RunJob(profilePath, &print, &condition, modelFlag);
        }
    }
    // Puts the chosen name back whether or not the job succeeded, so print does not keep naming a
    // file that is about to be renamed or removed.
    if (!spoolTarget.isEmpty())
        print.m_port.SetListAEntry(0, spoolTarget);
    if (result != CRipProgressDlg::RESULT_DONE) {
        // Nothing of a job that did not end is handed on.
        if (sibling)
            QDir(jobFolder).removeRecursively();
        // On this way out the spool object's destructor removes the temporary file, and an
        // existing file under the chosen name stays untouched.
        return false;
    }
    // The chosen file is replaced only now, after a finished job; a failed replacement is thrown,
    // so it is not taken for a successful print.
    if (!spoolTarget.isEmpty() && !spool.Keep())
        ThrowTWRError(IDS_CANNOT_CREATE_SPOOL);
    if (sibling) {
        // The tool gets the folder and the bare name of the first file, which is the turned page's
        // name when the pages were turned.
        CZEPCommunicationSingleton* peer = CZEPCommunicationSingleton::GetInstance();
        // The chart is printed only once the tool has taken the request.
        return peer && peer->RequestPrintChart(jobFolder, QFileInfo(files.value(0)).fileName());
    }
    return true;
}

// ---- Helpers ----

void CChartPrintJob::ShowMetallicNotice(const tintcore::CProfileDataEntry* entry) const
{
    // The wording follows the entry: silver alone for the special-colour type, silver with colours
    // for others, a missing entry included.
    platform::MessageBoxId(
        Parent(), UsedTypeOf(entry) == kUsedTypeSpecialColor ? MSG_SILVER_ONLY : MSG_SILVER_AND_COLORS,
        platform::MB_OK | platform::MB_ICONINFORMATION);
}

// Both entry points start their job through here, so an error thrown deep in RunJob ends as one
// message and false. Exceptions of other types pass through.
bool CChartPrintJob::HandOver(const CProfileCondition& condition, const std::function<bool(bool)>& run) const
{
    // The engine's model flag: set unless the model's MN reads 0.
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    // Without model data the flag is set: no data gives true, an MN of 3 gives true, and an MN of
    // 0 gives false.
    const bool modelFlag = !models || models->GetMN(condition.GetModelCode()) != 0;
    try {
        return run(modelFlag);
    } catch (const CTWRException& e) {
        // Shown here, and the page learns that nothing was printed.
        e.ReportError(platform::MB_ICONERROR);
        return false;
    }
}
