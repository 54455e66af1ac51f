#pragma once
// The curve pages and editors offscreen: the curve controllers' fixture (a new V3 profile of
// printer VM1601001 with an ink set the test chooses) with the program's own page and editor
// registrations, the wizard services' doubles, a modal-dialog driver and the curves of an
// entry described as values.

#include "curves/CurveFixture.h"

#include "bendwell/CurveCtrl.h"
#include "calibration/ui/CurveEditDialog.h"
#include "calibration/ui/RegisterCalibrationPages.h"
#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/NumSpinEdit.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "profile/curves/CurveEditorFactory.h"
#include "wizard/WizardTestSupport.h"
#include "support/Gallery.h"

#include <QTest>
#include <QTimer>
#include <cmath>

namespace curveui::test {

using namespace tintcore;
using profile::test::Curves;
using profile::test::Point;
using wizardtest::AnswerNext;
using wizardtest::Pump;

// Runs a modal dialog (run starts it) with the script run once inside it; a dialog the script
// leaves open is rejected, so that a test never hangs.
inline int RunModal(QDialog& dialog, const std::function<void()>& script, const std::function<int()>& run)
{
    QTimer::singleShot(0, &dialog, [&dialog, script] {
        Pump();
        script();
        Pump();
        if (dialog.isVisible())
            dialog.reject();
    });
    return run();
}

template <class Dialog> int RunDialog(Dialog& dialog, const std::function<void()>& script)
{
    return RunModal(dialog, script, [&dialog] { return dialog.DoModal(); });
}

// Types a value into a row of a property grid, as the operator does: a click on the row, the
// value, Enter.
inline void TypeIntoRow(CPropertyListCtrl* list, int row, const QString& value)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(20, row * CPropertyListCtrl::kRowHeight + 12));
    Pump();
    auto* editor = list->findChild<CNumSpinEdit*>(QString::number(CPropertyListCtrl::kDecimalId));
    ASSERT_TRUE(editor && editor->isVisible());
    editor->GetEdit()->selectAll();
    QTest::keyClicks(editor->GetEdit(), value);
    QTest::keyClick(editor->GetEdit(), Qt::Key_Return);
    Pump();
}

// Every value of a curve.
inline std::vector<long> Values(const CCurveDataEntry* curve)
{
    std::vector<long> values;
    for (int i = 0; i < curve->GetPointCount(); ++i)
        values.push_back(Point(curve, i));
    return values;
}

inline bool IsRising(const std::vector<long>& values)
{
    return std::is_sorted(values.begin(), values.end());
}

// Gives a curve the shape maximum × (i / (n − 1))^gamma.
inline void Shape(CCurveDataEntry* curve, double gamma)
{
    const double maximum = curve->GetDataType() == 2 ? 65535 : 255;
    const int n = curve->GetPointCount();
    for (int i = 0; i < n; ++i)
        curve->SetPoint(i, std::lround(maximum * std::pow(double(i) / (n - 1), gamma)));
}

class CurveUiTest : public profile::test::CurveTest
{
protected:
    void SetUp() override
    {
        CurveTest::SetUp();
        RegisterCalibrationPages();
    }

    // A V2 profile: 8-bit curves and libraries.
    void UseVersion2()
    {
        m_ctrl.SetProcessDataType(CURVE_8BIT);
        m_ctrl.GetProfileData()->GetProfileInfo().nHeaderVersion = 1;
    }
    void SetFlag(const char* name, quint32 value)
    {
        m_install.SetMachineDword(TempInstallation::MachineKey(), QString::fromLatin1(name), value);
        CAppParamSingleton::DeleteInstance();
    }

    // A controller of that class owning a new entry of that type with its default curves.
    template <class Ctrl> Ctrl* Own(int type)
    {
        auto owner = Make<Ctrl>();
        m_entry = Defaults(*owner, type);
        m_entry->BufferToData();
        owner->SetEntry(m_entry.get());
        Ctrl* raw = owner.get();
        m_owner = std::move(owner);
        return raw;
    }
    CProfileCurveEntry* OwnerEntry() const { return static_cast<CProfileCurveEntry*>(m_entry.get()); }

    // The editor of that class as the controllers make it.
    std::unique_ptr<CCurveEditDialog> MakeEditor(const char* className, unsigned titleId, int mode = 0)
    {
        CWizardCurveEditor* editor = CCurveEditorFactory::Create(QString::fromLatin1(className), titleId,
                                                                 m_owner.get(), nullptr, mode);
        auto* dialog = dynamic_cast<CCurveEditDialog*>(editor);
        EXPECT_NE(dialog, nullptr) << className;
        return std::unique_ptr<CCurveEditDialog>(dialog);
    }

    static CPropertyItemDecimal* Row(const CCurveEditDialog& dialog, int row)
    {
        return static_cast<CPropertyItemDecimal*>(dialog.GetGrid()->GetItemDataPtr(row));
    }
    static QPoint At(const CCurveEditDialog& dialog, int curve, int position)
    {
        return dialog.GetCurveCtrl()->PointOf(curve, position).toPoint();
    }
    // Where the control plots a value of its scale at a position.
    static QPoint AtValue(const CCurveEditDialog& dialog, int position, int shown)
    {
        const bendwell::CCurveCtrl* control = dialog.GetCurveCtrl();
        const QRectF plot = control->PlotRect();
        const int maximum = control->GetModel().GetScale().GetMax();
        return QPointF(plot.left() + plot.width() * position / maximum,
                       plot.bottom() - plot.height() * shown / maximum)
            .toPoint();
    }
    // Drags the curve's point at the position to the value, with the mouse.
    static void Drag(const CCurveEditDialog& dialog, int curve, int position, int shown)
    {
        QWidget* control = dialog.GetCurveCtrl();
        QTest::mousePress(control, Qt::LeftButton, {}, At(dialog, curve, position));
        QTest::mouseMove(control, AtValue(dialog, position, shown));
        QTest::mouseRelease(control, Qt::LeftButton, {}, AtValue(dialog, position, shown));
        Pump();
    }
    static QPushButton* Button(const QWidget& dialog, unsigned id)
    {
        return dialog.findChild<QPushButton*>(QString::number(id));
    }

    wizardtest::ServiceDoubles m_services;
    std::unique_ptr<CProfileEntryCtrl> m_owner;
    std::unique_ptr<CProfileDataEntry> m_entry;
};

} // namespace curveui::test
