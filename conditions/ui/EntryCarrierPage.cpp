/*
 * Provides the common behaviour of a wizard page that carries a child sheet of sub-pages above a
 * frame of buttons. The constructor builds the frame and ties both import buttons to OnImport.
 * PlaceSheetAboveOption then looks the frame up by its id to bound the sheet. The font, loading
 * and destruction steps walk the same list, m_apSubPages, and allow for entries that have become
 * null.
 */
#include "conditions/ui/EntryCarrierPage.h"

#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "wizard/WizardServices.h"
#include "wizard/ui/ProfileEditSheet.h"
#include "tintcore/ProfileData.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>

namespace {

constexpr int kSheetBottomGap = 5;
constexpr int kDefaultSheetBottom = 200;
constexpr unsigned kFontFace = 200;
constexpr unsigned kFontSize = 201;
// Child controls of a sub-page that take the carrier's font.
constexpr unsigned kLastFontId = 9998;

// The number given as object name is what ties a button to its command and lets it be found again,
// so it must match the id used there.
void AddButton(QWidget* frame, QHBoxLayout* row, unsigned id, const QString& text)
{
    auto* button = new QPushButton(text, frame);
    button->setObjectName(QString::number(id));
    row->addWidget(button);
}

} // namespace

// The frame grows upwards and its bottom edge stays put. For QRect(4, 218, 482, 50) the bottom is
// 267: a height of 50 gives top 218, and a size hint of 60 gives top 208.
QGroupBox* MakeOptionFrame(QWidget* page, const QRect& place)
{
    auto* option = new QGroupBox(QStringLiteral("Option"), page);
    option->setObjectName(QString::number(CEntryCarrierPage::IDC_OPTION));
    auto* row = new QHBoxLayout(option);
    AddButton(option, row, CEntryCarrierPage::IDC_IMPORT_CREATION, QStringLiteral("Import..."));
    AddButton(option, row, CEntryCarrierPage::IDC_IMPORT_EDIT, QStringLiteral("Import..."));
    row->addStretch(1);
    AddButton(option, row, CWizardPage::IDC_INTERRUPT, QStringLiteral("Interrupt..."));
    const int height = std::max(place.height(), option->sizeHint().height());
    option->setGeometry(place.left(), place.bottom() + 1 - height, place.width(), height);
    return option;
}

CEntryCarrierPage::CEntryCarrierPage(unsigned guideId, unsigned captionId, int wizardKind, CProfileEntryCtrl* owner)
    : CWizardCarrierPage(kTemplate, captionId, wizardKind, 0, owner),
      m_font(platform::LoadString(kFontFace), platform::LoadString(kFontSize).toInt())
{
    SetTexts(guideId, IDS_STEP_TITLE);
    setMinimumSize(490, 270);
    MakeOptionFrame(this, QRect(4, 218, 482, 50));
    ConnectCommand(IDC_IMPORT_CREATION, [this] { OnImport(); });
    ConnectCommand(IDC_IMPORT_EDIT, [this] { OnImport(); });
}

CEntryCarrierPage::~CEntryCarrierPage()
{
    // The sub-pages are this page's: they go before the child sheet lets go of them.
    for (const auto& page : m_apSubPages)
        delete page.data();
    // The base class destructor runs after this one and must not meet the deleted pages in the
    // list.
    m_apSubPages.clear();
}

void CEntryCarrierPage::PlaceSheetAboveOption()
{
    QWidget* option = GetDlgItem(IDC_OPTION);
    SetSheetTop(0);
    if (option)
        SetBandBelowSheet(option, kSheetBottomGap);
    else
        SetSheetBottom(kDefaultSheetBottom);
}

// Acts on the pages and tabs that exist at the time of the call, so it has to run after they are
// made; sub-pages added later keep their own font.
void CEntryCarrierPage::ApplyFontOnJapaneseSystem()
{
    if (platform::SystemDefaultLangId() != platform::LANG_ID_JAPANESE)
        return;
    for (const auto& page : m_apSubPages) {
        if (!page)
            continue;
        // The search covers nested children too, so controls inside group boxes are reached.
        for (QWidget* child : page->findChildren<QWidget*>()) {
            bool numbered = false;
            const unsigned id = child->objectName().toUInt(&numbered);
            // toUInt gives 0 for a name that is no number, which would pass the limit; hence the
            // separate flag. "1024" takes the font, while "label5" and "9999" do not.
            if (numbered && id <= kLastFontId)
                child->setFont(m_font);
        }
    }
    if (m_pChildSheet && m_pChildSheet->GetTabControl())
        m_pChildSheet->GetTabControl()->setFont(m_font);
}

void CEntryCarrierPage::LoadSubPages()
{
    for (const auto& page : m_apSubPages)
        if (page)
            page->LoadEntry();
}

// The edit profile is preferred as soon as it exists: if it has no data the result is null, with
// no second try on the other profile. Null also stands for a missing owner, profile or entry, so
// callers must test it.
tintcore::CProfileDataEntry* CEntryCarrierPage::TargetEntry(int entryType) const
{
    const CWizardPageOwner* owner = GetOwner();
    if (!owner)
        return nullptr;
    const CWizardProfile* profile = owner->GetEditProfileCtrl() ? owner->GetEditProfileCtrl() : owner->GetProfileCtrl();
    tintcore::CProfileData* data = profile ? profile->GetProfileData() : nullptr;
    return data ? data->GetProfileDataEntryFromList(entryType) : nullptr;
}

void CEntryCarrierPage::ReportImportDone()
{
    platform::MessageBoxId(this, IDS_IMPORT_DONE, platform::MB_OK | platform::MB_ICONINFORMATION);
}

// Enter from the main keys or the keypad is accepted here and so goes no further up to the sheet.
// It reaches the base class just when the focused widget is the one named 1024; with no focus at
// all it is swallowed.
void CEntryCarrierPage::keyPressEvent(QKeyEvent* event)
{
    const QWidget* focus = QApplication::focusWidget();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(focus && focus->objectName() == QString::number(IDC_ENTER_KEEPER))) {
        event->accept();
        return;
    }
    CWizardCarrierPage::keyPressEvent(event);
}
