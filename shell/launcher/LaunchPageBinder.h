#pragma once
// How the launcher hands its pages what they work on beyond their owner controller.
//
// The launcher makes every page by class name through the page factory
// (profile/entries/ProfilePageFactory.h), so it never names a page class of another library.
// Some pages need more than their owner: the format page the entry-item list of the profile
// being made, the head page the calibration's entries, the pages of a resumed creation the
// profile being resumed. After making such a
// page the launcher calls Bind with the page's class name and what the wizard has; the binder
// registered for that class name sets the page's members. A class without a binder gets
// nothing more.
//
// Binders are registered once at start-up (RegisterLaunchPageBinders) and by tests for their
// test pages; registration and binding happen on the UI thread.

#include <QString>
#include <functional>

namespace tintcore {
class CProfileDataEntry;
}

class CEntryItem;
class CProfileCtrl;
class CWizardPage;

struct CLaunchPageContext
{
    // The profile the wizard makes or works on.
    CProfileCtrl* workingProfile = nullptr;
    // The entry-item list of the profile being made.
    CEntryItem* entryItems = nullptr;
    // The profile a page shows or loads in place of its owner's (the resumed creation's
    // profile); null when the page shows its owner's.
    CProfileCtrl* shownProfile = nullptr;
    // The calibration wizards' entries: the measurement compared against and the target
    // measured into; null in the other wizards.
    tintcore::CProfileDataEntry* measureEntry = nullptr;
    tintcore::CProfileDataEntry* targetEntry = nullptr;
    // The medium a media page preselects when neither its profile's condition nor the shown
    // profile's names one it lists (the copy: the last conditions' medium).
    QString preselectMedia{};
};

class CLaunchPageBinder
{
public:
    using Binder = std::function<void(CWizardPage* page, const CLaunchPageContext& context)>;

    // Replaces an earlier binder of the class name; an empty binder removes it.
    static void Register(const QString& className, Binder binder);
    // Runs the class's binder on the page; nothing for a null page or a class without one.
    static void Bind(const QString& className, CWizardPage* page, const CLaunchPageContext& context);
};

// The binders of the program's pages.
void RegisterLaunchPageBinders();
