#include "conditions/ui/ChoiceWidgets.h"

#include "conditions/firstsheet/ChoiceList.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>

void ShowChoices(QComboBox* combo, const CChoiceListBase& list)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(list.GetTexts());
    combo->setCurrentIndex(list.GetSelected());
    combo->setEnabled(list.IsEnabled());
}

void ShowChoices(QListWidget* listBox, const CChoiceListBase& list)
{
    if (!listBox)
        return;
    const QSignalBlocker blocker(listBox);
    listBox->clear();
    listBox->addItems(list.GetTexts());
    listBox->setCurrentRow(list.GetSelected());
    listBox->setEnabled(list.IsEnabled());
}

bool IsEnterKey(const QKeyEvent* event)
{
    return event && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

CMissingChoiceLabel::CMissingChoiceLabel(QWidget* parent) : QLabel(parent)
{
    setObjectName(kObjectName);
    setWordWrap(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    setPalette(palette);
    hide();
}

void CMissingChoiceLabel::ShowReason(unsigned stringId)
{
    setText(stringId ? platform::LoadString(stringId) : QString());
    setVisible(stringId != 0);
}
