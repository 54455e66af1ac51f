/*
 * Fills two numbered tables, path slots and integer flags, from the machine registry and then from
 * an INI file, and joins slots into full paths on request. The constructor does the whole load:
 * ReadRegistry must come first, because it supplies the root folder, the INI file's path and the
 * CODE_RIP flag that ReadIni depends on. The outcome sits in a static load state beside the
 * object, where static functions can read it. After a failed load GetFlag gives 0 and the path
 * builders leave their output untouched, while the slot and raw accessors ignore that state. User
 * values bypass the tables and go to the current user's registry at each call.
 */
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/IniFileLoader.h"
#include "foundation/settings/Registry.h"
#include "platform/Ansi.h"
#include "platform/Locale.h"
#include "platform/Path.h"
#include "platform/Program.h"
#include "platform/Singleton.h"
#include "platform/StringTable.h"

#include <QFile>

#include <array>

namespace {

// Default handed to the string reads. ReadIni and the ProfileDir check treat a value equal to it
// as missing, so a stored text "None" counts as missing too.
const QString kNone = QStringLiteral("None");
const QString kSection = QStringLiteral("APP_PARAM");
const QString kKeyPrefix = QStringLiteral("SOFTWARE\\Velmora\\");
// Fixed, not built from the program's base name.
const QString kLocalProfileKey = QStringLiteral("SOFTWARE\\Velmora\\VelmoraTintwrightII\\LocalProfile\\");
const QString kStandaloneRipKey = QStringLiteral("SOFTWARE\\Velmora\\Isolarc\\");
const QString kZepKey = QStringLiteral("SOFTWARE\\Velmora\\ZEP\\");
const QString kSuiteKey = QStringLiteral("SOFTWARE\\Velmora\\Quillon_KT01\\");

constexpr int kJapaneseLangId = 1041;

// One DWORD value under the program's machine key. The position in kFlags is the flag's number
// less one: FLG_MEDIA_ID at index 4 becomes flag 5, so reordering entries renumbers flags for the
// callers.
struct FlagDef
{
    const char* name;
    int defaultValue;
};
// Flags 1 to 29 in reading order (flag 0 is CODE_RIP).
constexpr FlagDef kFlags[] = {
    {"FLG_DOT_SIZE", 0},          {"FLG_VARIABLE_CURVE", 0},    {"FLG_LIGHT_INK_CURVE", 0},
    {"FLG_INK_LIMIT_CURVE", 0},   {"FLG_MEDIA_ID", 1},          {"FLG_EDIT_MODE", 0},
    {"FLG_ICC_UPDATE_INPUT", 0},  {"FLG_ICC_UPDATE_OUTPUT", 0}, {"FLG_GRAPH_255", 0},
    {"FLG_VARIABLE_IMPORT", 0},   {"FLG_LIGHT_INK_IMPORT", 0},  {"FLG_GRAY_SHOW_OPTION", 0},
    {"FLG_ICC_INCLUDE_GRAY", 0},  {"FLG_MEDIA_ID_EXPORT", 0},   {"FLG_ICC_EDIT_LINEARTRC", 0},
    {"FLG_VERSION", 1},           {"FLG_OTHER_USER_MEDIA", 0},  {"FLG_WAVE_FORM", 0},
    {"FLG_DOTSIZE_SD", 0},        {"FLG_PASSGIZA", 0},          {"FLG_GRAYPAGE_SHOW", 0},
    {"FLG_EDIT_INTERMEDIATE", 0}, {"FLG_MSK_DL_SHOW", 0},       {"FLG_DEVELOPER_MODE", 0},
    {"FLG_SPCOLOR_INFO_SHOW", 0}, {"FLG_METAL_LIGHT_SHOW", 0},  {"FLG_METAL_VD_SHOW", 0},
    {"FLG_TOVA4_SHOW", 0},        {"FLG_TOPBLOWER_SHOW", 0},
};
// Catches an added or dropped entry, but not two that were swapped.
static_assert(std::size(kFlags) == 29);

// Maps one INI key to its index in m_strPath. A zepOnly key is not looked up for other CODE_RIP
// values, so its absence is then no error.
struct KeyDef
{
    const char* key;
    int slot;
    bool zepOnly; // read only when CODE_RIP is 10
};
// The keys of "APP_PARAM" in reading order; the first missing one is reported. FLD_ keys
// are folders (a trailing separator is added), FILE_ keys are used unchanged.
constexpr KeyDef kKeys[] = {
    {"FLD_PROFILE_DB", 1, false},
    {"FLD_PARAM", 3, false},
    {"FLD_LAYOUT", 5, false},
    {"FLD_GRETAG1", 6, false},
    {"FLD_XRITE1", 7, false},
    {"FLD_EYEONE", 8, false},
    {"FLD_EYEONEIO", 9, false},
    {"FLD_REFERENCE", 10, false},
    {"FLD_JOB", 11, false},
    {"FLD_BIN", 12, false},
    {"FLD_PRESET", 13, false},
    {"FLD_PRESET_LIGHTINK8", 14, false},
    {"FLD_PRESET_LIGHTINK16", 15, false},
    {"FLD_PRESET_VARIABLE8", 16, false},
    {"FLD_PRESET_VARIABLE16", 17, false},
    {"FLD_IN_PROFILR_TWR_RGB", 18, false},
    {"FLD_IN_PROFILR_TWR_CMYK", 19, false},
    {"FLD_DIZAMATLIX", 20, false},
    {"FLD_ENTRY", 21, false},
    {"FLD_TMP", 22, false},
    {"FLD_DEVICE", 23, false},
    {"FLD_IMAGE", 4, false},
    {"FLD_ADJUST", 26, false},
    {"FLD_INTERRUPT", 27, false},
    {"FLD_PRESET_USER", 29, false},
    {"FLD_IN_PROFILE_ZEP", 34, true},
    {"FLD_EYEONEISIS", 36, false},
    {"FILE_MEASURE_RST", 39, false},
    {"FILE_INTERMEDIATE_IMAGE", 41, false},
    {"FILE_INTERMEDIATE_COT", 40, false},
    {"FILE_DEVICE", 42, false},
    {"FILE_ST_CHANG", 43, false},
    {"FILE_ST_REGIST_LIST", 44, false},
    {"FILE_ICC", 45, false},
    {"FILE_PS_EXE_DEVICE", 46, false},
    {"FILE_PS_EXE_MEASURE", 47, false},
    {"FILE_PS_EXE_CREATE", 48, false},
    {"FILE_EXE_BACKUPRESTORE", 80, false},
    {"FILE_MODEL_DATA", 49, false},
    {"FILE_PRESET_CNV_8BIT_J", 53, false},
    {"FILE_PRESET_CNV_8BIT_E", 52, false},
    {"FILE_PRESET_CNV_16BIT_J", 55, false},
    {"FILE_PRESET_CNV_16BIT_E", 54, false},
    {"FILE_MEASURE_KEYWORD", 56, false},
    {"FILE_PORT_SETTING", 60, false},
    {"FILE_EXE_TINT_KEEPER", 61, false},
    {"FILE_ICCPROFILE_DUMMY", 62, false},
    {"FILE_ICCPROFILE_DUMMY_HIFI", 63, false},
    {"FILE_ICCPROFILE_DUMMY_CMYKO", 64, false},
    {"FILE_ICCPROFILE_DUMMY_METALLIC", 65, false},
    {"FILE_ETC_VALUE", 66, false},
    {"FILE_COLOR_ADJUST", 67, false},
    {"FILE_VERSION", 68, false},
    {"FILE_ICCPROFILE_LAB", 69, false},
    {"FILE_INTERMEDIATE_ICC", 70, false},
    {"FILE_DOTSIZE", 71, false},
    {"FILE_WAVEFORM", 72, false},
    {"FILE_DOTSIZE_SD", 73, false},
    {"FILE_REFERENCE_ICC", 74, false},
    {"FILE_SEPARATION_ICC", 75, false},
    {"FILE_PRESET_USER_CNV_8BIT", 76, false},
    {"FILE_PRESET_USER_CNV_16BIT", 77, false},
    {"FILE_ZEP_CHANG", 78, true},
    {"FILE_ZEP_REGIST_LIST", 79, true},
    {"FILE_UVILLUMINANCE_J", 82, false},
    {"FILE_UVILLUMINANCE_E", 81, false},
    {"FILE_MEDIAMATERIAL_J", 84, false},
    {"FILE_MEDIAMATERIAL_E", 83, false},
    {"FILE_UVCURING500", 85, false},
    {"FILE_SPCOLOR_INFO", 86, false},
};
static_assert(std::size(kKeys) == 70);

// Filled last by the language: (slot, Japanese key, other key).
struct LanguageDef
{
    int slot;
    const char* japanese;
    const char* english;
};
// Slots 50 and 51 repeat values that kKeys also stores under their own slots: on a Japanese system
// FILE_PRESET_CNV_8BIT_J fills both 53 and 50. The chart keys are read nowhere else, so just the
// one for the current language has to exist.
constexpr LanguageDef kLanguageKeys[] = {
    {50, "FILE_PRESET_CNV_8BIT_J", "FILE_PRESET_CNV_8BIT_E"},
    {51, "FILE_PRESET_CNV_16BIT_J", "FILE_PRESET_CNV_16BIT_E"},
    {57, "FILE_CHART_CNV_J", "FILE_CHART_CNV_E"},
};

// GetPath: the path of an id is the concatenation of these slots (-1 ends the list).
constexpr int R = 0;   // root
constexpr int PA = 3;  // FLD_PARAM
constexpr int LA = 5;  // FLD_LAYOUT
constexpr int BI = 12; // FLD_BIN
constexpr int PR = 13; // FLD_PRESET
constexpr int PU = 29; // FLD_PRESET_USER
// The id is the caller's number and need not match a slot: id 30 joins slots 0, 29 and 14.
struct PathRule
{
    int id;
    std::array<int, 3> parts;
};
// Rules 28, 34, 61 and 87 leave out the root because their first slot comes from a registry folder
// of its own. Ids 58 and 59 both give the FLD_PARAM folder. An id without a rule, such as 5,
// yields no path.
constexpr PathRule kPathRules[] = {
    {0, {R, -1, -1}},  {4, {R, 4, -1}},    {6, {R, LA, 6}},    {7, {R, LA, 7}},    {8, {R, LA, 8}},
    {9, {R, LA, 9}},   {10, {R, LA, 10}},  {11, {R, 11, -1}},  {14, {R, PR, 14}},  {15, {R, PR, 15}},
    {16, {R, PR, 16}}, {17, {R, PR, 17}},  {18, {R, 18, -1}},  {19, {R, 19, -1}},  {22, {R, 22, -1}},
    {26, {R, 26, -1}}, {27, {R, 27, -1}},  {28, {28, -1, -1}}, {29, {R, PU, -1}},  {30, {R, PU, 14}},
    {31, {R, PU, 15}}, {32, {R, PU, 16}},  {33, {R, PU, 17}},  {34, {35, 34, -1}}, {36, {R, LA, 36}},
    {42, {R, 23, 42}}, {43, {R, PA, 43}},  {44, {R, PA, 44}},  {46, {R, BI, 46}},  {47, {R, BI, 47}},
    {48, {R, BI, 48}}, {49, {R, PA, 49}},  {50, {R, PA, 50}},  {51, {R, PA, 51}},  {52, {R, PA, 52}},
    {53, {R, PA, 53}}, {54, {R, PA, 54}},  {55, {R, PA, 55}},  {56, {R, PA, 56}},  {57, {R, PA, 57}},
    {58, {R, PA, -1}}, {59, {R, PA, -1}},  {60, {R, PA, 60}},  {61, {2, 61, -1}},  {62, {R, PA, 62}},
    {63, {R, PA, 63}}, {64, {R, PA, 64}},  {65, {R, PA, 65}},  {66, {R, PA, 66}},  {67, {R, PA, 67}},
    {68, {R, BI, 68}}, {69, {R, PA, 69}},  {71, {R, PA, 71}},  {72, {R, PA, 72}},  {73, {R, PA, 73}},
    {76, {R, PA, 76}}, {77, {R, PA, 77}},  {78, {R, PA, 78}},  {79, {R, PA, 79}},  {80, {R, BI, 80}},
    {81, {R, PA, 81}}, {82, {R, PA, 82}},  {83, {R, PA, 83}},  {84, {R, PA, 84}},  {85, {R, PA, 85}},
    {86, {R, PA, 86}}, {87, {37, 61, -1}},
};

// GetPathIn: root + FLD_JOB + sub-folder + the id's own file slot.
constexpr int kPathInIds[] = {39, 40, 41, 45, 70, 74, 75};

// A function-local static is built on the first call, so it can be used whatever the order of
// static initialisation.
platform::SingletonHolder<CAppParamSingleton>& Holder()
{
    static platform::SingletonHolder<CAppParamSingleton> holder;
    return holder;
}

// Kept outside the object because the constructor writes it before an instance can be handed out,
// and because the result has to outlive DeleteInstance.
platform::LoadState& State()
{
    static platform::LoadState state;
    return state;
}

// A folder value as a path slot: '\' separators converted, then the trailing separator.
QString FolderSlot(const QString& stored)
{
    QString path = platform::FromStoredPath(stored);
    // With the separator stored in the slot, paths are built by plain concatenation; a folder slot
    // without it would run into the next name.
    platform::AddBackslash(path);
    return path;
}

} // namespace

