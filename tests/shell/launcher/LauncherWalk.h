#pragma once
// Walking the launcher's real sheets as an operator does, offscreen: a script that acts on each
// wizard sheet as it comes up, the choices of a creation's condition sheet made by clicks, and a
// main wizard walked with Next to its save page, where the profile is saved.

#include "shell/wizard/ui/WizardSheet.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>

namespace launchertest {

// Acts on the wizard sheets as they come up: one action per sheet, in order.
class SheetScript : public QObject
{
public:
    using Action = std::function<void(CWizardSheet&)>;
    explicit SheetScript(std::deque<Action> actions);
    bool Done() const { return m_actions.empty() && !m_bBusy; }
    int handled = 0;

private:
    void Tick();
    std::deque<Action> m_actions;
    QPointer<CWizardSheet> m_pLast;
    QTimer m_timer;
    bool m_bBusy = false;
};

// The choices of a creation's condition sheet; an empty text keeps what the page preselects.
struct CreationChoice
{
    QString format;  // "V2" or "V3" on the format page
    QString printer; // the printer list's text (the metallic page: the printer combo's)
    QString inkSet;
    QString medium;
};
// Makes the choices on the pages of the sheet by clicks and goes on with Next to its end; a page
// that keeps Next disabled fails the test and cancels the sheet. atPage runs on each page once
// the choices are made, before Next.
void WalkConditions(CWizardSheet& sheet, const CreationChoice& choice,
                    const std::function<void(CWizardSheet&, CWizardPage*)>& atPage = {});

// Walks a main wizard with Next from its active page on; on the save page types the path
// (without extension) and clicks Finish. atPage runs on each page reached, before the walk goes
// on; when it returns false the walk stops there (the sheet left as it is). A page that keeps
// Next disabled fails the test and cancels the sheet. True when Finish was clicked.
bool WalkToSave(CWizardSheet& sheet, const QString& path,
                const std::function<bool(CWizardSheet&, CWizardPage*)>& atPage = {});

} // namespace launchertest
