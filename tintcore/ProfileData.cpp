/*
 * Holds a profile as a tree of owned pointers: the profile deletes its routes, and each route
 * deletes its entries. Adding an entry passes ownership in and removing it passes ownership back
 * out. Routes are inserted in rising number order, and searches across the profile follow that
 * order.
 */
#include "tintcore/ProfileData.h"

#include "tintcore/ContainerEntry.h"
#include "tintcore/PointerList.h"

namespace tintcore {

CProfileRoute::CProfileRoute(int routeID) : m_nRouteID(routeID) {}

CProfileRoute::~CProfileRoute()
{
    DeleteContents();
}

CProfileDataEntry* CProfileRoute::GetNext(POSITION& pos) const
{
    return detail::NextAt(m_entries, pos);
}

CProfileDataEntry* CProfileRoute::GetAt(int index) const
{
    return detail::ItemAt(m_entries, index);
}

CProfileDataEntry* CProfileRoute::GetEntry(int usedType) const
{
    for (auto* e : m_entries)
        if (e->GetUsedType() == usedType)
            return e;
    return nullptr;
}

// A full route also refuses the entry, and the caller then still owns it.
bool CProfileRoute::AddEntry(CProfileDataEntry* pEntry)
{
    return detail::AddOnce(m_entries, pEntry, CProfileData::MAX_ENTRIES_PER_ROUTE);
}

CProfileDataEntry* CProfileRoute::RemoveEntry(CProfileDataEntry* pEntry)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (*it == pEntry) {
            // Takes out the pointer without deleting the entry, which now belongs to the caller.
            m_entries.erase(it);
            return pEntry;
        }
    return nullptr;
}

void CProfileRoute::DeleteContents()
{
    detail::DeleteAll(m_entries);
}

CProfileData::CProfileData() = default;

CProfileData::~CProfileData()
{
    DeleteContents();
}

void CProfileData::DeleteContents()
{
    detail::DeleteAll(m_routes);
}

void CProfileData::Copy(CProfileData* pTarget) const
{
    // Copying onto itself would free the very routes that are to be copied.
    if (!pTarget || pTarget == this)
        return;
    pTarget->DeleteContents();
    pTarget->m_info = m_info;
    pTarget->m_nProcessDataType = m_nProcessDataType;
    for (auto* r : m_routes) {
        CProfileRoute* t = pTarget->AddProfileRoute(r->GetRouteID());
        for (int i = 0; i < r->GetCount(); ++i) {
            // The result needs no check: the copy is a new object, and the source route is held to
            // the same entry limit.
            t->AddEntry(CProfileDataEntry::CreateCopy(*r->GetAt(i)));
        }
    }
}

// Moves only pointers, so routes and entries keep their addresses but change owner.
void CProfileData::Swap(CProfileData& other)
{
    std::swap(m_info, other.m_info);
    std::swap(m_nProcessDataType, other.m_nProcessDataType);
    m_routes.swap(other.m_routes);
}

bool CProfileData::IsSupportedVersion() const
{
    return m_info.nMajorVersion <= MAX_SUPPORTED_MAJOR;
}

// Joins the route numbers as bits: routes 1, 2 and 0x200 give 0x203.
int CProfileData::GetSpecifiedRoutes() const
{
    int routes = 0;
    for (auto* r : m_routes)
        routes |= r->GetRouteID();
    return routes;
}

CProfileRoute* CProfileData::GetNextRoute(POSITION& pos) const
{
    return detail::NextAt(m_routes, pos);
}

CProfileRoute* CProfileData::GetProfileRoute(int route) const
{
    for (auto* r : m_routes)
        if (r->GetRouteID() == route)
            return r;
    return nullptr;
}

CProfileRoute* CProfileData::AddProfileRoute(int route)
{
    if (!IsValidRoute(route))
        return nullptr;
    if (CProfileRoute* r = GetProfileRoute(route))
        return r;
    // Finds the first larger route and inserts before it: adding 2 to 1, 4, 0x200 gives 1, 2, 4,
    // 0x200.
    auto it = m_routes.begin();
    while (it != m_routes.end() && (*it)->GetRouteID() < route)
        ++it;
    return *m_routes.insert(it, new CProfileRoute(route));
}

bool CProfileData::DeleteProfileRoute(int route)
{
    for (auto it = m_routes.begin(); it != m_routes.end(); ++it)
        if ((*it)->GetRouteID() == route) {
            delete *it;
            m_routes.erase(it);
            return true;
        }
    return false;
}

CProfileDataEntry* CProfileData::GetProfileDataEntryFromList(int usedType) const
{
    for (auto* r : m_routes)
        if (CProfileDataEntry* e = r->GetEntry(usedType))
            return e;
    return nullptr;
}

CProfileDataEntry* CProfileData::GetProfileDataEntry(int route, int usedType) const
{
    CProfileRoute* r = GetProfileRoute(route);
    return r ? r->GetEntry(usedType) : nullptr;
}

// Compares addresses, not content, so an equal copy does not count as held.
bool CProfileData::ContainsEntry(const CProfileDataEntry* pEntry) const
{
    for (auto* r : m_routes)
        for (int i = 0; i < r->GetCount(); ++i)
            if (r->GetAt(i) == pEntry)
                return true;
    return false;
}

bool CProfileData::SetProfileDataEntry(CProfileDataEntry* pEntry, int route)
{
    // Looks through every route, since AddEntry checks only its own; an entry in two routes would
    // be deleted twice.
    if (!pEntry || !IsValidRoute(route) || ContainsEntry(pEntry))
        return false;
    return AddProfileRoute(route)->AddEntry(pEntry);
}

// The route stays even when this was its last entry, so IsSpecifiedRoute still finds it.
CProfileDataEntry* CProfileData::RemoveProfileDataEntry(CProfileDataEntry* pEntry)
{
    for (auto* r : m_routes)
        if (r->RemoveEntry(pEntry))
            return pEntry;
    return nullptr;
}

} // namespace tintcore
