#pragma once
// The ink-limit pages: per ink of the ink set the highest amount of ink the printer may lay
// down, in percent, one row per ink (light and special inks follow their dark partners and
// have no row); a total that can be spread evenly over all inks; the CMY and CMYK totals; the
// curve editor for the limit curves; a test print; the import of the entry from another
// profile. The arithmetic is CInkLimitValues'.
//
//   CInkLimitPage                the common page
//     CInkLimitPageNormal        on the ink-limit entry (one curve per ink)
//       CInkLimitPageNormalKT    the page the wizards build
//     CInkLimitPageVariable      on the variable ink-limit entry (a curve per ink and dot
//                                size; the large dots' limits are shown, all are stored)
//       CInkLimitPageVariableKT  the page the wizards build
//
// The KT pages load the entry's limits when shown and store them when left, except in the edit
// wizard, whose profile edit page does both; they print their test from a profile with the
// working entry.

#include "calibration/curves/InkLimitValues.h"
#include "wizard/ui/WizardPage.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace tintcore {
class CProfileCurveEntry;
}

class CProfileEntryCtrl;
class CPropertyListCtrl;
class CSpinButtonCtrl;
class QLabel;
class QLineEdit;

class CInkLimitPage : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 142,
        IDC_LIMITS = 1115,
        IDC_DIVIDE = 1117,
        IDC_TOTAL_FRAME = 1118,
        IDC_TOTAL = 1186,
        IDC_TOTAL_SPIN = 1241,
        IDC_CMY_VALUE = 1196,
        IDC_CMYK_VALUE = 1197,
        IDC_CMY_LABEL = 1198,
        IDC_CMYK_LABEL = 1199,
        IDC_CURVE_EDIT_OTHER = 1209,
        IDC_IMPORT_LIMITS = 1024,
        IDC_OPTION = 1191,
    };
    static constexpr int kTotalMax = 300;

    struct InkListData
    {
        int nInkID = 0;
        std::uint32_t crDisplay = 0;
        QString strName;
    };

    CInkLimitPage(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                  QWidget* parent = nullptr);
    ~CInkLimitPage() override;

    bool OnInitDialog() override;
    bool DoDataExchange(bool bSaveAndValidate) override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    // KT pages: the base's copy, then the limits into the rows (a failure is reported).
    bool LoadEntry() override;
    // KT pages: the rows into the working entry, then the base's write-back.
    bool SaveEntry() override;
    bool SaveEntryToProfile() override;
    bool GetTestPrintImagePath(QString& path) override;
    void OnCurveEdit() override;
    void OnImport() override;
    QString GetStepTitle() override;
    int PrepareCurveEdit() override;

    // ---- In their fixed order ----
    // The working entry's limits into the rows; 4009 when it holds no data.
    virtual void LoadLimits();
    // The rows into the working entry (maxima, points; the owner rewrites the label); 4009 as
    // above.
    virtual void StoreLimits();
    // The entry the curve editor returned into the working entry.
    virtual void ApplyEditedCurve();

    // Button 1117: every row to a third of the total.
    void OnDivide();
    void UpdateTotals();
    // The total edit lost the focus: its number (0 for none) becomes the spin's position.
    void OnTotalKillFocus();

    const std::vector<InkListData>& GetInkList() const { return m_inkList; }
    CPropertyListCtrl* GetLimitList() const { return m_pList; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter never ends the page.
    void keyPressEvent(QKeyEvent* event) override;

    // A new entry of the page's kind; null in the common page.
    virtual tintcore::CProfileCurveEntry* NewEntry() const { return nullptr; }
    virtual bool IsVariable() const { return false; }
    // The owner is the controller of the page's entry.
    virtual bool IsOwnerOfKind() const { return false; }

    void OnTestPrint();
    // Runs the handler under the page's guard; false when it threw.
    bool Guarded(const std::function<void()>& handler);
    CProfileEntryCtrl* GetEntryCtrl() const;

    std::vector<InkListData> m_inkList;
    CPropertyListCtrl* m_pList;
    std::unique_ptr<tintcore::CProfileCurveEntry> m_pEditEntry;
    QLineEdit* m_pTotal;
    CSpinButtonCtrl* m_pSpin;
    QLabel* m_pCMY;
    QLabel* m_pCMYK;
    int m_nTotal = kTotalMax;
    // The page takes part in the wizard itself (the KT pages).
    bool m_bKT = false;

private:
    void BuildInkList();
    // A copy of the working entry of the page's kind, unpacked; null on the common page,
    // 4009 when the working entry holds no data.
    std::unique_ptr<tintcore::CProfileCurveEntry> UnpackedWorkEntry() const;
    std::vector<CInkLimitValues::Row> ReadRows() const;
    void WriteRows(const std::vector<CInkLimitValues::Row>& rows);
};

class CInkLimitPageNormal : public CInkLimitPage
{
    Q_OBJECT

public:
    using CInkLimitPage::CInkLimitPage;

protected:
    tintcore::CProfileCurveEntry* NewEntry() const override;
    bool IsOwnerOfKind() const override;
};

class CInkLimitPageNormalKT : public CInkLimitPageNormal
{
    Q_OBJECT

public:
    CInkLimitPageNormalKT(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                          QWidget* parent = nullptr);
};

class CInkLimitPageVariable : public CInkLimitPage
{
    Q_OBJECT

public:
    using CInkLimitPage::CInkLimitPage;

protected:
    tintcore::CProfileCurveEntry* NewEntry() const override;
    bool IsVariable() const override { return true; }
    bool IsOwnerOfKind() const override;
};

class CInkLimitPageVariableKT : public CInkLimitPageVariable
{
    Q_OBJECT

public:
    CInkLimitPageVariableKT(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                            QWidget* parent = nullptr);
};
