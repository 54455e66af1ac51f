#pragma once
// "Ink consumption": the ink a print run used, per ink in millilitres, with a text report that
// can be saved: the label data of the print condition, the listed values and, when the marker
// file Tmp/DotCount.txt lies under the installation root, the dot counts per ink and dot size.
// The report is ANSI with exactly one CR LF after every line, written whole or not at all.

#include "printing/rip/InkConsumption.h"

#include <QByteArray>
#include <QDialog>
#include <QRgb>
#include <cstdint>
#include <map>
#include <vector>

class CPrintLabelData;
class CPropertyListCtrl;
class QPushButton;

class CInkConsumptionDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = 266;
    static constexpr int ID_LIST = 1249;
    static constexpr int ID_SAVE = 1246;
    static constexpr int ID_OK = 1;
    static constexpr unsigned kFilterText = 3100;

    // An ink the dialog knows: its type, name, and the colours of its row (0x00BBGGRR).
    struct tagInk
    {
        int nType;
        const char* pszName;
        std::uint32_t crBack;
        std::uint32_t crText;
    };
    // The ink of a type; null for a type the table lacks.
    static const tagInk* FindInk(int type);
    // "%.2f ml" of the microlitres.
    static QString FormatVolume(std::uint32_t microlitres);

    explicit CInkConsumptionDlg(QWidget* parent = nullptr);
    ~CInkConsumptionDlg() override;

    // Set by the caller before the dialog runs; none of them is owned.
    const std::map<int, std::uint32_t>* m_pConsumption = nullptr;
    const CPrintLabelData* m_pLabelData = nullptr;
    const std::vector<DotCountData>* m_pDotCounts = nullptr;

    // The report's bytes; false when the label data cannot write its heading.
    bool MakeReport(QByteArray& report) const;
    // Writes the report to the file (temporary file and rename); false with the reason.
    bool SaveReport(const QString& path, QString* error = nullptr) const;

protected:
    void showEvent(QShowEvent* event) override;
    void OnSaveToFile();

private:
    // Fills the list from the consumption map, ascending by ink type.
    void FillList();

    CPropertyListCtrl* m_pList = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pOk = nullptr;
    bool m_bFilled = false;
    // The rows as listed: name and value text.
    std::vector<std::pair<QString, QString>> m_rows;
};
