#pragma once
// Test doubles for what the wizard framework calls on later subsystems, a scripted test page,
// a message-box recorder and a driver that runs a modal sheet with a script.

#include "platform/Message.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "wizard/WizardServices.h"
#include "wizard/ui/StackedTabBar.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ProfileData.h"
#include "support/OperatorView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace wizardtest {

// ---- Doubles of the later subsystems ----

class FakeProfile : public CWizardProfile
{
public:
    tintcore::CProfileData data;
    QString path;
    QString workFolder = QStringLiteral("20240102_030405_006/");
    int headNumber = -1;
    int pass = 4, direction = 1, highSpeed = 0, halftone = 7, overprint = 2;
    QString inkSetCode = QStringLiteral("00101");
    bool listedMedia = false;
    int chartFlag = 0;
    bool saveResult = true;
    std::vector<std::pair<QString, bool>> saves; // (path, keep calibration)

    tintcore::CProfileData* GetProfileData() const override
    {
        return const_cast<tintcore::CProfileData*>(&data);
    }
    QString GetFilePath() const override { return path; }
    void SetFilePath(const QString& p) override { path = p; }
    bool Save(bool keepCalibration) override
    {
        saves.emplace_back(path, keepCalibration);
        return saveResult;
    }
    QString GetWorkFolder() const override { return workFolder; }
    int GetHeadNumber() const override { return headNumber; }
    int GetPass() const override { return pass; }
    int GetDirection() const override { return direction; }
    int GetHighSpeed() const override { return highSpeed; }
    int GetHalftone() const override { return halftone; }
    int GetOverprint() const override { return overprint; }
    QString GetInkSetCode() const override { return inkSetCode; }
    bool HasListedMedia() const override { return listedMedia; }
    void SetChartFlag(int flag) override { chartFlag = flag; }
};

class FakeOwner : public CWizardPageOwner
{
public:
    FakeProfile* profile = nullptr;
    FakeProfile* editProfile = nullptr;
    tintcore::CProfileDataEntry* entry = nullptr;
    bool changed = false;
    bool metallic = false;
    bool inkLimit = false;
    int labelUpdates = 0;
    std::function<bool(tintcore::CProfileDataEntry*)> import;

    CWizardProfile* GetProfileCtrl() const override { return profile; }
    CWizardProfile* GetEditProfileCtrl() const override { return editProfile; }
    tintcore::CProfileDataEntry* GetEntry() const override { return entry; }
    void SetChanged(bool c) override { changed = c; }
    bool ImportEntry(tintcore::CProfileDataEntry* target) override { return import ? import(target) : false; }
    void UpdateLabelString(tintcore::CProfileDataEntry*) override { ++labelUpdates; }
    bool IsMetallicProfile() const override { return metallic; }
    bool IsInkLimitCtrl() const override { return inkLimit; }
};

class FakeCurveEditor : public CWizardCurveEditor
{
public:
    explicit FakeCurveEditor(int result, int* runs = nullptr, bool* deleted = nullptr)
        : m_result(result), m_runs(runs), m_deleted(deleted)
    {
    }
    ~FakeCurveEditor() override
    {
        if (m_deleted)
            *m_deleted = true;
    }
    int DoModal() override
    {
        if (m_runs)
            ++*m_runs;
        return m_result;
    }

private:
    int m_result;
    int* m_runs;
    bool* m_deleted;
};

struct PrintCall
{
    QString imagePath;
    CWizardProfile* profile;
    tintcore::CProfileDataEntry* entry;
    QStringList files;
    int chartKind;
    unsigned flags;
};

class FakeChartPrinter : public CWizardChartPrinter
{
public:
    std::vector<PrintCall> charts;
    std::vector<QString> testImages;
    bool PrintChartFiles(const QString& imagePath, CWizardProfile* profile,
                         tintcore::CProfileDataEntry* entry, const QStringList& files, int chartKind,
                         unsigned flags) override
    {
        charts.push_back({imagePath, profile, entry, files, chartKind, flags});
        return true;
    }
    bool PrintTestImage(const QString& imagePath, CWizardProfile*, tintcore::CProfileDataEntry*) override
    {
        testImages.push_back(imagePath);
        return true;
    }
};

