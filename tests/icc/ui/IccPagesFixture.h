#pragma once
// The ICC pages offscreen: the profile tests' installation (demo media database, model table,
// message boxes recorded and answered OK), a working profile with its job folder, an ICC entry
// controller owning the profile's ICC entry, the program's own page registrations, a page in
// a real wizard sheet, and a stand-in of the profile-creation program that records its
// arguments, leaves a chosen file at /g and exits with a chosen code.

#include "IccFixtures.h"
#include "ProfilePagesFixture.h"
#include "ProfileSamples.h"

#include "foundation/settings/AppParamSingleton.h"
#include "foundation/controls/IconButton.h"
#include "icc/ui/ICCOptionDlg.h"
#include "icc/ui/RegisterIccPages.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/charts/ChartCatalogueService.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/icm/ICMCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "shell/frame/Pictures.h"
#include "wizard/WizardButtons.h"
#include "wizard/WizardTestSupport.h"
#include "support/Gallery.h"
#include "tintcore/ICMEntry.h"
#include "tintcore/ProfileData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <lcms2.h>
#include <memory>

namespace iccui::test {

using wizardtest::Pump;

inline QByteArray SaveProfile(cmsHPROFILE h)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(h, nullptr, &size);
    QByteArray bytes(qsizetype(size), 0);
    cmsSaveProfileToMem(h, bytes.data(), &size);
    cmsCloseProfile(h);
    return bytes;
}
inline QByteArray RgbProfile()
{
    return SaveProfile(cmsCreate_sRGBProfile());
}
inline QByteArray LabProfile()
{
    return SaveProfile(cmsCreateLab2Profile(nullptr));
}
// A CMYK output profile of 17-point tables.
inline QByteArray CmykProfile(int grid = 17)
{
    iccfixtures::CmykProfileOptions options;
    options.grid = grid;
    return iccfixtures::MakeCmykOutputProfile(options);
}
// A profile as the creation program makes it: creator 'logo' and its three private tags, each
// a block of its type header and the payload given.
inline QByteArray LogoProfile(const QByteArray& measurement, const QByteArray& device,
                              const QByteArray& parameters, uint32_t creator = 0x6C6F676F)
{
    iccfixtures::CmykProfileOptions options;
    options.creator = creator;
    const auto block = [](const QByteArray& payload) { return iccfixtures::TagBlock(0x64617461, payload); };
    if (!measurement.isNull())
        options.rawTags.push_back({0x43494544, block(measurement)}); // 'CIED'
    if (!device.isNull())
        options.rawTags.push_back({0x44657644, block(device)}); // 'DevD'
    if (!parameters.isNull())
        options.rawTags.push_back({0x506D7472, block(parameters)}); // 'Pmtr'
    return iccfixtures::MakeCmykOutputProfile(options);
}

// Answers the next modal dialog of that class with a click on the button of that id (none for
// another id: the dialog is closed), after the check's look at it.
template <class Dialog>
void ClickInNextDialog(unsigned buttonId, const std::function<void(Dialog*)>& check = {})
{
    wizardtest::AnswerNext<Dialog>([buttonId, check](Dialog* dialog) {
        if (check)
            check(dialog);
        if (auto* button = dialog->template findChild<QAbstractButton*>(QString::number(buttonId)))
            QTest::mouseClick(button, Qt::LeftButton);
    });
}

class IccPagesTest : public profile::test::ProfileTest
{
protected:
    static constexpr const char* kWorkFolder = "20260101_120000_000/";

    void SetUp() override
    {
        ProfileTest::SetUp();
        ASSERT_NE(Store(), nullptr);
        EnsurePictures();
        RegisterIccPages();
        m_profile.CreateNew();
        // The program's own chart catalogue in place of the doubles': the make pages show the
        // installation's instrument and its charts' pictures.
        InstallChartCatalogue();
    }
    void TearDown() override
    {
        DropSheet();
        ProfileTest::TearDown();
    }
    // The pages go before their sheet, as the launcher lets them go.
    void DropSheet()
    {
        for (QPointer<CWizardPage>& page : m_pages)
            delete page.data();
        m_pages.clear();
        m_sheet.reset();
    }
    void AddToSheet(CWizardPage* page)
    {
        m_pages.emplace_back(page);
        m_sheet->AddPage(page);
    }

    static QString AppPath(int id)
    {
        QString path;
        CAppParamSingleton::GetInstance()->GetPath(id, path);
        return path;
    }
    QString WorkPath(int id) const
    {
        QString path;
        CAppParamSingleton::GetInstance()->GetPathIn(id, QString::fromLatin1(kWorkFolder), path);
        return path;
    }
    QString Created() const { return WorkPath(CAppParamSingleton::PATH_FILE_ICC); }
    QString Program() const { return AppPath(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE); }

