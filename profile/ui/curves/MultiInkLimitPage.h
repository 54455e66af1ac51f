#pragma once
// The adjustment page of the multi-ink-limit entry: a property grid of whole limits and one of
// tertiary limits (one row per ink, in percent), an amount that sets every tertiary limit to a
// share of its whole limit at once, a test print and the import from another profile.
// CMultiInkLimitPageAll shows only the whole limits, CMultiInkLimitPageTri edits only the
// tertiary limits; the edit wizard always uses the base page.
//
// The values behind the rows and their arithmetic live in CMultiInkLimitValues; the page moves
// them between the rows and the working entry (LoadLimits, StoreLimits) and reacts to edits.
//
// The orange-ink test print of a metallic profile lets the operator choose one of two charts
// through the chart chooser, which the chart printing library installs (its chart selection
// dialog); without one the test print does nothing.

#include "profile/curves/MultiInkLimitValues.h"
#include "wizard/ui/WizardPage.h"

#include <QString>
#include <functional>
#include <vector>

class CPropertyListCtrl;
class CProfileEntryCtrl;
class CSpinButtonCtrl;
class QLineEdit;

class CMultiInkLimitPage : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 300,
        IDC_LIST_WHOLE = 1268,
        IDC_LIST_TERTIARY = 1269,
        IDC_SPIN_AMOUNT = 1241,
        IDC_EDIT_AMOUNT = 1186,
        IDC_IMPORT_LIMITS = 1024,
        IDC_SET_TERTIARY = 1117,
        IDC_WHOLE_TITLE = 1272,
        IDC_AMOUNT_TITLE = 1270,
        IDC_PERCENT = 1271,
        IDC_TERTIARY_FRAME = 1118,
        IDC_PLACEHOLDER = 1107,
        IDC_OPTION_FRAME = 1191,
    };
    // Row keys: the ink id with one of these bits.
    static constexpr int kWholeKey = 0x100;
    static constexpr int kTertiaryKey = 0x200;
    static constexpr int kAmountMin = 100;
    static constexpr int kAmountMax = 300;

    // One chart the orange-ink test print offers: its chart number and its picture.
    struct ChartChoice
    {
        int nChart;
        unsigned nBitmapId;
    };
    // Asks the operator for one of the charts, with the note above them; true with the chosen
    // chart number, false when cancelled.
    using ChartChooser = std::function<bool(QWidget* parent, const std::vector<ChartChoice>& charts,
                                            const QString& note, int& chosenChart)>;
    static void SetChartChooser(ChartChooser chooser);

    // The ink of a row pair.
    struct InkListData
    {
        int nInkID;
        std::uint32_t crDisplay;
        QString strName;
    };

    CMultiInkLimitPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner,
                       QWidget* parent = nullptr);
    ~CMultiInkLimitPage() override;

    // The working entry's limits into the rows; 4009 when it holds no usable data.
    virtual void LoadLimits();
    // The rows into the working entry (maxima, points, label by the owner); 4009 as above.
    virtual void StoreLimits();

    bool DoDataExchange(bool bSaveAndValidate) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    // The owner's scratch profile for the test print in the job folder; false unless the owner
    // is a multi-ink-limit controller.
    bool GetTestPrintImagePath(QString& path) override;
    // The base's copy of the owner's entry, then LoadLimits; a failure is reported.
    bool LoadEntry() override;
    // StoreLimits, then the base's write-back; false, reported, when the limits cannot be stored.
    bool SaveEntry() override;
    QString GetStepTitle() override;
    bool SaveEntryToProfile() override;
    void OnImport() override;

    // Button 1117: every tertiary row to a third of the amount, in percent of its whole row.
    void OnSetTertiaryAmount();
    // Button 1026: stores the rows and prints the test image (the orange-ink charts for a
    // metallic profile of a hi-fi B ink set). False when the orange-ink charts could not be printed.
    bool OnTestPrint();
    // The amount edit lost the focus: its number becomes the spin position.
    void OnAmountKillFocus();

    const std::vector<InkListData>& GetInkList() const { return m_inkList; }
    const CMultiInkLimitValues& GetValues() const { return m_values; }
    CPropertyListCtrl* GetWholeList() const { return m_listWhole; }
    CPropertyListCtrl* GetTertiaryList() const { return m_listTertiary; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter never ends the page.
    void keyPressEvent(QKeyEvent* event) override;

    // The rows' values into the values, and back (maxima of the tertiary rows with them).
    void ReadRows();
    void WriteRows();
    void OnRowEdited(int key, float value);
    bool PrintOrangeInkTest();
    // The "Option" frame only while one of its buttons is shown in it.
    void ShowOptionFrame();
    // Runs the handler under the page's guard; false when it threw.
    bool Guarded(const std::function<void()>& handler);
    // The owner as an entry controller, or null.
    CProfileEntryCtrl* GetEntryCtrl() const;
    virtual bool IsWholeOnly() const { return false; }

    CPropertyListCtrl* m_listWhole;
    CPropertyListCtrl* m_listTertiary;
    CSpinButtonCtrl* m_spinAmount;
    QLineEdit* m_editAmount;
    std::vector<InkListData> m_inkList;
    CMultiInkLimitValues m_values;
    int m_nAmount = kAmountMax;
};

class CMultiInkLimitPageAll : public CMultiInkLimitPage
{
    Q_OBJECT

public:
    using CMultiInkLimitPage::CMultiInkLimitPage;
    // The tertiary controls hidden, the whole list 100 pixels wider, the test print in the
    // placeholder's place.
    bool OnInitDialog() override;

protected:
    bool IsWholeOnly() const override { return true; }
};

class CMultiInkLimitPageTri : public CMultiInkLimitPage
{
    Q_OBJECT

public:
    using CMultiInkLimitPage::CMultiInkLimitPage;
    // The whole list shown grey and not editable.
    bool OnInitDialog() override;
};
