/*
 * Drives the round two-icon button inside a visible page that records the messages the control
 * sends. The fixture writes the icons to a temporary folder, makes it the "icons" search path and
 * shows the page before a control is built. The tests then compare geometry, painted pixels, paint
 * counts and recorded messages. The clipboard test at the end stands apart and needs no fixture.
 */
#include "foundation/controls/CircleBtnCtrl.h"
#include "support/PaintCounter.h"
#include "foundation/controls/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Seen
{
    unsigned message;
    platform::WPARAM wParam;
    platform::LPARAM lParam;
    bool operator==(const Seen&) const = default;
};

// Stands in as the control's parent and keeps its messages in order of arrival. Returning true
// marks them as handled; other events go on to QWidget.
class Page : public QWidget
{
public:
    std::vector<Seen> seen;
    bool event(QEvent* e) override
    {
        if (e->type() == platform::MessageEvent::Type()) {
            auto* m = static_cast<platform::MessageEvent*>(e);
            seen.push_back({m->message(), m->wParam(), m->lParam()});
            return true;
        }
        return QWidget::event(e);
    }
};

using velmora::test::PaintCounter;

// Two 16 x 16 icons, red (on) and blue (off), as icon resources 501 and 502.
class CircleBtnTest : public ::testing::Test
{
protected:
    QTemporaryDir m_icons;
    Page m_page;

    void SetUp() override
    {
        QImage on(16, 16, QImage::Format_ARGB32);
        on.fill(Qt::red);
        on.save(m_icons.filePath("501.png"));
        QImage off(16, 16, QImage::Format_ARGB32);
        off.fill(Qt::blue);
        off.save(m_icons.filePath("502.png"));
        QDir::addSearchPath("icons", m_icons.path());
        m_page.resize(300, 300);
        m_page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_page));
    }
    // Search paths belong to the whole process, so the entry is removed before the temporary
    // folder goes away with the fixture.
    void TearDown() override { QDir::setSearchPaths("icons", {}); }
};

constexpr unsigned CLICK = CCircleBtnCtrl::WM_CIRCLE_CLICKED;
constexpr unsigned HOVER = CCircleBtnCtrl::WM_CIRCLE_HOVER;

} // namespace

TEST_F(CircleBtnTest, GeometryAndIcons)
{
    CCircleBtnCtrl ctrl(&m_page, QRect(10, 10, 100, 80), 33104, 501, 502, 1151);
    EXPECT_EQ(ctrl.objectName(), "1151");
    // The inner size is 17 less than the given rectangle each way: 100 x 80 gives 83 x 63. The
    // window adds a border of 5 on each side, which makes 93 x 73, and the mask keeps the ellipse
    // inside that border.
    EXPECT_EQ(ctrl.GetInnerWidth(), 83);
    EXPECT_EQ(ctrl.GetInnerHeight(), 63);
    EXPECT_EQ(ctrl.Window()->geometry(), QRect(2, 2, 93, 73));
    EXPECT_TRUE(QRect(5, 5, 83, 63).contains(ctrl.Window()->mask().boundingRect()));
    EXPECT_EQ(ctrl.Window()->mask().boundingRect().width(), 83);
    EXPECT_EQ(ctrl.Button()->geometry(), QRect(0, 0, 93, 73));
    EXPECT_FALSE(ctrl.GetCheck());

    // The 16 pixel icon covers 7 to 22 in both directions, so (6, 6) and (23, 23) are the first
    // background pixels outside its corners.
    QImage shot = ctrl.Button()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(7, 7), QColor(Qt::blue)) << "the off icon at (7, 7)";
    EXPECT_EQ(shot.pixelColor(6, 6), QColor(236, 233, 216));
    ctrl.SetCheck(true);
    EXPECT_TRUE(ctrl.GetCheck());
    shot = ctrl.Button()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(22, 22), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(23, 23), QColor(236, 233, 216));
}

