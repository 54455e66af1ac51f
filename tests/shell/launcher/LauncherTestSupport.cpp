/*
 * Lets launcher tests run the wizard without a user and check what it did. The launcher's factory
 * methods hand out subclasses of the profile, entry list and busy window that write to one shared
 * log, so a test can compare the order in which they are created and destroyed. Where a sheet
 * would be shown, its state is copied into a record and a test-supplied script decides the result.
 * The remaining helpers add media rows, select a demo condition, write a V2 profile and turn page
 * requests that nothing registers into test failures.
 */
#include "LauncherTestSupport.h"

#include "../../profile/ProfileSamples.h"
#include "conditions/records/PrintData.h"
#include "platform/MessageBox.h"
#include "profile/entries/ProfilePageFactory.h"
#include "shell/app/WizardRegistrations.h"
#include "tintcore/CurveData.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"
#include "wizard/ui/WizardInfoListCtrl.h"
#include "wizard/ui/WizardStatusTree.h"

#include "ledgerwell/engine/ProfileDataBase.h"
#include "support/DemoDatabases.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace launchertest {

namespace {

// The log is borrowed, so it must outlive the profile. The entry is written in the derived
// destructor body, before the base class is torn down.
class LoggedProfile : public CProfileCtrl
{
public:
    explicit LoggedProfile(Log* log) : m_log(log) {}
    ~LoggedProfile() override { m_log->push_back("profile deleted"); }

private:
    Log* m_log;
};

class LoggedEntryItems : public CEntryItem
{
public:
    explicit LoggedEntryItems(Log* log) : m_log(log) {}
    ~LoggedEntryItems() override { m_log->push_back("entry list deleted"); }

private:
    Log* m_log;
};

class LoggedBusyWindow : public CMessageDialogTWR
{
public:
    LoggedBusyWindow(unsigned textId, QWidget* parent, Log* log) : CMessageDialogTWR(textId, parent), m_log(log)
    {
        // The base dialog is already constructed here; text ID 120 would log "busy window 120".
        m_log->push_back("busy window " + std::to_string(textId));
    }
    ~LoggedBusyWindow() override { m_log->push_back("busy window deleted"); }

private:
    Log* m_log;
};

} // namespace

// Returns false if the database can't be opened or the statement fails. OR IGNORE skips rows that
// clash with an existing key, so that alone doesn't make a repeated call fail.
bool AddMedia(const TempInstallation& install, bool metallic)
{
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    QString sql = QStringLiteral("INSERT OR IGNORE INTO MediaName_TWR VALUES ('000100001','光沢塩ビ','Gloss vinyl','Gloss vinyl IN','PVC0')");
    // Extends the same VALUES list, which is why the closing semicolon is added only when the
    // statement is executed.
    if (metallic)
        sql += QStringLiteral(",('000100002','メタリック Si','Metallic Si','Metallic IN Si','FLM0')");
    sqlite3* db = nullptr;
    const QString path = velmora::test::LocalProfileFolder(install) + QStringLiteral("Profile");
    bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, (sql + u';').toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Runs after a failed open too, since sqlite3_open can still hand back a handle that needs
    // releasing; closing a null handle does nothing.
    sqlite3_close(db);
    return ok;
}

// A failed ASSERT returns from this function only, so the caller carries on with a partly filled
// condition unless it checks for fatal failures.
void ChooseDemoCondition(CProfileCtrl* profile)
{
    ASSERT_NE(profile, nullptr);
    CProfileCondition* condition = profile->GetCondition();
    ASSERT_NE(condition, nullptr);
    ASSERT_TRUE(condition->SelectPrinter(QStringLiteral("VM1601001")));
    ASSERT_TRUE(condition->SelectInkSet(QStringLiteral("0040100101")));
    // Needs the printer selected above, because the output setting is taken from it.
    condition->SetOutputSetting(condition->GetPrinter()->GetOutputSettingAt(0));
    // Same ID as the gloss vinyl row that AddMedia inserts.
    ASSERT_TRUE(condition->SelectMedia(QStringLiteral("000100001")));
    profile->SetPass(8);
    profile->SetDirection(1);
}

const QStringList& NotYetBuiltPages()
{
    // None left: every page the program asks for is built.
    static const QStringList names;
    return names;
}

MissingPageWatch::MissingPageWatch(QStringList tolerated) : m_tolerated(std::move(tolerated))
{
    CProfilePageFactory::SetMissingObserver([this](const QString& className) { missing << className; });
}

MissingPageWatch::~MissingPageWatch()
{
    // The observer captures this, so it is removed before the object goes away.
    CProfilePageFactory::SetMissingObserver({});
    // A name requested twice is listed twice and gives two failures.
    for (const QString& name : missing)
        if (!m_tolerated.contains(name))
            ADD_FAILURE() << "the program asks the page factory for " << name.toStdString()
                          << ", which nothing registers";
}

