// The ink-consumption dialog offscreen: its rows per known ink in type order, and the saved report
// (label heading, the rows, and the dot counts only when the marker file lies under the root),
// every line ending in CR LF.

#include "foundation/propertylist/PropertyItem.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "printing/condition/PrintLabelData.h"
#include "printing/ui/InkConsumptionDlg.h"
#include "support/Gallery.h"
#include "support/TempInstallation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIODevice>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class LabelData : public CPrintLabelData
{
public:
    QStringList GetLines() const override { return {QStringLiteral("Profile:Demo gloss 720")}; }
    bool WriteReport(QIODevice* file) const override
    {
        return file->write("2026/12/17 10:00\r\n\r\nProfile:Demo gloss 720\r\nMedia:Gloss PVC\r\n") > 0;
    }
};

class InkConsumptionDlgTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        m_dialog.m_pConsumption = &m_consumption;
        m_dialog.m_pLabelData = &m_label;
        m_dialog.m_pDotCounts = &m_dots;
    }
    void Show()
    {
        m_dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
    }
    QByteArray Report() const
    {
        QByteArray report;
        EXPECT_TRUE(m_dialog.MakeReport(report));
        return report;
    }

    LabelData m_label;
    std::map<int, std::uint32_t> m_consumption = {{4, 12346}, {1, 2500}, {18, 900}, {131, 40}, {2, 0}};
    std::vector<DotCountData> m_dots = {DotCountData::Make(1, 2, 5000000000ll), DotCountData::Make(1, 1, 7),
                                        DotCountData::Make(1, 0, 3), DotCountData::Make(4, -1, 12),
                                        DotCountData::Make(18, 2, 99)};
    CInkConsumptionDlg m_dialog;
};

TEST_F(InkConsumptionDlgTest, ListsKnownInksInTypeOrder)
{
    Show();
    auto* list = m_dialog.findChild<CPropertyListCtrl*>(QString::number(CInkConsumptionDlg::ID_LIST));
    ASSERT_NE(list, nullptr);
    // Type 18 is not in the ink table: no row.
    ASSERT_EQ(list->count(), 4);
    const QStringList expected = {QStringLiteral("Cyan:2.50 ml"), QStringLiteral("Magenta:0.00 ml"),
                                  QStringLiteral("Black:12.35 ml"), QStringLiteral("Special1:0.04 ml")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list->GetItemDataPtr(i)->m_strLabel + u':' + list->GetItemDataPtr(i)->GetValueText(), expected[i]);
    // The values read in the list's text colour, not in the grey of a disabled row; a click
    // opens no editor.
    const QImage picture = list->viewport()->grab().toImage();
    const QRect row = list->visualItemRect(list->item(0));
    int darkest = 255;
    for (int y = row.top(); y < row.bottom() - 3; ++y) // above the etched line
        for (int x = row.center().x() + 5; x < row.right() - 10; ++x)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
    EXPECT_LT(darkest, qGray(list->palette().color(QPalette::Disabled, QPalette::WindowText).rgb()) - 40);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 20, row.center().y()));
    EXPECT_TRUE(m_dialog.findChildren<QLineEdit*>().isEmpty() ||
                !m_dialog.findChildren<QLineEdit*>().first()->isVisible());
    SaveGalleryPicture(&m_dialog, QStringLiteral("CInkConsumptionDlg"),
                       QStringLiteral("Ink consumption of a print run, per ink, with the report that can be saved"));
}

TEST_F(InkConsumptionDlgTest, ReportWithoutMarkerEndsAfterTheList)
{
    Show();
    EXPECT_EQ(Report(), QByteArray("2026/12/17 10:00\r\n\r\nProfile:Demo gloss 720\r\nMedia:Gloss PVC\r\n\r\n"
                                   "Cyan:2.50 ml\r\nMagenta:0.00 ml\r\nBlack:12.35 ml\r\nSpecial1:0.04 ml\r\n"));
}

TEST_F(InkConsumptionDlgTest, MarkerAddsTheDotCountsAndSaveWritesThem)
{
    m_install.WriteFile(QStringLiteral("Tmp/DotCount.txt"), "");
    Show();
    const QByteArray report = Report();
    // Full 64-bit counts; the size -1 has no letter; an ink outside the table is left out.
    EXPECT_TRUE(report.endsWith("Special1:0.04 ml\r\n<DotCount>\r\nCyan S:5000000000\r\nCyan M:7\r\nCyan L:3\r\n"
                                "Black :12\r\n"))
        << report.constData();
    EXPECT_EQ(report.count("\r\n"), report.count('\n'));
    EXPECT_EQ(report.count('\r'), report.count('\n'));

    // Through the button and the save dialog, which opens in the installation's folder, and the
    // next time in the folder the report went to.
    const QString path = m_install.Path(QStringLiteral("Job/ink.txt"));
    QStringList opened;
    const auto save = [&](const QString& as) {
        QTimer::singleShot(0, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            opened << files->directory().absolutePath();
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(as);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(m_dialog.findChild<QPushButton*>(QString::number(CInkConsumptionDlg::ID_SAVE)),
                          Qt::LeftButton);
    };
    save(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), report);
    save(QStringLiteral("again.txt"));
    EXPECT_EQ(opened, QStringList({QDir(m_install.Root()).absolutePath(), QFileInfo(path).absolutePath()}));
    EXPECT_TRUE(QFileInfo::exists(m_install.Path(QStringLiteral("Job/again.txt"))));
}

TEST_F(InkConsumptionDlgTest, MarkerWithoutCountsAddsNothing)
{
    m_install.WriteFile(QStringLiteral("Tmp/DotCount.txt"), "");
    m_dots.clear();
    Show();
    EXPECT_FALSE(Report().contains("<DotCount>"));
}

} // namespace
