#pragma once
// The media name registration dialog: lists the registered media, registers a new medium under
// the next code of this installation (and the companion medium for metallic-colour profiles),
// deletes media of this installation and exports the list as CSV. Close keeps every change;
// Cancel puts back the copy of the media database taken at the opening. A failed database
// write also puts it back. Enter acts only on Close, Register and Delete; Escape does nothing.

#include "conditions/registration/MediaRegistration.h"

#include <QDialog>
#include <memory>

class CRegistMediaList;
class CStringEdit;
class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;

class CRegistMediaDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId
    {
        IDC_COUNT = 1227,
        IDC_REGISTER = 1228,
        IDC_DELETE = 1229,
        IDC_NAME = 1130,
        IDC_NAME_EN = 1131,
        IDC_GROUP = 1331,
        IDC_TYPE = 1332,
        ID_EXPORT_CSV = 32871,
        ID_REGISTER_METALLIC = 32887,
    };
    static constexpr int kNameBytes = 29;          // ANSI bytes of a name
    static constexpr int kDeveloperNameChars = 39; // characters, in developer mode

    // Opens at once: fills the lists and copies the media database. data replaces the
    // dialog's own (tests hand in one whose database steps fail).
    explicit CRegistMediaDlg(QWidget* parent = nullptr, std::unique_ptr<CMediaRegistration> data = nullptr);
    ~CRegistMediaDlg() override;

    // Runs the dialog modally: 1 (IDOK) after Close, 2 (IDCANCEL) when the changes were put back.
    int DoModal();

    CRegistMediaList* GetList() const { return m_pList; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The window's close box: Cancel while there are changes to undo, else Close.
    void reject() override;

private:
    void OnInitDialog();
    void FillGroupCombo();
    void FillTypeCombo();
    void FillMediaList();
    void AddMediaRow(int row, const QString& code, const QString& nameJP, const QString& nameEN,
                     const QString& materialText, quint32 itemValue);
    // The row number, or the code when media ids are exported.
    QString FirstColumnText(int row, const QString& code) const;
    void UpdateMediaCount();
    void UpdateButtons();
    QString SelectedMaterialCode() const;

    // The edit's text without trailing blanks, written back; 5809 when nothing is left.
    static QString TakeName(CStringEdit* edit);
    void OnRegister();
    // Reports a refusal or failure; false after a failed database write, which has put the
    // database back.
    bool TryRegisterMedia(const QString& nameJP, const QString& nameEN, const QString& nameIN,
                          const QString& materialCode);
    void RegisterMedia(const QString& nameJP, const QString& nameEN, const QString& nameIN,
                       const QString& materialCode);
    void OnUpdateRegisterMetallic();
    void OnRegisterMetallic();
    // False after a failed database write (the database is then put back).
    bool RegisterMetallicMedia(const QString& nameJP, const QString& nameEN, const QString& nameIN,
                               const QString& materialCode);
    void OnDelete();
    bool DeleteMedia(const QString& code);
    void OnCloseDialog();
    void OnCancelChanges();
    void OnExportCsv();
    bool WriteCsv(const QString& path, int* errorNumber) const;

    // Puts the copy back and reloads the store; 1159 when that fails.
    bool PutBackDatabase();
    // After a put-back that keeps the dialog open: a fresh copy and the list as now stored.
    void RestartAfterPutBack();

    std::unique_ptr<CMediaRegistration> m_pData;
    CRegistMediaList* m_pList = nullptr;
    CStringEdit* m_pName = nullptr;
    CStringEdit* m_pNameEN = nullptr;
    QComboBox* m_pGroup = nullptr;
    QComboBox* m_pType = nullptr;
    QPushButton* m_pRegister = nullptr;
    QPushButton* m_pDelete = nullptr;
    QPushButton* m_pClose = nullptr;
    QPushButton* m_pCancel = nullptr;
    QLabel* m_pCount = nullptr;
    QMenu* m_pOptionMenu = nullptr;
    QAction* m_pExportCsv = nullptr;
    QAction* m_pRegisterMetallic = nullptr;
    bool m_bCloseDisabled = false;
};
