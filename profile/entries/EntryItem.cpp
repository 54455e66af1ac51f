/*
 * Keeps an ordered list of entry types, each with an enabled flag and a kind, and turns its items
 * into controllers. Build or one of the calibration builders fills the list and remembers the
 * routes and process data type, which later steer AddEntryToProfile and GetCtrlClassNumber, so a
 * builder has to run first. CreateEntryCtrlAt then reuses the profile's entry of the item's type,
 * or makes one, has the controller initialise it and stores it. Callers have to walk the indexes
 * upwards, because a new calibration basis or container can be stored only once the history is in
 * the profile.
 */
#include "profile/entries/EntryItem.h"

#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/ProfileData.h"

#include <stdexcept>

using namespace tintcore;

namespace {

constexpr unsigned IDS_TITLE_UNDEFINED = 1200;

struct TypeRow
{
    int type;
    unsigned nameId;
    int classes[3]; // by kind 0, 1, 2; a single class when the others are 0
};

// A row whose class numbers are all 0, such as ENTRY_HIFICOLOR, has a name but no controller. The
// curve rows list just their first class; the 16-bit one is that number plus 1.
// ENTRY_MULTIINKLIMIT shares name 1401 with ENTRY_INKLIMIT.
constexpr TypeRow kTypes[] = {
    {ENTRY_MODEL, 1400, {1, 0, 0}},
    {ENTRY_INKLIMIT, 1401, {3, 0, 0}},
    {ENTRY_VARIABLEINKLIMIT, 1402, {4, 0, 0}},
    {ENTRY_VARIABLE, 1403, {8, 0, 0}},
    {ENTRY_SEPARATELIGHT, 1404, {10, 0, 0}},
    {ENTRY_LINEARIZATION, 1405, {12, 0, 0}},
    {ENTRY_GRAYBALANCE, 1406, {14, 0, 0}},
    {ENTRY_HIFICOLOR, 1408, {0, 0, 0}},
    {ENTRY_UCRGCR, 1409, {0, 0, 0}},
    {ENTRY_ICM, 1410, {16, 17, 18}},
    {ENTRY_COLORADJUST, 1411, {0, 0, 0}},
    {ENTRY_IMAGE, 1412, {0, 0, 0}},
    {ENTRY_COLORREPLACE, 1414, {0, 0, 0}},
    {ENTRY_INFO, 1413, {19, 0, 0}},
    {ENTRY_OGCOLOR, 1407, {0, 0, 0}},
    {ENTRY_MEDIAPROPERTY, 1415, {2, 0, 0}},
    {ENTRY_MULTIINKLIMIT, 1401, {5, 6, 7}},
    {ENTRY_ICM_REPLACEMENT, IDS_TITLE_UNDEFINED, {20, 21, 22}},
    {ENTRY_CALIBRATIONHISTORY, IDS_TITLE_UNDEFINED, {23, 0, 0}},
    {ENTRY_CALIBRATIONCONTAINER, 7132, {24, 0, 0}},
    {ENTRY_CALIBRATIONBASIS, IDS_TITLE_UNDEFINED, {25, 0, 0}},
    {ENTRY_CALIBRATIONINFO, IDS_TITLE_UNDEFINED, {26, 0, 0}},
    {ENTRY_CALIBRATIONINKLIMIT, IDS_TITLE_UNDEFINED, {27, 0, 0}},
    {ENTRY_CALIBRATIONLINEARIZATION, IDS_TITLE_UNDEFINED, {28, 0, 0}},
    {ENTRY_CALIBRATIONGRAYBALANCE, IDS_TITLE_UNDEFINED, {29, 0, 0}},
    {ENTRY_CALIBRATIONTARGET, IDS_TITLE_UNDEFINED, {30, 0, 0}},
    {ENTRY_MASKDOWNLOAD, IDS_TITLE_UNDEFINED, {31, 0, 0}},
    {ENTRY_LARGEPARAMETER, IDS_TITLE_UNDEFINED, {32, 0, 0}},
    {ENTRY_SPECIALCOLORINFO, 1086, {33, 0, 0}},
};

const TypeRow* FindType(int type)
{
    for (const TypeRow& row : kTypes)
        if (row.type == type)
            return &row;
    return nullptr;
}

// Only the second slot is tested, so a row with variants must fill it. For a row without them
// GetCtrlClassNumber ignores the kind: a calibration container of kind 5 still gets class 24.
bool HasKindVariants(const TypeRow& row)
{
    return row.classes[1] != 0;
}

// Special colour of a metallic-colour profile: the editable controller.
constexpr int kKindMetallicSpecialColor = 3;
constexpr int kClassSpecialColorEditable = 34;

} // namespace

