#pragma once
// The three settings dialogs of the main view's Setting menu, as the wizard launcher runs
// them: the output-port sheet, the options sheet and the media registration. A save that
// fails after OK is reported to the operator with the file that could not be written.

#include <QString>

class QWidget;

namespace settingsdialogs {

// The output-port sheet on the page shown last; on OK every page writes its values (file,
// IEEE 1394, USB 2, Ethernet) and the page shown is remembered. The sheet's result.
int ShowPortSettings(QWidget* parent);
// The options sheet; on OK the pages shown write their options and the display unit is
// written. The sheet's result.
int ShowOptions(QWidget* parent);
// The media registration dialog, modal, without a parent (the frame is hidden meanwhile); its
// result: 1 after Close, 2 when the changes were put back.
int RegisterMedia(QWidget* caller);

} // namespace settingsdialogs
