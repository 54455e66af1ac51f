/*
 * Shows a picture of a chart and copies its page images to files the operator names, one save
 * dialog per page. Setting up the page counts the page files on disk. The button first checks the
 * measuring device, and saving then runs either at once or from ContinueAfterDeviceTool when the
 * device program has ended. Page files are found by number from the name of the first one.
 * NeedsTransform decides between a plain copy and a detour through a work file, where
 * TransformImage changes the colours, so a derived page overrides the two together.
 */
#include "printing/ui/charts/SaveChartPage.h"

#include "foundation/controls/FileDialog.h"
#include "foundation/controls/WaitCursor.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/charts/ChartImage.h"
#include "printing/charts/ChartPictures.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "wizard/ChartPictureTable.h"
#include "wizard/WizardKind.h"
#include "wizard/WizardServices.h"
#include "tintcore/ProfileData.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum : unsigned
{
    IDS_GUIDE_LINEARIZATION = 7026,
    IDS_GUIDE_ICC = 7028,
};

const QSize kPictureSize(289, 173);

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

const CChartFileDataSingleton* Charts()
{
    // May be null; the callers here test for it before use.
    return CChartFileDataSingleton::GetInstance();
}

} // namespace

CSaveChartPage::CSaveChartPage(int chart, unsigned guideId, unsigned captionId, int wizardKind, int unused,
                               CWizardPageOwner* owner, QWidget* parent)
    : CWizardPage(IDD, captionId, wizardKind, unused, owner, parent)
{
    m_nChartKind = chart;
    m_strMessage = platform::LoadString(guideId);

    m_pPicture = new QLabel(this);
    m_pPicture->setObjectName(QString::number(IDC_PICTURE));
    m_pPicture->setFixedSize(kPictureSize);
    m_pPicture->setFrameShape(QFrame::StyledPanel);
    m_pNoPicture = new QLabel(QStringLiteral("Cannot display a chart to save."), this);
    m_pNoPicture->setObjectName(QString::number(IDC_NO_PICTURE));
    m_pNoPicture->setAlignment(Qt::AlignCenter);
    m_pNoPicture->setFixedSize(kPictureSize);
    m_pPageCount = new QLabel(QStringLiteral("A number of charts is displayed here."), this);
    m_pPageCount->setObjectName(QString::number(IDC_PAGE_COUNT));
    m_editFileName = new QLineEdit(this);
    m_editFileName->setObjectName(QString::number(IDC_FILE_NAME));
    m_pSaveAs = new QPushButton(QStringLiteral("Save as..."), this);
    m_pSaveAs->setObjectName(QString::number(IDC_SAVE_AS));
    // Without this, Enter in the file name field could press the button when the page sits in a
    // dialog.
    m_pSaveAs->setAutoDefault(false);

    auto* pictures = new QGridLayout;
    // The picture and its replacement text share one grid cell; ShowPicture shows one and hides
    // the other.
    pictures->addWidget(m_pPicture, 0, 0, Qt::AlignCenter);
    pictures->addWidget(m_pNoPicture, 0, 0, Qt::AlignCenter);
    auto* save = new QHBoxLayout;
    save->addWidget(m_editFileName, 1);
    save->addWidget(m_pSaveAs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 12);
    layout->addLayout(pictures);
    layout->addSpacing(8);
    layout->addWidget(m_pPageCount);
    layout->addLayout(save);
    layout->addStretch();
    setMinimumSize(440, 300);

    ConnectCommand(IDC_SAVE_AS, [this] { OnSaveAs(); });
}

CSaveChartPage::~CSaveChartPage() = default;

QString CSaveChartPage::PageFilePath(const QString& firstPage, int page)
{
    // The name ends in "_001" before its extension.
    const qsizetype dot = firstPage.lastIndexOf(u'.');
    const qsizetype slash = firstPage.lastIndexOf(u'/');
    // A dot starts the extension only if it comes after the last slash, so a dot in a folder name
    // is ignored.
    const qsizetype end = dot > slash ? dot : firstPage.size();
    // Cuts the four characters of "_001" but never goes back past the slash. For
    // "/c/chart_001.tif" and page 2, end is 12 and the stem "/c/chart", giving "/c/chart_002.tif".
    const QString stem = firstPage.left(std::max<qsizetype>(end - 4, slash + 1));
    return stem + QString::asprintf("_%03d", page) + firstPage.mid(end);
}

