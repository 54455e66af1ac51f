#include "shell/options/ui/SettingsDialogs.h"

#include "conditions/ui/RegistMediaDlg.h"
#include "foundation/params/PortParamCtrl.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/ui/PortSetting1394.h"
#include "printing/ui/PortSettingEther.h"
#include "printing/ui/PortSettingFile.h"
#include "printing/ui/PortSettingSheet.h"
#include "printing/ui/PortSettingUSB2.h"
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
    const int shownLast = CPortSetting::GetSavedPageIndex();
    // The pages in the order of their tabs, which the remembered index refers to.
    CPortSettingSheet sheet(CPortSettingSheet::IDS_CAPTION, CPortSettingSheet::kTabWidth, parent,
                            shownLast >= 0 && shownLast < 4 ? shownLast : 0);
    sheet.AddPage(new CPortSettingFile(&sheet));
    sheet.AddPage(new CPortSetting1394(&sheet));
    sheet.AddPage(new CPortSettingUSB2(&sheet));
    sheet.AddPage(new CPortSettingEther(&sheet));
    const int result = sheet.exec();
    if (result != QDialog::Accepted)
        return result;
    bool savedOk = true;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        savedOk &= sheet.GetPage(i)->SaveValues();
    if (CPortSetting* shown = sheet.GetPage(sheet.GetActiveIndex()))
        savedOk &= shown->SavePageIndex();
    if (!savedOk)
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
