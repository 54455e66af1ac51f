#pragma once
// The first page of the profile edit: the entries of the profile that can be edited, one list
// item per edit page. A click on an item opens that entry's edit page; Finish asks where the
// edited profile is saved.

#include "wizard/ui/WizardPage.h"

#include <vector>

class CProfileEditPage;
class CProfileEntryCtrl;
class QListWidget;

class CProfileEditSelectPage : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 312,
        IDC_LIST = 1281,
    };

    CProfileEditSelectPage(unsigned captionId, unsigned promptId, int wizardKind, int unused,
                           CProfileEntryCtrl* owner, QWidget* parent = nullptr);
    ~CProfileEditSelectPage() override;

    // Lists the page (not owned); its index in the sheet is its list index + 1. The new count.
    int AddEditPage(CProfileEditPage* page);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnWizardFinish() override;

private:
    void OnClickItem(int index);

    std::vector<CProfileEditPage*> m_apEditPages;
    QListWidget* m_pList;
};
