#pragma once
// The updater program: one confirmation dialog, then the update; it ends with the dialog.

namespace update {

class CUpdateDlg;

class CUpdateApp
{
public:
    // Shows the main dialog modally; false, so the program ends when the dialog has.
    bool InitInstance();

    CUpdateDlg* MainDialog() const { return m_pMainWnd; }

private:
    CUpdateDlg* m_pMainWnd = nullptr;
};

} // namespace update
