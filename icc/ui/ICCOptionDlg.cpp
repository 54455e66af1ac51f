/*
 * Builds a fixed-size dialog with two icon buttons and a Cancel button, and reports the choice
 * solely through the code given to done(). Nothing is carried out here: the caller switches on the
 * value DoModal returns.
 */
#include "icc/ui/ICCOptionDlg.h"

#include "foundation/controls/IconButton.h"
#include "platform/MessageBox.h"

#include <QPushButton>

namespace {

CIconButton* MakeIconButton(QWidget* parent, unsigned id, const QString& text, unsigned iconId,
                            const QRect& geometry)
{
    auto* button = new CIconButton(parent);
    button->setObjectName(QString::number(id));
    button->setText(text);
    button->setGeometry(geometry);
    button->m_nIconAlign = CIconButton::ICON_TOP;
    // At the icon's own size.
    button->SetIcon(iconId, 0, 0);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then start an
    // adjustment nobody clicked.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CICCOptionDlg::CICCOptionDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Adjustment Option"));
    setFixedSize(344, 176);
    m_btnYellow = MakeIconButton(this, IDC_IMPROVE_YELLOW, QStringLiteral("Improvement on Yellow"),
                                 IDI_IMPROVE_YELLOW, QRect(12, 12, 154, 112));
    m_btnBlack = MakeIconButton(this, IDC_BLACK_REPLACEMENT, QStringLiteral("Black Replacement"),
                                IDI_BLACK_REPLACEMENT, QRect(178, 12, 154, 112));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(IDC_CANCEL));
    cancel->setGeometry(252, 136, 80, 28);
    cancel->setAutoDefault(false);
    connect(m_btnYellow, &QPushButton::clicked, this, [this] { done(RESULT_IMPROVE_YELLOW); });
    connect(m_btnBlack, &QPushButton::clicked, this, [this] { done(RESULT_BLACK_REPLACEMENT); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(platform::IDCANCEL); });
}

CICCOptionDlg::~CICCOptionDlg() = default;

// QDialog sends Escape and the closing of the window through reject(), whose own version ends with
// QDialog::Rejected. Overriding it gives these the same result as the Cancel button.
void CICCOptionDlg::reject()
{
    done(platform::IDCANCEL);
}
