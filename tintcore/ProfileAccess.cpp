/*
 * Loads a profile file and answers questions about its contents. Init reads the file into a new
 * CProfileData. The getters then find an entry there, cast it to its class and copy out a value,
 * and without a loaded profile they report failure or an empty value. The curing-pattern getters
 * share m_nPattern: GetUVLamp500ParamCount has to choose a pattern first, and the other
 * GetUVLamp500 methods read from that pattern until the next search or Init.
 */
#include "tintcore/ProfileAccess.h"

#include "tintcore/ContainerEntry.h"
#include "tintcore/Entries.h"
#include "tintcore/ParameterEntries.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"

namespace tintcore {

namespace {
// Lets GetProfileInfo return a reference even when no profile is loaded.
const _tagDeviceProfileInfo kEmptyInfo{};
}

// Both are defined here because the header only forward-declares CProfileData, and the unique_ptr
// needs the complete type to delete it.
CProfileAccess::CProfileAccess() = default;
CProfileAccess::~CProfileAccess() = default;

// Drops the old profile before trying the new file, so after a failed Init the object is
// uninitialized and does not still answer from the previous file.
bool CProfileAccess::Init(const QString& path, CError& error)
{
    error.Reset();
    m_pProfile.reset();
    m_nFileKind = FILEKIND_NONE;
    m_pError = &error;
    // A pattern number has meaning only in the profile it was found in.
    m_nPattern = -1;
    std::unique_ptr<CProfileFile> file(CProfileFile::CreateProfileFile(path, true, &error));
    if (!file)
        return false;
    // Filled as a local object and adopted only after LoadData succeeds, so the getters cannot see
    // a half-loaded profile.
    auto profile = std::make_unique<CProfileData>();
    if (!file->LoadData(profile.get())) {
        // Copied out now because the file object, which holds this error, is destroyed on return.
        error = file->GetError();
        return false;
    }
    m_nFileKind = file->GetFileKind();
    m_pProfile = std::move(profile);
    return true;
}

const _tagDeviceProfileInfo& CProfileAccess::GetProfileInfo() const
{
    return m_pProfile ? m_pProfile->GetProfileInfo() : kEmptyInfo;
}

bool CProfileAccess::IsV3Route() const
{
    return m_pProfile && m_pProfile->IsV3() && m_pProfile->IsSpecifiedRoute(ROUTE_4);
}

bool CProfileAccess::IsICCRoot() const
{
    return m_pProfile && m_pProfile->IsICCRoot();
}

// Without a profile or an ICC entry, bytes is emptied and the result is 0; old content of the
// caller's array does not survive.
int CProfileAccess::GetIccProfile(QByteArray& bytes) const
{
    const CProfileDataEntry* e = m_pProfile ? m_pProfile->GetProfileDataEntryFromList(ENTRY_ICM) : nullptr;
    bytes = e ? e->GetBufferData() : QByteArray();
    return static_cast<int>(bytes.size());
}

int CProfileAccess::GetDotType() const
{
    return GetProfileInfo().nDotKind;
}

// Looks only at the direct children of the history entry in route 0x200. On false, code is left as
// it was.
bool CProfileAccess::GetMultiCalibrationCode(int& code) const
{
    const auto* history = m_pProfile ? dynamic_cast<const CContainerEntry*>(
                                           m_pProfile->GetProfileDataEntry(ROUTE_200, ENTRY_CALIBRATIONHISTORY))
                                     : nullptr;
    const CProfileDataEntry* last = nullptr;
    // Runs to the end without stopping at a match, so the last container wins; a null history
    // skips the loop.
    for (int i = 0; history && i < history->GetEntryCount(); ++i)
        if (history->GetProfileDataEntry(i)->GetUsedType() == ENTRY_CALIBRATIONCONTAINER)
            last = history->GetProfileDataEntry(i);
    if (!last)
        return false;
    code = static_cast<int>(last->GetOptionInfo());
    return true;
}

// Tries the kinds in the order 6, 4, 3, whatever their order in the entry: with blocks of kinds 3
// and 4 present, the one of kind 4 is returned. The mask getters all go through here, so they
// describe the same block.
const tagTovaDatas* CProfileAccess::FirstTovaData() const
{
    const auto* e = m_pProfile ? dynamic_cast<const CMaskDownLoadEntry*>(
                                     m_pProfile->GetProfileDataEntryFromList(ENTRY_MASKDOWNLOAD))
                               : nullptr;
    if (!e)
        return nullptr;
    for (int kind : {6, 4, 3})
        if (const tagTovaDatas* d = e->GetTovaData(kind))
            return d;
    return nullptr;
}

bool CProfileAccess::IsSupportTovaVersion() const
{
    const auto* e = m_pProfile ? dynamic_cast<const CMaskDownLoadEntry*>(
                                     m_pProfile->GetProfileDataEntryFromList(ENTRY_MASKDOWNLOAD))
                               : nullptr;
    return e && e->IsSuportVersion();
}

bool CProfileAccess::GetMaskParameters(tagMaskParameters& params) const
{
    const auto* e = m_pProfile ? dynamic_cast<const CMaskDownLoadEntry*>(
                                     m_pProfile->GetProfileDataEntryFromList(ENTRY_MASKDOWNLOAD))
                               : nullptr;
    const tagTovaDatas* d = FirstTovaData();
    if (!e || !d)
        return false;
    // Clears what the caller passed in, so with 3 parameters aParam[3] to aParam[15] are 0. The
    // copy below stops at 16, the size of aParam.
    params = tagMaskParameters{};
    for (int i = 0; i < 4; ++i)
        params.nRequiredVersion[i] = e->GetTovaHeader().nRequiredVersion[i];
    params.nKind = d->nKind;
    params.nParamCount = d->nParamCount;
    for (int i = 0; i < d->nParamCount && i < 16; ++i)
        params.aParam[i] = d->aParam[i];
    return true;
}

bool CProfileAccess::GetMaskParamCount(int& count) const
{
    const tagTovaDatas* d = FirstTovaData();
    if (!d)
        return false;
    count = d->nParamCount;
    return true;
}

// Valid indexes run from 0 to the block's parameter count less one; value is untouched on false.
bool CProfileAccess::GetMaskParameter(int index, int& value) const
{
    const tagTovaDatas* d = FirstTovaData();
    if (!d || index < 0 || index >= d->nParamCount)
        return false;
    value = d->aParam[index];
    return true;
}

bool CProfileAccess::GetPrinterMaskParamCount(int& count) const
{
    const tagTovaDatas* d = FirstTovaData();
    if (!d)
        return false;
    count = d->nPrinterParamCount;
    return true;
}

bool CProfileAccess::GetPrinterMaskParameter(int index, int& value) const
{
    const tagTovaDatas* d = FirstTovaData();
    if (!d || index < 0 || index >= d->nPrinterParamCount)
        return false;
    value = d->aPrinterParam[index];
    return true;
}

const CMediaPropertyDataEntry* CProfileAccess::FindMediaRecord(int usedType) const
{
    const auto* e = m_pProfile ? dynamic_cast<const CMediaPropertyEntry*>(
                                     m_pProfile->GetProfileDataEntryFromList(ENTRY_MEDIAPROPERTY))
                               : nullptr;
    return e ? e->GetMediaPropertyData()->Find(usedType) : nullptr;
}

// Reads the first value of the record. A missing record or value gives false and leaves the
// caller's value alone.
bool CProfileAccess::GetSingle(int usedType, int& value) const
{
    const CMediaPropertyDataEntry* r = FindMediaRecord(usedType);
    long v = 0;
    if (!r || !r->GetParameter(0, v))
        return false;
    value = static_cast<int>(v);
    return true;
}

bool CProfileAccess::GetAll(int usedType, std::vector<int>& values) const
{
    const CMediaPropertyDataEntry* r = FindMediaRecord(usedType);
    // Emptied before the record is checked, so false comes with an empty list. A record that holds
    // no values gives true and an empty list.
    values.clear();
    if (!r)
        return false;
    for (int i = 0; i < r->GetParameterCount(); ++i) {
        long v = 0;
        r->GetParameter(i, v);
        values.push_back(static_cast<int>(v));
    }
    return true;
}

// The number handed on is the record's used type. Types 6 to 9 are read as whole lists, the others
// in this group by their first value.
bool CProfileAccess::GetMediaCorrect(int& value) const { return GetSingle(1, value); }
bool CProfileAccess::GetDotSize(int& value) const { return GetSingle(3, value); }
bool CProfileAccess::GetMediaFeedSpeed(int& value) const { return GetSingle(4, value); }
bool CProfileAccess::GetWaveFormParam(int& value) const { return GetSingle(5, value); }
bool CProfileAccess::GetDotSize_SD(std::vector<int>& values) const { return GetAll(6, values); }
bool CProfileAccess::GetPassDensity(std::vector<int>& values) const { return GetAll(7, values); }
bool CProfileAccess::GetPassMaskParam(std::vector<int>& values) const { return GetAll(8, values); }
bool CProfileAccess::GetUVLampParam(std::vector<int>& values) const { return GetAll(9, values); }
bool CProfileAccess::GetTopBlowerParam(int& value) const { return GetSingle(10, value); }
bool CProfileAccess::GetFeedDirectionParam(int& value) const { return GetSingle(11, value); }

// The record of type 2 holds one value per heater, so its parameter count is the heater count, and
// heater in GetHeaterTemperature counts from 0.
bool CProfileAccess::GetHeaterCount(int& count) const
{
    const CMediaPropertyDataEntry* r = FindMediaRecord(2);
    if (!r)
        return false;
    count = r->GetParameterCount();
    return true;
}

bool CProfileAccess::GetHeaterTemperature(int heater, int& value) const
{
    const CMediaPropertyDataEntry* r = FindMediaRecord(2);
    long v = 0;
    if (!r || !r->GetParameter(heater, v))
        return false;
    value = static_cast<int>(v);
    return true;
}

int CProfileAccess::GetWaveParam() const
{
    return GetProfileInfo().nWaveForm;
}

// The first record of the kind wins; later ones of the same kind are not reached.
const CLargeParameterDataEntry* CProfileAccess::FindLargeRecord(int kind) const
{
    const auto* e = m_pProfile ? dynamic_cast<const CLargeParameterEntry*>(
                                     m_pProfile->GetProfileDataEntryFromList(ENTRY_LARGEPARAMETER))
                               : nullptr;
    if (!e)
        return nullptr;
    const CLargeParameterData* data = e->GetLargeParameterData();
    for (int i = 0; i < data->GetCount(); ++i)
        if (data->GetAt(i)->GetKind() == kind)
            return data->GetAt(i);
    return nullptr;
}

bool CProfileAccess::GetUvModeRecommend(int& value) const
{
    const CLargeParameterDataEntry* r = FindLargeRecord(1);
    long v = 0;
    // The arguments are the index and then the group: value 0 of group 0.
    if (!r || !r->GetParameter(0, 0, v))
        return false;
    value = static_cast<int>(v);
    return true;
}

namespace {
// Start b of pattern j's values in group 0 of a kind-2 record (b = 4 + sum of (S + 13) over the
// patterns before it); -1 when the record does not hold that many patterns.
int PatternBase(const CLargeParameterDataEntry* r, int pattern)
{
    // Pattern 0 starts after four leading values. With S of 2 and 3 in the first two patterns,
    // pattern 2 starts at 4 + 15 + 16 = 35.
    int b = 4;
    for (int j = 0; j < pattern; ++j) {
        long s = 0;
        // The limit on S also keeps b far from overflow: the search chooses pattern numbers below
        // 4096, so b stays under 17 million.
        if (!r->GetParameter(b + 9, 0, s) || s < 0 || s > 4096)
            return -1;
        b += static_cast<int>(s) + 13;
    }
    return b;
}
} // namespace

// Kind-2 record layout: group 0 holds, for pattern j at b = 4 + j * (S + 13), the pattern's
// pass, speed, direction and layer at b .. b+3, Q at b+8, S at b+9 and the split counts from
// b+10; group 1 holds the pattern's Q values from j * (Q + 2) + 2.
bool CProfileAccess::GetUVLamp500ParamCount(int& count, int pass, int highSpeed, int direction, int layerCode)
{
    // Forgets the earlier choice first, so after a search without a match the other pattern
    // getters fail too and do not answer for an old print condition.
    m_nPattern = -1;
    const CLargeParameterDataEntry* r = FindLargeRecord(2);
    if (!r)
        return false;
    auto at = [r](int index, int group) {
        // The start value -2 differs from the wildcard -1, so a field that is not filled in does
        // not pass for one that fits any condition, and as S it fails the range check below.
        long v = -2;
        r->GetParameter(index, group, v);
        return static_cast<int>(v);
    };
    const int patterns = static_cast<int>(r->GetCountValue());
    int b = 4;
    for (int j = 0; j < patterns && j < 4096; ++j) {
        const int s = at(b + 9, 0);
        if (s < 0 || s > 4096)
            return false;
        auto fits = [](int stored, int wanted) { return stored == -1 || stored == wanted; };
        // The first fitting pattern wins, so one with wildcards hides a more exact one after it.
        // Stored values -1, 1, -1, 0 fit a request for pass 8, speed 1, direction 2, layer 0.
        if ((pass == 999 || fits(at(b, 0), pass)) && fits(at(b + 1, 0), highSpeed) && fits(at(b + 2, 0), direction) &&
            fits(at(b + 3, 0), layerCode)) {
            m_nPattern = j;
            count = at(b + 8, 0);
            return count >= 0;
        }
        // Steps by this pattern's own S, as PatternBase does; the two must agree or the later
        // getters read from the wrong place.
        b += s + 13;
    }
    return false;
}

bool CProfileAccess::GetUVLamp500Parameter(int index, int& value) const
{
    const CLargeParameterDataEntry* r = FindLargeRecord(2);
    // Only the pattern's number is kept, so its start is worked out again. A b of 0 or more also
    // proves that r is not null.
    const int b = r && m_nPattern >= 0 ? PatternBase(r, m_nPattern) : -1;
    long q = 0, v = 0;
    // Pattern 1 with Q = 5 has its value 2 at 1 * (5 + 2) + 2 + 2 = 11 in group 1. This relies on
    // the patterns before it having the same Q.
    if (b < 0 || !r->GetParameter(b + 8, 0, q) || index < 0 || index >= q ||
        !r->GetParameter(m_nPattern * (static_cast<int>(q) + 2) + 2 + index, 1, v))
        return false;
    value = static_cast<int>(v);
    return true;
}

bool CProfileAccess::GetUVLamp500SplitCount(int& count) const
{
    const CLargeParameterDataEntry* r = FindLargeRecord(2);
    const int b = r && m_nPattern >= 0 ? PatternBase(r, m_nPattern) : -1;
    long s = 0;
    if (b < 0 || !r->GetParameter(b + 9, 0, s))
        return false;
    count = static_cast<int>(s);
    return true;
}

// The split count check succeeds only when PatternBase finds the pattern, so the second call below
// cannot give -1. For a pattern starting at 4, split 2 is at 4 + 10 + 2 = 16.
bool CProfileAccess::GetUVLamp500SplitParamCount(int split, int& count) const
{
    const CLargeParameterDataEntry* r = FindLargeRecord(2);
    int splits = 0;
    if (!r || !GetUVLamp500SplitCount(splits) || split < 0 || split >= splits)
        return false;
    long v = 0;
    if (!r->GetParameter(PatternBase(r, m_nPattern) + 10 + split, 0, v))
        return false;
    count = static_cast<int>(v);
    return true;
}

} // namespace tintcore
