#include "LauncherTestSupport.h"

#include "conditions/records/PrintData.h"
#include "platform/MessageBox.h"
#include "shell/wizard/ui/WizardInfoListCtrl.h"
#include "shell/wizard/ui/WizardStatusTree.h"

#include "ledgerwell/engine/ProfileDataBase.h"
#include "support/DemoDatabases.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace launchertest {

namespace {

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
        m_log->push_back("busy window " + std::to_string(textId));
    }
    ~LoggedBusyWindow() override { m_log->push_back("busy window deleted"); }

private:
    Log* m_log;
};

} // namespace

bool AddMedia(const TempInstallation& install, bool metallic)
{
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    QString sql = QStringLiteral("INSERT OR IGNORE INTO MediaName_TWR VALUES ('000100001','光沢塩ビ','Gloss vinyl','Gloss vinyl IN','PVC0')");
    if (metallic)
        sql += QStringLiteral(",('000100002','メタリック Si','Metallic Si','Metallic IN Si','FLM0')");
    sqlite3* db = nullptr;
    const QString path = velmora::test::LocalProfileFolder(install) + QStringLiteral("Profile");
    bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, (sql + u';').toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

void ChooseDemoCondition(CProfileCtrl* profile, const QString& inkSet)
{
    ASSERT_NE(profile, nullptr);
    CProfileCondition* condition = profile->GetCondition();
    ASSERT_NE(condition, nullptr);
    ASSERT_TRUE(condition->SelectPrinter(QStringLiteral("VM1601001")));
    ASSERT_TRUE(condition->SelectInkSet(inkSet));
    condition->SetOutputSetting(condition->GetPrinter()->GetOutputSettingAt(0));
    ASSERT_TRUE(condition->SelectMedia(QStringLiteral("000100001")));
    profile->SetPass(8);
    profile->SetDirection(1);
}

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
        auto* test = dynamic_cast<LaunchTestPage*>(page);
        auto* other = dynamic_cast<profile::test::CTestPage*>(page);
        run.classes << (test    ? test->className
                        : other ? other->m_strClassName
                                : QString::fromLatin1(page->metaObject()->className()));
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

} // namespace launchertest
