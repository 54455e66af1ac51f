#pragma once
// Stand-in controllers and pages for the tests of the entry lists and page hooks: while a
// CTestControllers object lives, every factory number without a real controller of this library
// makes a CTestEntryCtrl with that number and the route mask its controller class has; every
// page class name asked for through the page factory may be given a CTestPage.

#include "profile/entries/EntryCtrlFactory.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/entries/ProfilePageFactory.h"
#include "wizard/ui/WizardPage.h"
#include "tintcore/ProfileDataEntry.h"

#include <map>
#include <set>

namespace profile::test {

// The route masks of the controller classes by factory number.
inline int RouteMaskOf(int number)
{
    using namespace tintcore;
    const int common = ROUTE_1 | ROUTE_2 | ROUTE_4;
    if (number == 4)
        return ROUTE_1 | ROUTE_2;
    if (number >= 5 && number <= 7)
        return ROUTE_4;
    if (number == 9 || number == 11 || number == 13 || number == 15)
        return ROUTE_4;
    if (number == 14)
        return ROUTE_2 | ROUTE_4;
    if (number >= 16 && number <= 18)
        return ROUTE_1 | ROUTE_4;
    if (number >= 20 && number <= 22)
        return ROUTE_1 | ROUTE_100;
    if (number >= 23 && number <= 30)
        return ROUTE_200;
    if (number == 31)
        return common | ROUTE_8;
    if (number == 32)
        return common | ROUTE_400;
    if (number >= 33)
        return common | ROUTE_800;
    return common;
}

class CTestEntryCtrl : public CProfileEntryCtrl
{
public:
    CTestEntryCtrl(int number, int routeMask)
    {
        m_nClassNumber = number;
        m_nRouteMask = routeMask;
    }

    // Default content: the label "default <number>", incomplete.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override
    {
        ++s_initCount;
        if (s_failInit || !entry)
            return false;
        entry->SetLabelString("default " + QByteArray::number(m_nClassNumber));
        entry->SetComplete(false);
        return true;
    }
    void GetEntryName(QString& name) override { name = QStringLiteral("Test %1").arg(m_nClassNumber); }

    // Creation pages: one "CTestCreationPage" with caption 3000 + number, kind 1, as a step.
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override
    {
        CWizardPage* page =
            AppendPage(pages, QStringLiteral("CTestCreationPage"), 3000 + unsigned(m_nClassNumber), 1);
        QString name;
        GetEntryName(name);
        AddStatusStep(sheet, page, name, 1);
    }

    // Import hooks.
    void SelectImportFile(QString& path) override { path = m_strImportPath; }
    bool CheckImport(tintcore::CProfileDataEntry*, tintcore::CProfileDataEntry*, CProfileCtrl*) override
    {
        return m_bCheck;
    }
    bool ConfirmImport(tintcore::CProfileDataEntry*, tintcore::CProfileDataEntry*, CProfileCtrl*) override
    {
        return m_bConfirm;
    }

    QString m_strImportPath;
    bool m_bCheck = true;
    bool m_bConfirm = true;
    static inline int s_initCount = 0;
    static inline bool s_failInit = false;
};

// A page that remembers the class name it was made for.
class CTestPage : public CWizardPage
{
public:
    CTestPage(const QString& className, unsigned captionId, int wizardKind, CProfileEntryCtrl* owner)
        : CWizardPage(100, captionId, wizardKind, 0, owner), m_strClassName(className)
    {
    }
    QString GetStepTitle() override { return QStringLiteral("Step of ") + m_strClassName; }
    QString m_strClassName;
};

// Registers the stand-ins for its lifetime and restores what was registered before. The numbers
// given stand in even where a real controller exists.
class CTestControllers
{
public:
    explicit CTestControllers(const std::set<int>& replaced = {})
    {
        for (int n = CEntryCtrlFactory::FIRST_NUMBER; n <= CEntryCtrlFactory::LAST_NUMBER; ++n) {
            m_previous[n] = CEntryCtrlFactory::Find(n);
            if (!m_previous[n] || replaced.count(n))
                CEntryCtrlFactory::Register(n, [n] { return new CTestEntryCtrl(n, RouteMaskOf(n)); });
        }
        CTestEntryCtrl::s_initCount = 0;
        CTestEntryCtrl::s_failInit = false;
    }
    ~CTestControllers()
    {
        for (auto& [number, maker] : m_previous)
            CEntryCtrlFactory::Register(number, maker);
        for (const QString& name : m_pages)
            CProfilePageFactory::Unregister(name);
        CTestEntryCtrl::s_failInit = false;
    }
    CTestControllers(const CTestControllers&) = delete;
    CTestControllers& operator=(const CTestControllers&) = delete;

    // Test pages for these class names.
    void RegisterPages(const QStringList& classNames)
    {
        for (const QString& name : classNames) {
            CProfilePageFactory::Register(name, [name](unsigned caption, int kind, CProfileEntryCtrl* owner) {
                return new CTestPage(name, caption, kind, owner);
            });
            m_pages << name;
        }
    }

private:
    std::map<int, CEntryCtrlFactory::Maker> m_previous;
    QStringList m_pages;
};

} // namespace profile::test
