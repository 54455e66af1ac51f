/*
 * Lets the operator pick a curing preset and checks the profile's print condition against it.
 * FillPresetList reads the preset file and finds the selection, which ShowPresetInfo later needs
 * to read the rows of the picked preset into m_pPatterns; an empty m_pPatterns means no
 * restriction. UpdateInputState refreshes those rows, asks IsInputValid and sets the warning, the
 * Next button and the change button to match. OnChangeCondition writes a recommended condition
 * into the profile and runs the same check again. SaveEntry hands the preset number to the
 * controller.
 */
#include "conditions/ui/largeparam/LargeParameterInfoCuring500Page.h"

#include "conditions/ui/ChangeConditionDlg.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/ValueToStringSingleton.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/largeparam/LargeParameterCtrl.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardInfoListCtrl.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ProfileData.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// The rows of the sheet's information list, in their order.
enum InfoRow
{
    ROW_PRINTER,
    ROW_INKSET,
    ROW_OUTPUT,
    ROW_MEDIA,
    ROW_PASS,
    ROW_OVERPRINT,
    ROW_DIRECTION,
    ROW_HIGHSPEED,
    ROW_HALFTONE
};

constexpr unsigned IDS_PRINTER = 2406;
constexpr unsigned IDS_INKSET = 2407;
constexpr unsigned IDS_MEDIA = 2408;
constexpr unsigned IDS_OUTPUT = 2410;
constexpr unsigned IDS_PASS = 2419;
constexpr unsigned IDS_DIRECTION = 2420;
constexpr unsigned IDS_OVERPRINT = 1111;
constexpr unsigned IDS_HIGHSPEED = 1110;
constexpr unsigned IDS_HALFTONE = 1112;

// The control number in decimal becomes the object name, as for the other controls of this page,
// so that each can be looked up by its number.
QLabel* Label(QWidget* parent, unsigned id, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::number(id));
    return label;
}

} // namespace

CLargeParameterInfoCuring500Page::CLargeParameterInfoCuring500Page(unsigned captionId, int wizardKind, int,
                                                                   CProfileEntryCtrl* owner)
    : CWizardPage(IDD, captionId, wizardKind, 0, owner)
{
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(2, 1);
    grid->addWidget(Label(this, IDC_GUIDE, QStringLiteral("Please select an UV illumination setting.")), 0, 0, 1, 3);
    grid->addWidget(Label(this, IDC_PRESET_CAPTION, QStringLiteral("UV illumination")), 1, 0, 1, 2);
    m_comboPreset = new QComboBox(this);
    m_comboPreset->setObjectName(QString::number(IDC_PRESET));
    m_comboPreset->setMinimumWidth(220);
    grid->addWidget(m_comboPreset, 1, 2);
    grid->addWidget(Label(this, IDC_RECOMMENDED_CAPTION, QStringLiteral("Recommended\nprint condition")), 2, 0, 1,
                    2, Qt::AlignTop);
    m_editRecommended = new QPlainTextEdit(this);
    m_editRecommended->setObjectName(QString::number(IDC_RECOMMENDED));
    m_editRecommended->setReadOnly(true);
    m_editRecommended->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for four lines and a small margin: with a line height of 16 pixels the box is at least
    // 4 * 16 + 8 = 72 pixels high.
    m_editRecommended->setMinimumHeight(4 * fontMetrics().height() + 8);
    // A column per part of a line: the direction is the widest of the short parts.
    m_editRecommended->setTabStopDistance(fontMetrics().horizontalAdvance(platform::LoadString(1030)) + 16);
    // Three tab columns and the last text behind them must fit, since the box does not wrap. With
    // a direction text of 60 pixels a column is 76 wide, so the last part starts at 228.
    m_editRecommended->setMinimumWidth(int(m_editRecommended->tabStopDistance()) * 3 +
                                       fontMetrics().horizontalAdvance(platform::LoadString(2244)));
    grid->addWidget(m_editRecommended, 2, 2);
    m_pWarningIcon = Label(this, IDC_WARNING_ICON, QString());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    m_pWarningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    m_pWarningIcon->setAlignment(Qt::AlignTop);
    auto* warning = new QHBoxLayout;
    warning->addWidget(m_pWarningIcon, 0, Qt::AlignTop);
    // The warning keeps its room while hidden, so that the page does not move when it shows.
    m_pWarning = Label(this, IDC_WARNING, platform::LoadString(IDS_WARNING));
    m_pWarning->setWordWrap(true);
    for (QLabel* label : {m_pWarningIcon, m_pWarning}) {
        QSizePolicy policy = label->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        label->setSizePolicy(policy);
        label->hide();
    }
    warning->addWidget(m_pWarning, 1);
    grid->addLayout(warning, 3, 0, 1, 3);
    m_pChange = new QPushButton(QStringLiteral("Change the print condition"), this);
    m_pChange->setObjectName(QString::number(IDC_CHANGE_CONDITION));
    grid->addWidget(m_pChange, 4, 2, Qt::AlignRight);
    // The empty row below the button takes the spare height and keeps the controls together at the
    // top.
    grid->setRowStretch(5, 1);

    // The activated signal comes only from the operator's choice, not from setCurrentIndex. Code
    // that selects an item itself must therefore refresh the information and the warning on its
    // own, as OnInitDialog does.
    connect(m_comboPreset, &QComboBox::activated, this, [this] { RunCommand([this] { UpdateInputState(); }); });
    ConnectCommand(IDC_CHANGE_CONDITION, [this] { OnChangeCondition(); });
}

