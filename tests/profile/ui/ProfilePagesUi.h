#pragma once
// Driving the profile pages offscreen: the profile fixture with the wizard test helpers, a
// modal-dialog driver and a loopback peer for the sibling-tool notices.

#include "ProfilePagesFixture.h"

#include "foundation/peer/PeerTestServer.h"
#include "foundation/peer/ZEPCommunicationSingleton.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/ui/RegisterProfilePages.h"
#include "wizard/WizardTestSupport.h"
#include "support/Gallery.h"

#include <QDialog>
#include <QLineEdit>

namespace profile::test {

using wizardtest::Click;
using wizardtest::Pump;
using wizardtest::RunSheet;

// Runs the modal dialog with the script run once inside it; a dialog the script leaves open
// is rejected, so that a test never hangs.
template <class Dialog> int RunDialog(Dialog& dialog, const std::function<void()>& script)
{
    QTimer::singleShot(0, &dialog, [&dialog, script] {
        Pump();
        script();
        Pump();
        if (dialog.isVisible())
            dialog.reject();
    });
    return dialog.DoModal();
}

template <class Control = QWidget> Control* Find(const QWidget& parent, unsigned id)
{
    return parent.findChild<Control*>(QString::number(id));
}

// Types into an edit as the operator does: select all, then the keys.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    Pump();
}

// Puts a long text into an edit in one go, as a paste does.
inline void Paste(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    edit->insert(text);
    Pump();
}

// The real pages and the save dialog for one test, removed again afterwards.
struct ScopedProfilePages
{
    ScopedProfilePages() { RegisterProfilePages(); }
    ~ScopedProfilePages()
    {
        for (const QString& name : ProfilePageClassNames())
            CProfilePageFactory::Unregister(name);
        CWizardServices::SetProfileSaveDialog(nullptr);
    }
};

// The peer of the sibling-tool installation on loopback; the program in sibling-tool mode.
class SiblingPeer
{
public:
    explicit SiblingPeer(int notices = 1) : m_server(PeerTestServer::Mode::Answer, notices)
    {
        CZEPCommunicationSingleton::GetInstance()->Connect(4711, m_server.Port(), QStringLiteral("127.0.0.1"));
    }
    ~SiblingPeer()
    {
        m_server.Join();
        CZEPCommunicationSingleton::DeleteInstance();
    }
    QList<QByteArray> Received() { return m_server.Received(); }
    // The notice codes and texts received so far.
    static quint16 Code(const QByteArray& message)
    {
        return message.size() < 8 ? 0 : quint16((quint8(message[6]) << 8) | quint8(message[7]));
    }
    void Join() { m_server.Join(); }

private:
    PeerTestServer m_server;
};

} // namespace profile::test
