#pragma once
// What the main view asks of the wizard launcher: the wizards and settings dialogs of its
// commands, and the second stage of a two-stage wizard when a launcher timer set on the view
// expires. The launcher is created with the view and deleted with it; its destructor ends the
// program's process-wide data.
//
// An operation that starts a wizard is called with the frame disabled (hidden) and leaves it
// so; the launcher (or the timer it sets on the view) enables it again through the view. The
// settings dialogs and the media registration are implemented here, so every launcher runs
// them the same way.

#include <QString>

class CVelmoraTintwrightView;
class QWidget;

class CScreenCtrlBase
{
public:
    virtual ~CScreenCtrlBase();

    // The view: launcher timers are set on it, and the launcher enables the frame through it.
    virtual void SetView(CVelmoraTintwrightView* view) = 0;
    // After the start-up data has loaded.
    virtual void Reinitialize() = 0;
    // The string id of the open dialog's filter.
    virtual unsigned GetImportFilterId() = 0;

    virtual void StartCreation() = 0;
    virtual void StartRemake() = 0;
    virtual void StartMetallicCreationWizard() = 0;
    // path: the selected profile, or empty when not exactly one row is selected.
    virtual void StartCopy(const QString& path) = 0;
    // The path of the profile the edit saved (the same path, another one, or empty).
    virtual QString EditProfile(const QString& path) = 0;
    virtual void RunReplacementInfoWizard(const QString& path) = 0;
    // 1 when a basis was set.
    virtual int RunCalibrationBasisWizard(const QString& path) = 0;
    virtual void StartHeadSelectionWizard(const QString& path) = 0;
    virtual void StartCalibrationWizard(const QString& path) = 0;
    virtual void StartDeviceEqualizationWizard(const QString& path) = 0;
    // timerId: 1539 (CMYK), 1543 (RGB) or 1544 (monitor).
    virtual void StartICCCreation(unsigned timerId) = 0;
    // The ICC edit wizard's first sheet (the file to edit).
    virtual void StartICCEdit() = 0;

    // A wizard timer (1526, 1527, 1535, 1538, 1541, 1542, 1545) has expired: runs the second
    // stage and returns the path of the profile it saved, or empty.
    virtual QString OnWizardTimer(unsigned timerId) = 0;
    // An ICC timer (1539, 1543, 1544) has expired.
    virtual void RunICCCreationWizard(unsigned timerId) = 0;

    // True in installation modes 2, 10 and 20 when the output-condition data lists a medium.
    virtual bool HasMedia() = 0;
    // The output-port sheet; its pages are saved on OK, and a failed save is reported.
    virtual int ShowPortSettings();
    // The options sheet; the display unit is written on OK, and a failed save is reported.
    virtual int ShowOptions();
    // The media registration dialog; its result (1 after Close, 2 after Cancel).
    virtual int RegisterMedia(QWidget* caller);
};
