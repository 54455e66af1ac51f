#pragma once
// The first page of the creation's condition stage: the file format of the device profile, RIP
// V2 (routes 1 and 2, 8-bit curves) or RIP V3 (route 4, 16-bit curves, the default). On Next
// the entry-item list of the profile being made is built again for the chosen routes and the
// profile takes the chosen process data type. Without a list (none given by the launcher) Next
// stays on the page.

#include "wizard/ui/WizardPage.h"

class CEntryItem;
class CProfileEntryCtrl;
class QButtonGroup;

class CSelectFileFormatPage : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDC_FORMAT_V2 = 1265,
        IDC_FORMAT_V3 = 1266,
    };
    static constexpr unsigned kTemplate = 299;

    // value: not used.
    CSelectFileFormatPage(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    int OnWizardNext() override;
    QString GetStepTitle() override;

    // The entry-item list of the profile being made; not owned.
    CEntryItem* m_pEntryItems = nullptr;

private:
    CProfileEntryCtrl* m_pProfileOwner;
    QButtonGroup* m_pFormats;
};
