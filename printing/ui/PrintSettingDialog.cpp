/*
 * Shows the print settings and carries the operator's changes to the rules object, which holds all
 * the values and decides what the rows contain. DoModal fills the widgets, starts loading the
 * preview and starts the printer search on a worker thread, then runs the event loop. Each edited
 * row arrives as a message, goes into the rules, and the rows, sizes, preview and buttons are
 * shown again from there, so the widgets hold no settings of their own. While m_pSearch is set,
 * Output and the media-size button stay disabled. Only an Output that reports OUTPUT_DONE closes
 * the dialog as accepted.
 */
#include "printing/ui/PrintSettingDialog.h"

#include "foundation/propertylist/PropertyItemCombo.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/propertylist/PropertyItemInteger.h"
#include "foundation/propertylist/PropertyItemTitle.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/Message.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/condition/PrintCondition.h"
#include "printing/ports/EnumPrinters.h"
#include "printing/ports/PrinterSearch.h"
#include "printing/ports/PrinterStatus1394.h"
#include "printing/settings/PrintSettingOutput.h"
#include "printing/settings/PrintSettingRules.h"
#include "printing/ui/PreviewWnd.h"
#include "profile/wrapper/ProfileCtrl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

using Rules = CPrintSettingRules;

constexpr unsigned IDS_CALCULATE = 3050;
constexpr unsigned IDS_LAMP_NOTICE = 4125;
constexpr unsigned IDS_NO_CONNECTION = 4104;
constexpr unsigned IDS_PRINTER_NOT_READY = 4106;
const QColor kTitleBack(100, 100, 100);
const QColor kTitleText(255, 255, 255);

constexpr int kPreviewSide = 260;
constexpr int kListWidth = 360;
constexpr int kListHeight = 560;

// The printers of the port kinds, in the order of the kinds.
QList<CPrinterPortInfo> SearchAll(const std::vector<int>& kinds)
{
    // Runs on the worker thread, so it touches no widget and no dialog member. A kind for which
    // CreateEnumPrinters gives null adds nothing, and the remaining kinds are still searched.
    QList<CPrinterPortInfo> found;
    for (int kind : kinds)
        if (const std::unique_ptr<CEnumPrinters> printers = CreateEnumPrinters(kind))
            found += SearchPrinters(*printers).m_printers;
    return found;
}

// Picks the status reader for a port kind; the result can be null, which OnGetMediaSize tests
// before reading.
std::unique_ptr<CPrinterStatus> MediaStatus(int kind)
{
    if (kind == CPrinterPortInfo::PORT_1394)
        return std::make_unique<CPrinterStatus1394>();
    return CreateSlotStatus(kind);
}

} // namespace

