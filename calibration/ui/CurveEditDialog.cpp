/*
 * Edits a working copy of an entry's curves in a curve control and a grid that follow each other.
 * LoadCurves has to come first: it copies the source, builds the rows and points the control's
 * records at their buffers. DoModal then creates the control and grid from those rows. Messages
 * from either side arrive in event, which moves the selection, refreshes the shown values or
 * writes an edited one. OnOK copies the working curves into the source and frees them, so another
 * opening needs another LoadCurves.
 */
#include "calibration/ui/CurveEditDialog.h"

#include "bendwell/CurveCtrl.h"
#include "calibration/presets/PresetDataInit.h"
#include "calibration/ui/DialogEnterKey.h"
#include "calibration/ui/PresetCommentDialog.h"
#include "foundation/controls/SpinButtonCtrl.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/ui/ProfileUiSupport.h"
#include "profile/ui/curves/InkRows.h"
#include "wizard/WizardGuard.h"
#include "tintcore/CurveData.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/CurveFile.h"
#include "tintcore/ProfileData.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <new>

using namespace tintcore;

namespace {

constexpr unsigned IDS_CURVE_EDIT = 2201;
constexpr unsigned IDS_OUTPUT = 2202;
constexpr unsigned IDS_INPUT = 2203;
constexpr unsigned IDS_INTERPOLATION = 2204;
constexpr unsigned IDS_BEZIER = 2206;
constexpr unsigned IDS_SPLINE = 2207;
constexpr unsigned IDS_BILINEAR = 2208;
constexpr unsigned IDS_SAVE_CURVES = 2209;
constexpr unsigned IDS_SAVE_FAILED = 6211;
constexpr unsigned IDS_NO_DATA_TO_EDIT = 5050;
constexpr unsigned WS_CHILD = 0x40000000;
const QString kControlClass = QStringLiteral("VelmoraCurveCtrl");

QPushButton* MakeButton(QWidget* parent, unsigned id, const QRect& geometry)
{
    auto* button = MakeControl<QPushButton>(parent, id);
    button->setGeometry(geometry);
    // Enter belongs to the dialog, which decides what it presses.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeLabel(QWidget* parent, unsigned id, const QRect& geometry)
{
    auto* label = MakeControl<QLabel>(parent, id);
    label->setGeometry(geometry);
    return label;
}

// The control's record of a curve; values is the curve's buffer (edited records get their own,
// unshared buffer, since the control writes into it).
bendwell::tagCurve RecordOf(const CCurveDataEntry* curve, std::uint32_t color, void* values)
{
    bendwell::tagCurve record;
    record.crColor = color;
    if (!curve)
        return record;
    record.nBits = std::uint32_t(curve->GetDataType() * 8);
    record.nCount = std::uint32_t(curve->GetPointCount());
    record.pValues = values;
    return record;
}

// Empty when there are no settings or they leave the path unset; callers test for that before they
// create a folder.
QString SettingsPath(int pathId)
{
    QString path;
    if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(pathId, path);
    return path;
}

// Without settings each flag reads as 0, so the dialog then works in percent and without
// intermediate points.
int SettingsFlag(int index)
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    return settings ? settings->GetFlag(index) : 0;
}

} // namespace

