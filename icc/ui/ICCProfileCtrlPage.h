#pragma once
// The base of the ICC make and edit pages: it has the outside profile-creation program make an
// ICC profile from a measured chart (make) or again from the data a profile made by it carries
// inside itself (remake, "Black Replacement"), loads what the program leaves into the working
// entry, and runs "Adjustment..." (the option dialog: the in-process yellow improvement or the
// remake).
//
// The program's result is read only when it exits with 0 and has written the profile anew:
// the file left by an earlier run in the same work folder is removed before the program
// starts, so a run that writes nothing is never mistaken for a success.

#include "wizard/ui/WizardPage.h"

namespace tintcore {
class CProfileData;
}

class CProfileCtrl;
class CProfileEntryCtrl;

class CICCProfileCtrlPage : public CWizardPage
{
    Q_OBJECT

public:
    // Creation modes.
    enum : int
    {
        MODE_MAKE = 0,
        MODE_REMAKE = 1,
    };
    // Controls both templates carry.
    enum : unsigned
    {
        IDC_CREATION = 1025,
        IDC_OPTION = 1191,
        IDC_ADJUSTMENT = 1237,
    };
    static constexpr int kIccUsedTypeReplacement = 18;

    CICCProfileCtrlPage(unsigned templateId, unsigned captionId, int wizardKind, int unused,
                        CWizardPageOwner* owner, QWidget* parent = nullptr);
    ~CICCProfileCtrlPage() override;

    // Runs a make (0) or a remake (1) from a button; the sheet is hidden while the program runs.
    void StartCreation(int mode);
    // Builds the command line of the current mode and starts the program; false (reported)
    // when it was not started.
    bool RunCreationProgram();
    // The ICC profile at the path into the working entry; throws CTWRException (5011, 5013).
    void LoadCreatedProfile(const QString& path);
    // Throws 5011 unless the program left its profile; true.
    bool CheckCreatedProfile();
    // "Adjustment...".
    void OnAdjustment();

    // The end of the creation program, once handled by the base: a usable profile is loaded
    // (OnProfileCreated).
    platform::LRESULT WindowProc(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override;

    int GetCreationMode() const { return m_nCreationMode; }
    // Where the program leaves the profile: path 45 in the work folder.
    QString CreatedProfilePath() const;

protected:
    CProfileEntryCtrl* GetEntryCtrl() const;
    CProfileCtrl* GetProfileCtrl() const;
    // A file of the owner's work folder by path id.
    QString WorkPath(int pathId) const;
    // The colour-space code of /t for a file the command names.
    int ColorSpaceFor(const QString& file) const;
    // A push button of the page's template, named by its id, at its place.
    QWidget* AddButton(unsigned id, const QString& text, const QRect& geometry);
    // A button shown or hidden, enabled or disabled; nothing for a control the page lacks.
    void ShowControl(unsigned id, bool show);
    void EnableControl(unsigned id, bool enable);
    // Puts the control where the other one is: the same top, bottom and right edge, its own
    // width plus one pixel.
    void MoveIntoPlaceOf(unsigned id, unsigned placeId);

    // The intermediate profile of a chart (chartPrint) or test print of the KT pages, written
    // from the working entry and the source profile (null: the owner's): path 70 for a V3
    // profile, else 40. A chart print without an output port throws 5105.
    bool WritePrintProfile(bool chartPrint, QString& path, const tintcore::CProfileData* source);

    // What a page does with the profile the program made; the base loads it.
    virtual void OnProfileCreated();

    int m_nCreationMode = MODE_MAKE;

private:
    QString BuildMakeCommand();
    QString BuildRemakeCommand();
    void ImproveYellow();
};