// The load runs in the constructor, which returns normally after a failure as well, so a caller
// learns the outcome from IsLoadSucceeded and not from the pointer.
CAppParamSingleton* CAppParamSingleton::GetInstance()
{
    return Holder().Get([] { return new CAppParamSingleton; });
}

void CAppParamSingleton::DeleteInstance()
{
    Holder().Delete();
}

bool CAppParamSingleton::IsLoadSucceeded()
{
    return !State().Failed();
}

int CAppParamSingleton::GetErrorCode()
{
    return State().Code();
}

QString CAppParamSingleton::GetErrorText()
{
    return State().Text();
}

// Records the code and text; marking the load as failed is a separate step that the constructor
// and ReadIni take.
void CAppParamSingleton::Fail(int code, const QString& text)
{
    State().SetError(code, text);
}

CAppParamSingleton::CAppParamSingleton()
{
    // The state outlives the object, so the code and text left by an earlier instance are cleared
    // before this load.
    State().SetError(0, QString());
    // Must be set before ReadIni, which picks the language keys by it.
    m_bJapanese = platform::SystemDefaultLangId() == kJapaneseLangId;
    if (ReadRegistry() != 0) {
        State().MarkFailed();
        return;
    }
    ReadIni();
}

CAppParamSingleton::~CAppParamSingleton() = default;

