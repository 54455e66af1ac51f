#pragma once
// The output-port sheet: one page per port kind (file, IEEE 1394, USB 2, Ethernet, in that
// order: a page's tab index is its kind), OK and Cancel, no Apply. Enter closes it only on OK
// or Cancel.

#include "foundation/controls/TWRUserSheet.h"

class CPortSetting;

class CPortSettingSheet : public CTWRUserSheet
{
    Q_OBJECT
public:
    static constexpr unsigned IDS_CAPTION = 1065; // "Output port"
    static constexpr int kTabWidth = 295;

    // caption: a string id; tabWidth: the width of the tab control in pixels.
    CPortSettingSheet(unsigned captionId, int tabWidth, QWidget* parent, int firstPage);

    // The sheet owns its pages.
    void AddPage(CPortSetting* page);
    CPortSetting* GetPage(int index) const;

    // The output-port settings: the sheet with its four pages, opened on the page shown last
    // ([PAGE] Index, the file page when absent). On OK each page writes its values, file,
    // IEEE 1394, USB 2, Ethernet, and the page shown last is remembered; Cancel writes
    // nothing. Returns the sheet's result; saved (when given) says whether every write after
    // OK succeeded.
    static int ShowPortSettings(QWidget* parent, bool* saved = nullptr);
};
