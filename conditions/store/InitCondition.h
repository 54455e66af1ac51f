#pragma once
// Builds the output-condition store from the media database (id 3) and three INI files: the
// registration list (which models, ink sets and output settings the installation offers,
// each with an optional extension filter), the change INI (labels of models and ink sets) and
// the media-material INI (material texts). What the database holds but the list does not
// name, or what has no label, is not offered.
//
// Failures are not returned: each is reported to the store (code and text, the last one
// kept) and the store's failure flag is raised where the load as a whole fails.

#include "platform/PrivateProfile.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class CIniFileLoader;
class COutPutConditionDataSingleton;
class CPrintData;
class CInkSetData;
class CDpiData;

namespace ledgerwell {
class CACInfoModelTWR;
}

class CInitCondition
{
public:
    enum ErrorCode
    {
        ERR_NO_DATABASE = 1013001,
        ERR_NO_MODEL_ROWS = 1013002,
        ERR_LIST = 1013003,
        ERR_NO_LISTED_MODEL = 1013004,
        ERR_NO_INKSET = 1013006,
        ERR_NO_INK_SLOT = 1013007,
        ERR_INK_SLOTS_SHORT = 1013008,
        ERR_NO_OUTPUT_SETTING = 1013010,
        ERR_NO_DOT_SIZE = 1013013,
        ERR_DOT_SIZES_SHORT = 1013014,
        ERR_NO_MODEL = 1013015,
        ERR_MEDIA = 1013016,
        ERR_DATABASE_IN_USE = 1013017,
        ERR_UV_MODE = 1013018,
    };

    CInitCondition();
    virtual ~CInitCondition();
    CInitCondition(const CInitCondition&) = delete;
    CInitCondition& operator=(const CInitCondition&) = delete;

    void Load(COutPutConditionDataSingleton* store);
    // Appends the media of the media database whose code carries the installation's prefix,
    // then releases the database.
    bool LoadMedia();

    // The steps of Load, in its order. They need the registration list and the model query
    // that Load holds while it runs.
    bool ReadList(const QString& listName, QStringList& entries);
    // The filter of the first entry whose code part (before the first "|") equals the code;
    // "EX000" for an entry without "|".
    static bool FindInList(const QString& code, const QStringList& list, QString& filter);
    bool LoadPrinterModels(std::vector<std::unique_ptr<CPrintData>>& models);
    bool LoadInkSets(CPrintData& printer);
    bool LoadInkSlots(CPrintData& printer, CInkSetData& inkset);
    bool LoadOutputSettings(CPrintData& printer);
    bool LoadDotSizes(CPrintData& printer, CDpiData& setting);
    bool LoadUVCuringPresets(const QString& modelJointCode);
    // The material's text from section "Material", at most 63 characters; false when empty.
    // The file is read once per load of the media.
    bool ReadMaterialText(const QString& materialCode, QString& text) const;
    static QString MakeModeKey(const QString& outputSettingCode);
    // Action values of a pass row that give an output setting: negative, 0, 2560 and 2561.
    static bool IsAcceptedAction(short action);

    QString GetChangeIni() const { return m_strChangeIni; }
    QString GetRegistListIni() const { return m_strRegistListIni; }

protected:
    CInitCondition(int changeIniPathId, int registListIniPathId);

private:
    void ReportError(int code, const QString& text = QString()) const;
    QString ReadLabel(const QString& section, const QString& key) const;
    void Release();

    QString m_strChangeIni;
    QString m_strRegistListIni;
    std::unique_ptr<ledgerwell::CACInfoModelTWR> m_pModelQuery;
    QString m_strMediaCodePrefix;
    COutPutConditionDataSingleton* m_pStore = nullptr;
    std::unique_ptr<CIniFileLoader> m_pIniLoader;
    // Each INI file is read at its first use in a load, not once per model, ink set or
    // medium; dropped when the load ends, so the next load sees the files as they are then.
    mutable std::optional<platform::PrivateProfileSection> m_printerLabels;
    mutable std::optional<platform::PrivateProfileSection> m_inksetLabels;
    mutable std::optional<platform::PrivateProfileSection> m_materialTexts;
};
