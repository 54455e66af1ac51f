#pragma once
// Small pieces that the first-sheet pages share: a choice list shown in its widget, and the
// line that says why Next waits.

#include <QLabel>
#include <QString>

class CChoiceListBase;
class QComboBox;
class QListWidget;
class QWidget;

// Items, selection and enabled state as the list has them; no change signal is emitted.
void ShowChoices(QComboBox* combo, const CChoiceListBase& list);
void ShowChoices(QListWidget* listBox, const CChoiceListBase& list);

// The line under a page's controls that tells why Next waits; hidden while nothing is missing.
class CMissingChoiceLabel : public QLabel
{
    Q_OBJECT
public:
    static inline const QString kObjectName = QStringLiteral("missingChoice");
    explicit CMissingChoiceLabel(QWidget* parent);
    // Shows the text of the string id, or hides the line for 0.
    void ShowReason(unsigned stringId);
};
