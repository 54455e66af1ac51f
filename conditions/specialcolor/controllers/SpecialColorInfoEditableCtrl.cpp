/*
 * Puts the metallic page in front of the operator and carries the special-colour record between
 * that page and the entry. LoadConditionData parses the entry's buffer and converts its first
 * record into condition data; WriteConditionData goes the other way and replaces whatever records
 * the entry holds. InitEntry and SaveToEntry merely report success, so an entry changes here
 * through WriteConditionData, or by being marked complete when there is no page to show.
 */
#include "conditions/specialcolor/controllers/SpecialColorInfoEditableCtrl.h"

#include "foundation/settings/AppParamSingleton.h"
#include "tintcore/Entries.h"

using namespace tintcore;

const char* const CSpecialColorInfoEditableCtrl::kMetallicPage = "CSpecialInfoForMetalicPage";

CSpecialColorInfoEditableCtrl::CSpecialColorInfoEditableCtrl()
{
    // Runs after the base constructor, so this class number is the one that stays.
    m_nClassNumber = kClassNumber;
}

CSpecialColorInfoEditableCtrl::~CSpecialColorInfoEditableCtrl() = default;

void CSpecialColorInfoEditableCtrl::SetEntry(CProfileDataEntry* entry)
{
    // Goes past the direct base to CProfileEntryCtrl, because the direct base would also load the
    // stored selection, which this controller does not use.
    CProfileEntryCtrl::SetEntry(entry);
}

bool CSpecialColorInfoEditableCtrl::CanConvertFrom(int usedType, bool)
{
    return usedType == ENTRY_SPECIALCOLORINFO;
}

CProfileDataEntry* CSpecialColorInfoEditableCtrl::ConvertFrom(bool, bool, const CProfileDataEntry*,
                                                              const CProfileDataEntry* source)
{
    if (!source || source->GetUsedType() != ENTRY_SPECIALCOLORINFO)
        return nullptr;
    CProfileDataEntry* entry = CProfileDataEntry::CreateDataEntry(ENTRY_SPECIALCOLORINFO);
    if (!entry)
        return nullptr;
    source->Copy(entry);
    entry->SetComplete(true);
    return entry;
}

bool CSpecialColorInfoEditableCtrl::InitEntry(CProfileDataEntry*)
{
    return true;
}

bool CSpecialColorInfoEditableCtrl::SaveToEntry(CProfileDataEntry*)
{
    return true;
}

void CSpecialColorInfoEditableCtrl::BuildPages(CWizardSheet* sheet, CWizardPageArray& pages, bool addSteps,
                                               int wizardKind)
{
    CWizardPage* page = nullptr;
    if (GetSpecialColorInfoCount() != 0) {
        page = CProfilePageFactory::Create(QString::fromLatin1(kMetallicPage), IDS_CARRIER_CAPTION, wizardKind, this);
        // Set only when the page was asked for, so a model without special-colour information
        // leaves the profile's flag as it was.
        if (m_pProfileCtrl)
            m_pProfileCtrl->SetSpecialColorFlag(1);
    }
    if (page)
        AppendWithSteps(sheet, pages, page, addSteps);
    else
        CompleteOwnEntry();
}

bool CSpecialColorInfoEditableCtrl::LoadConditionData(CSpecialColorInfoConditionData* data, CProfileDataEntry* entry)
{
    CSpecialColorInfoEntry* special = SpecialEntry(entry);
    if (!data || !special || !special->BufferToData())
        return false;
    const CSpecialColorInfoDataEntry* record = special->GetSpecialColorInfoData()->GetAt(0);
    if (!record)
        return false;
    // Stays empty when there are no settings; ReadBack is called all the same.
    QString temp;
    if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(CAppParamSingleton::PATH_FLD_TMP, temp);
    return CSpecialColorInfoRecord::ReadBack(*record, *data, temp);
}

bool CSpecialColorInfoEditableCtrl::WriteConditionData(const CSpecialColorInfoConditionData* data,
                                                       CProfileDataEntry* entry)
{
    if (!data)
        return false;
    // Made before the entry is touched, so a failed conversion leaves the old record in place.
    CSpecialColorInfoRecord::RecordPtr record = CSpecialColorInfoRecord::WriteFromCondition(*data);
    CSpecialColorInfoEntry* special = SpecialEntry(entry);
    if (!record || !special)
        return false;
    // A model not yet parsed would be parsed over the new record by DataToBuffer.
    special->BufferToData();
    special->DeleteSpecialColorInfo();
    // release() gives the record up to the entry's list; the smart pointer no longer owns it.
    special->GetSpecialColorInfoData()->AddTail(record.release());
    special->GetSpecialColorInfoData()->SetChangeMarker(kChangedMarker);
    special->DataToBuffer();
    special->SetComplete(true);
    return true;
}