CCurveEditDialog::CCurveEditDialog(unsigned titleId, CProfileEntryCtrl* owner, QWidget* parent)
    : QDialog(parent), m_pOwner(owner), m_strCaption(titleId ? platform::LoadString(titleId) : QString())
{
    if (m_strCaption.isEmpty())
        m_strCaption = platform::LoadString(IDS_CURVE_EDIT);
    setFixedSize(652, 440);

    MakeLabel(this, IDC_OUTPUT, QRect(350, 10, 290, 18));
    m_pGrid = MakeControl<CPropertyListCtrl>(this, IDC_GRID);
    m_pGrid->setGeometry(350, 32, 290, 304);
    MakeLabel(this, IDC_INPUT, QRect(10, 344, 40, 20));
    m_pPosition = MakeControl<QLineEdit>(this, IDC_POSITION);
    m_pPosition->setGeometry(52, 342, 56, 22);
    m_pPosition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pSpin = new CSpinButtonCtrl(this, CSpinButtonCtrl::UDS_SETBUDDYINT | CSpinButtonCtrl::UDS_ARROWKEYS);
    // Named by hand because it is not built by MakeControl; GetControl finds a control by its id
    // as object name.
    m_pSpin->setObjectName(QString::number(IDC_POSITION_SPIN));
    m_pSpin->setGeometry(108, 342, 16, 22);
    MakeLabel(this, IDC_PERCENT, QRect(112, 344, 20, 20))->setText(QStringLiteral("%"));
    auto* frame = MakeControl<QGroupBox>(this, IDC_INTERPOLATION_FRAME);
    frame->setGeometry(10, 372, 230, 58);
    m_pInterpolation = MakeControl<QComboBox>(this, IDC_INTERPOLATION);
    m_pInterpolation->setGeometry(20, 396, 210, 24);
    m_pSave = MakeButton(this, IDC_SAVE_CURVES, QRect(350, 350, 130, 28));
    m_pOk = MakeButton(this, IDC_OK, QRect(430, 400, 100, 28));
    m_pCancel = MakeButton(this, IDC_CANCEL, QRect(540, 400, 100, 28));
    m_pOk->setText(QStringLiteral("OK"));
    m_pCancel->setText(QStringLiteral("Cancel"));

    connect(m_pOk, &QPushButton::clicked, this, [this] { CallGuarded([this] { OnOK(); }); });
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // SaveAsPreset is virtual, so the button runs the version of the dialog actually opened.
    connect(m_pSave, &QPushButton::clicked, this, [this] { CallGuarded([this] { SaveAsPreset(); }); });
}

// In a destructor a virtual call stops at this class, so a subclass that overrides
// DestroyCurveControl has to release its own things in its own destructor.
CCurveEditDialog::~CCurveEditDialog()
{
    DestroyCurveControl();
}

QWidget* CCurveEditDialog::GetControl(unsigned id) const
{
    return findChild<QWidget*>(QString::number(id));
}

// The return value of OnInitDialog is not used. After Cancel the control and the working copy stay
// until the next load or the destructor; after OK both are already gone.
int CCurveEditDialog::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CCurveEditDialog::SetTexts()
{
    setWindowTitle(m_strCaption);
    static_cast<QLabel*>(GetControl(IDC_OUTPUT))->setText(platform::LoadString(IDS_OUTPUT));
    static_cast<QLabel*>(GetControl(IDC_INPUT))->setText(platform::LoadString(IDS_INPUT));
    static_cast<QGroupBox*>(GetControl(IDC_INTERPOLATION_FRAME))
        ->setTitle(platform::LoadString(IDS_INTERPOLATION));
    // SetTexts runs at each opening, so the list is emptied first; otherwise a second opening
    // would show six entries instead of three.
    m_pInterpolation->clear();
    m_pInterpolation->addItems({platform::LoadString(IDS_BEZIER), platform::LoadString(IDS_SPLINE),
                                platform::LoadString(IDS_BILINEAR)});
    m_pInterpolation->setCurrentIndex(0);
    m_pSave->setText(platform::LoadString(IDS_SAVE_CURVES));
}

// The control goes before the curves, because its records point into the buffers of the working
// copy that FreeCurves deletes.
void CCurveEditDialog::DestroyCurveControl()
{
    if (m_pCurveCtrl) {
        m_pCurveCtrl->DestroyWindow();
        delete m_pCurveCtrl;
        m_pCurveCtrl = nullptr;
    }
    FreeCurves();
}

void CCurveEditDialog::FreeCurves()
{
    // The rows and records hold plain pointers into the working copy, so they are cleared together
    // with it and none is left to be followed.
    m_pWorkCurves.reset();
    m_rows.clear();
    m_aRefCurves.fill({});
    m_aEditCurves.fill({});
}

