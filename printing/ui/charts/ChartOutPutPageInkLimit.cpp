/*
 * Prints the ink-limit chart and carries the ink-limit entry between the wizard and its owner;
 * nothing is measured here. A metallic profile has one fixed chart, shown as a large picture,
 * while other profiles get a list whose selected row decides what is printed. The print source is
 * a TIFF file the operator picks, a ready image belonging to the chart's layout, or pages
 * collected for the chart. The working entry is loaded on activation, and the direction flag set
 * by Next and Back decides whether it is stored when the page is left.
 */
#include "printing/ui/charts/ChartOutPutPageInkLimit.h"

#include "foundation/controls/FileDialog.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/charts/ChartPageRules.h"
#include "printing/charts/ChartPictures.h"
#include "profile/curves/InkLimitCtrl.h"
#include "profile/curves/MultiInkLimitCtrl.h"
#include "profile/curves/VariableInkLimitCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ProfileDataEntry.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

using namespace tintcore;

namespace {

enum : unsigned
{
    IDS_GUIDE = 7008,
    IDS_STEP_TITLE = 1903,
    IDS_NO_LAYOUT = 4010,
    IDS_NO_PAGES = 5012,
    IDS_FILTER_TIFF = 1067,
    // Controls of the template this step has no use for.
    IDC_UNUSED_1016 = 1016,
    IDC_UNUSED_1093 = 1093,
};
constexpr QSize kListPicture(80, 80);
constexpr QSize kMetallicPicture(289, 173);
const char* const kSourceName = "ChartOutPutPageInkLimit";

bool IsMetallicOwner(const CProfileEntryCtrl* owner)
{
    // A missing owner counts as not metallic and so leads to the chart list.
    return owner && owner->IsMetallicProfile();
}

} // namespace

CChartOutPutPageInkLimit::CChartOutPutPageInkLimit(unsigned captionId, int wizardKind, int reserved,
                                                   CProfileEntryCtrl* owner, QWidget* parent)
    : CChartOutPutPage(captionId, wizardKind, reserved, owner, parent),
      m_chartList(qobject_cast<QTreeWidget*>(GetDlgItem(IDC_CHART_LIST)))
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
    m_nChartKind =
        chartpages::InkLimitChart(IsMetallicOwner(owner), dynamic_cast<CMultiInkLimitCtrlAll*>(owner),
                                  IsHiFiInkSetA(), IsHiFiInkSetB());
    m_chartList->setColumnCount(2);
    m_chartList->setHeaderLabels({QStringLiteral("Image"), QStringLiteral("Note")});
    m_chartList->setColumnWidth(0, 90);
    m_chartList->setColumnWidth(1, 180);
    m_chartList->setIconSize(kListPicture);
    m_chartList->setRootIsDecorated(false);
    m_chartList->setAlternatingRowColors(true);
    m_chartList->setSelectionMode(QAbstractItemView::SingleSelection);
}

CChartOutPutPageInkLimit::~CChartOutPutPageInkLimit() = default;

QString CChartOutPutPageInkLimit::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}

bool CChartOutPutPageInkLimit::DoDataExchange(bool bSaveAndValidate)
{
    return CChartOutPutPage::DoDataExchange(bSaveAndValidate);
}

bool CChartOutPutPageInkLimit::OnInitDialog()
{
    CChartOutPutPage::OnInitDialog();
    for (const unsigned id : {unsigned(IDC_UNUSED_1016), unsigned(IDC_MEASURE), unsigned(IDC_UNUSED_1093),
                              unsigned(IDC_TEST_PRINT), unsigned(IDC_EDIT_CURVES)})
        ShowControl(id, false);
    RunCommand(
        [this] {
            const CChartFileDataSingleton* charts = Charts();
            const CChartFileData* definition = charts ? charts->GetChartFileData(m_nChartKind, 0) : nullptr;
            if (!definition)
                ThrowTWRError(IDS_NO_LAYOUT);
            // The flag comes from the first definition of the page's chart kind and is set once at
            // start-up. Selecting another row in the list does not change it here.
            if (CProfileCtrl* profile = GetProfileCtrl())
                profile->SetChartFlag(definition->m_nFlag);
        },
        kSourceName, __LINE__);
    // No measurement will ever finish this step, so it is marked done at once.
    SetCompleted(1);
    return true;
}

