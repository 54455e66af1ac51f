#pragma once
// One page of the output-port sheet: the send buffer of a port kind and, where the kind has
// one, its time-out, each as a number edit with a spin control bounded by the Min and Max of
// its section of the port settings INI.
//
// A page starts when it is first shown (pages never shown write nothing). Values are written
// only when the sheet ends with OK (SaveValues), never when a page is left, so Cancel leaves
// the file as it was.

#include "foundation/params/PortParamCtrl.h"

#include <QString>
#include <QWidget>

class CNumRangeEdit;
class CPortSettingSheet;
class CSpinButtonCtrl;
class QPushButton;

// Value, Default, Max and Min of one section of the port settings INI.
struct CPortSettingSection
{
    int value = -1;
    int def = -1;
    int max = -1;
    int min = -1;
};

class CPortSetting : public QWidget
{
    Q_OBJECT
public:
    enum Kind
    {
        KIND_FILE = 0,
        KIND_1394 = 1,
        KIND_USB2 = 2,
        KIND_ETHER = 3,
    };
    static constexpr int IDC_BUFFER_SPIN = 1135;
    static constexpr int IDC_BUFFER_EDIT = 1136;
    static constexpr int IDC_TIMEOUT_SPIN = 1137;
    static constexpr int IDC_TIMEOUT_EDIT = 1138;
    static constexpr int IDC_SET_DEFAULT = 1139;

    using Section = CPortSettingSection;

    // What the pages use when a section cannot be read.
    static constexpr Section kBufferFallback{4096, 4096, 4096, 1024};
    static constexpr Section kTimeoutFallback{50, 50, 6553, 0};
    static constexpr Section kFileBufferFallback{1024, 1024, 1024, 4};

    ~CPortSetting() override;

    int GetKind() const { return m_nKind; }
    const QString& GetCaption() const { return m_strCaption; }
    bool IsStarted() const { return m_bStarted; }
    CPortSettingSheet* GetSheet() const { return m_pSheet; }

    // [PAGE] Index: the page shown first; -1 when absent.
    static int GetSavedPageIndex();
    // Reads Value, Default, Max and Min in that order and stops at the first absent key: the
    // keys after it keep what the caller put in. False when a key was absent.
    bool ReadSection(const QString& section, Section& values) const;
    // Writes the last text typed into each edit, where it is not empty, to Value of its
    // section; false when a write fails.
    virtual bool SaveValues();
    // Writes the page's kind to [PAGE] Index.
    virtual bool SavePageIndex();

protected:
    // fallbackBuffer/fallbackTimeout: the values when a section cannot be read. A page
    // without a time-out passes an empty timeoutSection.
    CPortSetting(CPortSettingSheet* sheet, int kind, const QString& caption, const QString& bufferSection,
                 const Section& fallbackBuffer, const QString& timeoutSection = QString(),
                 const Section& fallbackTimeout = Section());

    // The page's start, on its first showing.
    virtual void OnInitDialog();
    void showEvent(QShowEvent* event) override;
    // Enter is swallowed unless "Set default value" has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Field
    {
        QString section;
        Section fallback;
        CNumRangeEdit* edit = nullptr;
        CSpinButtonCtrl* spin = nullptr;
        int def = 0;
        QString typed; // the text last typed into the edit
    };
    void AddField(class QGridLayout* grid, int row, Field& field, const QString& label, const QString& unit,
                  int spinId, int editId);
    void StartField(Field& field);
    void OnSetDefault();

    CPortParamCtrl m_param;
    CPortSettingSheet* m_pSheet;
    int m_nKind;
    QString m_strCaption;
    Field m_buffer;
    Field m_timeout;
    QPushButton* m_pDefaultButton = nullptr;
    bool m_bStarted = false;
};
