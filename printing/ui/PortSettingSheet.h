#pragma once
// The output-port sheet: one page per port kind (file, IEEE 1394, USB 2, Ethernet, in that
// order: a page's tab index is its kind), OK and Cancel, no Apply. Enter closes it only on OK
// or Cancel.

#include <QDialog>

class CPortSetting;
class QPushButton;
class QTabWidget;

class CPortSettingSheet : public QDialog
{
    Q_OBJECT
public:
    static constexpr unsigned IDS_CAPTION = 1065; // "Output port"
    static constexpr int kTabWidth = 295;
    static constexpr int IDC_TAB = 12320;

    // caption: a string id; tabWidth: the width of the tab control in pixels.
    CPortSettingSheet(unsigned captionId, int tabWidth, QWidget* parent, int firstPage);

    // The sheet owns its pages.
    void AddPage(CPortSetting* page);
    int GetPageCount() const;
    CPortSetting* GetPage(int index) const;
    bool SetActivePage(int index);
    int GetActiveIndex() const;

    // The output-port settings: the sheet with its four pages, opened on the page shown last
    // ([PAGE] Index, the file page when absent). On OK each page writes its values, file,
    // IEEE 1394, USB 2, Ethernet, and the page shown last is remembered; Cancel writes
    // nothing. Returns the sheet's result.
    static int ShowPortSettings(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTabWidget* m_pTabs;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    int m_nFirstPage;
};
