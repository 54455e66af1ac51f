#pragma once
// The common base of the calibration steps that print a chart, have it measured by the outside
// measuring program and show one value per row in a list: the colour-difference page and the
// calibration ink-limit page. It owns the layout (the list of rows, a warning picture beside
// each of the first eight rows, the list caption, the "Method" box and the three buttons), the
// chart printing from the chart definitions, and the hand-over of a new measurement to the
// subclass:
//
//   the measuring program ended with its result file -> ComputeResult (the subclass reads it)
//   -> its message, or "Measurement has been finished successfully." -> OnMeasured
//
// A measuring run that ends without a result (the program failed, was stopped or wrote
// nothing) says so, and the sheet comes back. Every command reports what went wrong and
// leaves the page usable; the sheet that a command hid is shown again.
//
// Outside the edit wizard the page loads its working entry when shown and saves it when left.

#include "wizard/ui/WizardPage.h"

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

class CProfileCtrl;
class CProfileEntryCtrl;
class CPropertyItem;
class CPropertyListCtrl;
class QComboBox;
class QLabel;

// The rows of the list: one entry per row in each of the three arrays.
struct tagInkListData
{
    std::vector<int> inkIds;
    std::vector<QColor> colors;
    std::vector<QString> names;

    void Clear()
    {
        inkIds.clear();
        colors.clear();
        names.clear();
    }
    void Add(int inkId, const QColor& color, const QString& name)
    {
        inkIds.push_back(inkId);
        colors.push_back(color);
        names.push_back(name);
    }
    int GetCount() const { return int(colors.size()); }
};

class CListAndMeasurePage : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 314,
        IDC_ROWS = 1282,
        IDC_FIRST_WARNING = 1283, // to 1290, beside rows 0 .. 7
        IDC_LIST_CAPTION = 1291,
        IDC_METHOD = 1322,
        IDC_METHOD_CAPTION = 1323,
    };
    static constexpr int kWarningCount = 8;

    // The list's row colour: each channel 100 lighter, at most 255.
    static QColor LightenRowColor(const QColor& color);

    ~CListAndMeasurePage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    // The measuring program when "Measurement..." asked for it.
    int ContinueAfterDeviceTool() override;
    // The measuring program ended: its result file must exist (5010).
    int OnMeasureToolFinished() override;

    // ---- In their fixed order ----
    // Fills the rows again from the working entry.
    virtual void RefreshRows();
    // After a new measurement was taken over.
    virtual void OnMeasured();
    // Fills the row list (m_InkList).
    virtual void BuildRows();
    // The list item of a row, drawn in the (lightened) colour; null: no row.
    virtual CPropertyItem* CreateRowItem(int row, const QColor& color);
    // The entry the page shows (the edit wizard's profile entry, else the working entry) to
    // ApplyRowsToEntry.
    virtual void SelectEntry();
    virtual void ApplyRowsToEntry(tintcore::CProfileDataEntry* entry);
    // Reads the new measurement; the id of the message to show, 0 for the success message.
    virtual unsigned ComputeResult();
    virtual void OnMethodChanged();
    // "Chart Print...": the sheet steps aside while the chart prints.
    virtual void OnChartPrint();
    // The pages of the page's chart printed; false (reported) when the chart has no definition
    // or a page file is missing.
    virtual bool PrintChartPages();

    CPropertyListCtrl* GetRowList() const { return m_pList; }
    QComboBox* GetMethodBox() const { return m_pMethod; }
    const tagInkListData& GetInkList() const { return m_InkList; }

protected:
    CListAndMeasurePage(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                        QWidget* parent = nullptr);

    // A measuring run ended: a usable measurement is taken over, a failed run reported.
    platform::LRESULT WindowProc(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override;
    // Runs a command under the page's guard: an exception is reported and the sheet shown again.
    void RunPageCommand(const std::function<void()>& command, int line);
    // The list emptied and filled from m_InkList.
    void FillRows();
    CProfileEntryCtrl* GetEntryCtrl() const;
    CProfileCtrl* GetOwnerProfileCtrl() const;
    QLabel* GetWarningPicture(int row) const;

    tagInkListData m_InkList;
    int m_nRowCount = 0;
    CPropertyListCtrl* m_pList;
    QComboBox* m_pMethod;
};
