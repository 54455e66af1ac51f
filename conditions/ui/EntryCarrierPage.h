#pragma once
// The carrier of an entry controller's settings (dialog template 137): a child sheet of
// sub-pages above an "Option" frame with the Import and Interrupt buttons. It owns its
// sub-pages, gives them the program font on a Japanese system, and keeps Enter from ending the
// wizard. The media-information and special-colour pages are built on it.

#include "wizard/ui/WizardCarrierPage.h"

#include <QFont>

class CProfileEntryCtrl;
class QGroupBox;

namespace tintcore {
class CProfileDataEntry;
}

class CEntryCarrierPage : public CWizardCarrierPage
{
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 137;
    enum : unsigned
    {
        IDC_OPTION = 1191,
        IDC_IMPORT_CREATION = 1211,
        IDC_IMPORT_EDIT = 1210,
        IDC_ENTER_KEEPER = 1024,
    };
    static constexpr unsigned IDS_STEP_TITLE = 1902;
    static constexpr unsigned IDS_IMPORT_DONE = 4015;

    ~CEntryCarrierPage() override;

    // The font the sub-pages take on a Japanese system.
    const QFont& GetCarrierFont() const { return m_font; }

protected:
    CEntryCarrierPage(unsigned guideId, unsigned captionId, int wizardKind, CProfileEntryCtrl* owner);

    // The child sheet ends just above the Option frame, which keeps to the page's bottom; call
    // before the base's OnInitDialog.
    void PlaceSheetAboveOption();
    // On a Japanese system the sub-pages' numbered controls and the tabs take the carrier font.
    void ApplyFontOnJapaneseSystem();
    void LoadSubPages();
    // The entry of the given type in the profile the wizard writes: the edit wizard's profile
    // as read from its file where there is one.
    tintcore::CProfileDataEntry* TargetEntry(int entryType) const;
    void ReportImportDone();

    void keyPressEvent(QKeyEvent* event) override;

private:
    QFont m_font;
};

// The "Option" frame of template 137 in a page (id 1191) at the bottom of the rectangle, with
// its buttons in a row: "Import..." for the creation (1211) and for the edit (1210) on the left,
// "Interrupt..." (1027) on the right. As high as its buttons need, at least the rectangle's
// height.
QGroupBox* MakeOptionFrame(QWidget* page, const QRect& place);
