#pragma once
// The curve editor: a modal dialog in which the operator reviews and reshapes the per-ink
// curves of one profile entry. It hosts the curve control (bendwell) and a property grid with
// one row per curve, showing each curve's value at the control's current point.
//
// The editor never touches the entry: LoadCurves makes a working copy of the curves its page
// hands it, the control edits that copy, and only OK copies the values back (by ink id and
// extend information). Cancel, Escape and the close box leave the source as it was. The page
// that owns the dialog loads and shows it again for every curve edit.
//
// A row's value is written to the curve only when the operator edits it: selecting a row
// shows the curve's value there and writes nothing, so a curve never changes by the rounding
// of a shown percent.
//
// The variants (CurveEditDialogVariants.h) differ in their rows, their curve mode and whether
// they save a user preset.

#include "bendwell/CurveScale.h"
#include "calibration/curves/CurveEditRows.h"
#include "wizard/WizardServices.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace bendwell {
class CCurveCtrl;
}
namespace tintcore {
class CCurveData;
class CProfileCurveEntry;
class CProfileDataEntry;
} // namespace tintcore

class CPresetDataInit;
class CProfileEntryCtrl;
class CPropertyItem;
class CPropertyListCtrl;
class CSpinButtonCtrl;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CCurveEditDialog : public QDialog, public CWizardCurveEditor
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 148,
        IDC_OK = 1035,
        IDC_CANCEL = 1036,
        IDC_SAVE_CURVES = 1062,
        IDC_OUTPUT = 1109,
        IDC_INPUT = 1110,
        IDC_GRID = 1111,
        IDC_INTERPOLATION_FRAME = 1112,
        IDC_INTERPOLATION = 1113,
        IDC_POSITION = 1186,
        IDC_PERCENT = 1298,
        IDC_POSITION_SPIN = 1242,
    };
    static constexpr int kMaxCurves = CCurveEditRows::kMaxCurves;
    static constexpr int kGridRows = 12;
    // The control's flags: the scale, and the editing of points between the grid's.
    static constexpr unsigned kFlagsPercent = 17;
    static constexpr unsigned kFlagsRaw8 = 33;
    static constexpr unsigned kFlagsRaw16 = 65;
    static constexpr unsigned kFlagIntermediate = 256;

    CCurveEditDialog(unsigned titleId, CProfileEntryCtrl* owner, QWidget* parent = nullptr);
    ~CCurveEditDialog() override;

    // Runs the dialog: IDOK once the edited values were copied back, else IDCANCEL.
    int DoModal() override;

    // ---- In their fixed order ----
    virtual void SetTexts();
    // Deletes the curve control, then FreeCurves.
    virtual void DestroyCurveControl();
    // Deletes the working copy and empties the rows.
    virtual void FreeCurves();
    virtual void FillInkList();
    virtual bendwell::CCurveCtrl* CreateCurveControl();
    // Every row shows its curve's value at the control's current point.
    virtual void OnPointSelected();
    // The working copy and the rows of the source's curves; false, with nothing kept, for
    // curve data without curves.
    virtual bool LoadCurves(tintcore::CCurveData* source);
    virtual CProfileEntryCtrl* GetEntryCtrl() const { return m_pOwner; }
    // Saves the edited curves as a user preset; false in the base (and when nothing was saved).
    virtual bool SaveAsPreset();

    // ---- For whoever looks at the dialog (and its tests) ----
    const QString& GetCaption() const { return m_strCaption; }
    int GetCurveMode() const { return m_byCurveMode; }
    bool IsRawValues() const { return m_bRawValues; }
    int GetValueDepth() const { return m_nValueDepth; }
    const std::vector<CCurveEditRows::Row>& GetRows() const { return m_rows; }
    bendwell::CCurveCtrl* GetCurveCtrl() const { return m_pCurveCtrl; }
    CPropertyListCtrl* GetGrid() const { return m_pGrid; }
    tintcore::CCurveData* GetWorkingCurves() const { return m_pWorkCurves.get(); }
    QWidget* GetControl(unsigned id) const;

    // Creates the folders of the user presets (path 29, then 30 to 33); false when the first
    // cannot be made.
    static bool CreateUserPresetFolders();
    // What a page's curve edit prepares: the working entry copied into the new entry of the
    // page's kind and parsed (with the owner's default curves when it has none), its curves
    // loaded into the page's editor. Null when the editor is none of these or refuses them;
    // throws 5050 when the working entry holds no data.
    static std::unique_ptr<tintcore::CProfileCurveEntry>
    LoadEntryCurves(const tintcore::CProfileDataEntry& working,
                    std::unique_ptr<tintcore::CProfileCurveEntry> entry, CProfileEntryCtrl* owner,
                    CWizardCurveEditor* editor);

protected:
    // The dialog's opening: texts, the curve control with the curves, the rows.
    virtual bool OnInitDialog();
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

    // The rows of the curves (the base: one per ink of the ink set that has a curve).
    virtual std::vector<CCurveEditRows::Row> MakeRows(tintcore::CCurveData& working,
                                                      const tintcore::CCurveData& source);
    // The ink set's inks.
    std::vector<CCurveEditRows::Ink> GetInks() const;
    // The edited curves as a user preset of the library (16-bit for a V3 profile) named by the
    // code: comment dialog, the file, the comment. fillDefaults gives the controller's default
    // curves (false when the owner is of another kind). A failed save is reported.
    bool SavePreset(CPresetDataInit* (*library8)(), CPresetDataInit* (*library16)(),
                    const std::function<QString(CPresetDataInit&)>& code,
                    const std::function<bool(tintcore::CCurveData&)>& fillDefaults);
    bool IsV3Profile() const;

    void OnOK();
    // A row's value written to its curve at the current point, brought into range.
    void ApplyRowValue(CPropertyItem* item, int row);
    // The value a row shows: its curve's at the control's current point, in the scale.
    int ShownValue(int row) const;

    CProfileEntryCtrl* m_pOwner;
    QString m_strCaption;
    std::array<bendwell::tagCurve, kMaxCurves> m_aRefCurves{};
    std::array<bendwell::tagCurve, kMaxCurves> m_aEditCurves{};
    tintcore::CCurveData* m_pSourceCurves = nullptr;
    std::unique_ptr<tintcore::CCurveData> m_pWorkCurves;
    std::vector<CCurveEditRows::Row> m_rows;
    bendwell::CCurveCtrl* m_pCurveCtrl = nullptr;
    int m_byCurveMode = 0;
    bool m_bRawValues = false;
    int m_nValueDepth = 0;
    bendwell::CCurveScale m_scale;

    CPropertyListCtrl* m_pGrid;
    QComboBox* m_pInterpolation;
    QLineEdit* m_pPosition;
    CSpinButtonCtrl* m_pSpin;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    QPushButton* m_pSave;
};
