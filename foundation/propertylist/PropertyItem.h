#pragma once
// One row of the property grid (CPropertyListCtrl): a label on the left, a value text on the
// right. The derived classes give each kind its editor's data.

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QString>

class CPropertyItem
{
public:
    enum Kind
    {
        kPlain = 0,
        kCombo = 1,
        kEditString = 2,
        kStaticString = 3,
        kDecimal = 4,
        kInteger = 5,
        kTitle = 6,
    };

    CPropertyItem() = default;
    explicit CPropertyItem(int key) : m_nKey(key) {}
    virtual ~CPropertyItem() = default;
    CPropertyItem(const CPropertyItem&) = delete;
    CPropertyItem& operator=(const CPropertyItem&) = delete;

    void SetLabel(const QString& label, int indentLevel = 0);
    const QString& GetValueText() const { return m_strValue; }
    void SetValueText(const QString& text) { m_strValue = text; }

    int m_nKind = kPlain;
    int m_nKey = 0;
    QString m_strLabel;
    int m_nIndent = 0;                                           // 10 pixels per level
    QColor m_crBack = QApplication::palette().color(QPalette::Button); // label cell
    QColor m_crText = QColor(0, 0, 0);                           // label text
    QString m_strValue;
    bool m_bEnabled = true;
};
