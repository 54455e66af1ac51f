/*
 * Runs the settings dialogs modally and passes their result codes back to the caller. A failed
 * save of the ports or options is reported here with the path of the settings file, but does not
 * change the returned code.
 */
#include "shell/options/ui/SettingsDialogs.h"

#include "conditions/ui/RegistMediaDlg.h"
#include "foundation/params/PortParamCtrl.h"
#include "printing/ui/PortSettingSheet.h"
#include "shell/options/ui/OptionPage.h"
#include "shell/options/ui/OptionSheet.h"

namespace settingsdialogs {

int ShowPortSettings(QWidget* parent)
{
    // Starts as true, so a sheet that leaves the flag alone causes no report.
    bool saved = true;
    const int result = CPortSettingSheet::ShowPortSettings(parent, &saved);
    if (!saved)
        CParameterCtrl::ReportSaveFailure(CPortParamCtrl().GetFilePath());
    return result;
}

int ShowOptions(QWidget* parent)
{
    COptionSheet sheet(COptionSheet::IDS_CAPTION, COptionSheet::kTabWidth, parent, 0);
    // Kept under its own type because SaveUnit is not part of COptionPage.
    auto* disp = new COptionDispPage;
    COptionPage* pages[] = {disp, new COptionJobPage, new COptionLabelPage};
    for (COptionPage* page : pages)
        sheet.AddPage(page, page->GetCaption());
    const int result = sheet.exec();
    if (result != QDialog::Accepted)
        return result;
    // The first failure ends the saving: each write may wait for another program's lock.
    bool saved = true;
    for (COptionPage* page : pages)
        if (saved && page->IsStarted())
            saved = page->Save();
    // Written even if the unit page was not shown, but not after an earlier write has failed.
    saved = saved && disp->SaveUnit();
    if (!saved)
        CParameterCtrl::ReportSaveFailure(disp->GetOptionCtrl().GetFilePath());
    return result;
}

int RegisterMedia(QWidget* caller)
{
    Q_UNUSED(caller);
    CRegistMediaDlg dialog;
    return dialog.DoModal();
}

} // namespace settingsdialogs
