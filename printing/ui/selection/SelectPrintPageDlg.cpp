/*
 * Lays out a fixed-size dialog with one button per chart page and turns a click into the 0-based
 * page number. All ten buttons are created, and those beyond the page count are hidden. Positions
 * are computed from the constants, without a layout object.
 */
#include "printing/ui/selection/SelectPrintPageDlg.h"

#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <QPushButton>

namespace {

constexpr unsigned IDS_CAPTION = 1990; // "There are %d pages of charts"

// The template's place of the buttons: two columns of five.
constexpr int kMargin = 12;
constexpr int kButtonWidth = 170;
constexpr int kButtonHeight = 26;
constexpr int kGap = 8;
constexpr int kRows = 5;

// Indexed by button number, so it needs at least kButtonCount words.
const char* const kOrdinals[] = {"first", "second",  "third",  "fourth", "fifth",
                                 "sixth", "seventh", "eighth", "ninth",  "tenth"};

} // namespace

CSelectPrintPageDlg::CSelectPrintPageDlg(QWidget* parent, int pageCount) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::Format(platform::LoadString(IDS_CAPTION), {pageCount}));
    // Up to five pages need one column only: its buttons take the room of both.
    const bool wide = pageCount * 2 <= kButtonCount;
    for (int i = 0; i < kButtonCount; ++i) {
        auto* button =
            new QPushButton(QStringLiteral("Prints the %1 page").arg(QLatin1String(kOrdinals[i])), this);
        button->setObjectName(QString::number(IDC_FIRST_PAGE + unsigned(i)));
        const int width = wide ? 2 * kButtonWidth + kGap : kButtonWidth;
        // Buttons fill the left column first: button 7 is in column 1, row 2, at x = 12 + 178 =
        // 190 and y = 12 + 2 * 34 = 80. Double-width buttons cover the second column, whose own
        // buttons are hidden in that case.
        button->setGeometry(kMargin + (i / kRows) * (kButtonWidth + kGap),
                            kMargin + (i % kRows) * (kButtonHeight + kGap), width, kButtonHeight);
        button->setVisible(i < pageCount);
        // The index is captured by value because the loop variable is gone when the click comes.
        connect(button, &QPushButton::clicked, this, [this, i] {
            m_nSelectedPage = i;
            done(platform::IDOK);
        });
    }
    const int columnsBottom = kMargin + kRows * (kButtonHeight + kGap);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QString::number(platform::IDCANCEL));
    close->setGeometry(kMargin + 2 * kButtonWidth + kGap - 90, columnsBottom + kGap, 90, kButtonHeight);
    connect(close, &QPushButton::clicked, this, &CSelectPrintPageDlg::reject);
    // Gives 24 + 340 + 8 = 372 by 182 + 16 + 26 + 12 = 236.
    setFixedSize(2 * kMargin + 2 * kButtonWidth + kGap, columnsBottom + 2 * kGap + kButtonHeight + kMargin);
}

void CSelectPrintPageDlg::reject()
{
    // Ends with the platform's cancel code, where QDialog's own reject would return
    // QDialog::Rejected.
    done(platform::IDCANCEL);
}
