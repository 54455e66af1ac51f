/*
 * Maps typed getters and setters onto single keys of one INI file, whose path is fixed in the
 * constructor. The flag accessors differ only in section and key and go through IsFlag and
 * SetFlag, which hold the text form of a flag. The unit accessors use the base calls directly. The
 * class keeps no values of its own, so a getter reads again on each call and a setter returns
 * whether the write succeeded.
 */
#include "foundation/params/OptionDispCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

namespace {
constexpr const char* kDispUnit = "DISP_UNIT";
constexpr const char* kJob = "JOB_SETTING";
constexpr const char* kLabel = "LABEL_SETTING";
} // namespace

COptionDispCtrl::COptionDispCtrl() : CParameterCtrl(CAppParamSingleton::PATH_FILE_ETC_VALUE) {}

int COptionDispCtrl::GetUnitID() const
{
    // ReadInt leaves the variable untouched when the key is absent, so this 0 is the default and
    // the result can be ignored. A stored number is passed on as it is.
    int unit = 0;
    ReadInt(QString::fromLatin1(kDispUnit), QStringLiteral("UnitID"), unit);
    return unit;
}

bool COptionDispCtrl::SetUnitID(int unit) const
{
    return WriteString(QString::fromLatin1(kDispUnit), QStringLiteral("UnitID"), QString::number(unit));
}

bool COptionDispCtrl::IsFlag(const char* section, const char* key) const
{
    int value = 0;
    // An absent key, 0, 2 and -1 all give false, so a flag is off until it is written as 1.
    return ReadInt(QString::fromLatin1(section), QString::fromLatin1(key), value) && value == 1;
}

bool COptionDispCtrl::SetFlag(const char* section, const char* key, bool on) const
{
    return WriteString(QString::fromLatin1(section), QString::fromLatin1(key),
                       on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool COptionDispCtrl::IsInkCalc() const { return IsFlag(kJob, "InkCalc"); }
bool COptionDispCtrl::IsFile() const { return IsFlag(kJob, "File"); }
bool COptionDispCtrl::IsLabelDeviceProfile() const { return IsFlag(kLabel, "DeviceProfile"); }
bool COptionDispCtrl::IsLabelImageFile() const { return IsFlag(kLabel, "ImageFile"); }
bool COptionDispCtrl::IsLabelProfileCondition() const { return IsFlag(kLabel, "ProfileCondition"); }
bool COptionDispCtrl::IsLabelPrintCondition() const { return IsFlag(kLabel, "PrintCondition"); }
bool COptionDispCtrl::IsLabelProfileData() const { return IsFlag(kLabel, "ProfileData"); }

// The key text must match the one in the getter, because nothing else ties the pair together.
bool COptionDispCtrl::SetInkCalc(bool on) const { return SetFlag(kJob, "InkCalc", on); }
bool COptionDispCtrl::SetLabelDeviceProfile(bool on) const { return SetFlag(kLabel, "DeviceProfile", on); }
bool COptionDispCtrl::SetLabelImageFile(bool on) const { return SetFlag(kLabel, "ImageFile", on); }
bool COptionDispCtrl::SetLabelProfileCondition(bool on) const { return SetFlag(kLabel, "ProfileCondition", on); }
bool COptionDispCtrl::SetLabelPrintCondition(bool on) const { return SetFlag(kLabel, "PrintCondition", on); }
bool COptionDispCtrl::SetLabelProfileData(bool on) const { return SetFlag(kLabel, "ProfileData", on); }
