#include "shell/options/ui/SettingsDialogs.h"

#include "conditions/ui/RegistMediaDlg.h"
#include "foundation/params/PortParamCtrl.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/ui/PortSettingSheet.h"
#include "shell/options/ui/OptionPage.h"
#include "shell/options/ui/OptionSheet.h"

namespace settingsdialogs {

void ReportSaveFailure(const QString& file)
{
    platform::MessageBox(nullptr, platform::Format(platform::LoadString(IDS_SAVE_FAILED), {file}), QString(),
                         platform::MB_OK | platform::MB_ICONERROR);
}

int ShowPortSettings(QWidget* parent)
{
    bool saved = true;
    const int result = CPortSettingSheet::ShowPortSettings(parent, &saved);
    if (!saved)
        ReportSaveFailure(CPortParamCtrl().GetFilePath());
    return result;
}

int ShowOptions(QWidget* parent)
{
    COptionSheet sheet(COptionSheet::IDS_CAPTION, COptionSheet::kTabWidth, parent, 0);
    auto* disp = new COptionDispPage;
    COptionPage* pages[] = {disp, new COptionJobPage, new COptionLabelPage};
    for (COptionPage* page : pages)
        sheet.AddPage(page, page->GetCaption());
    const int result = sheet.exec();
    if (result != QDialog::Accepted)
        return result;
    bool saved = true;
    for (COptionPage* page : pages)
        if (page->IsStarted())
            saved &= page->Save();
    saved &= disp->SaveUnit();
    if (!saved)
        ReportSaveFailure(disp->GetOptionCtrl().GetFilePath());
    return result;
}

int RegisterMedia(QWidget* caller)
{
    Q_UNUSED(caller);
    CRegistMediaDlg dialog;
    return dialog.DoModal();
}

} // namespace settingsdialogs
