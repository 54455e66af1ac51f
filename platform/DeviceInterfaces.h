#pragma once
// The printer device layer: device interfaces of the printer driver as nodes under the
// device root ($VELMORA_DEVICE_ROOT, else /dev). A node is a character device made by the
// driver, or a plain file in a tree laid out by tests and demos. Each node is named after its
// interface path without the "\\?\" prefix,
//
//     <enumerator>#<device id>#<instance id>#{<interface class>}
//
// IEEE 1394 nodes lie in the folder of their bus node, <root>/fw<N>/, whose file "device_id"
// holds the bus node's device id (its first line); USB 2 nodes lie in <root>/usb/.
//
// The identity of a node is what the printer answers to the device-id request of the Linux
// printer class (a character device), or for a plain file the text of the file beside it
// named "<node>.id". A status read of a plain file returns its content.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

QString DeviceRoot();

// The interface paths ("\\?\…") of every node of an interface class ("{af8006d1-…}", any
// case), in a stable order; nullopt when the device root cannot be read.
std::optional<QList<QByteArray>> EnumerateDeviceInterfaces(const QByteArray& interfaceClass);

// The node file of an interface path; empty when the path names no node. Only names inside
// the known folders are found, so a path cannot reach any other file.
QString DeviceNodePath(const QByteArray& interfacePath);

// The device id of the parent (bus) node of a device instance "<enumerator>\<device id>\<instance>";
// false when the instance or its parent's id cannot be found. At most maxBytes - 1 bytes.
bool GetParentDeviceId(const QByteArray& instanceId, QByteArray& parentId, qsizetype maxBytes);

// The identity text of an interface, up to its first zero byte and at most maxBytes - 1
// bytes; false when the node cannot be opened or gives no identity.
bool QueryDeviceIdentity(const QByteArray& interfacePath, QByteArray& identity, qsizetype maxBytes);

// One open node.
class CDeviceNode
{
public:
    CDeviceNode() = default;
    ~CDeviceNode();
    CDeviceNode(const CDeviceNode&) = delete;
    CDeviceNode& operator=(const CDeviceNode&) = delete;

    // 0, or the system's error (ENOENT for a path that names no node).
    int Open(const QByteArray& interfacePath);
    bool IsOpen() const { return m_fd >= 0; }
    // Reads until size bytes, the end of the data or timeoutMs have passed; 0 or the error
    // (ETIMEDOUT when nothing came at all).
    int Read(char* buffer, qsizetype size, int timeoutMs, qsizetype& got);
    void Close();

private:
    int m_fd = -1;
};

} // namespace platform
