#pragma once
// A device profile: the information record and the routes, each an ordered list of entries.

#include "tintcore/DeviceProfileInfo.h"
#include "tintcore/ProfileDataEntry.h"

#include <vector>

namespace tintcore {

// One route of a profile. The route owns its entries.
class TINTCORE_EXPORT CProfileRoute
{
public:
    explicit CProfileRoute(int routeID);
    ~CProfileRoute();
    CProfileRoute(const CProfileRoute&) = delete;
    CProfileRoute& operator=(const CProfileRoute&) = delete;

    int GetRouteID() const { return m_nRouteID; }
    POSITION GetHeadPos() const { return m_entries.empty() ? 0 : 1; }
    CProfileDataEntry* GetNext(POSITION& pos) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    CProfileDataEntry* GetAt(int index) const;
    // The first entry of that used type in this route (not inside containers), or null.
    CProfileDataEntry* GetEntry(int usedType) const;
    // Appends and owns; false (the caller keeps it) for null or an entry the route holds.
    bool AddEntry(CProfileDataEntry* pEntry);
    // Hands the entry back to the caller; null when the route does not hold it.
    CProfileDataEntry* RemoveEntry(CProfileDataEntry* pEntry);
    void DeleteContents();

private:
    int m_nRouteID;
    std::vector<CProfileDataEntry*> m_entries;
};

class TINTCORE_EXPORT CProfileData
{
public:
    enum { MAX_ENTRIES_PER_ROUTE = 4096 };

    CProfileData();
    virtual ~CProfileData();
    CProfileData(const CProfileData&) = delete;
    CProfileData& operator=(const CProfileData&) = delete;

    // Makes the target a deep copy of this profile (its old content is freed).
    void Copy(CProfileData* pTarget) const;
    // Exchanges the whole content (information, routes, entries) with the other profile.
    void Swap(CProfileData& other);
    void DeleteContents();

    _tagDeviceProfileInfo& GetProfileInfo() { return m_info; }
    const _tagDeviceProfileInfo& GetProfileInfo() const { return m_info; }
    // n media-name records in the information record, or null for n <= 0.
    tagMedia* CreateMediaInfoArray(int n) { return m_info.CreateMediaInfoArray(n); }

    // A RIP V3 profile (header version 3, 16-bit curves).
    bool IsV3() const { return m_info.IsV3(); }
    // The profile has the ICM route (route 1), which holds its ICC profile.
    bool IsICCRoot() const { return IsSpecifiedRoute(ROUTE_1); }
    // The profile holds a gray-balance entry (type 7) in one of its routes.
    bool IsGrayBalance() const { return GetProfileDataEntryFromList(ENTRY_GRAYBALANCE) != nullptr; }
    // This library reads the profile's version (major version at most MAX_SUPPORTED_MAJOR).
    enum { MAX_SUPPORTED_MAJOR = 3 };
    virtual bool IsSupportedVersion() const;

    // 1 = 8-bit curves, 2 = 16-bit curves.
    int GetProcessDataType() const { return m_nProcessDataType; }
    void SetProcessDataType(int type) { m_nProcessDataType = type; }

    // Routes in their fixed order 1, 2, 4, 8, 0x100, 0x200, 0x400, 0x800.
    bool IsSpecifiedRoute(int route) const { return GetProfileRoute(route) != nullptr; }
    int GetSpecifiedRoutes() const;
    POSITION GetRouteStartPos() const { return m_routes.empty() ? 0 : 1; }
    CProfileRoute* GetNextRoute(POSITION& pos) const;
    CProfileRoute* GetProfileRoute(int route) const;
    // The route, created empty when missing; null for a number that is not a route.
    CProfileRoute* AddProfileRoute(int route);
    // Removes a route with its entries.
    bool DeleteProfileRoute(int route);

    // The first entry of that type in route order (containers are not searched), or null.
    CProfileDataEntry* GetProfileDataEntryFromList(int usedType) const;
    CProfileDataEntry* GetProfileDataEntry(int route, int usedType) const;
    // Stores the entry at the end of the route (created when missing) and owns it. False, and
    // the caller keeps the entry, for null, a bad route number or an entry already held.
    bool SetProfileDataEntry(CProfileDataEntry* pEntry, int route);
    // Hands the entry back to the caller; null when no route holds it.
    CProfileDataEntry* RemoveProfileDataEntry(CProfileDataEntry* pEntry);
    bool ContainsEntry(const CProfileDataEntry* pEntry) const;

private:
    _tagDeviceProfileInfo m_info;
    int m_nProcessDataType = 1;
    std::vector<CProfileRoute*> m_routes; // kept in route order
};

} // namespace tintcore