CLargeParameterInfoCuring500Page::~CLargeParameterInfoCuring500Page() = default;

CLargeParameterCtrl* CLargeParameterInfoCuring500Page::Ctrl() const
{
    return dynamic_cast<CLargeParameterCtrl*>(GetOwner());
}

int CLargeParameterInfoCuring500Page::SelectedPreset() const
{
    // The preset number is the item's data and not its index, because presets that are not offered
    // leave gaps. If presets 0, 1 and 3 are offered, index 2 stands for preset 3.
    const QVariant data = m_comboPreset->currentData();
    return data.isValid() ? data.toInt() : -1;
}

bool CLargeParameterInfoCuring500Page::FillPresetList()
{
    // Clearing also removes a "Not registered" item, so its flag goes back to false with it.
    m_comboPreset->clear();
    m_bNotRegistered = false;
    const CLargeParameterCtrl* ctrl = Ctrl();
    if (!ctrl)
        return false;
    m_presetFile = CUVCuringPresetFile::ReadInstalled();
    m_strSelection = m_presetFile.FindSelection(CUVCuringPresetFile::KIND_CURING, ctrl->GetPresetLookup());
    // An empty selection means that the file has nothing for this condition; OnInitDialog then
    // ends the wizard. A selection in which no preset is offered still returns true, with an empty
    // list.
    if (m_strSelection.isEmpty())
        return false;
    const int count = m_presetFile.GetSelectionCount(m_strSelection);
    for (int n = 0; n < count; ++n) {
        tagUVCuringPreset preset;
        // The preset is looked at only after a successful read, so a number that cannot be read is
        // left out like one that is not offered. The item keeps n, the number in the file.
        if (m_presetFile.ReadPreset(m_strSelection, n, preset) && preset.IsOffered())
            m_comboPreset->addItem(preset.strName, n);
    }
    return true;
}

bool CLargeParameterInfoCuring500Page::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    // The list first, so that the stored preset is looked up among the offered ones.
    if (!FillPresetList()) {
        platform::MessageBoxId(this, IDS_NO_PRESETS, platform::MB_ICONERROR);
        // Nothing is loaded or checked after the cancel, since there is no selection to read
        // presets from.
        CancelWizard();
        return true;
    }
    // The first offered preset is the fallback: LoadEntry leaves it selected when the stored one
    // is not in the list and the wizard is not the edit wizard.
    m_comboPreset->setCurrentIndex(0);
    LoadEntry();
    m_pWarningIcon->hide();
    m_pWarning->hide();
    // The edit wizard cannot switch the print condition from here, which is why UpdateInputState
    // has a warning text of its own for it.
    if (GetWizardKind() == WizardKind::Edit)
        m_pChange->hide();
    ShowPresetInfo();
    // Setting the index above does not emit activated, so the first check of the profile against
    // the preset has to be started here.
    UpdateInputState();
    SetCompleted(1);
    return true;
}

