/*
 * Connects the save-chart pages and the chart selection dialog to the profile code: the pages
 * through the factory's name table, the dialog through a callback given to the multi-ink-limit
 * page.
 */
#include "printing/ui/charts/RegisterSaveChartPages.h"

#include "platform/MessageBox.h"
#include "printing/ui/charts/SaveChartPage.h"
#include "printing/ui/charts/SelectChartDlg.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/ui/curves/MultiInkLimitPage.h"

void RegisterSaveChartPages()
{
    CProfilePageFactory::Register(QStringLiteral("CSaveChartPageLinearization"),
                                  CProfilePageFactory::MakerOf<CSaveChartPageLinearization>());
    CProfilePageFactory::Register(QStringLiteral("CSaveChartPageICC"),
                                  CProfilePageFactory::MakerOf<CSaveChartPageICC>());
}

void InstallChartChooser()
{
    // The lambda captures nothing, so it can be kept and called long after this function has
    // returned.
    CMultiInkLimitPage::SetChartChooser([](QWidget* parent,
                                           const std::vector<CMultiInkLimitPage::ChartChoice>& charts,
                                           const QString& note, int& chosenChart) {
        // The choices keep their order when converted, so the first one becomes the preselected
        // row.
        std::vector<tagChartItem> items;
        for (const CMultiInkLimitPage::ChartChoice& choice : charts)
            items.push_back({choice.nChart, choice.nBitmapId});
        CSelectChartDlg dialog(parent);
        dialog.SetChartItems(items.data(), int(items.size()));
        dialog.SetNoteText(note);
        // On cancel the caller's chosenChart stays as it was.
        if (dialog.DoModal() != platform::IDOK)
            return false;
        chosenChart = dialog.m_nSelectedChart;
        return true;
    });
}