// Returns 0, or 1 with the error code recorded. It stops at the first failure, and the slots and
// flags filled up to then keep their values.
int CAppParamSingleton::ReadRegistry()
{
    const QString program = platform::RunningProgramPath();
    if (program.isEmpty()) {
        Fail(ERR_PROGRAM_NAME);
        return 1;
    }
    // The key follows the executable's name, so a renamed program reads and writes other keys. The
    // local profile key is fixed and does not follow.
    m_strUserKey = m_strMachineKey = kKeyPrefix + platform::ProgramBaseName(program);

    {
        const std::unique_ptr<Registry> key = Registry::HKLM.OpenKey(m_strMachineKey, false);
        if (!key) {
            Fail(ERR_MACHINE_KEY);
            return 1;
        }
        QString root;
        if (!key->QueryString(QStringLiteral("FLD_TWR_ROOT"), root, kNone)) {
            Fail(ERR_ROOT);
            return 1;
        }
        // Stored before the INI path is put together below, which starts with this slot.
        m_strPath[0] = FolderSlot(root);

        QString relative;
        if (!key->QueryString(QStringLiteral("RELATIVE_PATH_PARAM"), relative, kNone)) {
            Fail(ERR_RELATIVE_PATH);
            return 1;
        }
        // Relative to the root, which ends with its separator: nothing is added between.
        m_strIniPath = m_strPath[0] + platform::FromStoredPath(relative);

        std::uint32_t code = 0;
        // A missing value ends the load even though a default is passed. Whether the number is a
        // known one is checked later, in the switch.
        if (!key->QueryDWORD(QStringLiteral("CODE_RIP"), code, CODE_RIP_NONE)) {
            Fail(ERR_CODE_RIP);
            return 1;
        }
        m_nFlag[CODE_RIP] = int(code);

        // Slot 0 already holds CODE_RIP, hence the shift by one. The query's result is not
        // checked, so an absent flag does not fail the load.
        for (int i = 0; i < int(std::size(kFlags)); ++i) {
            std::uint32_t value = 0;
            key->QueryDWORD(QString::fromLatin1(kFlags[i].name), value,
                            std::uint32_t(kFlags[i].defaultValue));
            m_nFlag[i + 1] = int(value);
        }
    }

    // The install folder of a sibling product; a missing key or value leaves the slot empty.
    auto readInstallDir = [this](const QString& keyPath, int slot) {
        if (const std::unique_ptr<Registry> key = Registry::HKLM.OpenKey(keyPath, false)) {
            QString dir;
            if (key->QueryString(QStringLiteral("InstallDir"), dir, kNone))
                m_strPath[slot] = FolderSlot(dir);
        }
    };
    // Slot 2 starts path 61 and slot 35 starts path 34. With CODE_RIP_NONE neither is filled, so
    // path 61 is then just the FILE_EXE_TINT_KEEPER text. A value outside these cases fails the
    // load.
    switch (m_nFlag[CODE_RIP]) {
    case CODE_RIP_STANDALONE:
    case CODE_RIP_STANDALONE_20:
        readInstallDir(kStandaloneRipKey, 2);
        break;
    case CODE_RIP_ZEP:
        readInstallDir(kZepKey, 35);
        break;
    case CODE_RIP_NONE:
        break;
    default:
        Fail(ERR_CODE_RIP_VALUE);
        return 1;
    }
    // Read for each accepted CODE_RIP; slot 37 is the first part of path 87.
    readInstallDir(kSuiteKey, 37);

    // Starts as kNone so that a missing key ends in the same failure below as a stored "None".
    // Unlike the sibling install folders, this one is required.
    QString profileDir = kNone;
    if (const std::unique_ptr<Registry> key = Registry::HKLM.OpenKey(kLocalProfileKey, false)) {
        if (key->QueryString(QStringLiteral("ProfileDir"), profileDir, kNone))
            m_strPath[28] = FolderSlot(profileDir);
    }
    if (profileDir == kNone) {
        Fail(ERR_LOCAL_PROFILE);
        return 1;
    }
    return 0;
}

