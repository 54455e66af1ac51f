/*
 * Shows a fixed set of print-condition values as read-only labels on a wizard page. The
 * constructor builds the labels from kRows and names each by its control number, and FillValues
 * later finds them by that name and sets their texts. The texts are made anew from a snapshot of
 * the source profile or, without one, the owner's profile, both at initialisation and at each
 * activation. The caption id picks the look: one caption gives white value boxes, another an extra
 * heading line.
 */
#include "conditions/ui/ConditionConfirm.h"

#include "conditions/firstsheet/ConditionConfirmModel.h"
#include "conditions/ui/ChoiceWidgets.h"
#include "conditions/ui/FirstSheetProfile.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/StringTable.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr unsigned IDS_SOURCE_CONDITION = 1117;

// FillValues writes through GetValue without a null test, so an id listed there needs its row
// here.
struct Row
{
    unsigned id;
    const char* label;
};
// The value statics in the order of the template; 1180 sits below the media name.
constexpr Row kRows[] = {
    {CConditionConfirm::IDC_PRINTER, "Printer"},      {CConditionConfirm::IDC_INKSET, "Ink set"},
    {CConditionConfirm::IDC_RESOLUTION, "Resolution"}, {CConditionConfirm::IDC_OVERPRINT, "Overprint"},
    {CConditionConfirm::IDC_PASS, "Pass"},            {CConditionConfirm::IDC_DIRECTION, "Direction"},
    {CConditionConfirm::IDC_MEDIA, "Media name"},     {CConditionConfirm::IDC_MEDIA_NAME_EN, ""},
    {CConditionConfirm::IDC_HIGHSPEED, "Hi speed print"}, {CConditionConfirm::IDC_HALFTONE, "Half tone"},
};

bool IsJapaneseSystem()
{
    const CAppParamSingleton* app = CAppParamSingleton::GetInstance();
    return app && app->IsJapanese();
}

} // namespace

// Row 0 is kept for the hidden source heading, so the ten entries of kRows land in grid rows 1 to
// 10; IDC_MEDIA_NAME_EN, the eighth, is in row 8.
CConditionConfirm::CConditionConfirm(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner)
    : CFirstSheetPage(kTemplate, captionId, wizardKind, value, owner), m_pConditionOwner(owner)
{
    // A guidance id of 0 leaves m_strMessage as the base class set it.
    if (const unsigned guide = CConditionConfirmModel::GetGuidanceId(wizardKind, captionId))
        m_strMessage = platform::LoadString(guide);
    QGridLayout* grid = MakePageLayout();
    auto* source = new QLabel(this);
    source->setObjectName(QString::number(IDC_SOURCE_CAPTION));
    source->hide();
    grid->addWidget(source, 0, 0, 1, 2);
    const bool white = captionId == CConditionConfirmModel::IDS_CONFIRM_CONDITION;
    int row = 1;
    for (const Row& r : kRows) {
        grid->addWidget(new QLabel(QString::fromLatin1(r.label), this), row, 0);
        auto* value = new QLabel(this);
        value->setObjectName(QString::number(r.id));
        value->setFrameShape(QFrame::StyledPanel);
        // Keeps the box one text line high even when its value is empty; a font height of 16 gives
        // 22 pixels.
        value->setMinimumHeight(fontMetrics().height() + 6);
        if (white) {
            // Without auto-fill the label would not paint its Window colour, and the white would
            // not show.
            value->setAutoFillBackground(true);
            QPalette palette = value->palette();
            palette.setColor(QPalette::Window, Qt::white);
            value->setPalette(palette);
        }
        grid->addWidget(value, row++, 1);
    }
    // Bound by the template but never filled.
    auto* nameEN = new QLabel(this);
    nameEN->setObjectName(QString::number(IDC_NAME_EN));
    nameEN->hide();
}

QLabel* CConditionConfirm::GetValue(unsigned id) const
{
    return findChild<QLabel*>(QString::number(id));
}

void CConditionConfirm::FillValues()
{
    // The source profile wins over the owner's. Both may be null; the snapshot is then empty.
    const CProfileCtrl* shown = m_pSourceProfile ? m_pSourceProfile : OwnerProfile(m_pConditionOwner);
    const CConditionConfirmTexts texts =
        CConditionConfirmModel::MakeTexts(MakeConditionSnapshot(shown), IsJapaneseSystem());
    // The table holds pointers into texts, so texts must live until the loop below has run.
    const std::pair<unsigned, const QString*> values[] = {
        {IDC_PRINTER, &texts.strPrinter},       {IDC_INKSET, &texts.strInkSet},
        {IDC_RESOLUTION, &texts.strResolution}, {IDC_OVERPRINT, &texts.strOverprint},
        {IDC_PASS, &texts.strPass},             {IDC_DIRECTION, &texts.strDirection},
        {IDC_MEDIA, &texts.strMedia},           {IDC_MEDIA_NAME_EN, &texts.strMediaNameEN},
        {IDC_HIGHSPEED, &texts.strHighSpeed},   {IDC_HALFTONE, &texts.strHalftone},
    };
    for (const auto& [id, text] : values)
        GetValue(id)->setText(*text);
}

bool CConditionConfirm::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    FillValues();
    SetCompleted(1);
    if (GetCaptionId() == CConditionConfirmModel::IDS_CONFIRM_SOURCE) {
        GetValue(IDC_SOURCE_CAPTION)->setText(platform::LoadString(IDS_SOURCE_CONDITION));
        GetValue(IDC_SOURCE_CAPTION)->show();
    }
    return true;
}

// Fills the labels again before the base class activates the page, so that changes made to the
// profile since OnInitDialog are shown.
bool CConditionConfirm::OnSetActive()
{
    FillValues();
    return CWizardPage::OnSetActive();
}

// The base runs first and can refuse with a negative result, which is passed on even if the model
// names a target. Otherwise a nonzero target replaces the base's result, and 0 keeps it.
int CConditionConfirm::OnWizardBack()
{
    const int base = CWizardPage::OnWizardBack();
    const int target = CConditionConfirmModel::GetBackTarget(
        m_pSourceProfile != nullptr, m_pSourceProfile && m_pSourceProfile->IsMediaNotListed());
    return target != 0 && base >= 0 ? target : base;
}

QString CConditionConfirm::GetStepTitle()
{
    return platform::LoadString(GetCaptionId());
}