class FakeChartCatalogue : public CWizardChartCatalogue
{
public:
    std::map<std::pair<int, int>, QString> layouts;           // (chart, index) -> layout path
    std::map<std::pair<int, int>, std::pair<int, int>> pages; // (chart, index) -> (Pages, Flag)
    QString device;
    QString GetChartFileInfo(int chart, int kind, int index) const override
    {
        if (kind != 0)
            return QString();
        const auto it = layouts.find({chart, index});
        return it == layouts.end() ? QString() : it->second;
    }
    // A chart with a layout and no entry in pages has one page and Flag 0.
    bool GetChartDefinition(int chart, int index, int& pageCount, int& flag) const override
    {
        if (!layouts.count({chart, index}))
            return false;
        const auto it = pages.find({chart, index});
        pageCount = it == pages.end() ? 1 : it->second.first;
        flag = it == pages.end() ? 0 : it->second.second;
        return true;
    }
    QString GetMeasureDeviceName() const override { return device; }
    std::map<std::pair<int, int>, QImage> pictures; // (chart, index) -> picture
    QImage GetChartPicture(int chart, int index, QSize) const override
    {
        const auto it = pictures.find({chart, index});
        return it == pictures.end() ? QImage() : it->second;
    }
};

struct SaveDialogCall
{
    unsigned filterId;
    int secondValue;
    QString initialPath;
};

class FakeSaveDialog : public CWizardProfileSaveDialog
{
public:
    std::vector<SaveDialogCall> calls;
    QString answer; // empty: the operator cancels
    bool Run(QWidget*, unsigned filterId, int secondValue, const QString& initialPath,
             QString& chosen) override
    {
        calls.push_back({filterId, secondValue, initialPath});
        chosen = answer;
        return !answer.isEmpty();
    }
};

// Installs the three services for one test and removes them afterwards.
struct ServiceDoubles
{
    FakeChartPrinter printer;
    FakeChartCatalogue catalogue;
    FakeSaveDialog saveDialog;
    ServiceDoubles()
    {
        CWizardServices::SetChartPrinter(&printer);
        CWizardServices::SetChartCatalogue(&catalogue);
        CWizardServices::SetProfileSaveDialog(&saveDialog);
    }
    ~ServiceDoubles()
    {
        CWizardServices::SetChartPrinter(nullptr);
        CWizardServices::SetChartCatalogue(nullptr);
        CWizardServices::SetProfileSaveDialog(nullptr);
    }
};

// ---- Message boxes ----

// Records every box and answers from a queue (then the default answer).
class BoxRecorder
{
public:
    std::vector<platform::MessageBoxRequest> boxes;
    std::deque<int> answers;
    int defaultAnswer = platform::IDYES;

    BoxRecorder()
    {
        m_old = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r);
            if (answers.empty())
                return defaultAnswer;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~BoxRecorder() { platform::SetMessageBoxHandler(m_old); }
    std::vector<QString> Texts() const
    {
        std::vector<QString> texts;
        for (const auto& box : boxes)
            texts.push_back(box.text);
        return texts;
    }
    bool Shown(unsigned stringId) const
    {
        for (const auto& box : boxes)
            if (box.text == platform::LoadString(stringId))
                return true;
        return false;
    }

private:
    platform::MessageBoxHandler m_old;
};

// ---- A scripted page ----

// Records its hooks into a shared log ("<name>:<hook>") and answers as scripted.
class TestPage : public CWizardPage
{
public:
    TestPage(std::vector<std::string>* log, const std::string& name, unsigned templateId, int wizardKind = 1,
             CWizardPageOwner* owner = nullptr, unsigned captionId = 1073)
        : CWizardPage(templateId, captionId, wizardKind, 0, owner), m_log(log), m_name(name)
    {
        setMinimumSize(360, 240);
        auto* interrupt = new QPushButton(QStringLiteral("Interrupt..."), this);
        interrupt->setObjectName(QStringLiteral("1027"));
        interrupt->setGeometry(10, 200, 100, 26);
    }

    int nextResult = 0;
    int backResult = 0;
    bool finishResult = true;
    bool killResult = true;
    bool setActiveResult = true;
    int completeOnActivate = 1;    // SetCompleted in OnSetActive; -1: leave it
    std::function<void()> throwIn; // thrown from OnWizardNext
    QString step;

    bool OnInitDialog() override
    {
        Log("Init");
        return CWizardPage::OnInitDialog();
    }
    bool OnSetActive() override
    {
        Log("SetActive");
        if (!setActiveResult)
            return false;
        CWizardPage::OnSetActive();
        if (completeOnActivate >= 0)
            SetCompleted(completeOnActivate);
        return true;
    }
    bool OnKillActive() override
    {
        Log("KillActive");
        return killResult && CWizardPage::OnKillActive();
    }
    int OnWizardNext() override
    {
        Log("Next");
        if (throwIn)
            throwIn();
        const int base = CWizardPage::OnWizardNext();
        return nextResult != 0 ? nextResult : base;
    }
    int OnWizardBack() override
    {
        Log("Back");
        const int base = CWizardPage::OnWizardBack();
        return backResult != 0 ? backResult : base;
    }
    bool OnWizardFinish() override
    {
        Log("Finish");
        return finishResult;
    }
    bool OnQueryCancel() override
    {
        Log("QueryCancel");
        return CWizardPage::OnQueryCancel();
    }
    QString GetStepTitle() override { return step; }

