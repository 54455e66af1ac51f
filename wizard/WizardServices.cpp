/*
 * Holds the process-wide registry through which the wizard framework reaches services built above
 * it, plus the default behaviour of the optional interface methods. The program installs the
 * pointers first; callers then fetch them and must handle null.
 */
#include "wizard/WizardServices.h"

#include <atomic>

CWizardProfile::~CWizardProfile() = default;
CWizardPageOwner::~CWizardPageOwner() = default;
CWizardCurveEditor::~CWizardCurveEditor() = default;
CWizardChartPrinter::~CWizardChartPrinter() = default;
CWizardChartCatalogue::~CWizardChartCatalogue() = default;
CWizardProfileSaveDialog::~CWizardProfileSaveDialog() = default;

void CWizardProfile::SetChartFlag(int) {}

bool CWizardChartCatalogue::GetChartDefinition(int, int, int&, int&) const
{
    return false;
}

QImage CWizardChartCatalogue::GetChartPicture(int, int, QSize) const
{
    return {};
}

namespace {
// Atomic access covers only the pointer, not the lifetime of the object behind it. The installer
// must keep the object alive until it has set another pointer or null and no caller still uses the
// old one.
std::atomic<CWizardChartPrinter*> g_chartPrinter{nullptr};
std::atomic<CWizardChartCatalogue*> g_chartCatalogue{nullptr};
std::atomic<CWizardProfileSaveDialog*> g_profileSaveDialog{nullptr};
} // namespace

void CWizardServices::SetChartPrinter(CWizardChartPrinter* printer)
{
    g_chartPrinter = printer;
}

CWizardChartPrinter* CWizardServices::GetChartPrinter()
{
    return g_chartPrinter;
}

void CWizardServices::SetChartCatalogue(CWizardChartCatalogue* catalogue)
{
    g_chartCatalogue = catalogue;
}

CWizardChartCatalogue* CWizardServices::GetChartCatalogue()
{
    return g_chartCatalogue;
}

void CWizardServices::SetProfileSaveDialog(CWizardProfileSaveDialog* dialog)
{
    g_profileSaveDialog = dialog;
}

CWizardProfileSaveDialog* CWizardServices::GetProfileSaveDialog()
{
    return g_profileSaveDialog;
}
