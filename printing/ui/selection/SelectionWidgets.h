#pragma once
// The pieces the selection pages share: a column of exclusive choices named by their control
// ids, and which of them is chosen.

#include <QString>
#include <initializer_list>
#include <utility>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// Radio buttons (id, text) in one exclusive group, stacked into the layout in that order; the
// group knows each button by its id.
QButtonGroup* AddChoices(QWidget* page, QVBoxLayout* layout,
                         std::initializer_list<std::pair<unsigned, QString>> choices);
// The whole page: the choices in a box at the top of the page.
QButtonGroup* MakeChoicePage(QWidget* page, std::initializer_list<std::pair<unsigned, QString>> choices);
// Checks the button of that id (exclusive: the others clear); nothing for an id not in the group.
void Choose(QButtonGroup* group, unsigned id);
// Whether the button of that id is checked.
bool IsChosen(const QButtonGroup* group, unsigned id);