    // For the pictures: a title and a line of text on the page.
    void SetTitleForTest(const QString& title) { m_strPageTitle = title; }
    void AddText(const QString& text, int y = 12)
    {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        label->setGeometry(12, y, 340, 40);
    }

    // Widens access for tests.
    using CWizardPage::m_astrChartFiles;
    using CWizardPage::m_bToolRunning;
    using CWizardPage::m_nChartKind;
    using CWizardPage::m_nChartVariant;
    using CWizardPage::m_nMeasureRequested;
    using CWizardPage::m_nToolState;
    using CWizardPage::m_strMessage;

private:
    void Log(const char* hook)
    {
        if (m_log)
            m_log->push_back(m_name + ":" + hook);
    }
    std::vector<std::string>* m_log;
    std::string m_name;
};

// ---- File dialogs ----

// Answers the next file dialog: types the path and accepts, or rejects for an empty path. Gives
// up after a few seconds, rejecting whatever modal window is up, so that a test never blocks.
inline void AnswerFileDialog(const QString& path)
{
    auto* timer = new QTimer;
    auto* waited = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, path] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog && dialog->isVisible()) {
            if (path.isEmpty()) {
                dialog->reject();
            } else {
                auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                edit->setText(path);
                QTest::keyClick(edit, Qt::Key_Return);
            }
        } else if (++*waited < 500) {
            return;
        } else if (modal) {
            modal->close();
        }
        timer->stop();
        timer->deleteLater();
        delete waited;
    });
    timer->start(10);
}

// ---- Outside programs ----

// An executable shell script at the path (its folder made), standing in for an outside program.
inline void WriteScript(const QString& path, const QByteArray& body)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// ---- Driving a sheet ----

// Delivers posted events (button requests), also those posted while delivering. Called from
// the script, itself a posted event, a plain processEvents would leave the events queued
// behind the script for later.
inline void Pump()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

inline QPushButton* Button(const CWizardSheet& sheet, int id)
{
    return sheet.findChild<QPushButton*>(QString::number(id));
}

// A click on the sheet's button, which must be shown, enabled and in view.
inline void Click(const CWizardSheet& sheet, int id)
{
    QPushButton* button = Button(sheet, id);
    ASSERT_NE(button, nullptr) << id;
    velmora::test::ClickInView(button);
    Pump();
}

// A click on a tab of a sheet's tab row, stacked in rows or not.
inline void ClickTab(QTabBar* tabs, int index)
{
    ASSERT_NE(tabs, nullptr);
    auto* stacked = qobject_cast<CStackedTabBar*>(tabs);
    velmora::test::ClickInView(tabs, stacked ? stacked->StackedTabRect(index).center()
                                             : tabs->tabRect(index).center());
}

// The state of the wizard buttons as the operator sees them.
struct Buttons
{
    bool back, backVisible, next, nextVisible, finish, finishVisible;
    bool operator==(const Buttons&) const = default;
};

inline Buttons ButtonState(const CWizardSheet& sheet)
{
    auto* b = Button(sheet, 12323);
    auto* n = Button(sheet, 12324);
    auto* f = Button(sheet, 12325);
    return {b->isEnabled(), b->isVisible(), n->isEnabled(), n->isVisible(), f->isEnabled(), f->isVisible()};
}

// Runs the sheet modally with the script run once inside its loop; a script that leaves the
// sheet open ends it with -99, so that a test fails instead of hanging.
inline int RunSheet(CWizardSheet& sheet, const std::function<void()>& script)
{
    QTimer::singleShot(0, &sheet, [&sheet, script] {
        Pump();
        script();
        if (sheet.IsRunning())
            sheet.EndSheet(-99);
    });
    return sheet.DoModal();
}

// ---- Modal dialogs ----

// Answers the next modal dialog of that class that comes up (the curve editor a page opens, the
// comment dialog of a save) with the script, which gets the dialog; a dialog the script leaves
// open is rejected. Gives up after a few seconds so that a test never blocks.
template <class Dialog> void AnswerNext(const std::function<void(Dialog*)>& script)
{
    auto* timer = new QTimer;
    auto* waited = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, script] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            timer->stop();
            Pump();
            script(dialog);
            if (dialog->isVisible())
                dialog->reject();
        } else if (++*waited < 300) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        delete waited;
    });
    timer->start(10);
}

} // namespace wizardtest
