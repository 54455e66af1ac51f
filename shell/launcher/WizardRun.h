#pragma once
// What one run of a launcher wizard owns, released when the run ends however it ends.

#include "profile/entries/ProfileEntryCtrl.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardSheet.h"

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

// First its job folder, then the pages in array order, then the controllers, then the carrier
// pages that hold pages of the array, then the sheet; last what the wizard does at its end.
class CWizardRun
{
public:
    explicit CWizardRun(std::function<void(const QString&)> deleteJobFolder, std::function<void()> atEnd = {})
        : m_deleteJobFolder(std::move(deleteJobFolder)), m_atEnd(std::move(atEnd))
    {
    }
    ~CWizardRun()
    {
        if (!jobFolder.isEmpty() && m_deleteJobFolder)
            m_deleteJobFolder(jobFolder);
        DeletePages(pages);
        for (CProfileEntryCtrl* controller : controllers)
            delete controller;
        controllers.clear();
        DeletePages(carriers);
        sheet.reset();
        if (m_atEnd)
            m_atEnd();
    }
    CWizardRun(const CWizardRun&) = delete;
    CWizardRun& operator=(const CWizardRun&) = delete;

    std::unique_ptr<CWizardSheet> sheet;
    CWizardPageArray pages;
    std::vector<CProfileEntryCtrl*> controllers;
    std::vector<CWizardPage*> carriers;
    QString jobFolder; // the sub-folder under the job root, empty when none was made

private:
    std::function<void(const QString&)> m_deleteJobFolder;
    std::function<void()> m_atEnd;
};

} // namespace launcher
