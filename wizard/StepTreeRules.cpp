/*
 * Decides the text and colour of a step tree item from flags alone, so the tree can be redrawn
 * from the active page and the visited pages without stored display state.
 */
#include "wizard/StepTreeRules.h"

#include "platform/Format.h"
#include "platform/StringTable.h"

QColor ToColor(StepColor color)
{
    switch (color) {
    case StepColor::Active:
        return QColor(255, 0, 0);
    case StepColor::ActiveSubStep:
        return QColor(255, 128, 0);
    case StepColor::Visited:
        return QColor(0, 0, 255);
    case StepColor::NotVisited:
        break;
    }
    return QColor(100, 100, 100);
}

QString StepItemText(bool isStep, int number, const QString& title, bool onActivePage)
{
    if (isStep)
        return platform::Format(platform::LoadString(3038), {number, title});
    if (onActivePage)
        return platform::Format(QStringLiteral("==>%s"), {title});
    return title;
}

StepColor StepItemColor(bool isStep, bool onActivePage, bool subStepOnActivePage, bool visited)
{
    // The active page outranks the visited flag, so a visited step turns red again when it is
    // reopened.
    if (onActivePage)
        return isStep ? StepColor::Active : StepColor::ActiveSubStep;
    if (isStep && subStepOnActivePage)
        return StepColor::Active;
    return visited ? StepColor::Visited : StepColor::NotVisited;
}
