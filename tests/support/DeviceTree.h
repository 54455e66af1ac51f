#pragma once
// A fake device tree for the printer device layer (platform/DeviceInterfaces.h): a temporary
// folder that VELMORA_DEVICE_ROOT points at while the object lives. Nodes are plain files
// whose content is what a status read returns, with their identity beside them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

namespace velmora::test {

class DeviceTree
{
public:
    DeviceTree()
    {
        if (qEnvironmentVariableIsSet("VELMORA_DEVICE_ROOT"))
            m_old = qgetenv("VELMORA_DEVICE_ROOT");
        qputenv("VELMORA_DEVICE_ROOT", QFile::encodeName(m_dir.path()));
    }
    ~DeviceTree()
    {
        if (m_old)
            qputenv("VELMORA_DEVICE_ROOT", *m_old);
        else
            qunsetenv("VELMORA_DEVICE_ROOT");
    }
    DeviceTree(const DeviceTree&) = delete;
    DeviceTree& operator=(const DeviceTree&) = delete;

    QString Root() const { return m_dir.path(); }

    // A node in folder ("usb", "fw0", …) named by its interface path without "\\?\"; the
    // identity file only when one is given. Returns the interface path.
    QByteArray AddNode(const QString& folder, const QByteArray& name, const QByteArray& content = {},
                       const std::optional<QByteArray>& identity = std::nullopt)
    {
        Write(folder + QLatin1Char('/') + QString::fromUtf8(name), content);
        if (identity)
            Write(folder + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".id"), *identity);
        return "\\\\?\\" + name;
    }
    // The device id of a 1394 bus node folder.
    void SetBusId(const QString& folder, const QByteArray& id)
    {
        Write(folder + QStringLiteral("/device_id"), id + "\n");
    }
    // Removes the whole tree, root included.
    void Remove() { QDir(m_dir.path()).removeRecursively(); }

    static QByteArray Node1394(const QByteArray& function, const QByteArray& instance)
    {
        return "1394#VELMORA&" + function + '#' + instance + "#{af8006d1-a63f-11d4-a2c5-0090cc0b07a7}";
    }
    static QByteArray NodeUsb2(bool status, const QByteArray& serial)
    {
        return "usb#vid_1f3a&pid_0100#" + serial +
               (status ? "#{ff03359a-e795-4178-aa41-7fa15805427c}"
                       : "#{fe95693e-6c2f-4e29-9c72-dfd6fe223641}");
    }

private:
    void Write(const QString& relative, const QByteArray& data)
    {
        const QString path = QDir(m_dir.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(data);
    }

    QTemporaryDir m_dir;
    std::optional<QByteArray> m_old;
};

} // namespace velmora::test
