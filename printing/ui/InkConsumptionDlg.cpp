/*
 * Lists the ink used by a print run and saves the same figures as a text report. The caller sets
 * the data pointers after construction, and the first showing turns the consumption map into list
 * rows and a parallel copy of their texts in m_rows. MakeReport builds the report from the label
 * data, that copy and the optional dot counts, so the ink lines in the file match the list.
 * SaveReport hands the finished bytes to the atomic file writer, and OnSaveToFile adds the file
 * dialog and the error message. The pointed-to data must outlive the dialog's use of it.
 */
#include "printing/ui/InkConsumptionDlg.h"

#include "foundation/controls/FileDialog.h"
#include "foundation/propertylist/PropertyItemStaticString.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/Ansi.h"
#include "platform/AtomicFile.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/Path.h"
#include "platform/StringTable.h"
#include "printing/condition/PrintLabelData.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr CInkConsumptionDlg::tagInk kInks[] = {
    {1, "Cyan", 0xFFFF80, 0x000000},
    {2, "Magenta", 0xFF80FF, 0x000000},
    {3, "Yellow", 0x00FFFF, 0x000000},
    {4, "Black", 0x646464, 0xFFFFFF},
    {5, "Light Cyan", 0xFFFFC8, 0x000000},
    {6, "Light Magenta", 0xFFC8FF, 0x000000},
    {7, "Orange", 0x0080FF, 0x000000},
    {8, "Green", 0x00FF00, 0x000000},
    {9, "Red", 0x0000FF, 0xFFFFFF},
    {10, "Blue", 0xFF0000, 0xFFFFFF},
    {11, "Golden Yellow", 0x00C8FF, 0x000000},
    {12, "Gray", 0x808080, 0x000000},
    {13, "Violet", 0x800080, 0xFFFFFF},
    {14, "Light Blue", 0xFF8080, 0x000000},
    {15, "White", 0xFFFFFF, 0x000000},
    {16, "Light Yellow", 0x80FFFF, 0x000000},
    {17, "Light Black", 0x808080, 0x000000},
    {131, "Special1", 0xA0A0A0, 0x000000},
    {133, "Special2", 0x808080, 0x000000},
    {134, "Special3", 0x606060, 0xFFFFFF},
    {138, "Special4", 0x404040, 0xFFFFFF},
};

constexpr unsigned IDS_FILE_ERROR = 6050;

// Red sits in the lowest byte: 0xFFFF80 gives red 128, green 255 and blue 255, the pale cyan of
// the first ink.
QColor FromColorRef(std::uint32_t ref)
{
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

// An unknown size gives an empty text, so its report line still appears, with nothing between the
// space and the colon.
const char* DotSizeLetter(int size)
{
    switch (size) {
    case 0: return "L";
    case 1: return "M";
    case 2: return "S";
    default: return "";
    }
}

} // namespace

const CInkConsumptionDlg::tagInk* CInkConsumptionDlg::FindInk(int type)
{
    for (const tagInk& ink : kInks)
        if (ink.nType == type)
            return &ink;
    return nullptr;
}

// The division is done in double to keep the fraction: 12500 becomes "12.50 ml".
QString CInkConsumptionDlg::FormatVolume(std::uint32_t microlitres)
{
    return QString::asprintf("%.2f ml", double(microlitres) / 1000.0);
}

CInkConsumptionDlg::CInkConsumptionDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Ink consumption"));
    m_pList = new CPropertyListCtrl(this);
    m_pList->setObjectName(QString::number(ID_LIST));
    // Read only through no editor: a list without editable values would draw them in grey.
    m_pList->m_bInPlaceEdit = false;
    m_pList->setMinimumSize(300, 220);
    m_pSave = new QPushButton(QStringLiteral("Save to file..."), this);
    m_pSave->setObjectName(QString::number(ID_SAVE));
    // Qt makes the buttons of a dialog auto-default, which would let Save take over Enter while it
    // has the focus. Switched off, Enter stays with OK.
    m_pSave->setAutoDefault(false);
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setObjectName(QString::number(ID_OK));
    m_pOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pSave);
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pList);
    layout->addLayout(buttons);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pSave, &QPushButton::clicked, this, &CInkConsumptionDlg::OnSaveToFile);
}

CInkConsumptionDlg::~CInkConsumptionDlg() = default;

