#pragma once
// The modal dialog under which one print job runs: it starts the RIP bridge on its worker thread
// when it opens, shows the stage and progress the worker posts, lets the operator cancel, and
// closes when the worker has reported its end. With the ink estimate it keeps the dot counts of
// every closed rendering and shows them in the ink-consumption dialog before it closes.
//
// The dialog ends only after the worker's end message (result 1 done, 2 failed or cancelled):
// Escape and the close box leave it open while the job runs, and the dot counts are kept until
// then. Only a dialog whose worker never started ends at once, with 2, on Cancel or close.

#include "printing/rip/InkConsumption.h"
#include "printing/rip/KTXRipDllCtrl.h"

#include <QDialog>
#include <QStringList>
#include <map>
#include <vector>

class CPrintCondition;
class CProfileCondition;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class CRipProgressDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = 150;
    static constexpr int ID_PROGRESS = 1106;
    static constexpr int ID_STAGE = 1083;
    static constexpr int ID_CANCEL = 1036;
    enum Result
    {
        RESULT_DONE = 1,
        RESULT_FAILED = 2,
        RESULT_NO_FILES = 3,
    };

    explicit CRipProgressDlg(QWidget* parent = nullptr);
    ~CRipProgressDlg() override;

    // 3 at once for an empty file list; else runs the job under the dialog: 1 or 2.
    virtual int RunJob(const QString& profilePath, CPrintCondition* print, const CProfileCondition* profile,
                       bool modelFlag);
    int RunSingle(const QString& imagePath, const QString& profilePath, CPrintCondition* print,
                  const CProfileCondition* profile, bool modelFlag);
    // Appends the files; their count.
    int AddFiles(const QStringList& files);

    // The updates the worker posts, applied on the UI thread.
    void ShowFile(int index);
    void SetStage(int stage, int value);
    void SetProgress(int percent);
    void AddDotCount(int inkId, int dotSize, int countLow, int countHigh);
    void SetInkConsumption(int inkId, std::uint32_t microlitres);

    CKTXRipDllCtrl& GetBridge() { return m_bridge; }
    int GetStage() const { return m_nStage; }
    bool IsThreadStarted() const { return m_bStarted; }
    const std::vector<DotCountData>& GetDotCounts() const { return m_dotCounts; }
    const std::map<int, std::uint32_t>& GetConsumption() const { return m_consumption; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

    void OnCancel();
    // WM_CLOSE: ends the dialog once the worker has finished (or never started).
    void OnClose();
    // Starts the worker thread; false when it could not be created.
    virtual bool StartThread();
    virtual void ShowInkConsumption();

private:
    CKTXRipDllCtrl m_bridge;
    QStringList m_files;
    CPrintCondition* m_pPrint = nullptr;
    bool m_bInitialized = false;
    bool m_bStarted = false;
    bool m_bEnded = false; // the worker's end message arrived
    int m_nStage = CKTXRipDllCtrl::STAGE_IDLE;
    int m_nResult = RESULT_FAILED;
    std::vector<DotCountData> m_dotCounts;
    std::map<int, std::uint32_t> m_consumption;

    QProgressBar* m_pProgress = nullptr;
    QLabel* m_pStage = nullptr;
    QPushButton* m_pCancel = nullptr;
    QTimer* m_pImageProgress = nullptr;
};
