/*
 * Fills a zeroed buffer field by field at the chosen layout's offsets; each write replaces bytes
 * in place, so the block keeps its size and unwritten bytes stay zero.
 */
#include "tools/sim-printer/StatusBlock.h"

namespace simprinter {

namespace {

void PutText(QByteArray& block, int offset, int width, const QByteArray& text)
{
    const QByteArray field = text.left(width);
    block.replace(offset, field.size(), field);
}

void Put16(QByteArray& block, int offset, quint16 value)
{
    block[offset] = char(value >> 8);
    block[offset + 1] = char(value & 0xFF);
}

} // namespace

const Layout& LayoutOf(int fwType)
{
    return fwType == 3 ? kNewer : kOlder;
}

QByteArray ComposeStatusBlock(const Status& s)
{
    QByteArray block(Status::kBlockBytes, '\0');
    const Layout& l = LayoutOf(s.fwType);
    PutText(block, 4, 4, "VLMS");
    PutText(block, kMakerOffset, kMakerWidth, s.maker);
    PutText(block, l.model, l.modelWidth, s.model);
    PutText(block, l.firmware, 4, s.firmware);
    Put16(block, l.state, s.state);
    Put16(block, l.width, s.mediaWidth);
    Put16(block, l.length, s.mediaLength);
    // The newer layout keeps its media length at 58, where this history starts, so writing it
    // there would overwrite that field.
    if (&l == &kOlder)
        for (int i = 0; i < 4; ++i) {
            Put16(block, kErrorHistoryOffset + 18 * i, s.errorCodes[i]);
            PutText(block, kErrorHistoryOffset + 18 * i + 2, 16, s.errorTexts[i]);
        }
    // The ink is the second byte of its slot's entry: slot 2 lands at 285 in the older layout and
    // 225 in the newer.
    for (int i = 0; i < Status::kSlots; ++i)
        block[l.slotTable + l.slotBytes * i + 1] = char(s.inks[i]);
    PutText(block, l.record + kTrailerGap, kNameWidth, s.name);
    return block;
}

} // namespace simprinter