CEntryItem::CEntryItem()
{
    AddItem(ENTRY_MODEL);
}

CEntryItem::~CEntryItem() = default;

// Appends without clearing, so a list that is to be built again needs RemoveAll first, as
// CModelCtrl::RebuildEntryItems does. The order of the calls is the order of the list.
void CEntryItem::Build(int routeFlags, int processDataType, int listKind)
{
    if (listKind == LIST_BASIS || listKind == LIST_CALIBRATION || listKind == LIST_EQUALIZATION) {
        BuildCalibration(routeFlags, processDataType, listKind);
        return;
    }
    m_nRouteFlags = routeFlags;
    m_nProcessDataType = processDataType;
    // The constructor's model item is still there on a first build but gone after RemoveAll; the
    // check covers both without adding a second model.
    if (FindEntryType(ENTRY_MODEL) < 0)
        AddItem(ENTRY_MODEL);
    const bool creation = listKind == LIST_CREATION;
    if (routeFlags & ROUTE_4) {
        for (int type : {ENTRY_MEDIAPROPERTY, ENTRY_SPECIALCOLORINFO, ENTRY_LARGEPARAMETER,
                         ENTRY_MASKDOWNLOAD, ENTRY_VARIABLE})
            AddItem(type);
        // A creation gets the multi ink limit twice, kind 1 (class 6) before the light separation
        // and kind 2 (class 7) after linearization; LIST_OTHER gets it once, as kind 0 (class 5).
        if (creation)
            AddItem(ENTRY_MULTIINKLIMIT, 1);
        AddItem(ENTRY_SEPARATELIGHT);
        AddItem(ENTRY_LINEARIZATION);
        if (creation)
            AddItem(ENTRY_MULTIINKLIMIT, 2);
        if (listKind == LIST_OTHER)
            AddItem(ENTRY_MULTIINKLIMIT, 0);
        AddItem(ENTRY_GRAYBALANCE);
        AddItem(ENTRY_ICM);
        if (creation) {
            AddItem(ENTRY_CALIBRATIONHISTORY);
            AddItem(ENTRY_CALIBRATIONBASIS);
        }
        AddItem(ENTRY_INFO);
        if (routeFlags & ROUTE_100)
            AddItem(ENTRY_ICM_REPLACEMENT);
        // Creation has already added its history together with the basis; other lists take the
        // history only when the routes include 0x200, and get no basis.
        if (!creation && (routeFlags & ROUTE_200))
            AddItem(ENTRY_CALIBRATIONHISTORY);
        return;
    }
    for (int type : {ENTRY_MEDIAPROPERTY, ENTRY_VARIABLE, ENTRY_INKLIMIT, ENTRY_VARIABLEINKLIMIT,
                     ENTRY_SEPARATELIGHT, ENTRY_LINEARIZATION})
        AddItem(type);
    if (routeFlags & ROUTE_2)
        AddItem(ENTRY_GRAYBALANCE);
    if (routeFlags & ROUTE_1)
        AddItem(ENTRY_ICM);
    AddItem(ENTRY_INFO);
}

void CEntryItem::BuildCalibration(int routeFlags, int processDataType, int listKind)
{
    m_nRouteFlags = routeFlags;
    m_nProcessDataType = processDataType;
    // Without both routes nothing is added, so a fresh list keeps just its model item. The history
    // comes first because AddEntryToProfile looks it up to store the basis or container.
    if ((routeFlags & ROUTE_4) && (routeFlags & ROUTE_200)) {
        AddItem(ENTRY_CALIBRATIONHISTORY);
        AddItem(listKind == LIST_BASIS ? ENTRY_CALIBRATIONBASIS : ENTRY_CALIBRATIONCONTAINER);
    }
}

void CEntryItem::BuildCalibrationHistory(int routeFlags, int processDataType, int count)
{
    m_nRouteFlags = routeFlags;
    m_nProcessDataType = processDataType;
    if ((routeFlags & ROUTE_4) && (routeFlags & ROUTE_200)) {
        AddItem(ENTRY_CALIBRATIONHISTORY);
        AddItem(ENTRY_CALIBRATIONBASIS);
        // A count of 2 appends containers of kinds 0 and 1; 0 or less appends none. FindEntryType
        // later finds only the first of them.
        for (int kind = 0; kind < count; ++kind)
            AddItem(ENTRY_CALIBRATIONCONTAINER, kind);
    }
}

