#pragma once
// The status block a simulated printer sends: 2048 bytes, numbers big-endian. Firmware type 3
// gives the newer record (280 bytes), any other the older one (732 bytes); the printer's name
// follows 658 bytes behind the record. Texts are copied as given, cut to their field and
// zero-padded, so a full field has no terminator and a CR in a text stays in the block.

#include <QByteArray>
#include <array>

namespace simprinter {

struct Status
{
    static constexpr int kBlockBytes = 2048;
    static constexpr int kSlots = 16;

    QByteArray maker = "TW-640";
    int fwType = 1; // chooses the layout only; the reader looks it up by maker
    QByteArray model = "TW-640";
    QByteArray firmware = "1.00";
    quint16 state = 16;        // local idle
    quint16 mediaWidth = 1600; // millimetres
    quint16 mediaLength = 0;   // 0: a roll
    std::array<quint8, kSlots> inks{};
    QByteArray name; // the printer's name after the record
    // Older layout only: the four error-history entries.
    std::array<quint16, 4> errorCodes{};
    std::array<QByteArray, 4> errorTexts{};
};

// Offsets of the two layouts.
struct Layout
{
    int model, modelWidth, firmware, state, width, length, slotTable, slotBytes, record;
};
inline constexpr Layout kOlder{18, 10, 28, 44, 46, 48, 220, 32, 732};
inline constexpr Layout kNewer{18, 20, 38, 54, 56, 58, 216, 4, 280};
inline constexpr int kMakerOffset = 8;
inline constexpr int kMakerWidth = 10;
inline constexpr int kErrorHistoryOffset = 58;
inline constexpr int kTrailerGap = 658;
inline constexpr int kNameWidth = 32;

const Layout& LayoutOf(int fwType);
QByteArray ComposeStatusBlock(const Status& status);

} // namespace simprinter
