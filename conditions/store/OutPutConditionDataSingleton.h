#pragma once
// The process-wide store of the output conditions: the printer models with everything below
// them, the media of the media database and the UV-curing presets. Built once by its loader
// (chosen by the installation code) and read afterwards without locks; only the media list
// changes later, through media registration on the UI thread.
//
// A failed load is no failed creation: the store exists (possibly with fewer models or no
// media), the process-wide failure flag is raised for good and the last error is kept for
// the start-up worker.

#include "conditions/records/MediaData.h"
#include "conditions/records/PrintData.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CInitCondition;

struct tag_UVCuringPreset
{
    int nValue = 0;        // the UV mode's LocalizeKey
    QStringList arrTexts;  // illumination values of print methods 1 to 5
};

class COutPutConditionDataSingleton
{
public:
    // Null for an installation code without a loader (anything but 2, 10 and 20).
    static COutPutConditionDataSingleton* GetInstance();
    static void DeleteInstance();
    // True unless a load in this process has failed; never cleared.
    static bool IsLoadOK();
    static int GetErrorCode();
    static QString GetErrorText();
    // Raised by the loader.
    static void SetLoadFailed();

    // Runs the loader's Load at once.
    explicit COutPutConditionDataSingleton(std::unique_ptr<CInitCondition> loader);
    virtual ~COutPutConditionDataSingleton();
    COutPutConditionDataSingleton(const COutPutConditionDataSingleton&) = delete;
    COutPutConditionDataSingleton& operator=(const COutPutConditionDataSingleton&) = delete;

    // The process-wide last error; touches no member.
    virtual void SetError(int code, const QString& text);

    // Empties the media list and fills it again from the media database.
    bool ReloadMedia();
    CPrintData* FindPrintData(const QString& modelJointCode) const;
    CPrintData* FindPrintDataByLabel(const QString& label) const;
    // The text is a media number: "1234" and "000001234" find the same medium.
    CMediaData* FindMedia(const QString& mediaNumber) const;
    void AddUVCuringPreset(int value, const QStringList& texts);
    // False, value untouched and texts empty, for an index outside the list.
    bool GetUVCuringPreset(int index, int& value, QStringList& texts) const;
    int GetUVCuringPresetCount() const { return int(m_arrUVCuringPresets.size()); }
    // Deletes the medium; the ones behind it move up. False outside the list.
    bool DeleteMediaAt(int index);

    int GetPrintDataCount() const { return int(m_arrPrintData.size()); }
    CPrintData* GetPrintDataAt(int index) const;
    void AddPrintData(std::unique_ptr<CPrintData> printer);
    int GetMediaCount() const { return int(m_arrMedia.size()); }
    CMediaData* GetMediaAt(int index) const;
    void AddMedia(std::unique_ptr<CMediaData> media);
    QString GetMediaCodePrefix() const { return m_strMediaCodePrefix; }

private:
    std::vector<std::unique_ptr<CPrintData>> m_arrPrintData;
    std::vector<std::unique_ptr<CMediaData>> m_arrMedia;
    std::unique_ptr<CInitCondition> m_pLoader;
    QString m_strMediaCodePrefix;
    std::vector<std::unique_ptr<tag_UVCuringPreset>> m_arrUVCuringPresets;
};