void CEntryItem::AddItem(int type, int kind)
{
    m_listItems.push_back(tagClassItem{type, true, kind});
}

const tagClassItem& CEntryItem::ItemAt(int index) const
{
    if (index < 0 || index >= GetCount())
        throw std::invalid_argument("entry item index outside the list");
    return m_listItems[size_t(index)];
}

int CEntryItem::GetEntryType(int index) const
{
    return ItemAt(index).nType;
}

bool CEntryItem::IsEnabled(int index) const
{
    return ItemAt(index).bEnabled;
}

int CEntryItem::GetKind(int index) const
{
    return ItemAt(index).nKind;
}

// Ignores a bad index instead of throwing, which lets SetEnabledOfType pass on the -1 of a type
// that isn't in the list.
void CEntryItem::SetEnabled(int index, bool enabled)
{
    if (index >= 0 && index < GetCount())
        m_listItems[size_t(index)].bEnabled = enabled;
}

// The first match wins; later items of the same type, like the second multi ink limit of a
// creation list, stay out of reach of SetEnabledOfType.
int CEntryItem::FindEntryType(int type) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_listItems[size_t(i)].nType == type)
            return i;
    return -1;
}

void CEntryItem::DisableAll()
{
    for (tagClassItem& item : m_listItems)
        item.bEnabled = false;
}

void CEntryItem::RemoveAll()
{
    m_listItems.clear();
}

void CEntryItem::SetEnabledOfType(int type, bool enabled)
{
    SetEnabled(FindEntryType(type), enabled);
}

void CEntryItem::EnableInkLimitKind(bool variableDot)
{
    // Build puts neither of these two ink limit types into a route 4 list, so there only the
    // variable-dot curves are switched.
    if (!(m_nRouteFlags & ROUTE_4)) {
        SetEnabledOfType(ENTRY_VARIABLEINKLIMIT, variableDot);
        SetEnabledOfType(ENTRY_INKLIMIT, !variableDot);
    }
    SetEnabledOfType(ENTRY_VARIABLE, variableDot);
}

void CEntryItem::EnableLightInk(bool enabled)
{
    SetEnabledOfType(ENTRY_SEPARATELIGHT, enabled);
}

void CEntryItem::EnableMaskDownLoad(bool enabled)
{
    const int index = FindEntryType(ENTRY_MASKDOWNLOAD);
    if (index >= 1)
        SetEnabled(index, enabled);
}

void CEntryItem::EnableLargeParameter(bool enabled)
{
    SetEnabledOfType(ENTRY_LARGEPARAMETER, enabled);
}

void CEntryItem::EnableSpecialColorInfo(bool enabled)
{
    SetEnabledOfType(ENTRY_SPECIALCOLORINFO, enabled);
}

int CEntryItem::GetCtrlClassNumber(int type, int kind) const
{
    const TypeRow* row = FindType(type);
    if (!row)
        return 0;
    if (type == ENTRY_SPECIALCOLORINFO && kind == kKindMetallicSpecialColor)
        return kClassSpecialColorEditable;
    // Rests on the curve types having consecutive numbers and on each 16-bit class directly
    // following the plain one: linearization gives 12, or 13 with CURVE_16BIT.
    if (type >= ENTRY_VARIABLE && type <= ENTRY_GRAYBALANCE)
        return row->classes[0] + (m_nProcessDataType == CURVE_16BIT ? 1 : 0);
    if (!HasKindVariants(*row))
        return row->classes[0];
    // ENTRY_ICM of kind 2 gives 18; kind 3 has no slot and gives 0.
    return kind >= 0 && kind < 3 ? row->classes[kind] : 0;
}

CProfileEntryCtrl* CEntryItem::CreateEntryCtrl(CProfileCtrl* profileCtrl, CProfileDataEntry* entry, int kind)
{
    const int type = entry ? entry->GetUsedType() : 0;
    const CProfileCondition* condition = profileCtrl ? profileCtrl->GetCondition() : nullptr;
    // The ink set outranks the kind passed in: kind 0 with ink-set kind 19 becomes 1, so ENTRY_ICM
    // gets class 17 rather than 16. Ink sets not named here leave the kind as it was.
    if ((type == ENTRY_ICM || type == ENTRY_ICM_REPLACEMENT) && condition) {
        const int inkSetKind = condition->GetInkSetKind();
        if (inkSetKind == 3 || inkSetKind == 19 || inkSetKind == 20)
            kind = 1;
        else if (inkSetKind == 21 || inkSetKind == 22)
            kind = 2;
    }
    if (type == ENTRY_SPECIALCOLORINFO && profileCtrl && profileCtrl->IsMetallicProfile())
        kind = kKindMetallicSpecialColor;
    CProfileEntryCtrl* ctrl = CProfileEntryCtrl::CreateProfileEntryCtrl(GetCtrlClassNumber(type, kind));
    if (!ctrl)
        return nullptr;
    ctrl->SetProfileCtrl(profileCtrl);
    ctrl->SetEntry(entry);
    return ctrl;
}

