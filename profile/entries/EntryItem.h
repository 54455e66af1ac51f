#pragma once
// Which entries a profile of given routes has, in which order, and which of them take part in
// the current wizard. The wizard launcher makes the controllers of a wizard from it in profile
// order (CreateEntryCtrlAt); the model controller and the condition pages switch items on and
// off. Also the table from entry type to display name and controller class number.
//
// Every new entry gets exactly one owner: CreateEntryCtrlAt stores it in one route (or the
// calibration history) or deletes it again; nothing is stored twice.

#include <QString>
#include <vector>

namespace tintcore {
class CProfileData;
class CProfileDataEntry;
} // namespace tintcore

class CProfileCtrl;
class CProfileEntryCtrl;

struct tagClassItem
{
    int nType = 0;
    bool bEnabled = true;
    int nKind = 0; // selects the controller variant
};

class CEntryItem
{
public:
    // List kinds of Build: 0 creation, 1 other device-profile wizards; 2 calibration basis,
    // 3 calibration and 4 equalization go to BuildCalibration.
    enum
    {
        LIST_CREATION = 0,
        LIST_OTHER = 1,
        LIST_BASIS = 2,
        LIST_CALIBRATION = 3,
        LIST_EQUALIZATION = 4
    };

    // An empty list holding the model item.
    CEntryItem();
    virtual ~CEntryItem();

    virtual void Build(int routeFlags, int processDataType, int listKind);
    virtual void BuildCalibration(int routeFlags, int processDataType, int listKind);
    // The history, its basis and one calibration container per head (kinds 0 to count - 1).
    virtual void BuildCalibrationHistory(int routeFlags, int processDataType, int count);

    void AddItem(int type, int kind = 0);
    int GetCount() const { return int(m_listItems.size()); }
    // Both throw std::invalid_argument for an index outside the list.
    int GetEntryType(int index) const;
    bool IsEnabled(int index) const;
    // Nothing for an index outside the list.
    void SetEnabled(int index, bool enabled);
    int FindEntryType(int type) const;
    void DisableAll();
    void RemoveAll();
    // Variable dot: the variable ink limit (type 3) instead of the ink limit (type 2) without
    // route 4, and the variable-dot curves (type 4) in every case.
    void EnableInkLimitKind(bool variableDot);
    void EnableLightInk(bool enabled);
    // Only an item at index 1 or later.
    void EnableMaskDownLoad(bool enabled);
    void EnableLargeParameter(bool enabled);
    void EnableSpecialColorInfo(bool enabled);
    // The factory number of the controller for an entry type and kind (16-bit variants for the
    // curve types 4 to 7 when the list's process data type is 2); 0 for none.
    int GetCtrlClassNumber(int type, int kind) const;
    // A controller bound to the wrapper and the entry; the kind may be overridden by the
    // condition (hi-fi ink sets for ICC entries, metallic profiles for special colour). The
    // entry is not stored anywhere. Null when no controller serves the entry.
    CProfileEntryCtrl* CreateEntryCtrl(CProfileCtrl* profileCtrl, tintcore::CProfileDataEntry* entry,
                                       int kind);
    // The controller of the item, bound to the profile's entry of its type; a profile without
    // one gets a new entry, initialised by the controller and stored (AddEntryToProfile). Null
    // for a missing or disabled item, or when the entry cannot be made, initialised or stored
    // (nothing is left behind then).
    CProfileEntryCtrl* CreateEntryCtrlAt(int index, CProfileCtrl* profileCtrl);
    // The same, but null for the calibration container (20) and basis (21).
    CProfileEntryCtrl* CreateEntryCtrlAtNoCalibration(int index, CProfileCtrl* profileCtrl);
    // Stores the controller's entry in the one route its mask and the list's routes choose, or
    // in the calibration history; the profile then owns it. False, the caller keeping the
    // entry, when there is no place for it.
    bool AddEntryToProfile(CProfileEntryCtrl* ctrl, tintcore::CProfileData* profile);

    int GetRouteFlags() const { return m_nRouteFlags; }
    int GetProcessDataType() const { return m_nProcessDataType; }
    int GetKind(int index) const;

    // The display-name string id of an entry type (1200 for a type without a name) and its text.
    static unsigned GetTypeNameId(int type);
    static QString GetTypeName(int type);

protected:
    std::vector<tagClassItem> m_listItems;
    int m_nRouteFlags = 1;
    int m_nProcessDataType = 1;

private:
    const tagClassItem& ItemAt(int index) const;
    void SetEnabledOfType(int type, bool enabled);
};
