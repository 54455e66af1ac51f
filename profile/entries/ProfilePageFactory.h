#pragma once
// The one seam through which entry controllers make wizard pages.
//
// A controller's page hooks (CProfileEntryCtrl::AddCreationPages and the others) never name a
// page class of another library: they ask this factory for a page by its class name, with the
// caption string id, the wizard kind and themselves as owner, exactly the arguments the page's
// constructor takes. A library that defines pages registers one maker per page class, so the
// profile library does not link the libraries above it and a controller's page list works (and
// is tested, with test pages) before those pages exist.
//
// For the engineer who adds a page class (say CInkLimitPageNormalKT):
//
//   // in your library, e.g. calibration/ui/RegisterPages.cpp
//   void RegisterCalibrationPages()
//   {
//       CProfilePageFactory::Register("CInkLimitPageNormalKT",
//           [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
//               return new CInkLimitPageNormalKT(captionId, wizardKind, 0, owner);
//           });
//   }
//
// and call that function once from the program's start-up (and from the tests that need the
// real pages). Register explicitly: a static registrar object in a static library is dropped by
// the linker when nothing else references its file. The class name is the page's own C++
// class name; the controllers ask with the names their Parts give. A maker may cast the owner to
// the controller class it needs (dynamic_cast) and returns null when it cannot build the page.
//
// A name nobody registered gives no page: the controller appends nothing for it, and the
// launcher shows the wizard without that step (a page the launcher itself needs is an error
// there). Such a name is told to the observer, if one is set. The page belongs to the caller
// (the wizard launcher deletes the pages of its page array).
//
// Register from the UI thread before wizards run; lookups happen on the UI thread.

#include <QString>
#include <functional>
#include <vector>

class CProfileEntryCtrl;
class CWizardPage;

// The page array a wizard launcher hands to the controllers' page hooks; controllers append.
using CWizardPageArray = std::vector<CWizardPage*>;

class CProfilePageFactory
{
public:
    using Maker = std::function<CWizardPage*(unsigned captionId, int wizardKind, CProfileEntryCtrl* owner)>;

    // Replaces an earlier maker of that class name.
    static void Register(const QString& className, Maker maker);
    static void Unregister(const QString& className);
    // The maker of that class name; empty when none is registered.
    static Maker Find(const QString& className);
    // A new page, owned by the caller; null for a class name without a maker.
    static CWizardPage* Create(const QString& className, unsigned captionId, int wizardKind,
                               CProfileEntryCtrl* owner);
    // Hears every class name Create is asked for that has no maker; an empty one stops it.
    using MissingObserver = std::function<void(const QString& className)>;
    static void SetMissingObserver(MissingObserver observer);

    // The maker of a page built as (caption, wizard kind, further value 0, owner).
    template <typename Page> static Maker MakerOf()
    {
        return [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
            return new Page(captionId, wizardKind, 0, owner);
        };
    }
};
