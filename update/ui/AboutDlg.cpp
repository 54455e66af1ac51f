/*
 * Builds the about box in code: an icon, two lines of text and an OK button side by side, with OK
 * closing the dialog through accept.
 */
#include "update/ui/AboutDlg.h"

#include "update/UpdateVersion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace update {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(QStringLiteral("Update"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    // The version macro must be a string literal, since it is joined to the text before it at
    // compile time.
    auto* name = new QLabel(QStringLiteral("Update.exe Version " UPDATE_VERSION_TEXT), this);
    auto* line = new QLabel(QStringLiteral("Applies an update package to the installation."), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(line);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    row->addWidget(ok, 0, Qt::AlignTop);
    // Constructed with this, the layout becomes the dialog's own, and adding row gives the nested
    // layouts an owner.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
}

} // namespace update
