/*
 * Maps interface paths to device nodes and reads identities and status bytes from them.
 * Enumeration builds a path from a prefix and the node's file name; DeviceNodePath strips the
 * prefix and searches the same folders for that name. QueryDeviceIdentity and CDeviceNode both
 * open nodes through this lookup, so a path reaches only nodes the folder listing shows.
 * CDeviceNode owns its descriptor and keeps it at -1 while closed.
 */
#include "platform/DeviceInterfaces.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <linux/ioctl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kPrefix[] = "\\\\?\\";
constexpr qsizetype kPrefixLength = 4;
// The device-id request of the Linux printer class: a big-endian length (itself included),
// then the IEEE 1284 device id.
constexpr unsigned long DeviceIdRequest(unsigned length)
{
    // The buffer length is part of the request number itself, so it must match the block passed to
    // ioctl.
    return _IOC(_IOC_READ, 'P', 1, length);
}

// Folders that hold nodes: <root>/usb, then the IEEE 1394 bus nodes <root>/fw*.
QStringList NodeFolders()
{
    const QDir root(DeviceRoot());
    QStringList folders;
    // The usb folder goes first, and FindNode takes the first match in this order.
    if (root.exists(QStringLiteral("usb")))
        folders << root.filePath(QStringLiteral("usb"));
    for (const QString& bus :
         root.entryList({QStringLiteral("fw*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        folders << root.filePath(bus);
    return folders;
}

QStringList NodeNames(const QString& folder)
{
    // QDir::System is needed to list device nodes, which are not regular files; sorting by name
    // keeps the order stable.
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A name part from a path or id: no separator, nothing that climbs out of a folder.
bool IsPlainName(const QByteArray& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

// Finds the first node whose name passes the test; empty when none does.
template <class Test> QString FindNode(Test matches, QString* folderOut = nullptr)
{
    for (const QString& folder : NodeFolders())
        for (const QString& name : NodeNames(folder))
            if (matches(name)) {
                if (folderOut)
                    *folderOut = folder;
                return QDir(folder).filePath(name);
            }
    return {};
}

QByteArray UpToZero(QByteArray bytes, qsizetype maxBytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // Leaves room for a terminating null: with maxBytes 8, a ten-byte id is cut to 7.
    if (bytes.size() > maxBytes - 1)
        bytes.truncate(qMax<qsizetype>(maxBytes - 1, 0));
    return bytes;
}

int OpenNode(const QString& node)
{
    // Non-blocking, so that a read with no data returns EAGAIN and the wait stays with poll and
    // its time limit.
    return ::open(QFile::encodeName(node).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

} // namespace

QString DeviceRoot()
{
    // The variable moves the whole search to another folder; an empty value counts as unset.
    const QString root = qEnvironmentVariable("VELMORA_DEVICE_ROOT");
    return root.isEmpty() ? QStringLiteral("/dev") : root;
}

std::optional<QList<QByteArray>> EnumerateDeviceInterfaces(const QByteArray& interfaceClass)
{
    // An unreadable root gives no list at all, which callers can tell from an empty list of
    // devices.
    if (!QDir(DeviceRoot()).isReadable())
        return std::nullopt;
    const QString suffix = QLatin1Char('#') + QString::fromLatin1(interfaceClass);
    QList<QByteArray> paths;
    for (const QString& folder : NodeFolders())
        for (const QString& name : NodeNames(folder))
            if (name.endsWith(suffix, Qt::CaseInsensitive))
                paths << QByteArray(kPrefix) + QFile::encodeName(name);
    return paths;
}

QString DeviceNodePath(const QByteArray& interfacePath)
{
    // Nothing is found for a path without the prefix, or one whose remainder holds a separator.
    if (!interfacePath.startsWith(kPrefix))
        return {};
    const QByteArray name = interfacePath.mid(kPrefixLength);
    if (!IsPlainName(name) || name.contains('\\'))
        return {};
    const QString wanted = QFile::decodeName(name);
    // Compared with the listed names rather than joined to a folder, because the path's case may
    // differ from the node's.
    return FindNode([&](const QString& n) { return n.compare(wanted, Qt::CaseInsensitive) == 0; });
}

bool GetParentDeviceId(const QByteArray& instanceId, QByteArray& parentId, qsizetype maxBytes)
{
    if (!IsPlainName(instanceId))
        return false;
    QByteArray prefix = instanceId;
    prefix.replace('\\', '#');
    // The "#{" closes the id, so A\1 becomes A#1#{ and does not match a node named A#12#{...
    const QString wanted = QFile::decodeName(prefix + "#{");
    QString folder;
    if (FindNode([&](const QString& n) { return n.startsWith(wanted, Qt::CaseInsensitive); }, &folder)
            .isEmpty())
        return false;
    // The parent id belongs to the folder, so all nodes in it share one; only the first line is
    // used.
    QFile file(QDir(folder).filePath(QStringLiteral("device_id")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray line = file.readLine(4096).trimmed();
    line = UpToZero(line, maxBytes);
    if (line.isEmpty())
        return false;
    parentId = line;
    return true;
}

bool QueryDeviceIdentity(const QByteArray& interfacePath, QByteArray& identity, qsizetype maxBytes)
{
    const QString node = DeviceNodePath(interfacePath);
    if (node.isEmpty() || maxBytes <= 0)
        return false;
    const int fd = OpenNode(node);
    if (fd < 0)
        return false;
    struct stat info
    {
    };
    // Asked of the open descriptor, so the answer is about the very file that was opened.
    bool ok = fstat(fd, &info) == 0;
    QByteArray answer;
    // A character device is asked by ioctl; for another kind of file the identity comes from a
    // side file named after the node.
    if (ok && S_ISCHR(info.st_mode)) {
        // 0x3FFF is the largest length that fits the 14-bit size field of a request number on x86
        // and ARM.
        QByteArray block(qMin<qsizetype>(maxBytes, 0x3FFF), '\0');
        ok = ::ioctl(fd, DeviceIdRequest(unsigned(block.size())), block.data()) >= 0;
        // The length counts its own two bytes: 0x00 0x2A is 42, so 40 bytes of id follow. It may
        // exceed the block, hence the smaller of the two below.
        const qsizetype length = ok ? (quint8(block[0]) << 8 | quint8(block[1])) : 0;
        ok = ok && length >= 2;
        if (ok)
            answer = block.mid(2, qMin(length, block.size()) - 2);
    } else if (ok) {
        QFile side(node + QStringLiteral(".id"));
        ok = side.open(QIODevice::ReadOnly);
        if (ok)
            answer = side.read(maxBytes);
    }
    ::close(fd);
    // On failure the caller's identity keeps its old value.
    if (ok)
        identity = UpToZero(answer, maxBytes);
    return ok;
}

CDeviceNode::~CDeviceNode()
{
    Close();
}

int CDeviceNode::Open(const QByteArray& interfacePath)
{
    Close();
    const QString node = DeviceNodePath(interfacePath);
    // A malformed path and a node that is not there both give ENOENT.
    if (node.isEmpty())
        return ENOENT;
    m_fd = OpenNode(node);
    return m_fd < 0 ? errno : 0;
}

int CDeviceNode::Read(char* buffer, qsizetype size, int timeoutMs, qsizetype& got)
{
    got = 0;
    if (m_fd < 0)
        return EBADF;
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    // Collects until the buffer is full, the data ends, an error occurs or time runs out. With
    // 3000 ms and a 100-byte buffer, 60 bytes followed by silence return after the full 3000 ms
    // with got = 60.
    while (got < size) {
        // Worked out anew each round, so interrupted waits do not lengthen the total.
        const qint64 left = timeoutMs - clock.elapsed();
        pollfd p{m_fd, POLLIN, 0};
        // poll is skipped when no time is left, since a negative time-out would make it wait
        // forever.
        const int ready = left > 0 ? ::poll(&p, 1, int(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return errno;
        if (ready == 0) {
            timedOut = true;
            break;
        }
        const ssize_t n = ::read(m_fd, buffer + got, size_t(size - got));
        if (n > 0)
            got += n;
        else if (n == 0)
            break;
        else if (errno != EAGAIN && errno != EINTR)
            return errno;
    }
    // Running out of time is an error only when nothing arrived; a partial read is a success.
    return got == 0 && timedOut ? ETIMEDOUT : 0;
}

void CDeviceNode::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Makes a repeated Close harmless and lets Read answer EBADF.
    m_fd = -1;
}

} // namespace platform