// A missing key marks the load as failed but does not stop the reading, so the remaining slots are
// still filled.
void CAppParamSingleton::ReadIni()
{
    m_pIni = std::make_unique<CIniFileLoader>();
    if (!m_pIni->Load(m_strIniPath)) {
        // Keeps a code that is already recorded; otherwise the error text is the path of the INI
        // file.
        if (GetErrorCode() == 0)
            Fail(ERR_INI, m_strIniPath);
        State().MarkFailed();
        m_pIni.reset();
        return;
    }
    // Reads one key; the first missing key (in this order) is the one reported.
    auto read = [this](const QString& key, int slot) {
        QString value;
        m_pIni->GetString(value, kSection, key, kNone);
        if (value != kNone) {
            // The key's prefix decides the form: an FLD_ value gets its trailing separator, other
            // values are just converted, since a separator would spoil a file name.
            m_strPath[slot] =
                key.startsWith(QStringLiteral("FLD_")) ? FolderSlot(value) : platform::FromStoredPath(value);
        } else if (!State().Failed()) {
            // The failed mark also serves as "already reported": with FLD_PARAM and FLD_TMP both
            // missing, the error text stays FLD_PARAM, which is read first.
            Fail(ERR_INI, key);
            State().MarkFailed();
        }
    };
    // For other CODE_RIP values the slots 34, 78 and 79 stay empty, and GetPath(78) then gives the
    // bare FLD_PARAM folder.
    const bool zep = m_nFlag[CODE_RIP] == CODE_RIP_ZEP;
    for (const KeyDef& k : kKeys)
        if (!k.zepOnly || zep)
            read(QString::fromLatin1(k.key), k.slot);
    for (const LanguageDef& l : kLanguageKeys)
        read(QString::fromLatin1(m_bJapanese ? l.japanese : l.english), l.slot);
    // The values now sit in the slots, so the loader is needed no longer.
    m_pIni.reset();
}

