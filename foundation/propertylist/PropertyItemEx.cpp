/*
 * Keeps a row's name and value, and deletes the row's controls with it.
 */
#include "foundation/propertylist/PropertyItemEx.h"

#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/SpinButtonCtrl.h"

#include <QCheckBox>
#include <QComboBox>

CPropertyItemEx::CPropertyItemEx(const QString& name, const QString& value) : m_strName(name), m_strValue(value) {}

CPropertyItemEx::~CPropertyItemEx()
{
    // A control already destroyed by its parent reads as null here, so deleting it does nothing.
    delete m_pSpin.data();
    delete m_pCheck.data();
    delete m_pEdit.data();
    delete m_pCombo.data();
}
