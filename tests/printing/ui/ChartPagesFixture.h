#pragma once
// The chart pages offscreen on a temporary demo installation: its media database, a new V3
// profile of the demo printer VM1601001 with the four-colour ink set, message boxes recorded and
// answered with OK, and the chart page files the pages save or print, written into the layout
// folder of the installed measuring instrument.

#include "support/DemoDatabases.h"
#include "support/TempInstallation.h"
#include "wizard/WizardTestSupport.h"

#include "conditions/records/PrintData.h"
#include "foundation/settings/AppParamSingleton.h"
#include "imaging/RasterImage.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/CurveData.h"
#include "tintcore/ProfileData.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace charttest {

class ChartPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
        m_boxes = std::make_unique<wizardtest::BoxRecorder>();
        m_boxes->defaultAnswer = platform::IDOK;
        ASSERT_TRUE(m_profile.CreateNew());
        CProfileCondition* condition = m_profile.GetCondition();
        ASSERT_TRUE(condition->SelectPrinter(QStringLiteral("VM1601001")));
        ASSERT_TRUE(condition->SelectInkSet(QStringLiteral("0040100101")));
        condition->SetOutputSetting(condition->GetPrinter()->GetOutputSettingAt(0));
        // The job folder of the wizard run, as the launcher makes it.
        condition->SetWorkFolder(QStringLiteral("20240102_030405/"));
        ASSERT_TRUE(QDir().mkpath(m_install.Path(QStringLiteral("Job/20240102_030405"))));
        m_profile.SetProcessDataType(tintcore::CURVE_16BIT);
        m_profile.GetProfileData()->GetProfileInfo().nHeaderVersion = 3;
    }
    void TearDown() override
    {
        m_boxes.reset();
        ledgerwell::CProfileDataBase::DeleteAllInstance();
    }

    // The layout folder of the demo's instrument.
    QString Layout(const QString& name) const
    {
        return m_install.Path(QStringLiteral("Layout/SpectroTable/") + name);
    }
    // A small CMYK page whose bytes start at the fill value and count up.
    static bool WritePage(const QString& path, uint8_t fill)
    {
        imaging::CRasterImage page;
        if (!page.Create(24, 16, 32))
            return false;
        for (int y = 0; y < page.GetHeight(); ++y)
            for (qsizetype i = 0; i < page.GetRowBytes(); ++i)
                page.GetRow(y)[i] = uint8_t(fill + i + y);
        return page.Save(path, imaging::IMAGE_TIFF);
    }
    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The outside program of that settings path as a shell script with that body.
    static void WriteProgram(int pathId, const QByteArray& body)
    {
        QString program;
        CAppParamSingleton::GetInstance()->GetPath(pathId, program);
        QDir().mkpath(QFileInfo(program).path());
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + body);
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    // Texts and styles of the boxes shown so far.
    bool Shown(unsigned id, unsigned icon) const
    {
        for (const auto& box : m_boxes->boxes)
            if (box.text == platform::LoadString(id) && (box.style & platform::MB_ICONMASK) == icon)
                return true;
        return false;
    }

    TempInstallation m_install;
    std::unique_ptr<wizardtest::BoxRecorder> m_boxes;
    CProfileCtrl m_profile;
};

// Answers the save and open file dialogs that come while it lives, in order: a path is typed and
// accepted, an empty text (or no answer left) cancels. Records the path each dialog proposed, and
// the text of any question a dialog asks on its own (answered Yes).
class FileDialogs
{
public:
    explicit FileDialogs(QStringList answers) : m_answers(std::move(answers))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(10);
    }
    int shown = 0;
    QStringList proposed;
    QStringList questions;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box != m_lastBox) {
            m_lastBox = box;
            questions << box->text();
            QMetaObject::invokeMethod(
                box, [box] { box->done(QMessageBox::Yes); }, Qt::QueuedConnection);
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || !dialog->isVisible() || dialog == m_last)
            return;
        m_last = dialog;
        ++shown;
        proposed << dialog->selectedFiles().value(0);
        const QString answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        // Answered from the event loop, so that a question the dialog asks does not stop the polling.
        QMetaObject::invokeMethod(
            dialog,
            [dialog, answer] {
                auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (answer.isEmpty() || !edit) {
                    dialog->reject();
                    return;
                }
                edit->setText(answer);
                QTest::keyClick(edit, Qt::Key_Return);
            },
            Qt::QueuedConnection);
    }

    QStringList m_answers;
    QTimer m_timer;
    QPointer<QFileDialog> m_last;
    QPointer<QMessageBox> m_lastBox;
};

// Waits (bounded) for the condition, handling events.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace charttest
