#pragma once
// The property sheet of the program's settings dialogs: pages on a tab control of a fixed
// width, OK and Cancel below it ending at the tab control's right edge, no Apply. Enter closes
// the sheet only on OK or Cancel; pressed in a page's control it does nothing, so that a check
// box or a list does not close the sheet under the operator's hand.

#include <QDialog>

class QPushButton;
class QTabWidget;

class CTWRUserSheet : public QDialog
{
    Q_OBJECT
public:
    static constexpr int IDC_TAB = 12320;

    // caption: a string id or the text; tabWidth: the tab control's width in pixels.
    CTWRUserSheet(unsigned captionId, int tabWidth, QWidget* parent, int firstPage);
    CTWRUserSheet(const QString& caption, int tabWidth, QWidget* parent, int firstPage);

    // The sheet owns its pages.
    void AddPage(QWidget* page, const QString& caption);
    int GetPageCount() const;
    QWidget* GetPage(int index) const;
    bool SetActivePage(int index);
    int GetActiveIndex() const;
    QTabWidget* GetTabControl() const { return m_pTabs; }
    QPushButton* GetOkButton() const { return m_pOk; }
    QPushButton* GetCancelButton() const { return m_pCancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTabWidget* m_pTabs;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    int m_nFirstPage;
};
