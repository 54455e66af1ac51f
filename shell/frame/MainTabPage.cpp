/*
 * Builds each page from a table of button definitions and turns button messages into commands.
 * CreateButtons fills m_buttons, m_labels and m_descriptions in step with m_defs, so one index
 * names the same button in all four, and Exit is the last. A click or hover reaches event() with a
 * command id, which IndexOf turns back into that index for OnButtonClicked or SetHighlight.
 * Enabled states come from ComputeButtonStates when the sheet activates the page; some pages keep
 * their first result and apply it again.
 */
#include "shell/frame/MainTabPage.h"

#include "foundation/controls/CircleBtnCtrl.h"
#include "foundation/controls/IconResource.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/StringTable.h"
#include "shell/frame/MainTabSheet.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int kButtonSize = 70;
constexpr int kButtonLeft = 50;
constexpr int kLabelGap = 10;
// The label starts (70 - 40) / 2 = 15 below the button's top and is 30 high.
constexpr int kLabelHeight = 40; // centred on the button, then its bottom raised by 10
constexpr int kLabelWidth = 420;
constexpr int kDescriptionRight = 530;
constexpr int kDescriptionIndent = 10;

const QColor kLabelText(0, 0, 0);
const QColor kLabelHighlight(255, 0, 0);

struct ButtonLayout
{
    int firstTop;
    // From one button's top to the next, so it must exceed kButtonSize or the circles overlap.
    int step;
    int exitLeft;
};

ButtonLayout CurrentLayout()
{
    return IsJapaneseUI() ? ButtonLayout{18, 74, 670} : ButtonLayout{20, 80, 550};
}

// Bold at a fixed pixel size, so the text fits the fixed label height whatever the screen's DPI.
QFont LabelFont(const QFont& base)
{
    QFont font(base);
    font.setWeight(QFont::Bold);
    font.setPixelSize(17); // a cell height of 20
    return font;
}

} // namespace

const QColor CMainTabPage::kBackground(236, 233, 216);

// The page is built without a parent; the sheet's stack adopts it in AddPage. The sheet must
// already have its final size, because PageSize() is derived from it. Nothing is enabled or
// disabled here: that waits for OnSetActive.
CMainTabPage::CMainTabPage(int page, unsigned templateId, const QString& caption, unsigned backgroundId,
                           std::vector<CMainTabButtonDef> defs, CMainTabSheet* sheet)
    : QWidget(nullptr), m_nPage(page), m_nTemplateId(templateId), m_strCaption(caption),
      m_nBackgroundId(backgroundId), m_defs(std::move(defs)), m_pSheet(sheet)
{
    setObjectName(QString::number(templateId));
    setFocusPolicy(Qt::ClickFocus);
    // Qt does not erase the background first, so paintEvent has to cover the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Must come before CreateButtons, which places Exit from height() and sizes its label from
    // width().
    resize(sheet->PageSize());
    CreateButtons();
}

CMainTabPage::~CMainTabPage() = default;

