// An update package's "Module.list" over arbitrary bytes: every reader of the updater, and
// the look at the whole list that decides whether the update may start.
#include "update/EntryLists.h"
#include "update/ModuleList.h"
#include "update/ModuleListCheck.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so both directories are made once and shared by all inputs; opening with Truncate
    // removes the previous input's list.
    static QTemporaryDir package;
    static QTemporaryDir root;
    QFile file(package.filePath(QStringLiteral("Module.list")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    // Closing flushes the buffered bytes to disk before the list is read from the package
    // directory.
    file.close();

    const update::CModuleList list(package.path());
    QString text, other;
    int number = 0;
    list.GetVersionRange(text, other);
    list.GetCaption(text);
    // A caption longer than the limit is a failure, whatever the list contains.
    if (text.size() > update::kCaptionLimit)
        std::abort();
    list.GetMessage(text);
    list.GetProcessCount(number);
    list.GetCount(number);
    // The numbers 0 to 3 are tried regardless of the count the list gives, so entries it does not
    // have are asked for too.
    for (int n = 0; n < 4; ++n) {
        list.GetExeParam(n, text);
        if (text.size() > update::kExeParamLimit)
            std::abort();
        list.GetDirCount(n, number);
        list.GetSKCount(n, number);
        const update::CCopyEntryList copy(list);
        copy.GetDirName(n, text);
        copy.GetModule(n, 0, text);
        copy.IsVersionTarget(n, QStringLiteral("2.10"));
        update::CShortcutEntryList(list).GetLinkName(n, text);
        update::CRenameEntryList(list).GetRename(n, 0, text);
    }
    // QTemporaryDir gives its path without a trailing separator, so one is added.
    update::CheckModuleList(list, root.path() + u'/');
    return 0;
}