QString CSaveChartPage::FirstPageImage() const
{
    const CChartFileDataSingleton* charts = Charts();
    return charts ? charts->GetChartFileInfo(m_nChartKind, CChartFileDataSingleton::INFO_FIRST_PAGE_IMAGE, 0)
                  : QString();
}

tintcore::CProfileData* CSaveChartPage::GetOwnerProfileData() const
{
    const CWizardProfile* profile = GetOwnerProfile();
    return profile ? profile->GetProfileData() : nullptr;
}

void CSaveChartPage::ShowPicture()
{
    const CChartFileDataSingleton* charts = Charts();
    // A chart without a picture number for the current device is treated like one whose picture
    // cannot be made: both give a null image, and the text is shown instead.
    const QImage chart = charts && FindChartPictureId(m_nChartKind, charts->GetMeasureDeviceName()) != 0
                             ? chartpictures::ChartPicture(*charts, m_nChartKind, 0, kPictureSize)
                             : QImage();
    if (chart.isNull()) {
        m_pPicture->hide();
        m_pNoPicture->show();
        return;
    }
    m_pNoPicture->hide();
    m_pPicture->setPixmap(QPixmap::fromImage(chart));
    m_pPicture->show();
}

bool CSaveChartPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    ShowPicture();
    const QString first = FirstPageImage();
    // Without a first page image the step is not marked as completed here and the page count stays
    // 0.
    if (first.isEmpty())
        return true;
    const CChartFileDataSingleton* charts = Charts();
    const CChartFileData* definition = charts ? charts->GetChartFileData(m_nChartKind, 0) : nullptr;
    const int pages = definition ? definition->m_nPages : 1;
    // A one-page chart leaves m_nPageCount at 0; SaveChartFiles then takes the count from the
    // chart definition.
    if (pages < 2) {
        m_pPageCount->clear();
        m_pPageCount->hide();
    } else {
        int found = 0;
        // Counts files without a gap from page 1: with three pages defined and the file of page 2
        // missing, found is 1 and m_nPageCount becomes 1.
        while (found < pages && FileExists(PageFilePath(first, found + 1)))
            ++found;
        if (found > 1) {
            m_pPageCount->setText(platform::Format(platform::LoadString(IDS_PAGE_COUNT), {found}));
            m_pPageCount->show();
            m_nPageCount = found;
        } else {
            m_pPageCount->hide();
            m_nPageCount = 1;
        }
    }
    // Completed before anything is saved, which lets the operator skip the step.
    SetCompleted(1);
    return true;
}

bool CSaveChartPage::DoDataExchange(bool bSaveAndValidate)
{
    if (bSaveAndValidate)
        m_strFileName = m_editFileName->text();
    else
        m_editFileName->setText(m_strFileName);
    return true;
}

int CSaveChartPage::ContinueAfterDeviceTool()
{
    // Reacts just to the request that OnSaveAs sets, so a device program started for another
    // reason saves nothing.
    if (m_nMeasureRequested == kRequestSave)
        SaveChartFiles();
    return 0;
}

QString CSaveChartPage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}

bool CSaveChartPage::TransformImage(CChartImage&)
{
    return true;
}

bool CSaveChartPage::NeedsTransform()
{
    return false;
}

void CSaveChartPage::OnSaveAs()
{
    // Set before the device check, since ContinueAfterDeviceTool reads it to know that saving was
    // waiting.
    m_nMeasureRequested = kRequestSave;
    ShowSheet(false);
    if (!CheckMeasureDevice(kMeasureWayDeviceFile)) {
        // The end of the device set-up program saves the files and shows the sheet; when it did
        // not start, nothing else would show it.
        if (!m_bToolRunning)
            ShowSheet(true);
        return;
    }
    SaveChartFiles();
    ShowSheet(true);
}

