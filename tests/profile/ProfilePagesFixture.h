#pragma once
// What the tests of the save, label, open and edit pages share: the profile fixture with
// message boxes answered from a queue, an information controller bound to a built profile,
// file helpers and a guard that makes permission bits count for a test run as root.

#include "ProfileFixture.h"
#include "ProfileSamples.h"

#include "foundation/settings/AppParamSingleton.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/entries/InfoCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <deque>
#include <linux/capability.h>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

namespace profile::test {

// While it lives, the test process obeys permission bits even as root (which otherwise writes
// into read-only folders): the capability that overrides them is dropped from the effective
// set of this thread and raised again at the end.
class ScopedPermissionsEnforced
{
public:
    ScopedPermissionsEnforced() { Set(false); }
    ~ScopedPermissionsEnforced() { Set(true); }

private:
    static void Set(bool overrideOn)
    {
        if (::geteuid() != 0)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (::syscall(SYS_capget, &header, data) != 0)
            return;
        const unsigned bit = 1u << CAP_DAC_OVERRIDE;
        data[0].effective = overrideOn ? (data[0].effective | (data[0].permitted & bit)) : (data[0].effective & ~bit);
        ::syscall(SYS_capset, &header, data);
    }
};

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline void SetReadOnly(const QString& path, bool readOnly)
{
    const QFileDevice::Permissions writable =
        QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QFile::setPermissions(path, readOnly ? QFile::permissions(path) & ~writable
                                         : QFile::permissions(path) | QFileDevice::WriteOwner);
}

class ProfilePagesTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        ASSERT_NE(Store(), nullptr);
        // Answers from the queue, then the default; every box is recorded.
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
            m_messages.append(request.text);
            m_styles.append(request.style);
            if (m_answers.empty())
                return m_defaultAnswer;
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }

    static void SetCode(int code)
    {
        CAppParamSingleton::GetInstance()->SetFlagRaw(CAppParamSingleton::CODE_RIP, code);
    }

    bool Shown(unsigned id) const { return m_messages.contains(platform::LoadString(id)); }

    // An information controller bound to the profile's information entry, as the wizard
    // launcher makes it for the save page.
    std::unique_ptr<CInfoCtrl> InfoOwner(CProfileCtrl& profile)
    {
        auto owner = std::make_unique<CInfoCtrl>();
        owner->SetProfileCtrl(&profile);
        owner->SetEntry(profile.GetProfileData()->GetProfileDataEntryFromList(tintcore::ENTRY_INFO));
        return owner;
    }

    static QString CreatorOf(const CProfileCtrl& profile)
    {
        auto* info = dynamic_cast<tintcore::CInfoEntry*>(
            profile.GetProfileData()->GetProfileDataEntryFromList(tintcore::ENTRY_INFO));
        if (!info || (!info->IsParsed() && !info->BufferToData()))
            return QStringLiteral("<no information entry>");
        return QString::fromUtf8(info->GetCreatorName());
    }

    QString UserNameFile() const { return m_install.Path(QStringLiteral("Parameter/UserNameFile")); }

    // A folder of the test's own for profiles.
    QString Folder(const QString& name = QStringLiteral("profiles")) const
    {
        const QString folder = TempPath(name);
        QDir().mkpath(folder);
        return folder + u'/';
    }

    std::deque<int> m_answers;
    int m_defaultAnswer = platform::IDOK;
};

} // namespace profile::test