void CInkConsumptionDlg::showEvent(QShowEvent* event)
{
    // Filling waits for the first showing because the data pointers are still null in the
    // constructor. Later showings keep the rows, so a map set after that is not picked up.
    if (!m_bFilled) {
        m_bFilled = true;
        FillList();
        // The report cannot be made without label data, so the button is disabled rather than left
        // to fail.
        m_pSave->setEnabled(m_pLabelData != nullptr);
    }
    QDialog::showEvent(event);
}

// The list and m_rows are cleared and filled together so that they stay in step. A null map leaves
// both empty.
void CInkConsumptionDlg::FillList()
{
    m_rows.clear();
    m_pList->DeleteAllItems();
    if (!m_pConsumption)
        return;
    // The map is ordered by ink type already.
    for (const auto& [type, microlitres] : *m_pConsumption) {
        const tagInk* ink = FindInk(type);
        // An ink without a table entry has no name or colours, so it is left out of the list and
        // therefore of the report too.
        if (!ink)
            continue;
        auto* item = new CPropertyItemStaticString(type);
        item->SetLabel(QString::fromLatin1(ink->pszName));
        item->m_crBack = FromColorRef(ink->crBack);
        item->m_crText = FromColorRef(ink->crText);
        item->SetValueText(FormatVolume(microlitres));
        m_pList->AddItem(item);
        m_rows.emplace_back(item->m_strLabel, item->GetValueText());
    }
}

// False comes only from the label data. Once the label is written, a missing dot count section
// still makes a complete report. After a false return the array may hold part of a label, so
// callers use it only on true. Before the first showing m_rows is empty and the report has no ink
// lines.
bool CInkConsumptionDlg::MakeReport(QByteArray& report) const
{
    report.clear();
    if (!m_pLabelData)
        return false;
    QBuffer buffer(&report);
    buffer.open(QIODevice::WriteOnly);
    if (!m_pLabelData->WriteReport(&buffer))
        return false;
    // This line end closes the label part, and the rows follow in the form "Cyan:12.50 ml".
    buffer.write("\r\n");
    for (const auto& [name, value] : m_rows)
        buffer.write(platform::ToAnsi(name + u':' + value) + "\r\n");
    if (!m_pDotCounts || m_pDotCounts->empty())
        return true;
    QString root;
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->GetPath(CAppParamSingleton::PATH_ROOT, root);
    // Without an installation root there is no place to look for the marker, so the report ends
    // after the ink rows.
    if (root.isEmpty())
        return true;
    platform::AddBackslash(root);
    // The marker is only looked for: its presence asks for the counts.
    if (!QFileInfo::exists(root + QStringLiteral("Tmp/DotCount.txt")))
        return true;
    buffer.write("<DotCount>\r\n");
    for (const DotCountData& dots : *m_pDotCounts) {
        const tagInk* ink = FindInk(dots.nInkId);
        if (!ink)
            continue;
        // A count of 1200 large cyan dots is written as "Cyan L:1200".
        buffer.write(platform::ToAnsi(QString::fromLatin1(ink->pszName)) + ' ' + DotSizeLetter(dots.nDotSize) + ':' +
                     QByteArray::number(qlonglong(dots.GetCount())) + "\r\n");
    }
    return true;
}

// The whole report is built in memory before the file is touched, so a label that fails leaves an
// existing file as it was. The error pointer may be null.
bool CInkConsumptionDlg::SaveReport(const QString& path, QString* error) const
{
    QByteArray report;
    if (!MakeReport(report)) {
        if (error)
            *error = QStringLiteral("The label of the print could not be written.");
        return false;
    }
    return platform::WriteFileAtomic(path, report, error);
}

void CInkConsumptionDlg::OnSaveToFile()
{
    if (!m_pLabelData)
        return;
    QString path;
    ShowSaveFileDialog(path, kFilterText, QString());
    // An empty path is the only sign of a cancelled dialog used here, and it ends the save without
    // a message.
    if (path.isEmpty())
        return;
    QString error;
    if (!SaveReport(path, &error))
        platform::MessageBox(this, platform::Format(platform::LoadString(IDS_FILE_ERROR), {path}) + u'\n' + error,
                             QString(), platform::MB_OK | platform::MB_ICONERROR);
}