bool CLargeParameterInfoCuring500Page::LoadEntry()
{
    const CLargeParameterCtrl* ctrl = Ctrl();
    if (!ctrl)
        return true;
    // A lamp preset, where the controller has one, goes before the curing preset. SaveEntry writes
    // the same picked number to both kinds.
    const int preset = ctrl->m_bHasLampPreset ? ctrl->m_nLampPreset : ctrl->m_nCuringPreset;
    const int index = m_comboPreset->findData(preset);
    if (index >= 0) {
        m_comboPreset->setCurrentIndex(index);
        ShowPresetInfo();
        // Once the "Not registered" item has been added the list stays disabled, until
        // FillPresetList builds it anew.
        m_comboPreset->setEnabled(!m_bNotRegistered);
    } else if (GetWizardKind() == WizardKind::Edit) {
        AddNotRegisteredItem();
    }
    return true;
}

void CLargeParameterInfoCuring500Page::AddNotRegisteredItem()
{
    const int last = m_comboPreset->count() - 1;
    // The item is appended last and no preset from the file has the number -1, so a look at the
    // last item is enough to keep a second load from adding it twice.
    if (last >= 0 && m_comboPreset->itemData(last).toInt() == -1)
        return;
    m_comboPreset->addItem(platform::LoadString(IDS_NOT_REGISTERED), -1);
    m_comboPreset->setCurrentIndex(m_comboPreset->count() - 1);
    ShowPresetInfo();
    m_comboPreset->setEnabled(false);
    m_bNotRegistered = true;
}

bool CLargeParameterInfoCuring500Page::IsCurrentPresetListed()
{
    const CLargeParameterCtrl* ctrl = Ctrl();
    return ctrl && m_comboPreset->findData(ctrl->m_nCuringPreset) >= 0;
}

void CLargeParameterInfoCuring500Page::ShowPresetInfo()
{
    const int n = SelectedPreset();
    tagUVCuringPreset preset;
    // The number must be above 0: this leaves out preset 0, an empty list and the "Not registered"
    // item, the last two both giving -1.
    if (n > 0 && m_presetFile.ReadPreset(m_strSelection, n, preset)) {
        m_pPatterns = m_presetFile.ReadConditionRows(preset);
        m_strRecommended = CPrintConditionRows::RecommendedText(*m_pPatterns, preset.nPrintConditionFlag);
    } else {
        // Preset 0, the panel setting, restricts nothing; nor does a preset the file lacks.
        m_pPatterns.reset();
        m_strRecommended = QStringLiteral(" ");
    }
    // Passes the new text to the edit box by way of DoDataExchange.
    UpdateData(false);
}