bool CCurveEditDialog::OnInitDialog()
{
    // Read before anything else, since the control's flags, the spin range and the grid's maximum
    // all depend on it.
    m_bRawValues = SettingsFlag(CAppParamSingleton::FLG_GRAPH_255) > 0;
    SetTexts();
    // DestroyCurveControl would be wrong here: it also frees the curves that LoadCurves has just
    // prepared for this opening.
    if (m_pCurveCtrl) {
        // A control of an earlier opening: its curves were those of then.
        m_pCurveCtrl->DestroyWindow();
        delete m_pCurveCtrl;
    }
    m_pCurveCtrl = CreateCurveControl();
    m_pCurveCtrl->show();

    // The top of the scale is 100 in percent, 255 for raw 8-bit and 65535 for raw 16-bit curves.
    // The depth comes from LoadCurves. FillInkList works out the same maximum for the rows, so a
    // change here belongs there too.
    const int maximum = m_bRawValues ? (m_nValueDepth == 16 ? 65535 : 255) : 100;
    m_pSpin->SetRange32(0, maximum);
    GetControl(IDC_PERCENT)->setVisible(!m_bRawValues);
    m_pSpin->SetBuddy(m_pPosition);
    m_pSpin->SetPos(0);
    m_pSpin->hide();
    m_pPosition->setText(QStringLiteral("0"));
    // The position only displays the control's current point; it is set by OnPointSelected and
    // cannot be typed.
    m_pPosition->setReadOnly(true);

    // The rows must be in the grid before the row selection and OnPointSelected below, which look
    // them up by index.
    FillInkList();
    m_pCurveCtrl->SetSelection(0);
    m_pCurveCtrl->Initialize(int(m_rows.size()), m_aRefCurves.data(), m_aEditCurves.data(),
                             m_byCurveMode == 1 ? bendwell::CURVE_MODE_WITH_REFERENCE
                                                : bendwell::CURVE_MODE_EDITED);
    m_pGrid->FitHeightToRows(kGridRows);
    m_pGrid->m_bFrameSelect = true;
    m_pGrid->SetCurSel(0);
    OnPointSelected();
    return true;
}

bendwell::CCurveCtrl* CCurveEditDialog::CreateCurveControl()
{
    auto* control = new bendwell::CCurveCtrl;
    // The largest square of 256 × n pixels left of the grid and above the buttons.
    const int above = m_pOk->geometry().top() - 20;
    const int left = m_pGrid->geometry().left() - 35;
    // The shift by 8 is a division by 256 that drops the rest. With the layout of the constructor,
    // above is 400 - 20 = 380 and left is 350 - 35 = 315, so n is 1 and the plot is 256 pixels
    // wide plus a margin on both sides. The max keeps n from going negative if the controls are
    // moved.
    const int n = std::max(0, std::min(above, left) >> 8);
    const int size = 256 * n + 2 * bendwell::CCurveCtrl::kMargin;
    unsigned flags = m_bRawValues ? (m_nValueDepth == 16 ? kFlagsRaw16 : kFlagsRaw8) : kFlagsPercent;
    if (SettingsFlag(CAppParamSingleton::FLG_EDIT_INTERMEDIATE) == 1)
        flags |= kFlagIntermediate;
    // The scale is made from the very flags the control gets, so that the grid converts positions
    // and values as the control does. Percent with intermediate points, for example, is 17 | 256 =
    // 273.
    m_scale = bendwell::CCurveScale::FromFlags(flags);
    control->Create(WS_CHILD, QRect(10, 10, size, size), this, flags, kControlClass);
    return control;
}

// Items are added in the order of m_rows, and the rest of the dialog relies on it: grid row r,
// m_rows[r] and the records at r are the same curve.
void CCurveEditDialog::FillInkList()
{
    m_pGrid->DeleteAllItems();
    const int maximum = m_bRawValues ? (m_nValueDepth == 16 ? 65535 : 255) : 100;
    for (const CCurveEditRows::Row& row : m_rows) {
        auto* item = new CPropertyItemDecimal(row.nInkID);
        item->SetLabel(row.strName);
        item->m_crBack = InkRowColour(row.crDisplay);
        item->m_crText = InkRowTextColour(item->m_crBack);
        item->m_fMin = 0;
        item->m_fMax = float(maximum);
        item->m_fStep = 1;
        item->m_nWidth = 4;
        item->m_nDecimals = 0;
        item->SetUnit(m_bRawValues ? QStringLiteral(" ") : QStringLiteral("%"));
        item->SetValue(0);
        m_pGrid->AddItem(item);
    }
}

void CCurveEditDialog::OnPointSelected()
{
    if (!m_pCurveCtrl)
        return;
    for (int r = 0; r < int(m_rows.size()); ++r)
        if (auto* item = static_cast<CPropertyItemDecimal*>(m_pGrid->GetItemDataPtr(r)))
            item->SetValue(float(ShownValue(r)));
    m_pPosition->setText(QString::number(m_pCurveCtrl->GetPointIndex()));
    m_pGrid->viewport()->update();
}