void CChartOutPutPageInkLimit::FillChartList()
{
    m_chartList->clear();
    const CChartFileDataSingleton* charts = Charts();
    // An item whose chart number is 0 or less has no definition, but still gets its row, with
    // empty fields passed for the note.
    for (const chartpages::ChartItem& item : chartpages::InkLimitChartItems(m_nChartKind)) {
        const CChartFileData* definition =
            charts && item.chart > 0 ? charts->GetChartFileData(item.chart, 0) : nullptr;
        auto* row = new QTreeWidgetItem(m_chartList);
        row->setIcon(
            0, QIcon(QPixmap::fromImage(chartpictures::ChartItemPicture(charts, item.chart, kListPicture))));
        // GetSelectedChart reads the chart number back from this column and role, so the two
        // places must stay the same.
        row->setData(0, Qt::UserRole, item.chart);
        row->setText(1, chartpages::ChartNoteText(item.chart, definition != nullptr,
                                                  definition ? definition->m_strField2 : QString(),
                                                  definition ? definition->m_strField3 : QString()));
        // Four pixels more than the picture: an 80 pixel image gets a row 84 high, which keeps
        // neighbouring pictures apart.
        row->setSizeHint(0, QSize(kListPicture.width(), kListPicture.height() + 4));
    }
}

// Both arguments are ignored: the chart kind and the owner alone decide what appears. The single
// picture and the list exclude each other, so each branch hides the controls of the other.
void CChartOutPutPageInkLimit::ShowChartImage(unsigned, unsigned)
{
    auto* picture = qobject_cast<QLabel*>(GetDlgItem(IDC_PICTURE));
    ShowControl(IDC_NO_PICTURE, false);
    if (IsMetallicOwner(GetEntryCtrl())) {
        ShowControl(IDC_CHART_LIST, false);
        ShowControl(IDC_CHART_LIST_LABEL, false);
        ShowControl(IDC_TARGET_FRAME, true);
        picture->setPixmap(
            QPixmap::fromImage(chartpictures::ChartItemPicture(Charts(), m_nChartKind, kMetallicPicture)));
        picture->show();
        return;
    }
    picture->hide();
    ShowControl(IDC_TARGET_FRAME, false);
    // Refilling deletes the old rows and with them the operator's selection, which is why a row is
    // selected again below.
    FillChartList();
    ShowControl(IDC_CHART_LIST_LABEL, true);
    m_chartList->show();
    // With the first row selected, printing has a chart even if the operator never clicks in the
    // list.
    if (m_chartList->topLevelItemCount() > 0)
        m_chartList->setCurrentItem(m_chartList->topLevelItem(0));
}

int CChartOutPutPageInkLimit::GetSelectedChart() const
{
    const QTreeWidgetItem* row = m_chartList->currentItem();
    // 0 stands for no current row.
    return row ? row->data(0, Qt::UserRole).toInt() : 0;
}

bool CChartOutPutPageInkLimit::OnSetActive()
{
    LoadEntry();
    return CChartOutPutPage::OnSetActive();
}

int CChartOutPutPageInkLimit::OnWizardBack()
{
    // OnKillActive reads this flag, so it is set before the base class goes on with the page
    // change.
    m_bForward = false;
    return CChartOutPutPage::OnWizardBack();
}

int CChartOutPutPageInkLimit::OnWizardNext()
{
    m_bForward = true;
    return CChartOutPutPage::OnWizardNext();
}

bool CChartOutPutPageInkLimit::OnKillActive()
{
    // After Back the working entry is not stored, and the next activation loads the entry anew.
    if (m_bForward)
        SaveEntry();
    return CChartOutPutPage::OnKillActive();
}

