/*
 * Fills the page factory's table with the chart output pages, pairing a class name with a maker
 * for that class.
 */
#include "printing/ui/charts/RegisterChartPages.h"

#include "printing/ui/charts/ChartOutPutPageCalibration.h"
#include "printing/ui/charts/ChartOutPutPageGrayBalance.h"
#include "printing/ui/charts/ChartOutPutPageInkLimit.h"
#include "printing/ui/charts/ChartOutPutPageLinearization.h"
#include "profile/entries/ProfilePageFactory.h"

// Has to run before a controller asks the factory for one of these names.
void RegisterChartPages()
{
    using Factory = CProfilePageFactory;
    // The name is a plain string that the compiler does not check against the class given to
    // MakerOf, so renaming a class means changing both here and the page lists that ask for it.
    // The common base CChartOutPutPageLinearization has no entry; its two descendants do.
    Factory::Register(QStringLiteral("CChartOutPutPageLinearizationKT"),
                      Factory::MakerOf<CChartOutPutPageLinearizationKT>());
    Factory::Register(QStringLiteral("CChartOutPutPageLinearizationICCProfile"),
                      Factory::MakerOf<CChartOutPutPageLinearizationICCProfile>());
    Factory::Register(QStringLiteral("CChartOutPutPageGrayBalanceKT"),
                      Factory::MakerOf<CChartOutPutPageGrayBalanceKT>());
    Factory::Register(QStringLiteral("CChartOutPutPageInkLimit"),
                      Factory::MakerOf<CChartOutPutPageInkLimit>());
    Factory::Register(QStringLiteral("CChartOutPutPageCalibrationTarget"),
                      Factory::MakerOf<CChartOutPutPageCalibrationTarget>());
    Factory::Register(QStringLiteral("CChartOutPutPageDifferenceTarget"),
                      Factory::MakerOf<CChartOutPutPageDifferenceTarget>());
    Factory::Register(QStringLiteral("CChartOutPutPageCalibrationLinearization"),
                      Factory::MakerOf<CChartOutPutPageCalibrationLinearization>());
    Factory::Register(QStringLiteral("CChartOutPutPageCalibrationGrayBalance"),
                      Factory::MakerOf<CChartOutPutPageCalibrationGrayBalance>());
}