bool CSaveChartPage::SaveChartFiles()
{
    // Brings the name typed in the field into m_strFileName, which is handed to the save dialogs
    // below.
    UpdateData(true);
    const QString first = FirstPageImage();
    if (first.isEmpty()) {
        platform::MessageBoxId(this, IDS_NO_LAYOUT, platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    int count = m_nPageCount;
    if (count == 0) {
        const CChartFileDataSingleton* charts = Charts();
        const CChartFileData* definition = charts ? charts->GetChartFileData(m_nChartKind, 0) : nullptr;
        if (!definition) {
            platform::MessageBoxId(this, IDS_NO_LAYOUT, platform::MB_OK | platform::MB_ICONERROR);
            return false;
        }
        count = definition->m_nPages;
    }
    if (count > 1)
        platform::MessageBox(this, platform::Format(platform::LoadString(IDS_SAVE_PAGES), {count, count}),
                             QString(), platform::MB_OK | platform::MB_ICONINFORMATION);
    // m_strFileName is not changed until the loop is over, so a cancel partway leaves the field
    // alone; pages already saved stay on disk.
    QString last = m_strFileName;
    for (int page = 1; page <= count; ++page) {
        const QString source = PageFilePath(first, page);
        if (!FileExists(source))
            break;
        QString chosen;
        ShowSaveFileDialog(chosen, IDS_FILTER_TIFF, m_strFileName, true);
        // An empty name is taken as a cancelled dialog and ends the run without a message.
        if (chosen.isEmpty())
            return false;
        if (!NeedsTransform()) {
            if (!CopyChartFile(source, chosen)) {
                platform::MessageBoxId(this, IDS_CANNOT_SAVE, platform::MB_OK | platform::MB_ICONERROR);
                return false;
            }
        } else if (!TransformAndSave(source, chosen)) {
            return false;
        }
        last = chosen;
    }
    m_strFileName = last;
    UpdateData(false);
    platform::MessageBoxId(this, IDS_SAVED, platform::MB_OK | platform::MB_ICONINFORMATION);
    SetCompleted(1);
    ShowPicture();
    return true;
}

bool CSaveChartPage::TransformAndSave(const QString& source, const QString& target)
{
    // The transform works on a copy of the chart page, so the source file is only read. If the
    // owner is no CProfileEntryCtrl, work stays empty and the save ends with a message.
    QString work;
    if (auto* owner = dynamic_cast<CProfileEntryCtrl*>(GetOwner()))
        owner->GetWorkFolderPath(work);
    // The path in work names a file, so it is its parent folder that gets created.
    if (work.isEmpty() || !QDir().mkpath(QFileInfo(work).absolutePath()) || !CopyChartFile(source, work)) {
        platform::MessageBoxId(this, IDS_CANNOT_SAVE, platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    unsigned failure = 0;
    {
        // The inner block ends the wait cursor and releases the image before a message box can
        // appear.
        CWaitCursor wait;
        CChartImage image;
        // The chain stops at the first step that fails and keeps its message number; Save is not
        // reached unless loading and transforming both succeeded.
        if (!image.Load(work, GetOwnerProfileData()))
            failure = IDS_TRANSFORM_INIT;
        else if (!TransformImage(image))
            failure = IDS_TRANSFORM;
        else if (!image.Save(target))
            failure = IDS_CANNOT_SAVE;
    }
    if (failure != 0) {
        platform::MessageBoxId(this, failure, platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    return true;
}

// ---- The linearization chart ----

CSaveChartPageLinearization::CSaveChartPageLinearization(unsigned captionId, int wizardKind, int unused,
                                                         CWizardPageOwner* owner, QWidget* parent)
    : CSaveChartPage(kChart, IDS_GUIDE_LINEARIZATION, captionId, wizardKind, unused, owner, parent)
{
}

// ---- The ICC profile chart ----

int CSaveChartPageICC::ChartOfWizardKind(int wizardKind)
{
    switch (wizardKind) {
    case WizardKind::IccCmyk:
        return 9;
    case WizardKind::IccRgb:
        return 8;
    case WizardKind::IccMonitor:
        return 13;
    default:
        return 0;
    }
}

CSaveChartPageICC::CSaveChartPageICC(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                                     QWidget* parent)
    : CSaveChartPage(ChartOfWizardKind(wizardKind), IDS_GUIDE_ICC, captionId, wizardKind, unused, owner,
                     parent)
{
}

bool CSaveChartPageICC::NeedsTransform()
{
    const tintcore::CProfileData* profile = GetOwnerProfileData();
    // A missing profile or linearization entry means there are no curves to apply, so
    // SaveChartFiles copies the page unchanged.
    return profile && profile->GetProfileDataEntryFromList(tintcore::ENTRY_LINEARIZATION);
}

bool CSaveChartPageICC::TransformImage(CChartImage& image)
{
    // When called by way of SaveChartFiles, NeedsTransform has already found the entry used here.
    return image.TransformByEntry(tintcore::ENTRY_LINEARIZATION, false);
}
