/*
 * Gives wizard pages a shared layout, a line naming the missing choice, and a guarded write for
 * Next. A derived page calls MakePageLayout once while it is built, then ShowMissingChoice
 * whenever its choices change, and CommitChoice from its Next handler. In both of the latter a
 * string id of 0 means that nothing is missing.
 */
#include "conditions/ui/FirstSheetPage.h"

#include "conditions/ui/ChoiceWidgets.h"
#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

CFirstSheetPage::CFirstSheetPage(unsigned templateId, unsigned captionId, int wizardKind, int value,
                                 CWizardPageOwner* owner)
    : CWizardPage(templateId, captionId, wizardKind, value, owner), m_pMissing(new CMissingChoiceLabel(this))
{
}

QGridLayout* CFirstSheetPage::MakePageLayout(bool formLike)
{
    setMinimumSize(460, 300);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    if (formLike) {
        grid->setColumnMinimumWidth(0, 130);
        grid->setColumnStretch(1, 1);
        grid->setVerticalSpacing(8);
    }
    // In the form layout the spare height goes to the stretch added last; otherwise the grid takes
    // it.
    layout->addLayout(grid, formLike ? 0 : 1);
    layout->addWidget(m_pMissing);
    if (formLike)
        layout->addStretch(1);
    return grid;
}

void CFirstSheetPage::ShowMissingChoice(unsigned missing)
{
    m_pMissing->ShowReason(missing);
    SetCompleted(missing == 0 ? 1 : 0);
}

// Other exception types pass through to the caller. Writes done before a failure are not undone
// here.
bool CFirstSheetPage::CommitChoice(unsigned missing, const std::function<void()>& write)
{
    if (missing) {
        platform::MessageBoxId(this, missing, platform::MB_ICONERROR);
        return false;
    }
    try {
        write();
    } catch (const CTWRException& e) {
        e.ReportError(platform::MB_ICONERROR);
        return false;
    }
    return true;
}

void CFirstSheetPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    CWizardPage::keyPressEvent(event);
}
