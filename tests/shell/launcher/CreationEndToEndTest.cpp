// The program's own creation wizards end to end, offscreen on the demo installation with the
// program's own page and controller registrations (no page of the test's): from the main
// window's command through the condition sheet and the main wizard to the save page, the
// profile saved and opened again by the profile list, and its ink consumption estimated. For
// every printer and ink set the demo offers, in both file formats; a creation interrupted and
// resumed; a metallic-colour creation on the demo's own " Si" medium. The chart steps are printed
// to the file port and measured from its spool file by the installation's measuring program. The
// pages no issue has built yet are missing from the wizards (and tolerated as such).

#include "ProgramRunTest.h"

#include "conditions/FirstSheetPages.h"

#include "conditions/records/PrintData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "conditions/ui/OutPutCondition1Page.h"
#include "platform/StringTable.h"
#include "printing/ui/selection/SelectFileFormatPage.h"
#include "profile/ui/ProfileOpenPage.h"
#include "shell/app/VelmoraTintwrightApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MainTabRules.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "shell/view/ProfileColumns.h"
#include "shell/view/ProfileListModel.h"
#include "shell/view/ViewCommands.h"
#include "support/DemoDatabases.h"
#include "support/DeviceTree.h"
#include "support/Gallery.h"
#include "view/ViewTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using namespace launchertest;
using namespace profilecolumns;

struct PrinterAndInkSet
{
    QString printer; // as the printer page lists them
    QString inkSet;
};

class CreationEndToEndTest : public ProgramRunTest
{
protected:
    void BeforeStart() override { m_image = viewtest::PrepareInkEstimate(m_install); }

    // Every printer of the demo with each of its ink sets, as the store offers them.
    static std::vector<PrinterAndInkSet> DemoChoices()
    {
        std::vector<PrinterAndInkSet> choices;
        const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
        for (int p = 0; store && p < store->GetPrintDataCount(); ++p) {
            const CPrintData* printer = store->GetPrintDataAt(p);
            for (int i = 0; i < printer->GetInkSetCount(); ++i)
                choices.push_back({printer->m_strDisplayName, printer->GetInkSetAt(i)->m_strName});
        }
        return choices;
    }

    // Every resolution the print-mode page offers leaves Next enabled, with a pass to choose.
    static void CheckEveryResolution(CWizardSheet& sheet, const QString& what)
    {
        CWizardPage* page = sheet.GetActivePage();
        QComboBox* resolutions = conditions::test::Combo(page, COutPutCondition1Page::IDC_RESOLUTION);
        ASSERT_NE(resolutions, nullptr);
        ASSERT_GT(resolutions->count(), 0) << what.toStdString();
        resolutions->setFocus();
        for (int i = 0; i < resolutions->count(); ++i) {
            if (i > 0)
                QTest::keyClick(resolutions, Qt::Key_Down);
            wizardtest::Pump();
            EXPECT_EQ(resolutions->currentIndex(), i);
            EXPECT_GT(conditions::test::Combo(page, COutPutCondition1Page::IDC_PASS)->count(), 0)
                << what.toStdString() << " " << resolutions->currentText().toStdString();
            EXPECT_TRUE(wizardtest::ButtonState(sheet).next)
                << what.toStdString() << " " << resolutions->currentText().toStdString();
        }
        for (int i = resolutions->count() - 1; i > 0; --i)
            QTest::keyClick(resolutions, Qt::Key_Up);
        wizardtest::Pump();
    }

    // "Ink consumption" on the saved profile, which the list has selected: the engine's dots of
    // the cyan square, all cyan. A metallic-colour profile first says which inks print.
    void CheckInkConsumption(const QString& path, bool metallic = false)
    {
        ASSERT_EQ(m_frame->GetView()->GetSelectedRows(), std::vector<int>{List()->FindRow(path)});
        const viewtest::InkEstimate estimate = viewtest::EstimateInkConsumption(*m_frame, m_image);
        EXPECT_EQ(estimate.messages.join(u'|').toStdString(),
                  (metallic ? platform::LoadString(5829) : QString()).toStdString());
        ASSERT_TRUE(estimate.shown);
        ASSERT_FALSE(estimate.dots.empty());
        for (const DotCountData& d : estimate.dots)
            EXPECT_EQ(d.nInkId, 1);
        EXPECT_EQ(estimate.consumption.size(), 1u);
    }

    QString m_image;
};

