#pragma once
// The pages of the options sheet. Each reads its options when it is made and writes them when
// the sheet ends with OK (Save), if it was shown; a page never shown writes nothing.

#include "foundation/params/OptionDispCtrl.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

class COptionPage : public QWidget
{
    Q_OBJECT
public:
    ~COptionPage() override;

    QString GetCaption() const { return m_strCaption; }
    bool IsStarted() const { return m_bStarted; }
    // Writes the page's options; false when a write failed.
    virtual bool Save() = 0;
    const COptionDispCtrl& GetOptionCtrl() const { return m_optionCtrl; }

protected:
    COptionPage(unsigned templateId, const QString& caption);
    void showEvent(QShowEvent* event) override;
    QCheckBox* AddCheckBox(int id, const QString& text, bool checked);

    COptionDispCtrl m_optionCtrl;

private:
    QString m_strCaption;
    bool m_bStarted = false;
};

// "Unit setting": millimetres or inches.
class COptionDispPage : public COptionPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 251;
    static constexpr int IDC_UNIT = 1224;

    COptionDispPage();
    int GetUnit() const { return m_nUnit; }
    // Writes the chosen unit; the sheet's caller does this after OK.
    bool SaveUnit();
    // The unit is written by SaveUnit.
    bool Save() override { return true; }

private:
    QComboBox* m_pUnit;
    int m_nUnit;
};

// "Operation ": a print job estimates its ink consumption.
class COptionJobPage : public COptionPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 267;
    static constexpr int IDC_INK_CALC = 1248;

    COptionJobPage();
    bool Save() override;

private:
    QCheckBox* m_pInkCalc;
};

// "Label": the items printed on a chart's label.
class COptionLabelPage : public COptionPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 268;
    static constexpr int IDC_DEVICE_PROFILE = 1249;
    static constexpr int IDC_IMAGE_FILE = 1250;
    static constexpr int IDC_PROFILE_CONDITION = 1251;
    static constexpr int IDC_PRINT_CONDITION = 1252;
    static constexpr int IDC_PROFILE_DATA = 1253;

    COptionLabelPage();
    bool Save() override;

private:
    QCheckBox* m_pCheck[5];
};
