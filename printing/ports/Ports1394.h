#pragma once
// The IEEE 1394 search: every interface of the printer class. A printer has a plot and a
// status interface with one instance id, which both lists hold; the printer list builds the
// two device paths from it.

#include "printing/ports/AbPorts.h"

class CPorts1394 : public AbPorts
{
public:
    static constexpr char kInterfaceClass[] = "{AF8006D1-A63F-11D4-A2C5-0090CC0B07A7}";
    static constexpr int kBusIdBytes = 260;

    enum PathKind
    {
        PATH_SKIPPED,
        PATH_PLOT,
        PATH_STATUS,
    };
    // Splits an interface path: the instance id lies between the first "#" after the first "&"
    // and the last "#"; the 14 characters after the "&" spell "Printer_Status" (any case) for
    // a status interface. A path without the "&" or either "#" is skipped.
    static PathKind ParseInterfacePath(const QByteArray& path, QByteArray& instanceId);

    // The device id of the parent (bus) node of a status device, at most size - 1 bytes.
    bool GetBusDeviceId(const QByteArray& statusId, QByteArray& busId, qsizetype size) const;
    // Parallel to the status list; nothing else reads it.
    QList<QByteArray> GetBusDeviceIds() const { return m_busDeviceIds; }

protected:
    bool EnumDevices() override;
    void FreeBuffers() override;

private:
    QList<QByteArray> m_busDeviceIds;
};