int CCurveEditDialog::ShownValue(int row) const
{
    // Also the answer after OK, when the control and rows are gone: a late message from the grid
    // then reads 0 instead of a freed curve.
    if (!m_pCurveCtrl || row < 0 || row >= int(m_rows.size()))
        return 0;
    const bendwell::tagCurve& curve = m_aEditCurves[size_t(row)];
    // The control's point is a position on its scale, not an index into the curve, so it is
    // converted by the curve's own depth and count. A negative index means there is no value to
    // show, and the row reads 0.
    const int index = m_scale.IndexOfPosition(m_pCurveCtrl->GetPointIndex(), curve.nBits, curve.nCount);
    return index < 0 ? 0 : m_scale.ScaleOfValue(bendwell::GetCurveValue(curve, index), curve.nBits);
}

std::vector<CCurveEditRows::Row> CCurveEditDialog::MakeRows(CCurveData& working, const CCurveData& source)
{
    return CCurveEditRows::PerInk(GetInks(), working, source);
}

// Without an owner or condition the list is empty. An ink that the condition does not return is
// left out, so positions in the result can differ from the condition's ink numbers.
std::vector<CCurveEditRows::Ink> CCurveEditDialog::GetInks() const
{
    std::vector<CCurveEditRows::Ink> inks;
    const CProfileCondition* condition = m_pOwner ? m_pOwner->GetCondition() : nullptr;
    for (int i = 0; condition && i < condition->GetInkCount(); ++i) {
        CCurveEditRows::Ink ink;
        CProfileCondition::COLORREF color = 0;
        int value = 0;
        if (condition->GetInk(i, ink.nInkID, ink.strName, color, value)) {
            ink.crDisplay = color;
            inks.push_back(ink);
        }
    }
    return inks;
}

// The source is kept as a pointer and rows may refer to it, so it has to outlive the editing up to
// OnOK. A failure leaves no working copy, and OnOK then copies nothing back.
bool CCurveEditDialog::LoadCurves(CCurveData* source)
{
    FreeCurves();
    m_pSourceCurves = source;
    try {
        auto working = std::make_unique<CCurveData>();
        if (source)
            source->Copy(working.get());
        // A null source was not copied and so has no curves either; it leaves here, which is why
        // the source can be dereferenced below.
        if (working->GetCount() == 0) {
            DestroyCurveControl();
            return false;
        }
        m_pWorkCurves = std::move(working);
        // The record arrays are indexed by row without a check, so MakeRows, also in a subclass,
        // may return at most kMaxCurves rows.
        m_rows = MakeRows(*m_pWorkCurves, *source);
        for (size_t r = 0; r < m_rows.size(); ++r) {
            const CCurveEditRows::Row& row = m_rows[r];
            m_aEditCurves[r] = RecordOf(row.pEdited, row.crDisplay, row.pEdited->GetValueBuffer());
            // The record has one pointer type for both kinds of curve, so the reference's
            // read-only buffer needs the cast.
            m_aRefCurves[r] =
                RecordOf(row.pReference, row.crDisplay,
                         row.pReference ? const_cast<void*>(row.pReference->GetValueBuffer()) : nullptr);
            // The last row decides the depth used for the scale, so the curves of one source are
            // taken to share it.
            m_nValueDepth = int(m_aEditCurves[r].nBits);
        }
        // Running out of memory and the library's own error are answered with false after the
        // cleanup below; other exceptions pass to the caller.
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const CTWRException&) {
    }
    DestroyCurveControl();
    return false;
}