// A 0 can mean the stored value, a bad index or a failed load. After a failed load this also holds
// for FLG_MEDIA_ID and FLG_VERSION, whose default is 1.
int CAppParamSingleton::GetFlag(int index) const
{
    if (State().Failed() || index < 0 || index >= kFlagSlots)
        return 0;
    return m_nFlag[index];
}

// Opens the key anew at each call and caches nothing. When the key cannot be opened, text is left
// as it was.
bool CAppParamSingleton::GetUserValue(const QString& name, QString& text) const
{
    const std::unique_ptr<Registry> key = Registry::HKCU.OpenKey(m_strUserKey, false);
    if (!key)
        return false;
    return key->QueryString(name, text, kNone);
}

// False when the key could not be opened or the value not written.
bool CAppParamSingleton::SetUserValue(const QString& name, const QString& text) const
{
    const std::unique_ptr<Registry> key = Registry::HKCU.OpenKey(m_strUserKey, true);
    return key && key->SetString(name, text);
}

// A separate overload, so that a null reaches the registry call as null and not as an empty text.
bool CAppParamSingleton::SetUserValue(const QString& name, std::nullptr_t) const
{
    const std::unique_ptr<Registry> key = Registry::HKCU.OpenKey(m_strUserKey, true);
    return key && key->SetString(name, nullptr);
}

