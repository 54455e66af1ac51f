/*
 * Puts a print mode between the ink set and the resolutions of the base rules. Printer and ink set
 * are read straight from the profile, so SetProfile has to come before Activate. The mode list is
 * filled and preselected first, because the resolution fill tests settings through
 * IsResolutionOffered, which reads the selected mode. A later change of mode runs the same cascade
 * without the profile's values.
 */
#include "conditions/firstsheet/OutPutCondition1ModelTOVA4.h"

#include "conditions/firstsheet/FirstSheetRules.h"
#include "conditions/records/PrintData.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/PrivateProfile.h"

COutPutCondition1ModelTOVA4::COutPutCondition1ModelTOVA4(const COutPutConditionDataSingleton* store)
    : COutPutCondition1Model(store)
{
}

void COutPutCondition1ModelTOVA4::Activate()
{
    // The mode has to be selected before the cascade runs: with none, IsResolutionOffered refuses
    // every setting and the resolution list stays empty.
    FillModeCombo();
    SelectDefaultMode();
    RefillBelowInkSet(true);
    FillHalftone();
    SelectHalftoneFromProfile();
}

void COutPutCondition1ModelTOVA4::ChangeMode(int index)
{
    // A refused index leaves the lists below untouched. False keeps the profile's values from
    // replacing what the operator has picked since the activation.
    if (m_modes.Select(index))
        RefillBelowInkSet(false);
}

unsigned COutPutCondition1ModelTOVA4::GetMissingChoice() const
{
    if (!GetSelectedPrintData())
        return firstsheet::IDS_NO_PRINTER;
    if (!GetSelectedInkSet())
        return firstsheet::IDS_NO_INK_SET;
    if (!GetSelectedMode())
        return firstsheet::IDS_NO_PRINT_MODE;
    return COutPutCondition1Model::GetMissingChoice();
}

CPrintData* COutPutCondition1ModelTOVA4::GetSelectedPrintData() const
{
    return m_profile.pPrinter;
}

CInkSetData* COutPutCondition1ModelTOVA4::GetSelectedInkSet() const
{
    return m_profile.pInkSet;
}

void COutPutCondition1ModelTOVA4::FillModeCombo()
{
    m_modes.Clear();
    const CPrintData* printer = GetSelectedPrintData();
    const CInkSetData* inkSet = GetSelectedInkSet();
    if (!printer || !inkSet)
        return;
    std::vector<CPrintModeSetData*> sets;
    if (printer->CollectPrintModeSets(inkSet->m_strCode, sets) == 0)
        if (CPrintModeSetData* set = printer->FindPrintModeSet(-1, QString()))
            sets.push_back(set);
    for (CPrintModeSetData* set : sets)
        m_modes.Add(set->m_strLabel, set);
}

void COutPutCondition1ModelTOVA4::SelectDefaultMode()
{
    const CPrintData* printer = GetSelectedPrintData();
    const CInkSetData* inkSet = GetSelectedInkSet();
    if (!printer || !inkSet)
        return;
    // -1 says that the INI names no mode, yet it is still compared: it matches the set numbered -1
    // that FillModeCombo adds when the ink set has none. With sets 3 and 5 an answer of -1 matches
    // nothing.
    const int number =
        GetDefaultPrintModeSet(printer->m_strModelJointCode, inkSet->m_strCode, m_profile.strListedMaterialCode);
    for (int i = 0; i < m_modes.GetCount(); ++i)
        if (m_modes.GetData(i)->m_nNumber == number) {
            m_modes.Select(i);
            return;
        }
}

QString COutPutCondition1ModelTOVA4::PrintModeIniPath()
{
    QString path;
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->GetPath(app->IsJapanese() ? CAppParamSingleton::PATH_FILE_MEDIAMATERIAL_J
                                       : CAppParamSingleton::PATH_FILE_MEDIAMATERIAL_E,
                     path);
    return path;
}

int COutPutCondition1ModelTOVA4::GetDefaultPrintModeSet(const QString& modelCode, const QString& inkSetCode,
                                                        const QString& materialCode)
{
    const QString ini = PrintModeIniPath();
    if (ini.isEmpty())
        return -1;
    const QString key = QStringLiteral("Material.%1").arg(materialCode);
    const QString modelSection = QStringLiteral("PrintModeSet:%1").arg(modelCode);
    // 0 is a valid number, so only a negative result moves on to the next lookup. For model M1,
    // ink set K4 and material 7, a 0 under [PrintModeSet:M1:K4] wins even if [PrintModeSet:M1]
    // holds 2.
    int number = platform::GetPrivateProfileInt(QStringLiteral("%1:%2").arg(modelSection, inkSetCode), key, -1, ini);
    if (number < 0)
        number = platform::GetPrivateProfileInt(modelSection, key, -1, ini);
    if (number < 0)
        number = platform::GetPrivateProfileInt(modelSection, QStringLiteral("Default"), -1, ini);
    return number < 0 ? -1 : number;
}

bool COutPutCondition1ModelTOVA4::IsResolutionOffered(const CPrintData& printer, const CInkSetData& inkSet,
                                                      const CDpiData& setting) const
{
    const CPrintModeSetData* mode = GetSelectedMode();
    // Only the number is compared, so two sets with the same number offer the same resolutions.
    return mode && setting.m_nPrintModeSetNumber == mode->m_nNumber &&
           COutPutCondition1Model::IsResolutionOffered(printer, inkSet, setting);
}