void CCurveEditDialog::ApplyRowValue(CPropertyItem* item, int row)
{
    if (!item || item->m_nKind != CPropertyItem::kDecimal || !m_pCurveCtrl || row < 0 ||
        row >= int(m_rows.size()))
        return;
    auto* decimal = static_cast<CPropertyItemDecimal*>(item);
    // SetYValue takes no row and works on the selected curve at the current point, so the
    // selection has to come first.
    m_pCurveCtrl->SetSelection(row);
    const int value = int(decimal->GetValue());
    const long maximum = m_aEditCurves[size_t(row)].nBits == 8 ? 255 : 65535;
    // The raw value serves the range check; the control itself is given the value in the shown
    // scale. For 8 bits, 50 percent is 255 * 50 / 100 + 0.5 = 128. An entry of 120 percent gives
    // 306, is clamped to 255 and is shown and written as 100. A fraction typed into the row was
    // already dropped by the cast to int.
    const long raw = m_bRawValues ? value : long(double(maximum) * value / 100 + 0.5);
    if (raw >= 0 && raw <= maximum) {
        m_pCurveCtrl->SetYValue(value);
    } else {
        const long clamped = std::clamp(raw, 0L, maximum);
        const int shown = m_bRawValues ? int(clamped) : int(double(clamped) / double(maximum) * 100 + 0.5);
        decimal->SetValue(float(shown));
        m_pGrid->viewport()->update();
        m_pCurveCtrl->SetYValue(shown);
    }
    m_pCurveCtrl->Redraw(bendwell::CCurveCtrl::REDRAW_CURVES);
}

bool CCurveEditDialog::event(QEvent* event)
{
    if (event->type() != platform::MessageEvent::Type())
        return QDialog::event(event);
    auto* message = static_cast<platform::MessageEvent*>(event);
    switch (message->message()) {
    case bendwell::CCurveCtrl::WM_CURVE_POINT:
    case bendwell::CCurveCtrl::WM_CURVE_VALUE:
    case bendwell::CCurveCtrl::WM_CURVE_DONE:
        OnPointSelected();
        // The grid follows the curve picked in the control, so both mark the same ink.
        if (m_pCurveCtrl)
            m_pGrid->SetCurSel(m_pCurveCtrl->GetSelection());
        // repaint draws at once, while the update in OnPointSelected only schedules the drawing.
        if (message->message() == bendwell::CCurveCtrl::WM_CURVE_DONE)
            m_pGrid->viewport()->repaint();
        break;
    case CPropertyListCtrl::WM_PROPLIST_SELECTED:
        // Showing a row's value writes nothing: only an edit of it does (below).
        if (m_pCurveCtrl) {
            m_pCurveCtrl->SetSelection(int(message->lParam()));
            OnPointSelected();
            // At point 0 the rows cannot be edited in place, only read.
            m_pGrid->m_bInPlaceEdit = m_pCurveCtrl->GetPointIndex() != 0;
        }
        break;
    case CPropertyListCtrl::WM_PROPLIST_CHANGED: {
        // The grid also reports a value its editor only showed (opening, leaving): a value the
        // curve has already is not written again.
        auto* item = reinterpret_cast<CPropertyItem*>(message->wParam());
        const int row = int(message->lParam());
        // Only a decimal item may be cast for the comparison. A null or other item skips it and is
        // turned away by ApplyRowValue.
        if (!item || item->m_nKind != CPropertyItem::kDecimal ||
            float(ShownValue(row)) != static_cast<CPropertyItemDecimal*>(item)->GetValue())
            ApplyRowValue(item, row);
        break;
    }
    default:
        return QDialog::event(event);
    }
    message->setResult(0);
    return true;
}

void CCurveEditDialog::keyPressEvent(QKeyEvent* event)
{
    if (!HandleDialogEnterKey(event, focusWidget(), m_pOk, m_pCancel))
        QDialog::keyPressEvent(event);
}

void CCurveEditDialog::done(int result)
{
    // Accepting and rejecting both end in done, so an open in-place editor is closed whichever way
    // the dialog ends.
    m_pGrid->HideEditors();
    QDialog::done(result);
}

// The values are copied back before DestroyCurveControl, which deletes the working copy they come
// from.
void CCurveEditDialog::OnOK()
{
    if (m_pWorkCurves && m_pSourceCurves)
        CCurveEditRows::CopyBack(*m_pWorkCurves, *m_pSourceCurves);
    DestroyCurveControl();
    accept();
}

bool CCurveEditDialog::SaveAsPreset()
{
    return false;
}

// False as well when the owner, its profile or the profile's data is missing, so SavePreset then
// takes the 8-bit library.
bool CCurveEditDialog::IsV3Profile() const
{
    const CProfileCtrl* profile = m_pOwner ? m_pOwner->GetProfileCtrl() : nullptr;
    return profile && profile->GetProfileData() && profile->GetProfileData()->IsV3();
}