    // The working profile of an ICC creation (its CMYK condition) or of a device profile
    // (BuildV3Profile), with the job folder made; the controller owns the profile's ICC entry
    // (the dummy profile for an ICC creation).
    void UseIccCreation()
    {
        ASSERT_TRUE(m_profile.CreateIccCondition());
        m_entry.reset(new tintcore::CICMEntry);
        m_ctrl.SetProfileCtrl(&m_profile);
        ASSERT_TRUE(m_ctrl.InitEntry(m_entry.get()));
        m_ctrl.SetEntry(m_entry.get());
        MakeWorkFolder();
    }
    void UseDeviceProfile()
    {
        profile::test::BuildV3Profile(m_profile, profile::test::kGloss);
        m_ctrl.SetProfileCtrl(&m_profile);
        m_ctrl.SetEntry(m_profile.GetProfileData()->GetProfileDataEntryFromList(tintcore::ENTRY_ICM));
        MakeWorkFolder();
    }
    void MakeWorkFolder()
    {
        m_profile.SetWorkFolder(QString::fromLatin1(kWorkFolder));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Created()).path()));
    }
    // The controller's entry holds these profile bytes, complete.
    void OwnProfile(const QByteArray& icc)
    {
        tintcore::CProfileDataEntry* entry = m_ctrl.GetEntry();
        entry->SetBufferData(icc);
        ASSERT_TRUE(entry->BufferToData());
        entry->SetComplete(true);
    }

    // The page of that class made by the program's registration, in a sheet of its own.
    template <class Page>
    Page* MakePage(const char* className, unsigned captionId, int kind, int sheetMode = SHEET_MODE_MAIN,
                   int headerKind = 2)
    {
        DropSheet();
        m_sheet = std::make_unique<CWizardSheet>(sheetMode, headerKind);
        auto* page = dynamic_cast<Page*>(
            CProfilePageFactory::Create(QString::fromLatin1(className), captionId, kind, &m_ctrl));
        EXPECT_NE(page, nullptr) << className;
        if (page) {
            page->SetStepCaption(1, 1);
            AddToSheet(page);
        }
        m_sheet->SetWizardMode();
        return page;
    }
    // Runs the sheet with the script inside it.
    int Run(const std::function<void()>& script) { return wizardtest::RunSheet(*m_sheet, script); }

    // The stand-in of the profile-creation program: it records its arguments (one a line, in
    // "<program>.args"), copies the source (if any) to the path after /g, writes the reason (if
    // any) on standard error and exits with the code.
    void WriteProgram(const QString& source, int exitCode, const QByteArray& reason = {})
    {
        QByteArray body = "printf '%s\\n' \"$@\" > \"$0.args\"\n"
                          "out=''; prev=''\n"
                          "for a in \"$@\"; do [ \"$prev\" = /g ] && out=\"$a\"; prev=\"$a\"; done\n";
        if (!source.isEmpty())
            body += "cp '" + source.toUtf8() + "' \"$out\"\n";
        if (!reason.isEmpty())
            body += "echo '" + reason + "' >&2\n";
        body += "exit " + QByteArray::number(exitCode) + "\n";
        wizardtest::WriteScript(Program(), body);
        QFile::remove(Program() + QStringLiteral(".args"));
    }
    // A file with the bytes, for the program to leave.
    QString Source(const QString& name, const QByteArray& bytes)
    {
        const QString path = TempPath(name);
        EXPECT_TRUE(profile::test::WriteBytes(path, bytes));
        return path;
    }
    QStringList ProgramArguments() const
    {
        QFile file(Program() + QStringLiteral(".args"));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<not run>")};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Clicks the page's button and waits until the sheet, hidden while the program runs, is
    // back (the end handled).
    bool ClickAndWaitForProgram(CWizardPage* page, unsigned buttonId)
    {
        QWidget* button = page->GetDlgItem(buttonId);
        EXPECT_TRUE(button && button->isVisible() && button->isEnabled()) << buttonId;
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return WaitForSheet();
    }
    bool WaitForSheet()
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_sheet->isVisible() && clock.elapsed() < 20000)
            QTest::qWait(20);
        Pump();
        return m_sheet->isVisible();
    }
    bool Shown(unsigned id) const { return m_messages.contains(platform::LoadString(id)); }

    CProfileCtrl m_profile;
    std::unique_ptr<tintcore::CProfileDataEntry> m_entry;
    CICMCtrl m_ctrl;
    std::unique_ptr<CWizardSheet> m_sheet;
    std::vector<QPointer<CWizardPage>> m_pages;
    wizardtest::ServiceDoubles m_services;
};

} // namespace iccui::test
