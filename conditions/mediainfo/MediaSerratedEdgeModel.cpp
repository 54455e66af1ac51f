/*
 * Moves serrated-edge settings between the controller's parameter array and the page's four rows.
 * A page takes the high byte and the rows from the controller, then hands both back to Save, which
 * rebuilds the mode word.
 */
#include "conditions/mediainfo/MediaSerratedEdgeModel.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "platform/StringTable.h"

namespace {
constexpr int kConstants[4] = {5, 1, 24, 0};
}

std::vector<CMediaRow> CMediaSerratedEdgeModel::Rows()
{
    return {
        {0, platform::LoadString(1181), 1, 2, 2},
        {1, platform::LoadString(1182), 32, 128, 128},
        {2, platform::LoadString(1183), 32, 1024, 512},
        {3, platform::LoadString(1184), 1, 4, 1},
    };
}

int CMediaSerratedEdgeModel::HighByte(const CMediaPropertyCtrl& ctrl)
{
    return (ctrl.m_anSerratedEdge[0] >> 8) & 0xFF;
}

bool CMediaSerratedEdgeModel::Load(const CMediaPropertyCtrl& ctrl, Values& rows)
{
    const int word = ctrl.m_anSerratedEdge[0];
    // This is a bit test: the word 0x0302 passes and gives mode 2 with high byte 3.
    if (!(word & kModeSerrated))
        return false;
    rows = {word & 0xFF, ctrl.m_anSerratedEdge[1], ctrl.m_anSerratedEdge[2], ctrl.m_anSerratedEdge[3]};
    return true;
}

void CMediaSerratedEdgeModel::Save(CMediaPropertyCtrl& ctrl, bool ticked, const Values& rows, int highByte)
{
    auto& p = ctrl.m_anSerratedEdge;
    const int mode = ticked ? rows[0] : kModeOff;
    if (mode == kModeOff) {
        p[0] = (highByte << 8) | kModeOff;
        p[1] = p[2] = p[3] = 0;
    } else if (mode == kModeSerrated) {
        p[0] = (highByte << 8) | kModeSerrated;
        p[1] = rows[1];
        p[2] = rows[2];
        p[3] = rows[3];
    } else {
        // Any other mode leaves all eight parameters untouched, constants included.
        return;
    }
    // Slots 4 to 7 follow the mode word and the three details.
    std::copy(std::begin(kConstants), std::end(kConstants), p.begin() + 4);
}