bool CChartOutPutPageInkLimit::SaveEntry()
{
    // An empty working entry must not overwrite the owner's curves. The result is still true,
    // since having nothing to store is no failure.
    if (m_WorkEntry.GetSize() == 0)
        return true;
    CProfileEntryCtrl* owner = GetEntryCtrl();
    CProfileDataEntry* entry = nullptr;
    // Only these kinds of controller take the entry. For another owner, or none, entry stays null
    // and the method ends with true without storing.
    if (dynamic_cast<CVariableInkLimitCtrl*>(owner) || dynamic_cast<CInkLimitCtrl*>(owner)) {
        entry = owner->GetEntry();
    } else if (dynamic_cast<CMultiInkLimitCtrl*>(owner)) {
        // Its pages edit the parsed curves: the buffer catches up first.
        entry = owner->GetEntry();
        if (entry)
            entry->DataToBuffer();
    }
    if (!entry)
        return true;
    if (entry->GetSize() > 0) {
        // The copy replaces the owner's buffer, and BufferToData then rebuilds the parsed curves
        // from it; without that step they would still be the old ones. An owner's entry of size 0
        // is left as it is.
        m_WorkEntry.Copy(entry);
        entry->BufferToData();
    }
    // The owner cannot be null here, because entry is only set after one of the casts succeeded.
    // The label is refreshed even when nothing was copied.
    owner->UpdateLabelString(nullptr);
    return true;
}

bool CChartOutPutPageInkLimit::GetChartImagePath(QString& path)
{
    CProfileEntryCtrl* owner = GetEntryCtrl();
    // The same three controllers that SaveEntry accepts; with any other owner there is no print
    // profile and the result is false.
    if (!dynamic_cast<CVariableInkLimitCtrl*>(owner) && !dynamic_cast<CInkLimitCtrl*>(owner) &&
        !dynamic_cast<CMultiInkLimitCtrl*>(owner))
        return false;
    return WritePrintProfile(owner, IsV3Profile(), true, path);
}

void CChartOutPutPageInkLimit::OnChartPrint()
{
    PrintChartPages();
}

bool CChartOutPutPageInkLimit::PrintChartPages()
{
    return PrintCollectedChartPages([this] {
        const bool metallic = IsMetallicOwner(GetEntryCtrl());
        // The list is hidden for a metallic profile, so its selection must not decide the chart
        // there.
        const int chart = metallic ? m_nChartKind : GetSelectedChart();
        if (chart == chartpages::kOwnImageChart) {
            // No file chosen: nothing to print, and nothing to tell.
            QString file;
            ShowOpenFileDialog(file, IDS_FILTER_TIFF, QString());
            if (!file.isEmpty())
                m_astrChartFiles << file;
        } else if (!chartpages::IsHiFiInkSetKind(GetInkSetKind()) || chart == 25) {
            // One ready image is printed for every ink set kind outside the HiFi group, and for
            // chart 25 whatever the ink set. The other charts of a HiFi ink set go to
            // CollectChartPages instead.
            const CChartFileDataSingleton* charts = Charts();
            const QString layout =
                charts ? charts->GetChartFileInfo(chart, CChartFileDataSingleton::INFO_LAYOUT_PATH, 0)
                       : QString();
            // Stays empty when there are no settings; the file test below then decides whether an
            // image can still be found.
            QString imageFolder;
            if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
                settings->GetPath(CAppParamSingleton::PATH_FLD_IMAGE, imageFolder);
            const QString image = chartpages::InkLimitImageFile(imageFolder, layout);
            // The print job takes no empty list: a missing image is the operator's to know.
            if (layout.isEmpty() || !QFileInfo(image).isFile())
                ThrowTWRError(IDS_NO_PAGES);
            m_astrChartFiles << image;
        } else {
            CollectChartPages(chart, 0, true);
        }
    });
}
