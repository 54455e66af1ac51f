#pragma once
// Works on the ICC profile of a profile entry without the outside profile-creation program:
// the header test and the private-tag exports that a remake needs, and the "Improvement on
// Yellow" adjustment of the B2A0-B2A2 lookup tables of a CMYK output profile.
//
// Yellow region of the 17-point tables: rows 14, 15 and 16 start at b index h+6, h and h
// (14, 8, 8) in both columns a = h-1 and a = h. The darkest row starts highest and the two
// lightest start at h, the way the 25- and 33-point tables run.

#include "icc/ProfileExVlm.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class CTagDataEntry;

namespace tintcore {
class CProfileDataEntry;
}

class CICCTableEditor
{
public:
    enum : int {
        kErrorBadProfile = 4101,      // the ICC profile has not been created correctly
        kErrorHighAccuracy = 4119,    // 65-point tables of a profile not made by i1Profiler
    };

    // Tells whether an ICC entry's profile was made by i1Profiler (the profile handling's
    // IsI1ProfilerProfile); without one no profile counts as such.
    using I1ProfilerTest = std::function<bool(const tintcore::CProfileDataEntry&)>;

    explicit CICCTableEditor(I1ProfilerTest isI1Profiler = {});
    ~CICCTableEditor();
    CICCTableEditor(const CICCTableEditor&) = delete;
    CICCTableEditor& operator=(const CICCTableEditor&) = delete;

    // Parses the entry's ICC bytes without copying them: the entry must stay alive and
    // unchanged while the editor is used. False, with the editor as it was, for an entry that
    // is not complete; false when the bytes are not a profile.
    bool LoadFromEntry(const tintcore::CProfileDataEntry& entry);
    // Replaces the entry's data by the container's current profile bytes.
    bool StoreToEntry(tintcore::CProfileDataEntry& entry) const;
    // The same parse over bytes at hand; i1Profiler tells that the profile was made by that
    // profiler.
    bool LoadFromMemory(const uint8_t* bytes, uint32_t size, bool i1Profiler);
    // The container, or null before a load; after ImproveImpureYellow returned 0 its profile
    // bytes are the adjusted profile.
    const CProfileExVlm* GetProfile() const { return m_pProfile.get(); }

    bool HasCreatorLogo() const;
    // Write the data of the 'CIED', 'DevD' or 'Pmtr' tag to the file; a file that cannot be
    // written raises std::system_error.
    bool ExportMeasurementTag(const QString& path) const;
    bool ExportDeviceDataTag(const QString& path) const;
    bool ExportParameterTag(const QString& path) const;
    // The bytes of the first tag with the signature text, behind its 8-byte type header.
    bool FindPrivateTag(const QString& signature, const uint8_t** data, uint32_t* size) const;

    // 0, or 4101 / 4119 after showing the error in an OK box (a B2A tag that is not a lookup
    // table gives 4101 without a box). On an error the profile bytes are not rebuilt.
    int ImproveImpureYellow();
    int ImproveYellow17(CTagDataEntry* view);
    int ImproveYellow25(CTagDataEntry* view);
    int ImproveYellow33(CTagDataEntry* view);
    int CorrectI1ProfilerYellow(CTagDataEntry* view, int set);

    // The built-in yellow ramps: [set][step] = {L*, a*, b*}.
    static const double s_I1ProfilerYellow[3][16][3];

private:
    bool ExportTag(const QString& signature, const QString& path) const;
    int ImproveYellow(CTagDataEntry* view, int grid, int firstRow, const int* startLow, const int* startHigh);

    I1ProfilerTest m_isI1Profiler;
    std::unique_ptr<CProfileExVlm> m_pProfile;
    bool m_bI1Profiler = false;
};
