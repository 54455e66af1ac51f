#pragma once
// The three settings dialogs of the main view's Setting menu, as the wizard launcher runs
// them: the output-port sheet, the options sheet and the media registration. A save that
// fails after OK is reported to the operator with the file that could not be written.

#include <QString>

class QWidget;

namespace settingsdialogs {

// "Dialog box could not be created!"
inline constexpr const char* kCannotCreate = "Dialog box could not be created!";
// "The settings could not be saved to the file:\n%s"
inline constexpr unsigned IDS_SAVE_FAILED = 4990;

// The output-port sheet on the page shown last; on OK every page writes its values (file,
// IEEE 1394, USB 2, Ethernet) and the page shown is remembered. The sheet's result.
int ShowPortSettings(QWidget* parent);
// The options sheet; on OK the pages shown write their options and the display unit is
// written. The sheet's result.
int ShowOptions(QWidget* parent);
// The media registration dialog, modal; its result (1 after OK), or -1 with the message
// above when it could not be created. The dialog comes with the media registration of the
// output conditions; until it is part of the program, it cannot be created here.
int RegisterMedia(QWidget* caller);

void ReportSaveFailure(const QString& file);

} // namespace settingsdialogs
