/*
 * Builds a two-button choice from a local table whose rows hold the object name, icon, text and
 * dialog result of a button. A click ends the dialog with its row's result, which the caller gets
 * from exec().
 */
#include "shell/view/ui/SelectTintkeeperDlg.h"

#include "foundation/controls/IconResource.h"

#include <QToolButton>
#include <QVBoxLayout>

CSelectTintkeeperDlg::CSelectTintkeeperDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Select install destination"));
    auto* layout = new QVBoxLayout(this);
    const struct
    {
        int id;
        unsigned icon;
        const char* text;
        int result;
    } buttons[] = {{IDC_STAND_ALONE, IDI_STAND_ALONE, "Install to KestrunePro5 or before", kStandAlone},
                   {IDC_SUITE, IDI_SUITE, "Install to Kestrune6 or later", kSuite}};
    for (const auto& b : buttons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::number(b.id));
        button->setText(QString::fromLatin1(b.text));
        button->setIcon(QIcon(QPixmap::fromImage(LoadIconImage(b.icon))));
        button->setIconSize(QSize(48, 48));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The lambda runs after the constructor has returned and the table is gone, so it captures
        // a copy of the number and not b.
        const int result = b.result;
        connect(button, &QToolButton::clicked, this, [this, result] { done(result); });
        layout->addWidget(button);
    }
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
