/*
 * Drives an outside program that makes a profile, and takes its result into m_WorkEntry.
 * StartCreation stores the mode and hides the sheet; RunCreationProgram builds the command line,
 * removes the old result and starts the tool. The tool's end arrives later as a message in
 * WindowProc, which calls OnProfileCreated and so LoadCreatedProfile. The command builders report
 * problems by throwing CTWRException, which RunCreationProgram shows and turns into false. The
 * yellow improvement takes none of this path: it edits the entry directly and finishes before
 * returning.
 */
#include "icc/ui/ICCProfileCtrlPage.h"

#include "calibration/MeasureCtrl.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "icc/ICCPageRules.h"
#include "icc/ICCTableEditor.h"
#include "icc/ui/ICCOptionDlg.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/ui/ProfileUiSupport.h"
#include "profile/wrapper/I1ProfilerProfile.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardKind.h"
#include "tintcore/ICMEntry.h"
#include "tintcore/ProfileData.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <cerrno>
#include <system_error>

namespace {

enum : unsigned
{
    IDS_ICC_PROFILE = 1022,
    IDS_LABEL_SEPARATOR = 1100,
    IDS_IMPROVE_YELLOW_NOTE = 1531,
    IDS_CANNOT_FIND_LAYOUT = 4010,
    IDS_CREATED = 4037,
    IDS_BLACK_REPLACED = 4039,
    IDS_NOT_MADE_BY_TWR = 4041,
    IDS_YELLOW_IMPROVED = 4114,
    IDS_YELLOW_FAILED = 4115,
    IDS_NO_ICC_PROFILE = 5011,
    IDS_NO_CMYK = 5013,
    IDS_NO_OUTPUT_PORT = 5105,
};

// Path of an application-wide file, in contrast to WorkPath; empty when there is no parameter
// object.
QString AppPath(int pathId)
{
    QString path;
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->GetPath(pathId, path);
    return path;
}

// Whether the entry's profile was made by i1Profiler; a profile that does not parse is not.
bool MadeByI1Profiler(const tintcore::CProfileDataEntry& entry)
{
    try {
        return IsI1ProfilerProfile(&entry);
    } catch (const CTWRException&) {
        return false;
    }
}

// Writes one private tag of the profile for a remake; a tag that is missing or empty is 4041.
void ExportTag(bool (CICCTableEditor::*exportTag)(const QString&) const, const CICCTableEditor& editor,
               const QString& path)
{
    bool written = false;
    try {
        written = (editor.*exportTag)(path);
    } catch (const std::system_error& e) {
        // Rethrown as the application's own file error, because RunCreationProgram catches only
        // CTWRException; a plain system_error would escape it.
        ThrowTWRFileError(e.code().value(), path);
    }
    if (!written)
        ThrowTWRError(IDS_NOT_MADE_BY_TWR);
}

} // namespace

CICCProfileCtrlPage::CICCProfileCtrlPage(unsigned templateId, unsigned captionId, int wizardKind, int unused,
                                         CWizardPageOwner* owner, QWidget* parent)
    : CWizardPage(templateId, captionId, wizardKind, unused, owner, parent)
{
}

CICCProfileCtrlPage::~CICCProfileCtrlPage() = default;

// Null when the page has no owner or one of another class, so callers have to test the result.
CProfileEntryCtrl* CICCProfileCtrlPage::GetEntryCtrl() const
{
    return dynamic_cast<CProfileEntryCtrl*>(m_pOwner);
}

CProfileCtrl* CICCProfileCtrlPage::GetProfileCtrl() const
{
    const CProfileEntryCtrl* owner = GetEntryCtrl();
    return owner ? owner->GetProfileCtrl() : nullptr;
}

QString CICCProfileCtrlPage::WorkPath(int pathId) const
{
    QString path;
    const CProfileCtrl* profile = GetProfileCtrl();
    // Without a profile the folder is passed as an empty string, and GetPathIn decides what path
    // comes of it.
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->GetPathIn(pathId, profile ? profile->GetWorkFolder() : QString(), path);
    return path;
}

