#pragma once
// The progress window of the update job: a caption-less window with "Updating..." and a
// bar that runs to the package's ProcessCount (its low 16 bits; 65535 when it is missing).
// While it is open the wait cursor shows. The job runs on the UI thread with no event loop
// turning, so each step redraws the window itself and pauses so that the step is seen.

#include "update/ModuleList.h"
#include "update/UpdateProgress.h"

#include <QDialog>

class QProgressBar;

namespace update {

class CProgressDlg : public QDialog, public CUpdateProgress
{
public:
    static constexpr unsigned IDD = 138;
    static constexpr int kStepPauseMs = 100;

    // Reads [Setting] ProcessCount, centres the window on the screen and shows it.
    explicit CProgressDlg(const CModuleList& list);
    ~CProgressDlg() override;

    int GetPos() const override;
    void SetPos(int pos) override;
    void StepIt() override;
    void Close() override;

    QProgressBar* Bar() const { return m_pBar; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* m_pBar = nullptr;
    int m_nPos = 0;
    bool m_bWaitCursor = false;
    bool m_bClosing = false;
};

} // namespace update
