#pragma once
// How the step tree shows a step: its text and its colour follow the sheet's active page
// and the pages already visited.

#include <QColor>
#include <QString>

enum class StepColor
{
    Active,        // red: the active step, or the step of the active sub-step
    ActiveSubStep, // orange
    Visited,       // blue
    NotVisited,    // gray
};

QColor ToColor(StepColor color);

// A step: string 3038 ("Step%2d:%s") with its number; the active sub-step: "==>" and its
// title; any other sub-step: its title.
QString StepItemText(bool isStep, int number, const QString& title, bool onActivePage);

// subStepOnActivePage: a step that has a sub-step on the active page.
StepColor StepItemColor(bool isStep, bool onActivePage, bool subStepOnActivePage, bool visited);
