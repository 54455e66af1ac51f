/*
 * Assembles the port pages into one sheet, runs it and saves after OK. Values are written first
 * and the index of the active page last, and a failed write stops everything after it.
 */
#include "printing/ui/PortSettingSheet.h"
#include "printing/ui/PortSetting1394.h"
#include "printing/ui/PortSettingEther.h"
#include "printing/ui/PortSettingFile.h"
#include "printing/ui/PortSettingUSB2.h"

#include <QTabWidget>

CPortSettingSheet::CPortSettingSheet(unsigned captionId, int tabWidth, QWidget* parent, int firstPage)
    : CTWRUserSheet(captionId, tabWidth, parent, firstPage)
{
}

void CPortSettingSheet::AddPage(CPortSetting* page)
{
    CTWRUserSheet::AddPage(page, page->GetCaption());
}

CPortSetting* CPortSettingSheet::GetPage(int index) const
{
    return qobject_cast<CPortSetting*>(CTWRUserSheet::GetPage(index));
}

int CPortSettingSheet::ShowPortSettings(QWidget* parent, bool* saved)
{
    const int shownLast = CPortSetting::GetSavedPageIndex();
    // Only 0 to 3 name a page; an absent index (-1) or a stray 7 opens page 0.
    CPortSettingSheet sheet(IDS_CAPTION, kTabWidth, parent, shownLast >= 0 && shownLast < 4 ? shownLast : 0);
    // The order must follow the Kind values, since the saved kind is used as a tab index next
    // time. The pages belong to the sheet, which deletes them when it goes out of scope.
    sheet.AddPage(new CPortSettingFile(&sheet));
    sheet.AddPage(new CPortSetting1394(&sheet));
    sheet.AddPage(new CPortSettingUSB2(&sheet));
    sheet.AddPage(new CPortSettingEther(&sheet));
    const int result = sheet.exec();
    bool savedOk = true;
    if (result == QDialog::Accepted) {
        // The first failure ends the saving: each write may wait for another program's lock.
        for (int i = 0; i < sheet.GetPageCount() && savedOk; ++i)
            savedOk = sheet.GetPage(i)->SaveValues();
        if (CPortSetting* shown = sheet.GetPage(sheet.GetActiveIndex()); shown && savedOk)
            savedOk = shown->SavePageIndex();
    }
    if (saved)
        *saved = savedOk;
    return result;
}
