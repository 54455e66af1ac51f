/*
 * Builds exclusive radio-button columns and queries them by control id. The id serves both as the
 * object name and as the button's group id, so Choose and IsChosen need no table of their own.
 */
#include "printing/ui/selection/SelectionWidgets.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

QButtonGroup* AddChoices(QWidget* page, QVBoxLayout* layout,
                         std::initializer_list<std::pair<unsigned, QString>> choices)
{
    auto* group = new QButtonGroup(page);
    for (const auto& [id, text] : choices) {
        auto* button = new QRadioButton(text, page);
        button->setObjectName(QString::number(id));
        group->addButton(button, int(id));
        layout->addWidget(button);
    }
    return group;
}

QButtonGroup* MakeChoicePage(QWidget* page, std::initializer_list<std::pair<unsigned, QString>> choices)
{
    page->setMinimumSize(460, 300);
    auto* layout = new QVBoxLayout(page);
    auto* box = new QGroupBox(page);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(14);
    // The buttons and their group become children of the box, so they are destroyed with the page.
    QButtonGroup* group = AddChoices(box, column, choices);
    layout->addWidget(box);
    layout->addStretch(1);
    return group;
}

void Choose(QButtonGroup* group, unsigned id)
{
    if (QAbstractButton* button = group->button(int(id)))
        button->setChecked(true);
}

bool IsChosen(const QButtonGroup* group, unsigned id)
{
    // An id that is not in the group counts as not chosen.
    const QAbstractButton* button = group->button(int(id));
    return button && button->isChecked();
}
