#include "CurveUiFixture.h"

#include "calibration/ui/CurveEditDialogVariants.h"
#include "profile/curves/GrayBalanceCtrl.h"
#include "profile/curves/InkLimitCtrl.h"
#include "profile/curves/LinearizationCtrl.h"
#include "profile/curves/SeparateLightCtrl.h"
#include "profile/curves/VariableCtrl.h"
#include "profile/curves/VariableInkLimitCtrl.h"
#include "calibration/presets/PresetLibraries.h"

#include <QLineEdit>

namespace curveui::test {
namespace {

class CurveEditDialogTest : public CurveUiTest
{
protected:
    // The 8-bit linearization of cyan, magenta, yellow and black; magenta bent up.
    CCurveData* Linearization8()
    {
        UseVersion2();
        Own<CLinearizationCtrl>(ENTRY_LINEARIZATION);
        Shape(Curves(m_entry.get())->FindInkIDEntry(2), 0.7);
        return Curves(m_entry.get());
    }
    static bool EditorOpen(const CCurveEditDialog& dialog)
    {
        const auto* editor =
            dialog.GetGrid()->findChild<CNumSpinEdit*>(QString::number(CPropertyListCtrl::kDecimalId));
        return editor && editor->isVisible();
    }
};

TEST_F(CurveEditDialogTest, ADraggedPointReachesTheEntryOnlyOnOK)
{
    CCurveData* source = Linearization8();
    const CCurveData before(*source);
    const auto editor = MakeEditor("CCurveEditDialogLinearization", 1028, 1);

    // Every way out but OK leaves the entry as it was.
    const std::vector<std::pair<const char*, std::function<void(CCurveEditDialog&)>>> ends = {
        {"Cancel", [](CCurveEditDialog& d) { QTest::mouseClick(Button(d, 1036), Qt::LeftButton); }},
        {"Escape", [](CCurveEditDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](CCurveEditDialog& d) { d.close(); }},
        {"OK", [](CCurveEditDialog& d) { QTest::mouseClick(Button(d, 1035), Qt::LeftButton); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(editor->LoadCurves(source));
        const int result = RunDialog(*editor, [&, end = end] {
            EXPECT_EQ(editor->windowTitle(), QStringLiteral("Curve edit for linearization"));
            ASSERT_EQ(editor->GetRows().size(), 4u);
            // A press on magenta at 50 % selects its row; the drag moves its point to 70 %.
            Drag(*editor, 1, 50, 70);
            EXPECT_EQ(editor->GetCurveCtrl()->GetSelection(), 1);
            EXPECT_EQ(editor->GetGrid()->GetCurSel(), 1);
            EXPECT_EQ(Row(*editor, 1)->GetValue(), 70);
            EXPECT_EQ(static_cast<QLineEdit*>(editor->GetControl(1186))->text(), QStringLiteral("50"));
            EXPECT_EQ(Row(*editor, 0)->GetValue(), 50) << "cyan's value there";
            end(*editor);
        });
        EXPECT_EQ(result, std::string(name) == "OK" ? platform::IDOK : platform::IDCANCEL);
        if (std::string(name) != "OK") {
            EXPECT_TRUE(*source == before);
        }
    }

    // OK: the point moved, the curve around it followed the spline and still rises, the other
    // curves are as they were.
    const CCurveDataEntry* magenta = source->FindInkIDEntry(2);
    const std::vector<long> old = Values(before.FindInkIDEntry(2));
    EXPECT_EQ(Point(magenta, 127), 179) << "255 × 70 / 100 + 0.5";
    EXPECT_TRUE(IsRising(Values(magenta)));
    EXPECT_EQ(Point(magenta, 0), 0);
    EXPECT_EQ(Point(magenta, 255), 255);
    for (int i = 40; i <= 215; i += 25)
        EXPECT_GT(Point(magenta, i), old[size_t(i)]) << i;
    for (const int ink : {1, 3, 4})
        EXPECT_TRUE(*source->FindInkIDEntry(ink) == *before.FindInkIDEntry(ink)) << ink;
    EXPECT_EQ(editor->GetCurveCtrl(), nullptr) << "OK releases the control";
}

TEST_F(CurveEditDialogTest, RowsShowTheValuesAndOnlyAnEditWritesOne)
{
    CCurveData* source = Linearization8();
    Shape(source->FindInkIDEntry(1), 0.977);
    ASSERT_EQ(Point(source->FindInkIDEntry(1), 127), 129);
    const auto editor = MakeEditor("CCurveEditDialogLinearization", 1028, 1);
    ASSERT_TRUE(editor->LoadCurves(source));
    RunDialog(*editor, [&] {
        const CCurveDataEntry* cyan = editor->GetWorkingCurves()->FindInkIDEntry(1);
        // At position 0 a selected row opens no editor.
        QTest::mouseClick(editor->GetGrid()->viewport(), Qt::LeftButton, {},
                          QPoint(20, 1 * CPropertyListCtrl::kRowHeight + 12));
        Pump();
        EXPECT_FALSE(EditorOpen(*editor));

        // The arrow keys move the control's point from stop to stop: ten stops right is 50 %.
        QWidget* control = editor->GetCurveCtrl();
        control->setFocus();
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(control, Qt::Key_Right);
        EXPECT_EQ(editor->GetCurveCtrl()->GetPointIndex(), 50);
        EXPECT_EQ(Row(*editor, 0)->GetValue(), 51) << "129 / 255 × 100 + 0.5";
        EXPECT_TRUE(editor->isVisible()) << "the keys stay in the control";

        // Selecting cyan's row shows its 51 % and writes nothing back: 129 stays 129 (the
        // byte of 51 % would be 130).
        QTest::mouseClick(editor->GetGrid()->viewport(), Qt::LeftButton, {}, QPoint(20, 12));
        Pump();
        EXPECT_TRUE(EditorOpen(*editor));
        EXPECT_EQ(Point(cyan, 127), 129);
        EXPECT_EQ(editor->GetCurveCtrl()->GetSelection(), 0);

        // An edited value goes to the curve, Enter and all, and the dialog stays open.
        TypeIntoRow(editor->GetGrid(), 0, QStringLiteral("60"));
        EXPECT_EQ(Point(cyan, 127), 153);
        EXPECT_TRUE(IsRising(Values(cyan)));
        EXPECT_TRUE(editor->isVisible());

        // A value beyond the range is brought into it.
        Row(*editor, 2)->SetValue(150);
        platform::SendMessage(editor.get(), CPropertyListCtrl::WM_PROPLIST_CHANGED,
                              platform::WPARAM(Row(*editor, 2)), 2);
        EXPECT_EQ(Row(*editor, 2)->GetValue(), 100);
        EXPECT_EQ(Point(editor->GetWorkingCurves()->FindInkIDEntry(3), 127), 255);
    });
}

TEST_F(CurveEditDialogTest, ScaleAndControlFollowTheSettings)
{
    // FLG_GRAPH_255, FLG_EDIT_INTERMEDIATE and the depth of the curves choose the control's
    // flags, the rows' range and unit.
    struct Case
    {
        quint32 graph255;
        quint32 intermediate;
        bool sixteen;
        unsigned flags;
        float maximum;
        QString text; // of the row of a curve whose value at the point is 128 (32896)
    };
    const Case cases[] = {
        {0, 0, false, 17, 100, QStringLiteral("  50%")},
        {1, 0, false, 33, 255, QStringLiteral(" 128 ")},
        {1, 1, true, 65 | 256, 65535, QStringLiteral("32896 ")},
        {0, 1, true, 17 | 256, 100, QStringLiteral("  50%")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SetFlag("FLG_GRAPH_255", c.graph255);
        SetFlag("FLG_EDIT_INTERMEDIATE", c.intermediate);
        if (c.sixteen) {
            Own<CLinearizationCtrl16>(ENTRY_LINEARIZATION);
        } else {
            UseVersion2();
            Own<CLinearizationCtrl>(ENTRY_LINEARIZATION);
        }
        CCurveDataEntry* cyan = Curves(m_entry.get())->FindInkIDEntry(1);
        const long half = c.sixteen ? 32896 : 128;
        cyan->SetPoint(0, half);
        const auto editor = MakeEditor("CCurveEditDialogGrayBalance", 1029, 0);
        ASSERT_TRUE(editor->LoadCurves(Curves(m_entry.get())));
        RunDialog(*editor, [&] {
            EXPECT_EQ(editor->GetCurveCtrl()->GetFlags(), c.flags);
            EXPECT_EQ(editor->GetCurveCtrl()->size(), QSize(324, 324)) << "n = 1";
            EXPECT_EQ(Row(*editor, 0)->m_fMax, c.maximum);
            EXPECT_EQ(Row(*editor, 0)->GetValueText(), c.text);
            EXPECT_EQ(editor->GetControl(1298)->isVisible(), c.graph255 == 0) << "the % label";
            EXPECT_FALSE(editor->GetControl(1062)->isVisible());
        });
    }

    // Without room above the buttons the control is 68 × 68 pixels.
    const auto editor = MakeEditor("CCurveEditDialogInkLimit", 1026);
    editor->GetControl(1035)->move(430, 30);
    ASSERT_TRUE(editor->LoadCurves(Curves(m_entry.get())));
    RunDialog(*editor, [&] { EXPECT_EQ(editor->GetCurveCtrl()->size(), QSize(68, 68)); });
}

TEST_F(CurveEditDialogTest, VariantsTheirRowsAndModes)
{
    // The mode is the building controller's; an editor without a title is "Curve edit".
    EXPECT_EQ(MakeEditor("CCurveEditDialogGrayBalance", 1029, 1)->GetCurveMode(), 1);
    EXPECT_EQ(MakeEditor("CCurveEditDialogGrayBalance", 1029, 0)->GetCurveMode(), 0);
    EXPECT_EQ(MakeEditor("CCurveEditDialogVariable", 1025, 1)->GetCurveMode(), 0);
    EXPECT_EQ(MakeEditor("CCurveEditDialogLinearization", 0, 1)->GetCaption(), QStringLiteral("Curve edit"));

    // A variable ink-limit entry of one curve per ink is shown as a plain one; of three per ink
    // with the dot sizes.
    UseVersion2();
    UseInks({1, 2, 3});
    Own<CVariableInkLimitCtrl>(ENTRY_VARIABLEINKLIMIT);
    auto editor = MakeEditor("CCurveEditDialogInkLimit", 1026);
    ASSERT_TRUE(editor->LoadCurves(Curves(m_entry.get())));
    ASSERT_EQ(editor->GetRows().size(), 9u);
    EXPECT_EQ(editor->GetRows()[4].strName, QStringLiteral("Magenta - Middle"));
    CCurveData three;
    for (int c = 0; c < 9; c += 3) {
        CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(1);
        Curves(m_entry.get())->GetAt(c)->Copy(curve);
        three.AddTail(curve);
    }
    ASSERT_TRUE(editor->LoadCurves(&three));
    ASSERT_EQ(editor->GetRows().size(), 3u);
    EXPECT_EQ(editor->GetRows()[1].strName, QStringLiteral("Magenta"));

    // Curve data without curves is refused: the editor does not open.
    CCurveData none;
    EXPECT_FALSE(editor->LoadCurves(&none));
    EXPECT_EQ(editor->GetWorkingCurves(), nullptr);
}

} // namespace
} // namespace curveui::test

namespace curveui::test {
namespace {

// The preset's curves over the entry's of the same ink id and extend information.
void ApplyPreset(CCurveData* curves, CPresetDataInit* library, const char* name)
{
    const CPresetData* preset = library ? library->FindPreset(QString(), QString::fromLatin1(name)) : nullptr;
    ASSERT_NE(preset, nullptr) << name;
    for (int i = 0; i < preset->m_curveData.GetCount(); ++i) {
        const CCurveDataEntry* from = preset->m_curveData.GetAt(i);
        if (CCurveDataEntry* to = curves->FindInkIDEntryonSize(from->GetInkID(), from->GetExtendInfo()))
            CCurveEditRows::CopyValues(*from, *to);
    }
}

class CurveEditorGalleryTest : public CurveEditDialogTest
{
protected:
    // The control's point that many stops to the right, with the keys.
    static void MovePoint(CCurveEditDialog& editor, int stops)
    {
        editor.GetCurveCtrl()->setFocus();
        for (int i = 0; i < stops; ++i)
            QTest::keyClick(editor.GetCurveCtrl(), Qt::Key_Right);
        Pump();
    }

    void Picture(const char* className, unsigned titleId, int mode, const QString& caption,
                 const std::function<void(CCurveEditDialog&)>& edit = {})
    {
        const auto editor = MakeEditor(className, titleId, mode);
        ASSERT_TRUE(editor->LoadCurves(Curves(m_entry.get())));
        RunDialog(*editor, [&] {
            if (edit)
                edit(*editor);
            EXPECT_TRUE(SaveGalleryPicture(editor.get(), QString::fromLatin1(className), caption));
        });
    }
};

TEST_F(CurveEditorGalleryTest, EveryEditorWithItsCurves)
{
    // The demo's four inks at 16 bits, each measured a little differently; yellow's point at 40 %
    // dragged up, the curves as they came dashed behind.
    UseInks({1, 2, 3, 4});
    Own<CLinearizationCtrl16>(ENTRY_LINEARIZATION);
    ASSERT_EQ(Curves(m_entry.get())->GetCount(), 4);
    const double gammas[] = {0.66, 0.86, 1.06, 1.26};
    for (int i = 0; i < 4; ++i)
        Shape(Curves(m_entry.get())->GetAt(i), gammas[i]);
    Picture(
        "CCurveEditDialogLinearization", 1028, 1,
        QStringLiteral("Curve edit for linearization: cyan, magenta, yellow and black at 16 bits, yellow's "
                       "point at 40 % dragged up; the curves as they came dashed behind"),
        [](CCurveEditDialog& editor) { Drag(editor, 2, 40, 55); });

    Own<CGrayBalanceCtrl16>(ENTRY_GRAYBALANCE);
    for (int i = 0; i < 4; ++i)
        Shape(Curves(m_entry.get())->GetAt(i), 0.9 + 0.06 * i);
    Picture(
        "CCurveEditDialogGrayBalance", 1029, 1,
        QStringLiteral(
            "Curve edit for gray balance: cyan, magenta, yellow and black at 16 bits, the values at 60 %"),
        [](CCurveEditDialog& editor) { MovePoint(editor, 12); });

    UseVersion2();
    Own<CVariableInkLimitCtrl>(ENTRY_VARIABLEINKLIMIT);
    for (int c = 0; c < Curves(m_entry.get())->GetCount(); ++c) {
        CCurveDataEntry* curve = Curves(m_entry.get())->GetAt(c);
        const long limit = 255 - 20 * (c % 3) - 10 * (c / 3);
        for (int i = 0; i < curve->GetPointCount(); ++i)
            curve->SetPoint(i, i * limit / 255);
    }
    Picture("CCurveEditDialogInkLimit", 1026, 0,
            QStringLiteral(
                "Curve edit for ink limit: a variable ink-limit entry, a limit per ink and dot size, the "
                "values at 100 %"),
            [](CCurveEditDialog& editor) { MovePoint(editor, 20); });

    m_ctrl.SetProcessDataType(CURVE_16BIT);
    m_ctrl.GetProfileData()->GetProfileInfo().nHeaderVersion = 3;
    UseInks({1, 2, 3, 4, 5, 6});
    Own<CSeparateLightCtrl16>(ENTRY_SEPARATELIGHT);
    ApplyPreset(Curves(m_entry.get()), CPresetDataLightInkSingleton16::GetInstance(), "LightInk001_006");
    Picture("CCurveEditDialogLightInk", 1027, 0,
            QStringLiteral(
                "Curve edit for light ink: the demo's standard separation of cyan and magenta into their "
                "light inks, the values at 50 %"),
            [](CCurveEditDialog& editor) { MovePoint(editor, 10); });

    Own<CVariableCtrl16>(ENTRY_VARIABLE);
    ApplyPreset(Curves(m_entry.get()), CPresetDataVariableSingleton16::GetInstance(), "Variable003_006");
    Picture("CCurveEditDialogVariable", 1025, 0,
            QStringLiteral(
                "Curve edit for variable dot: small, middle and large dots of six inks (the demo's standard "
                "dots), large cyan selected, the values at 60 %"),
            [](CCurveEditDialog& editor) {
                editor.GetCurveCtrl()->SetSelection(2);
                MovePoint(editor, 12);
            });
}

} // namespace
} // namespace curveui::test
