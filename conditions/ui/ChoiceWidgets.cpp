/*
 * Copies the state of a choice list (texts, selected index, enabled flag) into a combo box or list
 * box, and shows in a red label why a choice is missing. Data flows one way, from list to widget,
 * with the widget's signals blocked. Items are rebuilt only when their texts differ.
 */
#include "conditions/ui/ChoiceWidgets.h"

#include "conditions/firstsheet/ChoiceList.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

// The widget already lists these texts: a pick inside the widget's own change signal then
// leaves its items alone.
template <typename Text>
bool ListsTexts(int count, const Text& textAt, const QStringList& texts)
{
    // Equal counts are required first, so the loop stays within both the widget and the texts.
    if (count != texts.size())
        return false;
    for (int i = 0; i < count; ++i)
        if (textAt(i) != texts[i])
            return false;
    return true;
}

} // namespace

void ShowChoices(QComboBox* combo, const CChoiceListBase& list)
{
    if (!combo)
        return;
    // Keeps clear, addItems and setCurrentIndex from being reported like a pick by the operator.
    // The earlier blocking state returns when the function ends.
    const QSignalBlocker blocker(combo);
    const QStringList texts = list.GetTexts();
    if (!ListsTexts(combo->count(), [combo](int i) { return combo->itemText(i); }, texts)) {
        combo->clear();
        combo->addItems(texts);
    }
    // Set after the items, since clearing and filling change the current index. An index of -1
    // leaves the combo box without a selection.
    combo->setCurrentIndex(list.GetSelected());
    combo->setEnabled(list.IsEnabled());
}

void ShowChoices(QListWidget* listBox, const CChoiceListBase& list)
{
    if (!listBox)
        return;
    const QSignalBlocker blocker(listBox);
    const QStringList texts = list.GetTexts();
    // The item pointer is used unchecked; the index stays below count, where an item exists.
    if (!ListsTexts(listBox->count(), [listBox](int i) { return listBox->item(i)->text(); }, texts)) {
        listBox->clear();
        listBox->addItems(texts);
    }
    listBox->setCurrentRow(list.GetSelected());
    listBox->setEnabled(list.IsEnabled());
}

CMissingChoiceLabel::CMissingChoiceLabel(QWidget* parent) : QLabel(parent)
{
    setObjectName(kObjectName);
    setWordWrap(true);
    // A copy of the palette is changed and set back, so the label's other colours stay as they
    // were.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    setPalette(palette);
    hide();
}

void CMissingChoiceLabel::ShowReason(unsigned stringId)
{
    // Id 0 means there is no reason to show: the text is emptied without a string lookup and the
    // label hidden.
    setText(stringId ? platform::LoadString(stringId) : QString());
    setVisible(stringId != 0);
}