bool CCurveEditDialog::CreateUserPresetFolders()
{
    const QString root = SettingsPath(CAppParamSingleton::PATH_FLD_PRESET_USER);
    if (root.isEmpty() || !QDir().mkpath(root))
        return false;
    // Only the root decides the result. A subfolder without a configured path is skipped, and
    // mkpath succeeds for one that already exists.
    for (const int id : {CAppParamSingleton::PATH_FLD_PRESET_USER_LIGHTINK8,
                         CAppParamSingleton::PATH_FLD_PRESET_USER_LIGHTINK16,
                         CAppParamSingleton::PATH_FLD_PRESET_USER_VARIABLE8,
                         CAppParamSingleton::PATH_FLD_PRESET_USER_VARIABLE16})
        if (const QString folder = SettingsPath(id); !folder.isEmpty())
            QDir().mkpath(folder);
    return true;
}

bool CCurveEditDialog::SavePreset(CPresetDataInit* (*library8)(), CPresetDataInit* (*library16)(),
                                  const std::function<QString(CPresetDataInit&)>& code,
                                  const std::function<bool(CCurveData&)>& fillDefaults)
{
    CPresetDataInit* library = IsV3Profile() ? library16() : library8();
    if (!library || !m_pWorkCurves)
        return false;
    const QString path = library->MakeFileName(code(*library));
    // completeBaseName drops only the last suffix, so a name like a.b.c becomes a.b.
    const QString name = QFileInfo(path).completeBaseName();

    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    std::unique_ptr<CPresetCommentDialog> comments;
    if (settings && settings->IsJapanese())
        comments = std::make_unique<CPresetCommentDialog_J>(this);
    else
        comments = std::make_unique<CPresetCommentDialog_E>(this);
    // Nothing has been written up to here, so leaving the comment dialog with anything but OK
    // saves nothing.
    if (comments->Run(name) != platform::IDOK)
        return false;
    QString commentJ, commentE, titleJ, titleE;
    comments->GetTexts(commentJ, commentE, titleJ, titleE);

    CCurveData preset;
    preset.SetUsedType(m_pWorkCurves->GetUsedType());
    if (!fillDefaults(preset))
        return false;
    // The defaults go in first and the edited curves are copied after them; the other order would
    // let defaults replace edits.
    m_pWorkCurves->Copy(&preset);

    if (!QFileInfo(SettingsPath(CAppParamSingleton::PATH_FLD_PRESET_USER)).isDir())
        CreateUserPresetFolders();
    CCurveFile file;
    if (!file.SaveFile(path, &preset)) {
        platform::MessageBoxId(this, IDS_SAVE_FAILED, platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    const CProfileCondition* condition = m_pOwner->GetCondition();
    // WriteComment gets only the path, so the preset's description is placed in the library before
    // the call. Its result is the result of the whole save, although the curve file is written by
    // then.
    library->m_newPreset = {condition ? condition->GetModelCode() : QString(),
                            condition ? condition->GetInkSetCode() : QString(),
                            name,
                            titleJ,
                            titleE,
                            commentJ,
                            commentE};
    return library->WriteComment(path);
}

std::unique_ptr<CProfileCurveEntry>
CCurveEditDialog::LoadEntryCurves(const CProfileDataEntry& working, std::unique_ptr<CProfileCurveEntry> entry,
                                  CProfileEntryCtrl* owner, CWizardCurveEditor* editor)
{
    if (!entry)
        return nullptr;
    if (working.GetSize() == 0)
        ThrowTWRError(IDS_NO_DATA_TO_EDIT);
    working.Copy(entry.get());
    // The size is checked again after the copy, so that an entry that took over no data is not
    // parsed.
    if (entry->GetSize() == 0)
        ThrowTWRError(IDS_NO_DATA_TO_EDIT);
    entry->BufferToData();
    if (entry->GetCurveData()->GetCount() == 0 && owner) {
        // InitEntry is followed by a second parse, because the curves are read from the parsed
        // data and not from the buffer.
        owner->InitEntry(entry.get());
        entry->BufferToData();
    }
    auto* dialog = dynamic_cast<CCurveEditDialog*>(editor);
    if (!dialog || !dialog->LoadCurves(entry->GetCurveData()))
        return nullptr;
    return entry;
}
