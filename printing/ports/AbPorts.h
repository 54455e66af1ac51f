#pragma once
// Base of the port searches: each kind finds the maker's printers on one connection and
// keeps two parallel lists of narrow texts, the plot devices (where print data go) and the
// status devices (where the status is read). The lists hold copies owned by this object; a
// search replaces them, and a list handed out stays valid whatever happens to the search.

#include <QByteArray>
#include <QList>
#include <optional>

class AbPorts
{
public:
    static constexpr int kAllocAttempts = 10;

    AbPorts();
    virtual ~AbPorts();
    AbPorts(const AbPorts&) = delete;
    AbPorts& operator=(const AbPorts&) = delete;

    // Empties the lists and runs the search; a fault inside (no memory, say) ends it with
    // false. Entries found before a failure stay.
    bool Refresh();
    QList<QByteArray> GetPlotDevices() const { return m_plotDevices; }
    QList<QByteArray> GetStatusDevices() const { return m_statusDevices; }

    // A zeroed block of bytes, up to ten attempts; nullopt when none could be had.
    static std::optional<QByteArray> AllocBuffer(qsizetype bytes);

protected:
    virtual bool EnumDevices() = 0;
    // Empties every list of the kind.
    virtual void FreeBuffers();
    // Appends text, cut to a block of blockBytes with its terminator; false when the block
    // could not be allocated.
    static bool AppendText(QList<QByteArray>& list, const QByteArray& text, qsizetype blockBytes);

    QList<QByteArray> m_plotDevices;
    QList<QByteArray> m_statusDevices;
};
