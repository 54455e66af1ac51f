/*
 * Builds a wizard page of six radio choices and three chart buttons, and routes its events to
 * hooks a subclass overrides. Each control carries its numeric id as object name, which is how
 * derived pages find it again. Outside the edit wizard the entry is loaded when the page becomes
 * active and saved when it is left. A finished measurement arrives through WindowProc, which hands
 * the reading and follow-up hooks on.
 */
#include "printing/ui/selection/SelectAndMeasurePage.h"

#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardKind.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPushButton* AddButton(QWidget* page, unsigned id, const QString& text)
{
    auto* button = new QPushButton(text, page);
    button->setObjectName(QString::number(id));
    return button;
}

} // namespace

CSelectAndMeasurePage::CSelectAndMeasurePage(unsigned captionId, int wizardKind, int /*value*/,
                                             CProfileEntryCtrl* owner)
    : CWizardPage(kTemplate, captionId, wizardKind, 0, owner)
{
    setMinimumSize(460, 300);
    auto* layout = new QVBoxLayout(this);
    auto* instruction = new QLabel(this);
    instruction->setObjectName(QString::number(IDC_INSTRUCTION));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    auto* choices = new QGridLayout;
    for (int i = 0; i < kChoiceCount; ++i) {
        auto* choice = new QRadioButton(this);
        choice->setObjectName(QString::number(IDC_FIRST_CHOICE + unsigned(i)));
        auto* text = new QLabel(this);
        text->setObjectName(QString::number(IDC_FIRST_TEXT + unsigned(i)));
        // The choices fill columns of three from top to bottom: choice 4 lands in row 1, column 2,
        // and its text beside it in column 3.
        choices->addWidget(choice, i % 3, (i / 3) * 2);
        choices->addWidget(text, i % 3, (i / 3) * 2 + 1);
    }
    choices->setColumnStretch(1, 1);
    choices->setColumnStretch(3, 1);
    layout->addLayout(choices);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const auto& [id, text] :
         {std::pair{IDC_CHART_PRINT, "Chart Print..."}, std::pair{IDC_MEASURE, "Measurement..."},
          std::pair{IDC_TEST_PRINT, "Test Print..."}})
        buttons->addWidget(AddButton(this, id, QString::fromLatin1(text)));
    layout->addLayout(buttons);

    ConnectCommand(IDC_CHART_PRINT, [this] { OnChartPrint(); });
    ConnectCommand(IDC_MEASURE, [this] { OnMeasure(); });
    ConnectCommand(IDC_TEST_PRINT, [this] { TestPrint(); });
}

CProfileCtrl* CSelectAndMeasurePage::OwnerProfileCtrl() const
{
    // Null when there is no owner or it is no CProfileEntryCtrl, so callers must check the result.
    const auto* owner = dynamic_cast<const CProfileEntryCtrl*>(GetOwner());
    return owner ? owner->GetProfileCtrl() : nullptr;
}

bool CSelectAndMeasurePage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    // Virtual, so the subclass's version fills the choices; called from the constructor it would
    // not reach the subclass.
    InitChoices();
    SetCompleted(1);
    return true;
}

bool CSelectAndMeasurePage::OnSetActive()
{
    if (m_nWizardKind != WizardKind::Edit)
        LoadEntry();
    return CWizardPage::OnSetActive();
}

bool CSelectAndMeasurePage::OnKillActive()
{
    // A refusal by the base class ends the call before anything is saved. Outside the edit wizard
    // a failed save refuses too.
    if (!CWizardPage::OnKillActive())
        return false;
    return m_nWizardKind == WizardKind::Edit || SaveEntry();
}

int CSelectAndMeasurePage::ContinueAfterDeviceTool()
{
    // The tool is started only if a measurement was requested, since the second operand is not
    // evaluated otherwise.
    return m_nMeasureRequested && RunMeasureTool() ? 1 : 0;
}

int CSelectAndMeasurePage::OnMeasureToolFinished()
{
    return m_nToolState == TOOL_MEASURE && CheckMeasureDataFile() ? 1 : 0;
}

void CSelectAndMeasurePage::InitChoices() {}

void CSelectAndMeasurePage::OnMeasured() {}

unsigned CSelectAndMeasurePage::ReadMeasurement()
{
    return 0;
}

void CSelectAndMeasurePage::OnChartPrint()
{
    // The sheet is hidden before printing starts and brought back here only when printing fails.
    ShowSheet(false);
    // This chart needs no measuring instrument to be printed.
    CheckMeasureDevice(0);
    if (!PrintChartPages())
        ShowSheet(true);
}

bool CSelectAndMeasurePage::PrintChartPages()
{
    return PrintChartPagesOfDefinition();
}

platform::LRESULT CSelectAndMeasurePage::WindowProc(unsigned message, platform::WPARAM wParam,
                                                    platform::LPARAM lParam)
{
    // The lambdas defer to the virtual hooks, so the subclass's own reading and follow-up run.
    return TakeOverMeasurement(
        message, wParam, lParam, [this] { return ReadMeasurement(); }, [this] { OnMeasured(); },
        "SelectAndMeasurePage", __LINE__);
}
