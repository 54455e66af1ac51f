#pragma once
// The settings service: where the installation lives, where each data folder and file is
// (by path id), which RIP product is installed and which features are on (by flag index).
// Built once on first use in two stages: the registry stage reads the program's key under
// HKEY_LOCAL_MACHINE, the INI stage the section "APP_PARAM" of the settings INI. Immutable
// afterwards, so any thread may read it.
//
// A failure of either stage is no exception: the error code and text go to process-wide
// fields, the process-wide failure flag is raised (and stays raised even across
// DeleteInstance), GetPath / GetPathIn then leave the caller's text untouched and GetFlag
// answers 0 for every index.
//
// Paths: folder slots end with '/', and relative paths stored with '\' are converted, so
// root "/x/" + RELATIVE_PATH_PARAM "Bin\Param.ini" is "/x/Bin/Param.ini".

#include <QString>
#include <cstddef>
#include <memory>

class CIniFileLoader;

class CAppParamSingleton
{
public:
    // Path ids of GetPath / GetPathIn, named after the key that fills them.
    enum PathId
    {
        PATH_ROOT = 0,
        PATH_FLD_IMAGE = 4,
        PATH_FLD_GRETAG1 = 6,
        PATH_FLD_XRITE1 = 7,
        PATH_FLD_EYEONE = 8,
        PATH_FLD_EYEONEIO = 9,
        PATH_FLD_REFERENCE = 10,
        PATH_FLD_JOB = 11,
        PATH_FLD_PRESET_LIGHTINK8 = 14,
        PATH_FLD_PRESET_LIGHTINK16 = 15,
        PATH_FLD_PRESET_VARIABLE8 = 16,
        PATH_FLD_PRESET_VARIABLE16 = 17,
        PATH_FLD_IN_PROFILR_TWR_RGB = 18,
        PATH_FLD_IN_PROFILR_TWR_CMYK = 19,
        PATH_FLD_TMP = 22,
        PATH_FLD_ADJUST = 26,
        PATH_FLD_INTERRUPT = 27,
        PATH_PROFILE_DIR = 28, // the local profile folder, without the root
        PATH_FLD_PRESET_USER = 29,
        PATH_FLD_PRESET_USER_LIGHTINK8 = 30,
        PATH_FLD_PRESET_USER_LIGHTINK16 = 31,
        PATH_FLD_PRESET_USER_VARIABLE8 = 32,
        PATH_FLD_PRESET_USER_VARIABLE16 = 33,
        PATH_FLD_IN_PROFILE_ZEP = 34,
        PATH_FLD_EYEONEISIS = 36,
        PATH_FILE_MEASURE_RST = 39,        // GetPathIn
        PATH_FILE_INTERMEDIATE_COT = 40,   // GetPathIn
        PATH_FILE_INTERMEDIATE_IMAGE = 41, // GetPathIn
        PATH_FILE_DEVICE = 42,
        PATH_FILE_ST_CHANG = 43,
        PATH_FILE_ST_REGIST_LIST = 44,
        PATH_FILE_ICC = 45, // GetPathIn
        PATH_FILE_PS_EXE_DEVICE = 46,
        PATH_FILE_PS_EXE_MEASURE = 47,
        PATH_FILE_PS_EXE_CREATE = 48,
        PATH_FILE_MODEL_DATA = 49,
        PATH_FILE_PRESET_CNV_8BIT = 50,  // of the user's language
        PATH_FILE_PRESET_CNV_16BIT = 51, // of the user's language
        PATH_FILE_PRESET_CNV_8BIT_E = 52,
        PATH_FILE_PRESET_CNV_8BIT_J = 53,
        PATH_FILE_PRESET_CNV_16BIT_E = 54,
        PATH_FILE_PRESET_CNV_16BIT_J = 55,
        PATH_FILE_MEASURE_KEYWORD = 56,
        PATH_FILE_CHART_CNV = 57, // of the user's language
        PATH_FILE_PORT_SETTING = 60,
        PATH_FILE_EXE_TINT_KEEPER = 61, // under the stand-alone RIP's install folder
        PATH_FILE_ICCPROFILE_DUMMY = 62,
        PATH_FILE_ICCPROFILE_DUMMY_HIFI = 63,
        PATH_FILE_ICCPROFILE_DUMMY_CMYKO = 64,
        PATH_FILE_ICCPROFILE_DUMMY_METALLIC = 65,
        PATH_FILE_ETC_VALUE = 66,
        PATH_FILE_COLOR_ADJUST = 67,
        PATH_FILE_VERSION = 68,
        PATH_FILE_ICCPROFILE_LAB = 69,
        PATH_FILE_INTERMEDIATE_ICC = 70, // GetPathIn
        PATH_FILE_DOTSIZE = 71,
        PATH_FILE_WAVEFORM = 72,
        PATH_FILE_DOTSIZE_SD = 73,
        PATH_FILE_REFERENCE_ICC = 74,  // GetPathIn
        PATH_FILE_SEPARATION_ICC = 75, // GetPathIn
        PATH_FILE_PRESET_USER_CNV_8BIT = 76,
        PATH_FILE_PRESET_USER_CNV_16BIT = 77,
        PATH_FILE_ZEP_CHANG = 78,
        PATH_FILE_ZEP_REGIST_LIST = 79,
        PATH_FILE_EXE_BACKUPRESTORE = 80,
        PATH_FILE_UVILLUMINANCE_E = 81,
        PATH_FILE_UVILLUMINANCE_J = 82,
        PATH_FILE_MEDIAMATERIAL_E = 83,
        PATH_FILE_MEDIAMATERIAL_J = 84,
        PATH_FILE_UVCURING500 = 85,
        PATH_FILE_SPCOLOR_INFO = 86,
        PATH_FILE_EXE_TINT_KEEPER_SUITE = 87, // under the product suite's install folder
    };