// The path is handed back even on failure, so the caller can name the file. An unreadable or empty
// file gives false, whereas one that begins with a zero byte gives true with an empty name.
bool CAppParamSingleton::ReadUserNameFile(QString& userName, QString& filePath) const
{
    filePath = m_strPath[0] + m_strPath[3] + QStringLiteral("UserNameFile");
    userName.clear();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A few bytes more than the field, so the cut lands on a character boundary.
    QByteArray bytes = file.read(kUserNameBytes + 4);
    if (bytes.isEmpty())
        return false;
    // The limit counts bytes, not characters, so the cut comes before the conversion to text.
    bytes = platform::CutToBytes(bytes, kUserNameBytes);
    // Whatever follows the first zero byte is dropped: "ABC", a zero byte and "xyz" give "ABC".
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        bytes.truncate(nul);
    userName = platform::FromAnsi(bytes);
    return true;
}

// An unknown id or a failed load leaves path unchanged, so the caller should give it a known value
// first. Id 6 becomes root, FLD_LAYOUT, then FLD_GRETAG1.
void CAppParamSingleton::GetPath(int pathId, QString& path) const
{
    if (State().Failed())
        return;
    for (const PathRule& rule : kPathRules) {
        if (rule.id != pathId)
            continue;
        QString out;
        // A negative part is skipped, and an empty slot adds nothing without raising an error.
        for (const int slot : rule.parts)
            if (slot >= 0)
                out += m_strPath[slot];
        path = out;
        return;
    }
}

void CAppParamSingleton::GetPathIn(int pathId, const QString& subFolder, QString& path) const
{
    if (State().Failed())
        return;
    for (const int id : kPathInIds)
        if (id == pathId) {
            // The id doubles as the slot of the last part: 45 gives root, FLD_JOB, subFolder, then
            // FILE_ICC. subFolder is inserted as it is and must bring its own trailing separator.
            path = m_strPath[0] + m_strPath[11] + subFolder + m_strPath[id];
            return;
        }
}

// Works after a failed load too and shows what had been read by then; an index out of range gives
// an empty text.
QString CAppParamSingleton::GetPathSlot(int slot) const
{
    return slot >= 0 && slot < kPathSlots ? m_strPath[slot] : QString();
}

// Stores the text as given, without the conversion the load applies, so a folder needs its
// trailing separator already. An index out of range is ignored.
void CAppParamSingleton::SetPathSlot(int slot, const QString& text)
{
    if (slot >= 0 && slot < kPathSlots)
        m_strPath[slot] = text;
}

// Unlike GetFlag, gives the stored value even after a failed load.
int CAppParamSingleton::GetFlagRaw(int index) const
{
    return index >= 0 && index < kFlagSlots ? m_nFlag[index] : 0;
}

// Changing flag 0 this way reads nothing again: the install folders and ZEP keys stay as the load
// left them.
void CAppParamSingleton::SetFlagRaw(int index, int value)
{
    if (index >= 0 && index < kFlagSlots)
        m_nFlag[index] = value;
}

// Stricter than m_bJapanese, which looks at the system language alone. On a Japanese system where
// string 100 reads "Japanese" this is false, yet the INI keys chosen are still the Japanese ones.
bool IsJapaneseUI()
{
    return platform::SystemDefaultLangId() == kJapaneseLangId &&
           platform::LoadString(100) != QStringLiteral("Japanese");
}

// Both outputs are set in either case; the Japanese layout is wider but lower, so neither size
// covers the other.
void GetMainWindowSize(int& width, int& height)
{
    if (IsJapaneseUI()) {
        width = 867;
        height = 550;
    } else {
        width = 743;
        height = 587;
    }
}
