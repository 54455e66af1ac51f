/*
 * Builds the pages of the options sheet: the constructors fill the controls from the stored
 * options through m_optionCtrl, and saving writes the controls' state back through the same
 * object. The base page supplies a top-aligned layout and notes in m_bStarted that it was shown,
 * which the sheet's caller asks for before it saves a page. The unit page goes another way: its
 * combo box keeps m_nUnit current, and SaveUnit writes that value.
 */
#include "shell/options/ui/OptionPage.h"

#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace {
constexpr unsigned IDS_MM = 2037;
constexpr unsigned IDS_INCH = 2038;
} // namespace

COptionPage::COptionPage(unsigned templateId, const QString& caption) : m_strCaption(caption)
{
    setObjectName(QString::number(templateId));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setAlignment(Qt::AlignTop);
}

COptionPage::~COptionPage() = default;

void COptionPage::showEvent(QShowEvent* event)
{
    // Not cleared when the page is hidden again, so a page left for another tab still counts as
    // shown.
    m_bStarted = true;
    QWidget::showEvent(event);
}

QCheckBox* COptionPage::AddCheckBox(int id, const QString& text, bool checked)
{
    // Needs the layout made by the base constructor; derived constructors can therefore call this
    // at once.
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::number(id));
    box->setChecked(checked);
    layout()->addWidget(box);
    return box;
}

COptionDispPage::COptionDispPage()
    : COptionPage(IDD, QStringLiteral("Unit setting")), m_nUnit(m_optionCtrl.GetUnitID())
{
    m_pUnit = new QComboBox(this);
    m_pUnit->setObjectName(QString::number(IDC_UNIT));
    // The item data is the unit id that gets written. It equals the item's position, and the
    // selection below relies on that.
    m_pUnit->addItem(platform::LoadString(IDS_MM), 0);
    m_pUnit->addItem(platform::LoadString(IDS_INCH), 1);
    // The item at the stored unit's position; none for a unit the list does not have.
    m_pUnit->setCurrentIndex(m_nUnit >= 0 && m_nUnit < m_pUnit->count() ? m_nUnit : -1);
    m_pUnit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pUnit->setMinimumWidth(120);
    layout()->addWidget(m_pUnit);
    // Connected after the first selection, so filling the list leaves m_nUnit alone. With a stored
    // unit of 5 no item is selected, and 5 is handed back on saving unless the operator picks an
    // item.
    connect(m_pUnit, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_nUnit = m_pUnit->itemData(index).toInt();
    });
}

bool COptionDispPage::SaveUnit()
{
    return m_optionCtrl.SetUnitID(m_nUnit);
}

COptionJobPage::COptionJobPage() : COptionPage(IDD, QStringLiteral("Operation "))
{
    m_pInkCalc = AddCheckBox(IDC_INK_CALC, QStringLiteral("Calculate ink consumption."), m_optionCtrl.IsInkCalc());
}

bool COptionJobPage::Save()
{
    return m_optionCtrl.SetInkCalc(m_pInkCalc->isChecked());
}

COptionLabelPage::COptionLabelPage() : COptionPage(IDD, QStringLiteral("Label"))
{
    m_pCheck[0] = AddCheckBox(IDC_DEVICE_PROFILE, QStringLiteral("Device profile name"),
                              m_optionCtrl.IsLabelDeviceProfile());
    m_pCheck[1] = AddCheckBox(IDC_IMAGE_FILE, QStringLiteral("Image file name"), m_optionCtrl.IsLabelImageFile());
    m_pCheck[2] = AddCheckBox(IDC_PROFILE_CONDITION, QStringLiteral("Default output condition"),
                              m_optionCtrl.IsLabelProfileCondition());
    m_pCheck[3] = AddCheckBox(IDC_PRINT_CONDITION, QStringLiteral("Actual output condition"),
                              m_optionCtrl.IsLabelPrintCondition());
    m_pCheck[4] = AddCheckBox(IDC_PROFILE_DATA, QStringLiteral("Information of profile data"),
                              m_optionCtrl.IsLabelProfileData());
}

bool COptionLabelPage::Save()
{
    // The chain stops at the first failed write: if the second fails, the first stays written and
    // the last three are not tried.
    return m_optionCtrl.SetLabelDeviceProfile(m_pCheck[0]->isChecked()) &&
           m_optionCtrl.SetLabelImageFile(m_pCheck[1]->isChecked()) &&
           m_optionCtrl.SetLabelProfileCondition(m_pCheck[2]->isChecked()) &&
           m_optionCtrl.SetLabelPrintCondition(m_pCheck[3]->isChecked()) &&
           m_optionCtrl.SetLabelProfileData(m_pCheck[4]->isChecked());
}