CProfileEntryCtrl* CEntryItem::CreateEntryCtrlAt(int index, CProfileCtrl* profileCtrl)
{
    if (index < 0 || index >= GetCount() || !m_listItems[size_t(index)].bEnabled || !profileCtrl)
        return nullptr;
    CProfileData* profile = profileCtrl->GetProfileData();
    if (!profile)
        return nullptr;
    const tagClassItem item = m_listItems[size_t(index)];
    // An entry the profile already has is bound as it is: InitEntry and AddEntryToProfile run just
    // for a new one.
    if (CProfileDataEntry* stored = profile->GetProfileDataEntryFromList(item.nType))
        return CreateEntryCtrl(profileCtrl, stored, item.nKind);

    std::unique_ptr<CProfileDataEntry> entry(CProfileDataEntry::CreateDataEntry(item.nType));
    if (!entry)
        return nullptr;
    // Declared after the entry, so on a failed return the controller is destroyed before the entry
    // it is bound to.
    std::unique_ptr<CProfileEntryCtrl> ctrl(CreateEntryCtrl(profileCtrl, entry.get(), item.nKind));
    if (!ctrl || !ctrl->InitEntry(entry.get()) || !AddEntryToProfile(ctrl.get(), profile))
        return nullptr;
    entry.release(); // the profile's now
    return ctrl.release();
}

CProfileEntryCtrl* CEntryItem::CreateEntryCtrlAtNoCalibration(int index, CProfileCtrl* profileCtrl)
{
    if (index >= 0 && index < GetCount()) {
        const int type = m_listItems[size_t(index)].nType;
        if (type == ENTRY_CALIBRATIONCONTAINER || type == ENTRY_CALIBRATIONBASIS)
            return nullptr;
    }
    return CreateEntryCtrlAt(index, profileCtrl);
}

// With route 4 (a V3 profile): a calibration controller's entry goes into the calibration
// history (the history itself into route 0x200), any other into the first of its optional
// routes 0x100, 8, 0x400, 0x800, else route 4. Without route 4 (a V2 profile) into one route
// only: route 2 when the mask has it, else route 1.
bool CEntryItem::AddEntryToProfile(CProfileEntryCtrl* ctrl, CProfileData* profile)
{
    CProfileDataEntry* entry = ctrl ? ctrl->GetEntry() : nullptr;
    if (!entry || !profile)
        return false;
    const int mask = ctrl->GetRouteMask();
    if (m_nRouteFlags & ROUTE_4) {
        if (mask & ROUTE_200) {
            if (entry->GetUsedType() == ENTRY_CALIBRATIONHISTORY)
                return profile->SetProfileDataEntry(entry, ROUTE_200);
            auto* history = dynamic_cast<CContainerEntry*>(
                profile->GetProfileDataEntry(ROUTE_200, ENTRY_CALIBRATIONHISTORY));
            if (!history)
                return false;
            // The container takes the history's next ID as its option info, fetched before the
            // container itself joins the history.
            if (entry->GetUsedType() == ENTRY_CALIBRATIONCONTAINER)
                entry->SetOptionInfo(history->GetNextID());
            return history->SetProfileDataEntry(entry);
        }
        // The order decides when the mask has several of these: 0x100 together with 8 goes into
        // 0x100 alone.
        for (int route : {ROUTE_100, ROUTE_8, ROUTE_400, ROUTE_800})
            if (mask & route)
                return profile->SetProfileDataEntry(entry, route);
        return profile->SetProfileDataEntry(entry, ROUTE_4);
    }
    if (mask & ROUTE_2)
        return profile->SetProfileDataEntry(entry, ROUTE_2);
    if (mask & ROUTE_1)
        return profile->SetProfileDataEntry(entry, ROUTE_1);
    return false;
}

unsigned CEntryItem::GetTypeNameId(int type)
{
    const TypeRow* row = FindType(type);
    return row ? row->nameId : IDS_TITLE_UNDEFINED;
}

QString CEntryItem::GetTypeName(int type)
{
    return platform::LoadString(GetTypeNameId(type));
}