QString CICCProfileCtrlPage::CreatedProfilePath() const
{
    return WorkPath(CAppParamSingleton::PATH_FILE_ICC);
}

int CICCProfileCtrlPage::ColorSpaceFor(const QString& file) const
{
    // The file is examined only when one of the two HiFi ink sets is in use; otherwise 0 is passed
    // and the file need not exist.
    const bool hiFi = IsHiFiInkSetA() || IsHiFiInkSetB();
    int error = 0;
    return iccpages::CommandColorSpace(hiFi, hiFi ? CMeasureCtrl::GetFileColorSpace(file, error) : 0);
}

QWidget* CICCProfileCtrlPage::AddButton(unsigned id, const QString& text, const QRect& geometry)
{
    auto* button = MakeControl<QPushButton>(this, id, text);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

void CICCProfileCtrlPage::ShowControl(unsigned id, bool show)
{
    if (QWidget* control = GetDlgItem(id))
        control->setVisible(show);
}

void CICCProfileCtrlPage::EnableControl(unsigned id, bool enable)
{
    if (QWidget* control = GetDlgItem(id))
        control->setEnabled(enable);
}

void CICCProfileCtrlPage::MoveIntoPlaceOf(unsigned id, unsigned placeId)
{
    QWidget* control = GetDlgItem(id);
    const QWidget* place = GetDlgItem(placeId);
    if (!control || !place)
        return;
    // QRect::right() is left + width - 1, hence the + 1. For a place at x 24 with width 180 and a
    // control 180 wide, width becomes 181 and x becomes 204 - 181 = 23, so the right edge stays at
    // 203.
    const QRect target = place->geometry();
    const int width = control->width() + 1;
    control->setGeometry(target.right() + 1 - width, target.top(), width, target.height());
}

bool CICCProfileCtrlPage::WritePrintProfile(bool chartPrint, QString& path,
                                            const tintcore::CProfileData* source)
{
    const CProfileCtrl* profile = GetProfileCtrl();
    const tintcore::CProfileData* data = profile ? profile->GetProfileData() : nullptr;
    // The file kind follows the owner's profile even when another source is passed; without
    // profile data the non-V3 path is used. The caller gets this path back even if false is
    // returned.
    path = WorkPath(data && data->IsV3() ? CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC
                                         : CAppParamSingleton::PATH_FILE_INTERMEDIATE_COT);
    CProfileEntryCtrl* owner = GetEntryCtrl();
    if (!owner)
        return false;
    // The output path is fetched only to learn whether there is one; the check comes before
    // anything is written.
    if (chartPrint) {
        QString image;
        owner->GetWorkFolderPath(image);
        if (image.isEmpty())
            ThrowTWRError(IDS_NO_OUTPUT_PORT);
    }
    return owner->WriteIntermediateProfile(chartPrint, path, &m_WorkEntry, source);
}

// ---- The outside program ----

void CICCProfileCtrlPage::StartCreation(int mode)
{
    // Kept in a member because RunCreationProgram may run much later, after the device set-up
    // program has ended, and has no other way to know the mode.
    m_nCreationMode = mode;
    ShowSheet(false);
    // ContinueAfterDeviceTool of the edit page tests for this 2 before it goes on with the
    // creation, so it has to be set before the device check can start a tool.
    m_nRequestKind = 2;
    if (mode == MODE_MAKE && !CheckMeasureDevice(kMeasureWayDeviceFile)) {
        // The device set-up program runs first and continues with the creation; when it could
        // not start, nothing would bring the sheet back.
        if (!m_bToolRunning)
            ShowSheet(true);
        return;
    }
    // False covers both a command that could not be built and a program that did not start. In
    // either case no end message will come, so the sheet is shown again here.
    if (!RunCreationProgram())
        ShowSheet(true);
}

QString CICCProfileCtrlPage::BuildMakeCommand()
{
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    // The layout is looked up by chart kind and checked first, since the command names it and its
    // colour space is taken from it.
    const QString layout =
        charts ? charts->GetChartFileInfo(m_nChartKind, CChartFileDataSingleton::INFO_LAYOUT_PATH, 0)
               : QString();
    if (layout.isEmpty())
        ThrowTWRError(IDS_CANNOT_FIND_LAYOUT);
    iccpages::CMakeCommand command;
    command.chartNumber = m_nChartKind;
    command.measureProgram = AppPath(CAppParamSingleton::PATH_FILE_PS_EXE_MEASURE);
    command.deviceFile = AppPath(CAppParamSingleton::PATH_FILE_DEVICE);
    command.measureResult = WorkPath(CAppParamSingleton::PATH_FILE_MEASURE_RST);
    command.layoutFile = layout;
    command.createdProfile = CreatedProfilePath();
    command.colorSpace = ColorSpaceFor(layout);
    return iccpages::MakeCommandLine(command);
}

// Unpacks the data a profile carries into three files in the work folder and returns a command
// line naming them. The empty string means "nothing to do", which RunCreationProgram turns into
// false without a message; a profile that lacks the creator logo or one of the tags throws 4041
// instead.
QString CICCProfileCtrlPage::BuildRemakeCommand()
{
    CICCTableEditor editor(MadeByI1Profiler);
    // An entry without a profile to remake: nothing to do, nothing to say.
    if (!editor.LoadFromEntry(m_WorkEntry))
        return QString();
    if (!editor.HasCreatorLogo())
        ThrowTWRError(IDS_NOT_MADE_BY_TWR);
    iccpages::CRemakeCommand command;
    command.measureData = WorkPath(CAppParamSingleton::PATH_FILE_MEASURE_RST);
    command.deviceData = WorkPath(CAppParamSingleton::PATH_FILE_REFERENCE_ICC);
    command.parameters = WorkPath(CAppParamSingleton::PATH_FILE_SEPARATION_ICC);
    command.createdProfile = CreatedProfilePath();
    ExportTag(&CICCTableEditor::ExportMeasurementTag, editor, command.measureData);
    ExportTag(&CICCTableEditor::ExportDeviceDataTag, editor, command.deviceData);
    ExportTag(&CICCTableEditor::ExportParameterTag, editor, command.parameters);
    // Has to follow the exports: with a HiFi ink set the colour space is read from the device data
    // file written just above.
    command.colorSpace = ColorSpaceFor(command.deviceData);
    return iccpages::RemakeCommandLine(command);
}

bool CICCProfileCtrlPage::RunCreationProgram()
{
    try {
        // Built before the old result is deleted, so a command that throws or comes back empty
        // leaves the earlier profile in place.
        const QString parameters = m_nCreationMode == MODE_REMAKE ? BuildRemakeCommand() : BuildMakeCommand();
        if (parameters.isEmpty())
            return false;
        const QString created = CreatedProfilePath();
        // A profile an earlier run left would pass for this run's result.
        if (QFileInfo::exists(created) && !QFile::remove(created))
            ThrowTWRFileError(EACCES, created);
        return StartTool(AppPath(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE), parameters,
                         TOOL_PROFILE_CREATION);
    } catch (const CTWRException& e) {
        e.ReportError(platform::MB_ICONERROR);
        return false;
    }
}

bool CICCProfileCtrlPage::CheckCreatedProfile()
{
    // A missing file and a folder of that name both fail. Failure is always the exception, so
    // callers never see false.
    if (!QFileInfo(CreatedProfilePath()).isFile())
        ThrowTWRError(IDS_NO_ICC_PROFILE);
    return true;
}

void CICCProfileCtrlPage::LoadCreatedProfile(const QString& path)
{
    if (path.isEmpty())
        ThrowTWRError(IDS_NO_ICC_PROFILE);
    tintcore::CICMEntry loaded;
    long error = 0;
    // A load that fails with an error code is reported as 5011, one that fails with code 0 as
    // 5013. Both throw before Copy, leaving the working entry as it was.
    if (!loaded.Load(path, error, tintcore::CICMEntry::ICM_OPTION_OUTPUT))
        ThrowTWRError(error != 0 ? IDS_NO_ICC_PROFILE : IDS_NO_CMYK);
    // The entry keeps how the profile stores it; the profile and its type are the new ones.
    const bool hadData = m_WorkEntry.GetSize() > 0;
    const int formatType = m_WorkEntry.GetFormatType();
    const bool display = m_WorkEntry.GetDisplay();
    loaded.Copy(&m_WorkEntry);
    if (hadData) {
        m_WorkEntry.SetFormatType(formatType);
        m_WorkEntry.SetDisplay(display);
    }
    if (m_nWizardKind == WizardKind::ReplacementInfo)
        m_WorkEntry.SetUsedType(kIccUsedTypeReplacement);
    m_WorkEntry.SetComplete(true);
}

platform::LRESULT CICCProfileCtrlPage::WindowProc(unsigned message, platform::WPARAM wParam,
                                                  platform::LPARAM lParam)
{
    // Which program ended is known only before its end is handled.
    const int toolState = m_nToolState;
    const platform::LRESULT result = CWizardPage::WindowProc(message, wParam, lParam);
    // A zero result from the base handler means no profile is loaded, and so does the end of any
    // other tool, such as the device set-up.
    if (message == WM_TOOL_END && result != 0 && toolState == TOOL_PROFILE_CREATION)
        RunCommand([this] { OnProfileCreated(); }, __FILE__, __LINE__);
    return result;
}

void CICCProfileCtrlPage::OnProfileCreated()
{
    LoadCreatedProfile(CreatedProfilePath());
}

// ---- Adjustment ----

void CICCProfileCtrlPage::OnAdjustment()
{
    // Black replacement only starts the program here and its profile arrives later, while the
    // yellow improvement is complete when its call returns. Cancel falls to the default and
    // changes nothing.
    CICCOptionDlg dialog(this);
    switch (dialog.DoModal()) {
    case CICCOptionDlg::RESULT_BLACK_REPLACEMENT:
        StartCreation(MODE_REMAKE);
        break;
    case CICCOptionDlg::RESULT_IMPROVE_YELLOW:
        ImproveYellow();
        break;
    default:
        break;
    }
}

void CICCProfileCtrlPage::ImproveYellow()
{
    bool improved = false;
    try {
        CICCTableEditor editor(MadeByI1Profiler);
        if (editor.LoadFromEntry(m_WorkEntry)) {
            int code = 0;
            {
                CWaitCursor wait;
                code = editor.ImproveImpureYellow();
            }
            // The order of && matters: the edited profile goes into the entry only after code 0,
            // so a failed improvement stores nothing.
            improved = code == 0 && editor.StoreToEntry(m_WorkEntry);
        }
    } catch (const CTWRException& e) {
        // improved is still false here, so the general failure message follows this one.
        e.ReportError(platform::MB_OK);
    }
    if (!improved) {
        platform::MessageBoxId(this, IDS_YELLOW_FAILED, platform::MB_OK);
        return;
    }
    platform::MessageBoxId(this, IDS_YELLOW_IMPROVED, platform::MB_OK | platform::MB_ICONINFORMATION);
    // Reached only on success; the label is the profile name, the separator and the note joined,
    // which records the improvement in the entry.
    m_WorkEntry.SetLabelString(platform::ToAnsi(platform::LoadString(IDS_ICC_PROFILE) +
                                                platform::LoadString(IDS_LABEL_SEPARATOR) +
                                                platform::LoadString(IDS_IMPROVE_YELLOW_NOTE)));
}