// Builds the widgets and the rules only; texts, rows and the search wait for OnInitDialog. profile
// and print are dereferenced here and must not be null.
CPrintSettingDialog::CPrintSettingDialog(unsigned captionId, CProfileCtrl* profile, CPrintCondition* print,
                                         unsigned printFlags, tintcore::CProfileDataEntry* entry, int mode,
                                         QWidget* parent)
    : QDialog(parent), m_nCaptionId(captionId), m_pPrint(print)
{
    setObjectName(QString::number(IDD));
    m_pRules = std::make_unique<CPrintSettingRules>(
        CPrintSettingRules::MakeContext(*profile, printFlags, entry, mode), *print);

    m_pPreview = new CPreviewWnd(this);
    m_pPreview->setFixedSize(kPreviewSide, kPreviewSide);

    // This order is shared by m_pEdits, m_pUnits, kUnitIds and the texts in ShowSizes; a change in
    // one needs the same change in the others.
    const int ids[6] = {IDC_MEDIA_SCAN, IDC_MEDIA_FEED,  IDC_INPUT_SCAN,
                        IDC_INPUT_FEED, IDC_OUTPUT_SCAN, IDC_OUTPUT_FEED};
    auto* sizes = new QGridLayout;
    sizes->addWidget(new QLabel(QStringLiteral("Scan"), this), 0, 1);
    sizes->addWidget(new QLabel(QStringLiteral("Feed"), this), 0, 3);
    const char* rowNames[3] = {"Media", "Input", "Output"};
    for (int i = 0; i < 6; ++i) {
        m_pEdits[i] = new QLineEdit(this);
        m_pEdits[i]->setObjectName(QString::number(ids[i]));
        m_pEdits[i]->setReadOnly(true);
        m_pEdits[i]->setFocusPolicy(Qt::NoFocus);
        m_pEdits[i]->setAlignment(Qt::AlignRight);
        m_pEdits[i]->setFixedWidth(70);
        m_pUnits[i] = new QLabel(this);
        m_pUnits[i]->setObjectName(QString::number(kUnitIds[i]));
        // Two boxes to a row, scan before feed, each followed by its unit. For i = 3 the row is 3
        // / 2 + 1 = 2 and the column 1 * 2 + 1 = 3: the Input feed box, under "Feed", with its
        // unit in column 4.
        const int row = i / 2 + 1;
        const int column = (i % 2) * 2 + 1;
        if (i % 2 == 0)
            sizes->addWidget(new QLabel(QString::fromLatin1(rowNames[i / 2]), this), row, 0);
        sizes->addWidget(m_pEdits[i], row, column);
        sizes->addWidget(m_pUnits[i], row, column + 1);
    }
    m_pGetMediaSize = new QPushButton(QStringLiteral("Get media size"), this);
    m_pGetMediaSize->setObjectName(QString::number(IDC_GET_MEDIA_SIZE));
    // Buttons in a QDialog are auto-default unless told otherwise, and would then take Enter when
    // focused. With this off, Enter passes on to keyPressEvent, which swallows it; the space bar
    // still presses the button.
    m_pGetMediaSize->setAutoDefault(false);
    m_pLampIcon = new QLabel(this);
    m_pLampIcon->setObjectName(QString::number(IDC_LAMP_ICON));
    m_pLampIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    m_pLampText = new QLabel(this);
    m_pLampText->setObjectName(QString::number(IDC_LAMP_TEXT));
    m_pLampText->setWordWrap(true);

    m_pList = new CPropertyListCtrl(this);
    m_pList->setObjectName(QString::number(IDC_PROPERTY_LIST));
    m_pList->setFixedSize(kListWidth, kListHeight);

    m_pOutput = new QPushButton(QStringLiteral("Output"), this);
    m_pOutput->setObjectName(QString::number(IDC_OUTPUT));
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCancel->setObjectName(QString::number(IDC_CANCEL));
    for (QPushButton* button : {m_pOutput, m_pCancel}) {
        // Enter presses the button that has the focus, and no other.
        button->setAutoDefault(true);
        button->setDefault(false);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(m_pPreview);
    left->addLayout(sizes);
    auto* media = new QHBoxLayout;
    media->addStretch();
    media->addWidget(m_pGetMediaSize);
    left->addLayout(media);
    auto* lamp = new QHBoxLayout;
    lamp->addWidget(m_pLampIcon, 0, Qt::AlignTop);
    lamp->addWidget(m_pLampText, 1);
    left->addLayout(lamp);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pOutput);
    buttons->addWidget(m_pCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(m_pList);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
    // The dialog keeps to its size hint and can't be resized, so it closes up when the lamp notice
    // is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_pOutput, &QPushButton::clicked, this, &CPrintSettingDialog::OnOutput);
    connect(m_pCancel, &QPushButton::clicked, this, &CPrintSettingDialog::OnCancel);
    connect(m_pGetMediaSize, &QPushButton::clicked, this, &CPrintSettingDialog::OnGetMediaSize);
}

CPrintSettingDialog::~CPrintSettingDialog()
{
    // The preview goes first; a search still running ends on its own, its result dropped.
    delete m_pPreview;
    // Deleting a child widget also takes it out of the parent's list of children, so QWidget's
    // destructor doesn't delete it a second time.
    m_pPreview = nullptr;
}

// The way to open the dialog: a bare exec() would show it without rows, texts or preview. Any
// result but Accepted, such as closing the window, comes back as IDCANCEL.
int CPrintSettingDialog::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CPrintSettingDialog::OnInitDialog()
{
    setWindowTitle(platform::LoadString(m_nCaptionId));
    if (m_pRules->IsCalculationMode())
        m_pOutput->setText(platform::LoadString(IDS_CALCULATE));
    // Rotation and mirror go in before the load starts, so the first image to arrive is already
    // shown turned and mirrored.
    m_pPreview->SetRotation(m_pRules->GetRotation());
    m_pPreview->SetMirror(m_pRules->GetMirror());
    m_pPreview->StartLoading(m_pPrint->GetImageFileName());
    // The unit labels are set just here; later changes refresh the numbers beside them but not the
    // unit.
    const QString unit = m_pRules->GetUnitText();
    for (QLabel* label : m_pUnits)
        label->setText(unit);
    // The rows must be in the list before the search starts, because its result is shown by
    // RefreshRows, which only updates existing items.
    ShowRows();
    const CModelDataParamSingleton* models = m_pRules->GetContext().pModels;
    // Without model data the lamp counts as not movable and both the icon and the text are hidden.
    const bool movableLamp = models && models->GetMovableLamp(m_pRules->GetContext().strModelCode);
    m_pLampText->setText(movableLamp ? platform::LoadString(IDS_LAMP_NOTICE) : QString());
    m_pLampIcon->setVisible(movableLamp);
    m_pLampText->setVisible(movableLamp);
    ShowSizes();
    StartPrinterSearch();
    // Comes after StartPrinterSearch because the buttons depend on m_pSearch; called earlier, it
    // would leave Output enabled during the search.
    UpdateButtons();
}

void CPrintSettingDialog::StartPrinterSearch()
{
    const std::vector<int> kinds = m_pRules->GetSearchPortKinds();
    // With no output-target row or no port kinds, m_pSearch stays null. IsSearchDone is then true
    // at once and Output needn't wait.
    if (!m_pRules->HasRow(Rules::KEY_OUTPUT_TARGET) || kinds.empty())
        return;
    m_pSearch = new QFutureWatcher<QList<CPrinterPortInfo>>(this);
    // Connected before setFuture, so that the end of a very quick search can't be missed.
    connect(m_pSearch, &QFutureWatcher<QList<CPrinterPortInfo>>::finished, this,
            &CPrintSettingDialog::OnPrintersFound);
    // The lambda holds its own copy of the kinds and no pointer to the dialog, so the search may
    // outlive the window.
    m_pSearch->setFuture(QtConcurrent::run([kinds] { return SearchAll(kinds); }));
}

void CPrintSettingDialog::OnPrintersFound()
{
    if (!m_pSearch)
        return;
    const QList<CPrinterPortInfo> printers = m_pSearch->result();
    // This slot runs inside the watcher's own signal, so the watcher is deleted later by the event
    // loop and not here.
    m_pSearch->deleteLater();
    // Cleared before UpdateButtons, which takes a null m_pSearch as the end of the search.
    m_pSearch = nullptr;
    m_pRules->SetPrinters(printers);
    RefreshRows();
    UpdateButtons();
}

void CPrintSettingDialog::UpdateButtons()
{
    m_pOutput->setEnabled(IsSearchDone());
    m_pGetMediaSize->setEnabled(IsSearchDone() && m_pRules->IsGetMediaSizeEnabled());
}

// Creates one item for each row, in the order of GetRows, since RefreshRows finds the item of a
// row by that index. Only the key, label and title colours are set here; values and limits come
// from RefreshRows, which later changes use too.
void CPrintSettingDialog::ShowRows()
{
    m_pList->DeleteAllItems();
    for (const CSettingRow& row : m_pRules->GetRows()) {
        CPropertyItem* item = nullptr;
        switch (row.m_nKind) {
        case CSettingRow::ROW_TITLE: {
            auto* title = new CPropertyItemTitle(row.m_nKey);
            title->m_crBack = kTitleBack;
            title->m_crText = kTitleText;
            item = title;
            break;
        }
        case CSettingRow::ROW_COMBO:
            item = new CPropertyItemCombo(row.m_nKey);
            break;
        case CSettingRow::ROW_DECIMAL:
            item = new CPropertyItemDecimal(row.m_nKey);
            break;
        case CSettingRow::ROW_INTEGER:
            item = new CPropertyItemInteger(row.m_nKey);
            break;
        }
        item->SetLabel(row.m_strLabel);
        m_pList->AddItem(item);
    }
    RefreshRows();
}

// Copies the state of the rules into the existing items. Row i belongs to item i and is cast by
// the kind of the row, so the rules must keep the number, order and kinds of rows that ShowRows
// saw; otherwise ShowRows has to run again.
void CPrintSettingDialog::RefreshRows()
{
    const std::vector<CSettingRow>& rows = m_pRules->GetRows();
    for (int i = 0; i < int(rows.size()); ++i) {
        const CSettingRow& row = rows[size_t(i)];
        CPropertyItem* item = m_pList->GetItemDataPtr(i);
        if (!item || row.m_nKind == CSettingRow::ROW_TITLE)
            continue;
        item->m_bEnabled = row.m_bEnabled;
        switch (row.m_nKind) {
        case CSettingRow::ROW_COMBO: {
            // The entries carry their index: the rules take the operator's choice by it.
            auto* combo = static_cast<CPropertyItemCombo*>(item);
            // The choices can differ from the last time, for instance once the printers are found,
            // so the entries are rebuilt and then the selection is set by its index.
            combo->RemoveAllItems();
            for (size_t k = 0; k < row.m_choices.size(); ++k)
                combo->AddKeyItem(row.m_choices[k].strText, int(k));
            combo->SelectItemByKey(row.m_nSelected);
            break;
        }
        case CSettingRow::ROW_DECIMAL: {
            auto* decimal = static_cast<CPropertyItemDecimal*>(item);
            // Limits, step and decimals are in place before SetValue, so the new value never meets
            // the old range.
            decimal->m_fMin = float(row.m_dMin);
            decimal->m_fMax = float(row.m_dMax);
            decimal->m_fStep = float(row.m_dStep);
            decimal->m_nDecimals = row.m_nDecimals;
            decimal->m_nWidth = row.m_nWidth;
            decimal->m_strStepTexts = row.m_strStepTexts;
            decimal->SetUnit(row.m_strUnit);
            decimal->SetValue(float(row.m_dValue));
            break;
        }
        case CSettingRow::ROW_INTEGER: {
            auto* integer = static_cast<CPropertyItemInteger*>(item);
            // The rules keep numbers as doubles; the conversion cuts the fraction, so 2.9 becomes
            // 2.
            integer->m_nMin = int(row.m_dMin);
            integer->m_nMax = int(row.m_dMax);
            // A step below 1 would be cut to 0 and the value could not move: 0.5 becomes 0 and is
            // raised to 1.
            integer->m_nStep = std::max(1, int(row.m_dStep));
            integer->m_nWidth = row.m_nWidth;
            integer->m_strUnit = row.m_strUnit;
            integer->SetValue(int(row.m_dValue));
            break;
        }
        case CSettingRow::ROW_TITLE:
            break;
        }
    }
    // Plain fields such as m_bEnabled and m_fMin were written directly, which repaints nothing, so
    // the whole list is redrawn once at the end.
    m_pList->viewport()->update();
}

void CPrintSettingDialog::ShowSizes()
{
    m_pEdits[0]->setText(m_pRules->GetMediumWidthText());
    m_pEdits[1]->setText(m_pRules->GetMediumLengthText());
    m_pEdits[2]->setText(m_pRules->GetInputScanText());
    m_pEdits[3]->setText(m_pRules->GetInputFeedText());
    m_pEdits[4]->setText(m_pRules->GetOutputScanText());
    m_pEdits[5]->setText(m_pRules->GetOutputFeedText());
}

// The property list reports a change as a platform message with the item's pointer in wParam. That
// item must still exist here; items are removed only by ShowRows, which runs from OnInitDialog.
// Other events go on to QDialog.
bool CPrintSettingDialog::event(QEvent* event)
{
    if (event->type() == platform::MessageEvent::Type()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        if (message->message() == CPropertyListCtrl::WM_PROPLIST_CHANGED) {
            OnPropertyChanged(reinterpret_cast<CPropertyItem*>(message->wParam()));
            return true;
        }
    }
    return QDialog::event(event);
}

// Passes the new value to the rules under the row's key, then shows everything again, because one
// choice can change the values, limits or enabled state of other rows.
void CPrintSettingDialog::OnPropertyChanged(CPropertyItem* item)
{
    if (!item)
        return;
    const int key = item->m_nKey;
    switch (item->m_nKind) {
    case CPropertyItem::kCombo: {
        QString text;
        int index = -1;
        // The key is the position RefreshRows gave the entry, so choosing the third one passes 2
        // to ChooseEntry, whatever its text.
        static_cast<CPropertyItemCombo*>(item)->GetSelectedKey(text, index);
        m_pRules->ChooseEntry(key, index);
        break;
    }
    case CPropertyItem::kDecimal:
        m_pRules->SetNumber(key, static_cast<CPropertyItemDecimal*>(item)->GetValue());
        break;
    case CPropertyItem::kInteger:
        m_pRules->SetNumber(key, static_cast<CPropertyItemInteger*>(item)->GetValue());
        break;
    default:
        return;
    }
    // The preview ignores an unchanged rotation or mirror, so both can be passed on after any row
    // change without loading the image again.
    m_pPreview->SetRotation(m_pRules->GetRotation());
    m_pPreview->SetMirror(m_pRules->GetMirror());
    // Shows what the rules kept, which may differ from what was entered.
    RefreshRows();
    ShowSizes();
    UpdateButtons();
}

// Asks the chosen printer for its loaded medium and passes width and length to the rules. Each
// early return leaves the medium and the size boxes as they were.
void CPrintSettingDialog::OnGetMediaSize()
{
    const CPrinterPortInfo* record = m_pRules->GetSelectedRecord();
    const int kind = record ? record->m_nPortKind : CPrinterPortInfo::PORT_NONE;
    std::unique_ptr<CPrinterStatus> status = MediaStatus(kind);
    // Output to a file has no device to ask, so it gives the same message as a port kind without a
    // status reader.
    if (!status || kind == CPrinterPortInfo::PORT_FILE) {
        platform::MessageBoxId(this, IDS_NO_CONNECTION, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    if (!status->ReadStatus(record->GetStatusPath()))
        return;
    // The status was read, but the printer isn't in a state whose media size can be used.
    if (!status->IsStateValid()) {
        platform::MessageBoxId(this, IDS_PRINTER_NOT_READY, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    m_pRules->SetMedium(status->GetMediaWidth(), status->GetMediaLength());
    ShowSizes();
}

void CPrintSettingDialog::FillSlotInks(const CPrinterPortInfo& record)
{
    const tagPrintSettingContext& c = m_pRules->GetContext();
    // Without model data the slots count as not exchangeable. The leading :: in the call below is
    // needed: this method has the same name and hides the free function.
    const bool slotExchange =
        c.pModels && c.pModels->HasSlotExchangeInksetID(c.strModelCode, c.strInkSetCode);
    ::FillSlotInks(*m_pPrint, record, c.strModelCode, slotExchange);
}

// Ends the dialog only on OUTPUT_DONE; after any other result it stays open with the operator's
// settings. The search is tested here as well as in UpdateButtons, so a call that doesn't come
// from the button can't get past it.
void CPrintSettingDialog::OnOutput()
{
    if (!IsSearchDone())
        return;
    m_pPreview->StopLoading();
    if (CPrintSettingOutput::Output(*m_pRules, *m_pPrint, CPrintSettingOutput::ProgramServices(this)) ==
        CPrintSettingOutput::OUTPUT_DONE)
        accept();
}

void CPrintSettingDialog::OnCancel()
{
    reject();
}

// Cancel, Esc and closing the window all come through here, so each of them stops the preview
// load. The accepted way out doesn't, which is why OnOutput stops the load itself.
void CPrintSettingDialog::reject()
{
    m_pPreview->StopLoading();
    QDialog::reject();
}

void CPrintSettingDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Only the focused Output or Cancel takes Enter (the buttons handle it themselves).
        event->accept();
        return;
    }
    // Other keys keep their usual meaning; Esc, for one, leads to reject().
    QDialog::keyPressEvent(event);
}