void CMainTabPage::CreateButtons()
{
    // With the layout {20, 80, 550} the buttons start at 20, 100, 180 and so on, while Exit stands
    // at x 550.
    const ButtonLayout layout = CurrentLayout();
    const int n = int(m_defs.size());
    const int bottom = height();
    for (int i = 0; i < n; ++i) {
        const CMainTabButtonDef& def = m_defs[i];
        // Exit is recognised by position alone: whatever row comes last in the table goes to the
        // bottom corner, 10 pixels above the edge.
        const bool exit = i == n - 1;
        const QRect button = exit ? QRect(layout.exitLeft, bottom - 80, kButtonSize, kButtonSize)
                                  : QRect(kButtonLeft, layout.firstTop + i * layout.step, kButtonSize, kButtonSize);
        m_buttons.push_back(
            new CCircleBtnCtrl(this, button, def.m_nCommandId, def.m_nOnIcon, def.m_nOffIcon, def.m_nCommandId));

        // The label is a child of the page, which deletes it; m_labels only refers to it.
        auto* label = new QLabel(platform::LoadString(def.m_nLabelString), this);
        label->setObjectName(QString::number(def.m_nLabelId));
        label->setFont(LabelFont(font()));
        const int labelTop = button.top() + (kButtonSize - kLabelHeight) / 2;
        // QRect::right() is the last pixel inside, hence the + 1. A column button at 50 ends at
        // 119, so its label begins at 130. Exit's label takes what is left up to the page's edge.
        const int labelWidth = exit ? width() - (button.right() + 1 + kLabelGap) : kLabelWidth;
        label->setGeometry(button.right() + 1 + kLabelGap, labelTop, labelWidth, kLabelHeight - 10);
        m_labels.push_back(label);

        QLabel* description = nullptr;
        if (def.m_nDescriptionId != 0) {
            description = new QLabel(QString::fromUtf8(def.m_pszDescription), this);
            description->setObjectName(QString::number(def.m_nDescriptionId));
            description->setWordWrap(true);
            description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Just below its label, indented, down to where the next button begins.
            const QRect l = label->geometry();
            // For a button at 20 with step 80 the label covers 35 to 64, and the description runs
            // from 65 to 99, just before the next button at 100.
            description->setGeometry(QRect(QPoint(l.left() + kDescriptionIndent, l.bottom() + 1),
                                           QPoint(kDescriptionRight, button.top() + layout.step - 1)));
        }
        // Pushed even when null, so that the index still matches the button's.
        m_descriptions.push_back(description);
        PaintLabel(i);
    }
}

// The plain fill comes first because the page is opaque to Qt and the picture may fail to load or
// have transparent parts. Without a picture the fill is all that shows, and loading is tried again
// at the next paint.
void CMainTabPage::paintEvent(QPaintEvent*)
{
    // Decoded when the page is first shown and scaled when painted at a new size: the hidden
    // pages are resized with the sheet but not drawn, and fresh memory is dear.
    if (m_picture.isNull())
        m_picture = LoadIconImage(m_nBackgroundId);
    // Scaled from the decoded picture and not from the previous result, so repeated resizing does
    // not blur it further.
    if (!m_picture.isNull() && m_background.size() != size())
        m_background = m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (!m_background.isNull())
        painter.drawImage(QPoint((width() - m_background.width()) / 2, 0), m_background);
    // Hover highlighting resumes once the activated page has been painted.
    m_bSuppressHover = false;
}

// Takes any index, including the -1 of an absent highlight, and answers false outside the table.
bool CMainTabPage::IsButtonEnabled(int i) const
{
    return i >= 0 && i < GetButtonCount() && m_buttons[i]->isEnabled();
}

// The index is not checked here; callers stay below GetButtonCount(). Label and description follow
// the button, so they grey out together.
void CMainTabPage::SetButtonEnabled(int i, bool enabled)
{
    m_buttons[i]->setEnabled(enabled);
    m_labels[i]->setEnabled(enabled);
    if (m_descriptions[i])
        m_descriptions[i]->setEnabled(enabled);
}

// Stops at the shorter of the two lists: the empty result for an unknown page leaves the buttons
// as they are.
void CMainTabPage::ApplyStates(const std::vector<bool>& states)
{
    for (int i = 0; i < GetButtonCount() && i < int(states.size()); ++i)
        SetButtonEnabled(i, states[i]);
}

// Reads the inputs anew on each call, so a page that does not override this follows changes at its
// next activation.
void CMainTabPage::UpdateButtons()
{
    ApplyStates(ComputeButtonStates(m_nPage, ReadMainTabInputs()));
}

// Only the first call looks at the inputs. If a button was disabled then, it stays so on later
// calls even when the inputs would now enable it, unless the page edits m_remembered beforehand.
void CMainTabPage::ApplyRememberedStates(const CMainTabInputs& inputs)
{
    if (!m_bRemembered) {
        m_remembered = ComputeButtonStates(m_nPage, inputs);
        m_bRemembered = true;
    }
    ApplyStates(m_remembered);
}

