/*
 * Registers the selection pages with the page factory under their class-name strings. One private
 * table feeds both the registration and the name list, so a page added there appears in both.
 */
#include "printing/ui/selection/RegisterSelectionPages.h"

#include "printing/ui/selection/SelectCalibrationModePage.h"
#include "printing/ui/selection/SelectFileFormatPage.h"
#include "printing/ui/selection/SelectHeadPage.h"
#include "profile/entries/ProfilePageFactory.h"

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<QString, CProfilePageFactory::Maker>> Pages()
{
    return {{QStringLiteral("CSelectFileFormatPage"), CProfilePageFactory::MakerOf<CSelectFileFormatPage>()},
            {QStringLiteral("CSelectCalibrationModePage"),
             CProfilePageFactory::MakerOf<CSelectCalibrationModePage>()},
            {QStringLiteral("CSelectHeadPage"), CProfilePageFactory::MakerOf<CSelectHeadPage>()}};
}

} // namespace

void RegisterSelectionPages()
{
    // Pages() builds a fresh table that lives until the loop ends, so moving the makers out harms
    // no later call.
    for (auto& [name, maker] : Pages())
        CProfilePageFactory::Register(name, std::move(maker));
}

QStringList SelectionPageClassNames()
{
    QStringList names;
    for (const auto& page : Pages())
        names << page.first;
    return names;
}
