#pragma once
// What one wizard run of the launcher owns for its duration, released however the run ends.

#include "profile/entries/ProfileEntryCtrl.h"
#include "shell/wizard/ui/WizardPage.h"
#include "shell/wizard/ui/WizardSheet.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace launcher {

// Deletes the pages in their order. A page that went with another page (a carrier's sub-page)
// is not deleted twice.
inline void DeletePages(std::vector<CWizardPage*>& pages)
{
    std::vector<QPointer<CWizardPage>> alive(pages.begin(), pages.end());
    pages.clear();
    for (QPointer<CWizardPage>& page : alive)
        delete page.data();
}

// Released in this order: first the job folder, then the pages in array order, then the
// controllers, then the sheet.
class CWizardRun
{
public:
    explicit CWizardRun(std::function<void(const QString&)> deleteJobFolder)
        : m_deleteJobFolder(std::move(deleteJobFolder))
    {
    }
    ~CWizardRun()
    {
        if (!jobFolder.isEmpty())
            m_deleteJobFolder(jobFolder);
        DeletePages(pages);
        for (CProfileEntryCtrl* controller : controllers)
            delete controller;
        controllers.clear();
        sheet.reset();
    }
    CWizardRun(const CWizardRun&) = delete;
    CWizardRun& operator=(const CWizardRun&) = delete;

    std::unique_ptr<CWizardSheet> sheet;
    CWizardPageArray pages;
    std::vector<CProfileEntryCtrl*> controllers;
    QString jobFolder; // the sub-folder under the job root, empty when none was made

private:
    std::function<void(const QString&)> m_deleteJobFolder;
};

} // namespace launcher
