#pragma once
// The choice rule of the media page without its widgets: the media of the output-condition
// store of the profile's kind (only the " Si" media for a metallic-colour profile, only the
// others for every other kind), filled once per kind so that the operator's pick stays when
// the page is shown again.
//
// Items are kept by media code and looked up in the store when used, so a medium that media
// registration removed meanwhile reads as none instead of a stale record.

#include "conditions/firstsheet/ChoiceList.h"

#include <QString>

class COutPutConditionDataSingleton;
class CMediaData;

class COutPutCondition2Model
{
public:
    explicit COutPutCondition2Model(const COutPutConditionDataSingleton* store);

    // Refills for a process kind other than the one last shown, preselecting the first of
    // these that the list has: the owner condition's medium, else (when that is empty) the
    // other profile's, else the fallback, else the first item. True when it refilled.
    bool Refresh(int processKind, const QString& ownerMedia, const QString& otherMedia);
    void FillMediaCombo(int processKind, const QString& ownerMedia, const QString& otherMedia);
    void ChangeMedia(int index) { m_media.Select(index); }

    // Null when the list has no selection or the medium is gone from the store.
    CMediaData* GetSelectedMedia() const;
    QString GetNameEN() const;
    QString GetMaterialText() const;
    // 0 when Next can select a medium, else the string id of the reason.
    unsigned GetMissingChoice() const;
    int GetShownKind() const { return m_nShownKind; }

    // The name to preselect when the condition names none; set by the launcher.
    QString m_strFallbackMedia;
    CChoiceList<QString> m_media; // 1102: display name, media code

private:
    const COutPutConditionDataSingleton* m_pStore;
    int m_nShownKind = -1;
};