    // Flag indexes of GetFlag, named as the machine key's values.
    enum FlagIndex
    {
        CODE_RIP = 0, // the installation code
        FLG_DOT_SIZE,
        FLG_VARIABLE_CURVE,
        FLG_LIGHT_INK_CURVE,
        FLG_INK_LIMIT_CURVE,
        FLG_MEDIA_ID,
        FLG_EDIT_MODE,
        FLG_ICC_UPDATE_INPUT,
        FLG_ICC_UPDATE_OUTPUT,
        FLG_GRAPH_255,
        FLG_VARIABLE_IMPORT,
        FLG_LIGHT_INK_IMPORT,
        FLG_GRAY_SHOW_OPTION,
        FLG_ICC_INCLUDE_GRAY,
        FLG_MEDIA_ID_EXPORT,
        FLG_ICC_EDIT_LINEARTRC,
        FLG_VERSION,
        FLG_OTHER_USER_MEDIA,
        FLG_WAVE_FORM,
        FLG_DOTSIZE_SD,
        FLG_PASSGIZA,
        FLG_GRAYPAGE_SHOW,
        FLG_EDIT_INTERMEDIATE,
        FLG_MSK_DL_SHOW,
        FLG_DEVELOPER_MODE,
        FLG_SPCOLOR_INFO_SHOW,
        FLG_METAL_LIGHT_SHOW,
        FLG_METAL_VD_SHOW,
        FLG_TOVA4_SHOW,
        FLG_TOPBLOWER_SHOW,
    };

    // Values of CODE_RIP.
    enum InstallCode
    {
        CODE_RIP_STANDALONE = 2,
        CODE_RIP_ZEP = 10,
        CODE_RIP_STANDALONE_20 = 20,
        CODE_RIP_NONE = 99,
    };

    // Error codes of a failed load.
    enum ErrorCode
    {
        ERR_PROGRAM_NAME = 1010001,   // the running program's file name cannot be obtained
        ERR_MACHINE_KEY = 1010002,    // the machine key cannot be opened
        ERR_ROOT = 1010003,           // FLD_TWR_ROOT missing
        ERR_RELATIVE_PATH = 1010004,  // RELATIVE_PATH_PARAM missing
        ERR_CODE_RIP = 1010005,       // CODE_RIP missing
        ERR_CODE_RIP_VALUE = 1010012, // CODE_RIP not 2, 10, 20 or 99
        ERR_INI = 1010013,            // settings INI unreadable (text: its path) or key missing (text: key)
        ERR_LOCAL_PROFILE = 1010014,  // LocalProfile key or ProfileDir missing, or "None"
    };

    static constexpr int kPathSlots = 300;
    static constexpr int kFlagSlots = 100;
    static constexpr int kUserNameBytes = 260;

    // The service, created on the first call. Concurrent first callers wait for the one
    // creation and receive its instance; null only when the creation itself failed (a
    // load failure is no creation failure: the instance exists and reports it).
    static CAppParamSingleton* GetInstance();
    static void DeleteInstance();
    // False once a load has failed in this process.
    static bool IsLoadSucceeded();
    static int GetErrorCode();
    static QString GetErrorText();

    virtual ~CAppParamSingleton();

    // 0 for every index after a load failure or outside 0..99.
    int GetFlag(int index) const;
    bool IsJapanese() const { return m_bJapanese; }

    // Per-user values under HKEY_CURRENT_USER\<user key>: "FILE_PROFILE", "FILE_SAVE_PROFILE",
    // "FILE_IMAGE", "FILE_SAVE_INTERRUPT", "IDF". Key missing: false, text untouched; value
    // missing: false, text "None".
    bool GetUserValue(const QString& name, QString& text) const;
    // The key is opened for writing and never created.
    bool SetUserValue(const QString& name, const QString& text) const;
    // The system's null text: deletes the value.
    bool SetUserValue(const QString& name, std::nullptr_t) const;
    // The first 260 bytes of root + FLD_PARAM + "UserNameFile", up to a null byte.
    bool ReadUserNameFile(QString& userName, QString& filePath) const;

    void GetPath(int pathId, QString& path) const;
    void GetPathIn(int pathId, const QString& subFolder, QString& path) const;

    // Raw access by slot and index, without the failure check.
    QString GetPathSlot(int slot) const;
    void SetPathSlot(int slot, const QString& text);
    int GetFlagRaw(int index) const;
    void SetFlagRaw(int index, int value);

    QString GetIniPath() const { return m_strIniPath; }
    QString GetUserKeyPath() const { return m_strUserKey; }
    QString GetMachineKeyPath() const { return m_strMachineKey; }

private:
    CAppParamSingleton();
    int ReadRegistry();
    void ReadIni();
    static void Fail(int code, const QString& text = QString());

    QString m_strPath[kPathSlots];
    int m_nFlag[kFlagSlots] = {};
    QString m_strIniPath;
    bool m_bJapanese = false;
    QString m_strUserKey;
    QString m_strMachineKey;
    std::unique_ptr<CIniFileLoader> m_pIni;
};

// True on a Japanese system whose program texts are not the Japanese ones (string 100).
bool IsJapaneseUI();
// 867 x 550 when IsJapaneseUI, else 743 x 587.
void GetMainWindowSize(int& width, int& height);