// Reached through the sheet, both on a change of tab and when the active page is activated again.
// Hover messages are ignored from here until paintEvent clears the flag, so a pointer that happens
// to rest on a button does not take the highlight while the page appears.
void CMainTabPage::OnSetActive()
{
    UpdateButtons();
    m_bSuppressHover = true;
}

// Gives the table index of the command, or -1. Ids must be unique within a page, since the first
// match wins.
int CMainTabPage::IndexOf(unsigned commandId) const
{
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_defs[i].m_nCommandId == commandId)
            return i;
    return -1;
}

// Takes the colour from m_nHighlight, which must therefore be updated before the call.
void CMainTabPage::PaintLabel(int i)
{
    QPalette palette = m_labels[i]->palette();
    const QColor color = i == m_nHighlight ? kLabelHighlight : kLabelText;
    // Set for active and inactive windows alike, so the label keeps its colour when the window
    // loses activation. The disabled group is left alone, and a disabled label stays grey even
    // when highlighted.
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    m_labels[i]->setPalette(palette);
    m_labels[i]->update();
}

// The single place where the highlight changes, for mouse and keyboard alike. Going from 1 to 3
// unchecks button 1 and blackens its label, then checks button 3 and reddens its label; -1 only
// clears the old one.
void CMainTabPage::SetHighlight(int button)
{
    if (button == m_nHighlight)
        return;
    const int previous = m_nHighlight;
    // Stored before either PaintLabel call, which would otherwise paint the old label red again.
    m_nHighlight = button;
    if (previous >= 0 && previous < GetButtonCount()) {
        m_buttons[previous]->SetCheck(false);
        PaintLabel(previous);
    }
    if (button >= 0 && button < GetButtonCount()) {
        m_buttons[button]->SetCheck(true);
        PaintLabel(button);
    }
}

// With buttons 0, 2 and 3 enabled, going forward from 0 lands on 2, then on 3, then clears the
// highlight and returns false.
bool CMainTabPage::MoveHighlight(bool forward)
{
    std::vector<bool> enabled;
    for (int i = 0; i < GetButtonCount(); ++i)
        enabled.push_back(IsButtonEnabled(i));
    const int next = NextHighlight(m_nHighlight, forward, enabled);
    SetHighlight(next);
    return next >= 0;
}

void CMainTabPage::ActivateHighlight()
{
    // Checked again because an update may have disabled the button after it was highlighted; this
    // also rejects -1.
    if (IsButtonEnabled(m_nHighlight))
        OnButtonClicked(m_nHighlight);
}

void CMainTabPage::OnButtonClicked(int i)
{
    m_pSheet->SendCommand(m_defs[i].m_nCommandId);
}

bool CMainTabPage::event(QEvent* event)
{
    if (event->type() == platform::MessageEvent::Type()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        // wParam carries the command id of the circle button that posted the message.
        const int i = IndexOf(unsigned(message->wParam()));
        if (message->message() == WM_CIRCLE_CLICKED) {
            if (i >= 0)
                OnButtonClicked(i);
            // Consumed even when the id is not in the table; messages other than these two go on
            // to QWidget.
            return true;
        }
        if (message->message() == WM_CIRCLE_HOVER) {
            if (!m_bSuppressHover && i >= 0)
                SetHighlight(i);
            return true;
        }
    }
    return QWidget::event(event);
}

// The pages' tables. Every page ends with Exit.

namespace {

// Shared by the tables below and always their last row, which CreateButtons, the Start page and
// the enable rules rely on. It has no description, as its description id stays 0.
const CMainTabButtonDef kExit{CMainTabPage::ID_EXIT, 1166, 33116, 219, 207};

} // namespace

// The order of the rows is binding: row i opens tab i + 1, and ComputeButtonStates addresses rows
// 0, 1 and 3 by number.
CMainTabPageStart::CMainTabPageStart(CMainTabSheet* sheet)
    : CMainTabPage(MAIN_TAB_START, 114, QStringLiteral(" Start "), 285,
                   {{1240, 1238, 33100, 293, 296, 1264,
                     "Creating, Editting or Copying profiles dedicated to Kestrune Pro series.  "},
                    {1241, 1239, 33101, 292, 295, 1265,
                     "Creating or Editting ICC profiles.\nEither of Input or Output profile is available."},
                    {1242, 1168, 33102, 294, 297, 1266,
                     "Setting this software.Media name registration, Measurement device selection, Output port "
                     "selection or Option is selectable."},
                    {1243, 1165, 33103, 303, 302, 1267, "Installing profiles onto Kestrune Pro series."},
                    kExit},
                   sheet)
{
}

