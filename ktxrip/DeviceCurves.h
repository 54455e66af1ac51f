#pragma once
// What the engine does to the ink of a device profile before the printer gets it, as a RIP
// does: every plane of an ink goes through the profile's latest calibration, then its
// linearization curve, then its ink limit. Read once per profile load; a profile without any
// of them leaves its inks as they are.
//
// The calibration is the container with the highest number in the profile's calibration
// history (route 0x200): its gray-balance curve (type 25), its linearization curve (type 24)
// and its ink-limit curve (type 23, whole limit) of the ink, in that order, each read as a
// curve. Each run corrects the printer as it was measured, so only the latest counts.
//
// The curves come from the profile's first linearization entry (type 6) and its ink limits
// from the first ink-limit entry (type 2, one curve per ink) or, without one, from the
// whole-limit curves (extend information 12) of the first multi-ink-limit entry (type 17). A
// limit is the curve's maximum over the full scale of its points (255 or 65535); the
// linearized value is scaled by it, so full ink prints at the limit and the gradation keeps
// its shape. A maximum outside 1 .. full scale sets no limit.

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

namespace ktxrip {

class CDeviceCurves
{
public:
    // Reads the curves of the profile file; an empty path reads none. False, with the curves
    // cleared, when the file is not a profile that can be read.
    bool Load(const QString& path, QString& error);
    void Clear() { m_inks.clear(); }
    bool IsEmpty() const { return m_inks.empty(); }

    // The sample an ink prints for every sample value of that width (8 or 16 bits): 256 or
    // 65536 entries. Empty when the ink goes through unchanged.
    std::vector<std::uint16_t> Table(int inkId, int bits) const;

    // One ink's calibration curves and curve, points over 0 .. 1 (none: unchanged), and its
    // limit (0 .. 1).
    struct tagInk
    {
        std::vector<std::vector<double>> calibration;
        std::vector<double> points;
        double limit = 1.0;
    };
    void SetInk(int inkId, const tagInk& ink) { m_inks[inkId] = ink; }

private:
    std::map<int, tagInk> m_inks;
};

} // namespace ktxrip