bool CLargeParameterInfoCuring500Page::DoDataExchange(bool bSaveAndValidate)
{
    if (!bSaveAndValidate) {
        // The replacement works on a copy, because m_strRecommended must keep its "\r\n" for
        // GetRecommendedText. Nothing is read back when saving, as the box is read-only.
        QString shown = m_strRecommended;
        m_editRecommended->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    return true;
}

bool CLargeParameterInfoCuring500Page::IsInputValid()
{
    // Without restrictions the input is valid even when there is no profile; with restrictions a
    // missing profile counts as invalid.
    if (!m_pPatterns)
        return true;
    const CWizardProfile* profile = GetOwner() ? GetOwner()->GetProfileCtrl() : nullptr;
    return profile &&
           CPrintConditionRows::IsAllowed(*m_pPatterns, profile->GetPass(), profile->GetDirection(),
                                          profile->GetHighSpeed());
}

void CLargeParameterInfoCuring500Page::UpdateInputState()
{
    // The rows are read anew first, as IsInputValid judges by m_pPatterns and would otherwise
    // check against the preset picked before.
    ShowPresetInfo();
    if (IsInputValid()) {
        m_pWarningIcon->hide();
        m_pWarning->hide();
        EnableNextButton(true);
        // The change is offered only while the condition does not suit, so the button and the Next
        // button are enabled in turn, not together.
        m_pChange->setEnabled(false);
    } else {
        m_pWarningIcon->show();
        m_pWarning->setText(
            platform::LoadString(GetWizardKind() == WizardKind::Edit ? IDS_WARNING_EDIT : IDS_WARNING));
        m_pWarning->show();
        EnableNextButton(false);
        m_pChange->setEnabled(true);
    }
}

// Nothing to do here: the carrier page runs the import itself and then has this page load its
// entry again.
void CLargeParameterInfoCuring500Page::OnImport() {}

bool CLargeParameterInfoCuring500Page::SaveEntry()
{
    CLargeParameterCtrl* ctrl = Ctrl();
    if (!ctrl)
        return false;
    // With an empty list the controller's numbers stay as they are and are stored unchanged.
    if (m_comboPreset->currentIndex() >= 0) {
        const int preset = SelectedPreset();
        const int count = ctrl->GetParameterCount();
        // The picked number goes only to the kinds the controller has among its parameters. With a
        // lamp and a curing parameter and preset 3 picked, both become 3; other kinds are passed
        // over.
        for (int i = 0; i < count; ++i) {
            const int kind = ctrl->GetParameterKind(i);
            if (kind == CUVCuringPresetFile::KIND_LAMP)
                ctrl->m_nLampPreset = preset;
            else if (kind == CUVCuringPresetFile::KIND_CURING)
                ctrl->m_nCuringPreset = preset;
        }
    }
    ctrl->StoreParameters();
    return true;
}

void CLargeParameterInfoCuring500Page::OnChangeCondition()
{
    CLargeParameterCtrl* ctrl = Ctrl();
    CProfileCtrl* profile = ctrl ? ctrl->GetProfileCtrl() : nullptr;
    if (!m_pPatterns || !profile)
        return;
    // The values are taken before the setters run, since RefreshConditionInfo compares against
    // them to find what to highlight. The last field plays no part in that comparison.
    const tagPrintConditionRow previous{profile->GetPass(), profile->GetDirection(), profile->GetHighSpeed(), -1};
    CChangeConditionDlg dialog(this);
    dialog.SetConditionList(*m_pPatterns);
    dialog.SetCurrentCondition(previous.nPass, previous.nDirection, previous.nHighSpeed,
                               CPrintConditionRows::kOneLayer);
    // A cancelled dialog gives -1, which fails the range test below and leaves the profile
    // untouched.
    const int chosen = dialog.DoModal() == platform::IDOK ? dialog.GetSelection() : -1;
    if (chosen >= 0 && chosen < int(m_pPatterns->size())) {
        // A field the preset does not give stays as the profile has it.
        const tagPrintConditionRow row = (*m_pPatterns)[size_t(chosen)];
        // For example, a row with pass 8, direction -1 and high speed 1 turns a profile of 6, 0, 0
        // into 8, 0, 1: the direction is kept.
        if (row.nPass != -1)
            profile->SetPass(row.nPass);
        if (row.nDirection != -1)
            profile->SetDirection(row.nDirection);
        if (row.nHighSpeed != -1)
            profile->SetHighSpeed(row.nHighSpeed);
        if (CWizardSheet* sheet = GetWizardSheet()) {
            // The old rows go first, because RefreshConditionInfo only adds; without this the new
            // rows would stand below the old ones and the highlighted positions would be wrong.
            // ShowItems follows once all are in.
            if (CWizardInfoListCtrl* list = sheet->GetInfoList())
                list->ClearAll();
            RefreshConditionInfo(sheet, previous);
            if (CWizardInfoListCtrl* list = sheet->GetInfoList())
                list->ShowItems();
        }
    }
    // Runs after a cancel too, where it finds the old state; after a suitable change it hides the
    // warning and enables Next.
    UpdateInputState();
}

void CLargeParameterInfoCuring500Page::RefreshConditionInfo(CWizardSheet* sheet, const tagPrintConditionRow& previous)
{
    const CLargeParameterCtrl* ctrl = Ctrl();
    const CProfileCtrl* profile = ctrl ? ctrl->GetProfileCtrl() : nullptr;
    const CProfileCondition* condition = profile ? profile->GetCondition() : nullptr;
    if (!sheet || !condition)
        return;
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    const CValueToStringSingleton* texts = CValueToStringSingleton::GetInstance();
    const QString model = condition->GetModelCode();
    // The model's display values stand in for pass and overprint in its own TOVA mode.
    const bool tovaMode = models && models->GetTOVARes(model) == condition->GetOutputSettingModeKey();
    const QString notAvailable = platform::LoadString(CValueToStringSingleton::kNotAvailable);
    // A negative value reads as not available in either mode. With value 8 and display value 16
    // the text is "16" in TOVA mode and "8" otherwise. Without model data tovaMode is false, so
    // the 0 passed as display value below is not shown.
    auto setting = [&](int value, int display) {
        return value < 0 ? notAvailable : QString::number(tovaMode ? display : value);
    };
    const int pass = profile->GetPass();
    const int direction = profile->GetDirection();
    const int highSpeed = profile->GetHighSpeed();
    const bool v3 = profile->GetProfileData() && profile->GetProfileData()->IsV3();

    // The rows must be added in the order of InfoRow, because the highlighting below addresses
    // them by position. A row put in between needs its place in the enum as well.
    sheet->AddInfoItem(platform::LoadString(IDS_PRINTER), condition->GetPrinterName());
    sheet->AddInfoItem(platform::LoadString(IDS_INKSET), condition->GetInkSetName());
    sheet->AddInfoItem(platform::LoadString(IDS_OUTPUT), condition->GetOutputSettingName());
    sheet->AddInfoItem(platform::LoadString(IDS_MEDIA), condition->GetMediaDisplayName());
    sheet->AddInfoItem(platform::LoadString(IDS_PASS), setting(pass, models ? models->GetDisplayPass(model) : 0));
    sheet->AddInfoItem(platform::LoadString(IDS_OVERPRINT),
                       setting(profile->GetOverprint(), models ? models->GetDisplayLayer(model) : 0));
    sheet->AddInfoItem(platform::LoadString(IDS_DIRECTION), texts ? texts->GetPrintDirectionString(direction) : QString());
    sheet->AddInfoItem(platform::LoadString(IDS_HIGHSPEED), texts ? texts->GetOnOffString(highSpeed) : QString());
    const int halftone = profile->GetHalftone();
    sheet->AddInfoItem(platform::LoadString(IDS_HALFTONE),
                       texts ? (v3 ? texts->GetHalfToneExString(halftone) : texts->GetHalfToneString(halftone))
                             : QString());

    // One slot per print setting the change may touch; -1 marks no row.
    CWizardInfoListCtrl* list = sheet->GetInfoList();
    // If only the pass changed, the three slots get 4, -1, -1; if direction and high speed
    // changed, they get -1, 6, 7.
    const std::pair<bool, int> changed[] = {{pass != previous.nPass, ROW_PASS},
                                            {direction != previous.nDirection, ROW_DIRECTION},
                                            {highSpeed != previous.nHighSpeed, ROW_HIGHSPEED}};
    list->SetHighlightCount(int(std::size(changed)));
    for (int slot = 0; slot < int(std::size(changed)); ++slot)
        list->SetHighlightItem(slot, changed[slot].first ? changed[slot].second : -1);
}

void CLargeParameterInfoCuring500Page::keyPressEvent(QKeyEvent* event)
{
    // Enter must not end the step.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    CWizardPage::keyPressEvent(event);
}