void CMainTabPageStart::UpdateButtons()
{
    // Remembered, except that the stand-alone installation follows the data (media registered).
    const CMainTabInputs inputs = ReadMainTabInputs();
    // Before the first update m_remembered is empty, so element 0 may only be written once it has
    // been filled. The other buttons keep their first states.
    if (m_bRemembered && inputs.m_nMode == CAppParamSingleton::CODE_RIP_STANDALONE)
        m_remembered[0] = inputs.m_bDataPresent;
    ApplyRememberedStates(inputs);
}

void CMainTabPageStart::OnButtonClicked(int i)
{
    // Buttons 0 to 3 open tabs 1 to 4; Exit is a command like on every page.
    if (i < GetButtonCount() - 1)
        Sheet()->SetActivePage(i + 1);
    else
        CMainTabPage::OnButtonClicked(i);
}

// Five rows and Exit must match the 6 that ComputeButtonStates holds for this page. Row 4, command
// 2500, has a rule of its own there.
CMainTabPageDeviceProfile::CMainTabPageDeviceProfile(CMainTabSheet* sheet)
    : CMainTabPage(MAIN_TAB_DEVICE_PROFILE, 262, QStringLiteral(" Device Profile "), 286,
                   {{1151, 1152, 33104, 217, 205},
                    {1114, 1153, 33105, 221, 209},
                    {1156, 1154, 33106, 225, 213},
                    {1157, 1155, 33107, 215, 203},
                    {2500, 2501, 33117, 380, 381},
                    kExit},
                   sheet)
{
}

// Row 2, command 1248, is the one that depends on the measuring device.
CMainTabPageICCProfile::CMainTabPageICCProfile(CMainTabSheet* sheet)
    : CMainTabPage(MAIN_TAB_ICC_PROFILE, 263, QStringLiteral(" ICC Profile "), 287,
                   {{1245, 1238, 33108, 218, 206, 1323,
                     "Create an ICC profile to use the color simulation function, Swatchly and other RIP."},
                    {1246, 1239, 33109, 223, 211, 1322,
                     "Create an ICC profile to use the color simulation function and a consumer printer."},
                    {1248, 1241, 33110, 291, 298, 1321,
                     "Create an ICC profile is used in the color simulation function.\nPlease select the i1 Pro "
                     "before creating a profile"},
                    kExit},
                   sheet)
{
}

// The page accepts focus by click, so clicking it refreshes the buttons without a change of tab.
void CMainTabPageICCProfile::focusInEvent(QFocusEvent* event)
{
    UpdateButtons();
    CMainTabPage::focusInEvent(event);
}

// Row 1 is enabled under every installation code; rows 0, 2 and 3 have conditions.
CMainTabPageSetting::CMainTabPageSetting(CMainTabSheet* sheet)
    : CMainTabPage(MAIN_TAB_SETTING, 264, QStringLiteral(" Setting "), 289,
                   {{1158, 1162, 33111, 224, 212},
                    {1159, 1163, 33112, 220, 208},
                    {1160, 1164, 33113, 216, 204},
                    {1247, 1240, 33114, 214, 202},
                    kExit},
                   sheet)
{
}

CMainTabPageInstall::CMainTabPageInstall(CMainTabSheet* sheet)
    : CMainTabPage(MAIN_TAB_INSTALL, 265, QStringLiteral(" Install "), 288, {{1161, 1165, 33115, 222, 210}, kExit},
                   sheet)
{
}

void CMainTabPageInstall::UpdateButtons()
{
    // The tool is looked for once: one installed later counts from the next start.
    ApplyRememberedStates(ReadMainTabInputs());
}