TEST_F(CircleBtnTest, SetCheckRedrawsOnlyWhenTheIconChanges)
{
    CCircleBtnCtrl ctrl(&m_page, QRect(10, 10, 100, 80), 1, 501, 502, 2);
    // Paints still pending from the construction are let through first, so that the counter sees
    // only those caused by SetCheck.
    QApplication::processEvents();
    PaintCounter counter;
    ctrl.Button()->installEventFilter(&counter);
    ctrl.SetCheck(true);
    EXPECT_EQ(counter.paints, 1) << "drawn at once";
    ctrl.SetCheck(true);
    // Events are processed here so that a repaint merely queued by the second, unchanged SetCheck
    // would be counted too.
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    ctrl.SetCheck(false);
    EXPECT_EQ(counter.paints, 2);
}

TEST_F(CircleBtnTest, ClickAndHoverReachThePageWithTheControlId)
{
    CCircleBtnCtrl ctrl(&m_page, QRect(10, 10, 100, 80), 33104, 501, 502, 1151);
    const QPoint centre = ctrl.Button()->rect().center();
    QTest::mouseMove(ctrl.Button(), centre);
    QTest::mouseClick(ctrl.Button(), Qt::LeftButton, {}, centre);
    // The message's wParam is the control id 1151, not the command id 33104. The move reports
    // hover 1; the release reports hover 0 and then the click.
    const std::vector<Seen> expected = {{HOVER, 1151, 1}, {HOVER, 1151, 0}, {CLICK, 1151, 0}};
    ASSERT_GE(m_page.seen.size(), 3u);
    // Moves may repeat the hover; the release and the click come last, in this order.
    EXPECT_EQ(m_page.seen.front(), expected[0]);
    EXPECT_EQ(m_page.seen[m_page.seen.size() - 2], expected[1]);
    EXPECT_EQ(m_page.seen.back(), expected[2]);

    // Over the ring outside the ellipse: hover with lParam 0.
    m_page.seen.clear();
    QTest::mouseMove(&ctrl, QPoint(3, 3));
    ASSERT_FALSE(m_page.seen.empty());
    EXPECT_EQ(m_page.seen.back(), (Seen{HOVER, 1151, 0}));
}

TEST_F(CircleBtnTest, WithoutControlIdThePageGetsTheCommandId)
{
    // With a control id of 0 the click carries the command id 33104 in its place.
    CCircleBtnCtrl ctrl(&m_page, QRect(10, 10, 100, 80), 33104, 501, 502, 0);
    QTest::mouseClick(ctrl.Button(), Qt::LeftButton, {}, ctrl.Button()->rect().center());
    ASSERT_FALSE(m_page.seen.empty());
    EXPECT_EQ(m_page.seen.back(), (Seen{CLICK, 33104, 0}));
}

TEST_F(CircleBtnTest, ADisabledButtonSendsNothing)
{
    CCircleBtnCtrl ctrl(&m_page, QRect(10, 10, 100, 80), 1, 501, 502, 7);
    ctrl.setEnabled(false);
    const QPoint centre = ctrl.Button()->rect().center();
    QTest::mouseMove(ctrl.Button(), centre);
    QTest::mouseClick(ctrl.Button(), Qt::LeftButton, {}, centre);
    for (const Seen& s : m_page.seen)
        EXPECT_NE(s.message, HOVER);
    // Stricter than the loop above, which only names a hover: no message at all may have arrived.
    EXPECT_TRUE(m_page.seen.empty());
}

TEST(Clipboard, TextOrNothing)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("M\u00e9dia 1"));
    EXPECT_EQ(CClipboard().GetText(), QStringLiteral("M\u00e9dia 1"));
    // An image without text must give an empty string, just as a cleared clipboard does.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    clipboard->setImage(image);
    EXPECT_EQ(CClipboard().GetText(), "") << "an image only";
    clipboard->clear();
    EXPECT_EQ(CClipboard().GetText(), "");
}
