#pragma once
// The print settings shown before anything is printed: printer and port, the layout of the
// image (scale, rotation, mirror, position), the print condition of the output setting, label
// print, the white-ink or silver-ink options and colour matching, over a preview of the page.
// The dialog starts from the print condition it is given (the last print's settings) and
// writes the result back into it on Output; in calculation mode (the ink-consumption
// estimate) it shows fewer rows and skips the printer checks.
//
// Which rows exist, their choices and limits, and every check of Output are decided by
// CPrintSettingRules and CPrintSettingOutput; this class only shows them and carries the
// operator's choices back. The printers are searched off the UI thread: Output waits (disabled)
// until the output-target row holds them.

#include "printing/ports/PrinterPortInfo.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QList>
#include <memory>

namespace tintcore {
class CProfileDataEntry;
}

class CPreviewWnd;
class CPrintCondition;
class CPrintSettingRules;
class CProfileCtrl;
class CPropertyItem;
class CPropertyListCtrl;
class QLabel;
class QLineEdit;
class QPushButton;

class CPrintSettingDialog : public QDialog
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 149,
        IDC_OUTPUT = 1081,
        IDC_CANCEL = 1036,
        IDC_GET_MEDIA_SIZE = 1243,
        IDC_PREVIEW = 1244,
        IDC_PROPERTY_LIST = 1245,
        IDC_MEDIA_SCAN = 1186,
        IDC_MEDIA_FEED = 1130,
        IDC_INPUT_SCAN = 1187,
        IDC_INPUT_FEED = 1131,
        IDC_OUTPUT_SCAN = 1188,
        IDC_OUTPUT_FEED = 1132,
        IDC_LAMP_ICON = 1342,
        IDC_LAMP_TEXT = 1343,
    };
    // The unit labels beside the six size boxes, in the boxes' order.
    static constexpr int kUnitIds[6] = {1241, 1242, 1246, 1247, 1248, 1249};
    // The caption the print job passes: "Image Edit".
    static constexpr unsigned kCaptionImageEdit = 2012;
    enum Mode : int
    {
        MODE_PRINT = 0,
        MODE_CALCULATION = 1, // the ink-consumption estimate
    };

    // profile: the profile being printed (its condition, print settings and entries); print:
    // the condition edited (filled on Output); printFlags: PrintFlags.h; entry: the page's
    // working entry, or null. None is owned; all must outlive the dialog.
    CPrintSettingDialog(unsigned captionId, CProfileCtrl* profile, CPrintCondition* print,
                        unsigned printFlags, tintcore::CProfileDataEntry* entry, int mode,
                        QWidget* parent = nullptr);
    ~CPrintSettingDialog() override;

    // Runs the dialog modally: IDOK (1) after a successful Output, the print condition filled;
    // IDCANCEL (2) after Cancel.
    virtual int DoModal();

    // The ink slots of the print condition for the printer record (the model's defaults, or the
    // printer's own for an ink set whose slots can be exchanged).
    void FillSlotInks(const CPrinterPortInfo& record);

    // For tests and the gallery.
    CPropertyListCtrl* GetPropertyList() const { return m_pList; }
    CPreviewWnd* GetPreview() const { return m_pPreview; }
    const CPrintSettingRules& GetRules() const { return *m_pRules; }
    // The printer search has ended (or there was none to run).
    bool IsSearchDone() const { return !m_pSearch; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

    void OnInitDialog();
    // Output (1081): the checks, then the print condition; ends the dialog with IDOK.
    void OnOutput();
    void OnCancel();
    // "Get media size" (1243): the loaded medium of the chosen printer.
    void OnGetMediaSize();
    // A row's value changed (WM_USER+300).
    void OnPropertyChanged(CPropertyItem* item);

private:
    void StartPrinterSearch();
    void OnPrintersFound();
    void ShowRows();
    void RefreshRows();
    void ShowSizes();
    void UpdateButtons();

    std::unique_ptr<CPrintSettingRules> m_pRules;
    unsigned m_nCaptionId;
    CPrintCondition* m_pPrint;

    CPropertyListCtrl* m_pList = nullptr;
    CPreviewWnd* m_pPreview = nullptr;
    QPushButton* m_pOutput = nullptr;
    QPushButton* m_pCancel = nullptr;
    QPushButton* m_pGetMediaSize = nullptr;
    QLineEdit* m_pEdits[6] = {};
    QLabel* m_pUnits[6] = {};
    QLabel* m_pLampIcon = nullptr;
    QLabel* m_pLampText = nullptr;
    QFutureWatcher<QList<CPrinterPortInfo>>* m_pSearch = nullptr;
};
