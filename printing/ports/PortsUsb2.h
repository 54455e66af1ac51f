#pragma once
// The USB 2 search: every status interface, paired with the plot interface whose identity
// text is byte for byte the same (the first in enumeration order). A status device without
// such a partner fails the search; the pairs found before it stay.

#include "printing/ports/AbPorts.h"

class CPortsUsb2 : public AbPorts
{
public:
    static constexpr char kStatusClass[] = "{FF03359A-E795-4178-AA41-7FA15805427C}";
    static constexpr char kPlotClass[] = "{FE95693E-6C2F-4E29-9C72-DFD6FE223641}";
    static constexpr int kIdentityBytes = 1024;

    // The identity text of a device, at most size - 1 bytes.
    bool QueryDeviceIdentity(const QByteArray& devicePath, QByteArray& identity, qsizetype size) const;
    // Appends the path of the first plot device with this identity; false when there is none
    // or a plot device cannot be asked.
    bool FindPlotDevice(const QByteArray& identity);
    // The identity of each status device, parallel to the device lists.
    QList<QByteArray> GetDeviceNames() const { return m_deviceNames; }

protected:
    bool EnumDevices() override;
    void FreeBuffers() override;

private:
    QList<QByteArray> m_deviceNames;
};