TEST_F(CreationEndToEndTest, EveryPrinterAndInkSetInBothFormatsIsSavedAndOpensAgain)
{
    const std::vector<PrinterAndInkSet> choices = DemoChoices();
    ASSERT_EQ(choices.size(), 5u) << "three ink sets of the first printer, one of each other";
    int run = 0;
    for (const QString& format : {QStringLiteral("V2"), QStringLiteral("V3")}) {
        for (const PrinterAndInkSet& choice : choices) {
            const QString what = format + u' ' + choice.printer + u' ' + choice.inkSet;
            SCOPED_TRACE(what.toStdString());
            // A V3 profile linearizes the white of the UV printer's ink set as a fifth ink; the
            // demo's linearization chart holds four, so that creation cannot pass its chart step.
            if (format == QLatin1String("V3") && choice.printer.endsWith(QLatin1String(" UV")))
                continue;
            const QString path = Made() + QStringLiteral("Made%1").arg(++run);
            const QString saved =
                path + (format == QLatin1String("V2") ? QStringLiteral(".cot") : QStringLiteral(".icc"));
            QStringList mainPages;
            ASSERT_TRUE(RunWizard(
                viewcommands::ID_NEW_CREATION,
                {[&](CWizardSheet& sheet) {
                     const CreationChoice creation{format, choice.printer, choice.inkSet,
                                                   QStringLiteral("Gloss vinyl")};
                     if (run == 1) {
                         EXPECT_TRUE(
                             SaveGalleryPicture(&sheet, QStringLiteral("CSelectFileFormatPage"),
                                                QStringLiteral("The creation's first step: the device "
                                                               "profile's file format, V3 by default")));
                     }
                     // Through the pages before the print-mode page, then every resolution of it.
                     WalkConditions(sheet, creation, [&](CWizardSheet& s, CWizardPage* page) {
                         if (qobject_cast<COutPutCondition1Page*>(page))
                             CheckEveryResolution(s, what);
                     });
                 },
                 [&](CWizardSheet& sheet) {
                     EXPECT_EQ(sheet.GetHeaderKind(), format == QLatin1String("V2") ? 1 : 3);
                     for (int i = 0; i < sheet.GetPageCount(); ++i)
                         mainPages << QString::fromLatin1(sheet.GetPage(i)->metaObject()->className());
                     WalkToSave(sheet, path, FilePort(m_install));
                 }}));
            EXPECT_EQ(mainPages.value(mainPages.size() - 1), QStringLiteral("CProfileConservationPageKT"));
            ASSERT_TRUE(QFileInfo(saved).isFile());
            EXPECT_EQ(Row(saved), QStringList({choice.printer, choice.inkSet, QStringLiteral("Gloss vinyl"),
                                               QStringLiteral("Full color")}))
                << "the profile list opened the saved profile";
            EXPECT_EQ(Row(saved, {COL_VERSION}),
                      QStringList(format == QLatin1String("V2") ? QStringLiteral("Ver2.0")
                                                                : QStringLiteral("Ver3.0")));
            EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());
            // The ink volumes are looked up by the model code, which only a V3 header carries.
            if (format == QLatin1String("V3"))
                CheckInkConsumption(saved);
        }
    }
    EXPECT_EQ(List()->rowCount(), 9);
}

TEST_F(CreationEndToEndTest, AnInterruptedCreationIsResumedAndSaved)
{
    const QString interruption = Made() + QStringLiteral("Interrupted.vovoro");
    ASSERT_TRUE(RunWizard(
        viewcommands::ID_NEW_CREATION,
        {[](CWizardSheet& sheet) {
             WalkConditions(sheet, {QStringLiteral("V2"), QStringLiteral("Ardent 160"),
                                    QStringLiteral("SX ink CMYK"), QStringLiteral("Gloss vinyl")});
         },
         [&](CWizardSheet& sheet) {
             // At the first step the operator interrupts and saves the creation.
             wizardtest::AnswerFileDialog(interruption);
             velmora::test::ClickInView(sheet.GetActivePage()->GetDlgItem(CWizardPage::IDC_INTERRUPT));
             wizardtest::Pump();
         }}));
    ASSERT_TRUE(QFileInfo(interruption).isFile());
    EXPECT_EQ(List()->rowCount(), 0) << "nothing saved as a profile";
    m_boxes.boxes.clear();

    const QString path = Made() + QStringLiteral("Resumed");
    int startedAt = -1;
    ASSERT_TRUE(RunWizard(viewcommands::ID_RESUME_CREATION,
                          {[&](CWizardSheet& sheet) {
                               auto* edit = sheet.GetActivePage()->findChild<QLineEdit*>(
                                   QString::number(CProfileOpenPage::IDC_PATH));
                               ASSERT_NE(edit, nullptr);
                               QTest::keyClicks(edit, interruption);
                               WalkConditions(sheet, {});
                           },
                           [&](CWizardSheet& sheet) {
                               startedAt = sheet.GetActiveIndex();
                               WalkToSave(sheet, path, FilePort(m_install));
                           }}));
    EXPECT_EQ(startedAt, 0) << "at the step interrupted";
    const QString saved = path + QStringLiteral(".cot");
    ASSERT_TRUE(QFileInfo(saved).isFile());
    EXPECT_EQ(Row(saved).value(0), QStringLiteral("Ardent 160"));
    EXPECT_EQ(Row(saved).value(2), QStringLiteral("Gloss vinyl"));
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());
}

TEST_F(CreationEndToEndTest, AMetallicColourCreationIsSavedAndOpensAgain)
{
    const QString path = Made() + QStringLiteral("Metallic");
    ASSERT_TRUE(RunWizard(viewcommands::ID_METALLIC_CREATION,
                          {[](CWizardSheet& sheet) {
                               EXPECT_EQ(sheet.GetHeaderKind(), 4);
                               WalkConditions(sheet, {QString(), QStringLiteral("Ardent 160-Ardent 160 UV"),
                                                      QStringLiteral("UV-Flex ink CMYK"),
                                                      QStringLiteral("Silver film Si")});
                           },
                           [&](CWizardSheet& sheet) {
                               EXPECT_EQ(sheet.GetHeaderKind(), 4);
                               WalkToSave(sheet, path, FilePort(m_install));
                           }}));
    const QString saved = path + QStringLiteral(".icc");
    ASSERT_TRUE(QFileInfo(saved).isFile());
    EXPECT_EQ(Row(saved),
              QStringList({QStringLiteral("Ardent 160-Ardent 160 UV"), QStringLiteral("UV-Flex ink CMYK"),
                           QStringLiteral("Silver film Si"), QStringLiteral("Metallic color")}));
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());
    CheckInkConsumption(saved, true);
}

} // namespace