LaunchPages::LaunchPages() : watch(QStringList())
{
    RegisterWizardParts();
    unsigned templateId = 500;
    for (const QString& name : NotYetBuiltPages()) {
        const unsigned id = templateId++;
        // Not built yet: a test page stands in.
        CProfilePageFactory::Register(name,
                                      [this, name, id](unsigned caption, int kind, CProfileEntryCtrl* owner) {
                                          auto* page = new LaunchTestPage(name, id, caption, kind, owner);
                                          made.emplace_back(page);
                                          return page;
                                      });
    }
}

LaunchPages::~LaunchPages()
{
    RemoveStandIns();
}

// Names are tolerated once unregistered, so a later request for one isn't reported when the watch
// is destroyed. The destructor body calls this while the watch member is still alive.
void LaunchPages::RemoveStandIns()
{
    for (const QString& name : NotYetBuiltPages()) {
        CProfilePageFactory::Unregister(name);
        watch.Tolerate(name);
    }
}

QString ClassOf(const CWizardPage* page)
{
    if (const auto* test = dynamic_cast<const LaunchTestPage*>(page))
        return test->className;
    return page ? QString::fromLatin1(page->metaObject()->className()) : QString();
}

// The snapshot is taken before the script runs, so it shows the sheet as it was opened, not what
// the script changed.
int ScriptedLauncher::RunSheet(CWizardSheet& sheet, int startPage)
{
    SheetRun run;
    run.mode = sheet.GetSheetMode();
    run.headerKind = sheet.GetHeaderKind();
    run.startPage = startPage;
    run.busyWindowOpen = GetBusyWindow() != nullptr;
    run.cancelWithoutAsking = CWizardPage::IsCancelWithoutAsking();
    static const QRegularExpression step(QStringLiteral("\\[\\d+/\\d+\\]"));
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        CWizardPage* page = sheet.GetPage(i);
        run.classes << ClassOf(page);
        // Keeps just the step counter: "Media [2/5]" gives "[2/5]". A title without one adds an
        // empty string, so captions stay aligned with classes.
        run.captions << step.match(page->GetPageTitle()).captured(0);
        run.activated.push_back(page->IsActivated());
        run.endModes.push_back(page->GetEndMode());
    }
    if (const CWizardStatusTree* tree = sheet.GetStatusTree())
        for (const auto& item : tree->GetItems())
            run.steps << item->m_strTitle;
    if (const CWizardInfoListCtrl* list = sheet.GetInfoList())
        for (const CInfoListItem& item : list->GetItems())
            run.info << item.m_strName + u'=' + item.m_strValue;
    // Without a script the sheet counts as cancelled.
    const int result = script ? script(sheet, run) : platform::IDCANCEL;
    sheets.push_back(run);
    return result;
}

std::unique_ptr<CProfileCtrl> ScriptedLauncher::NewProfileCtrl()
{
    return std::make_unique<LoggedProfile>(m_log);
}

std::unique_ptr<CEntryItem> ScriptedLauncher::NewEntryItems()
{
    return std::make_unique<LoggedEntryItems>(m_log);
}

std::unique_ptr<CMessageDialogTWR> ScriptedLauncher::NewBusyWindow(unsigned textId, QWidget* parent)
{
    return std::make_unique<LoggedBusyWindow>(textId, parent, m_log);
}

// Returns the path on success and an empty string if either storing the entry or saving fails.
QString WriteV2BothRoutes(const QString& to)
{
    CProfileCtrl profile;
    profile::test::BuildV2Profile(profile, QStringLiteral("000100001"));
    auto* gray = static_cast<tintcore::CProfileCurveEntry*>(
        tintcore::CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_GRAYBALANCE));
    gray->GetCurveData()->SetUsedType(tintcore::CURVE_8BIT);
    for (int ink = 1; ink <= 4; ++ink) {
        tintcore::CCurveDataEntry* curve = tintcore::CCurveDataEntry::CreateCurveDataEntry(tintcore::CURVE_8BIT);
        curve->SetInkID(ink);
        // Identity curve: point i has value i, from 0 to 255, for each of inks 1 to 4.
        for (int i = 0; i < 256; ++i)
            curve->AddPoint(i);
        gray->GetCurveData()->AddTail(curve);
    }
    gray->SetComplete(true);
    gray->DataToBuffer();
    if (!profile.GetProfileData()->SetProfileDataEntry(gray, tintcore::ROUTE_2))
        return QString();
    return profile.SaveProfileFile(to, CProfileCtrl::KIND_V2, false) ? to : QString();
}

} // namespace launchertest
