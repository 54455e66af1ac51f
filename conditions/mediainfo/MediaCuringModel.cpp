/*
 * Prepares the UV-curing page from the model table and moves lamp values between page and
 * controller. The constructor reads the lamp mode and fills either the presets or the parameter
 * rows, never both. Loading and saving then work on the controller's lamp value array: a preset
 * uses its first element, rows use one element each. Saving overwrites existing elements and does
 * not lengthen the array.
 */
#include "conditions/mediainfo/MediaCuringModel.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/PrivateProfile.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {
constexpr int kIniValueChars = 256;
}

CMediaCuringModel::CMediaCuringModel(const CMediaPropertyCtrl& ctrl)
{
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    const QString model = ctrl.GetModelCode();
    // An unknown model keeps lamp mode 0 and both lists empty, so the page has neither presets nor
    // rows.
    if (!models || models->FindModelIndex(model) < 0)
        return;
    m_nLampMode = models->GetLampMode(model);
    if (IsPresetMode()) {
        const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
        const int count = store ? store->GetUVCuringPresetCount() : 0;
        // A preset without a text is still added, which keeps the list index one below the preset
        // number: index 2 stands for preset 3.
        for (int i = 0; i < count; ++i)
            m_presets.push_back({PresetText(model, i), i + 1});
        return;
    }
    const int count = std::max(models->GetLampParameterCount(model), 0);
    // The model's default is the row's starting value; LoadRowValues falls back on it where the
    // controller has no lamp value.
    for (int i = 0; i < count; ++i)
        m_rows.push_back({i, platform::LoadString(unsigned(models->GetLampNameID(i, model))),
                          models->GetLampMin(i, model), models->GetLampMax(i, model), models->GetLampDef(i, model)});
}

int CMediaCuringModel::FindPreset(const CMediaPropertyCtrl& ctrl) const
{
    return ctrl.m_arrLampValue.empty() ? -1 : CMediaChoiceModel::IndexOf(m_presets, ctrl.m_arrLampValue.front());
}

std::vector<int> CMediaCuringModel::LoadRowValues(const CMediaPropertyCtrl& ctrl) const
{
    std::vector<int> values;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const CMediaRow& row = m_rows[i];
        const int value = i < ctrl.m_arrLampValue.size() ? ctrl.m_arrLampValue[i] : row.nValue;
        // std::clamp requires that the upper bound is not below the lower one, hence the inner
        // max. With limits 10 and 0 both bounds become 10, and the result is 10.
        values.push_back(std::clamp(value, row.nMin, std::max(row.nMin, row.nMax)));
    }
    return values;
}

void CMediaCuringModel::SavePreset(CMediaPropertyCtrl& ctrl, int presetNumber)
{
    if (!ctrl.m_arrLampValue.empty())
        ctrl.m_arrLampValue.front() = presetNumber;
}

void CMediaCuringModel::SaveRows(CMediaPropertyCtrl& ctrl, const std::vector<int>& rowValues)
{
    // The shorter length wins, so surplus row values are dropped and surplus lamp values keep
    // their content.
    const size_t count = std::min(rowValues.size(), ctrl.m_arrLampValue.size());
    std::copy_n(rowValues.begin(), count, ctrl.m_arrLampValue.begin());
}

QString CMediaCuringModel::PresetText(const QString& model, int presetIndex)
{
    const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
    int value = 0;
    QStringList texts;
    if (!store || !store->GetUVCuringPreset(presetIndex, value, texts))
        return QString();
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    QString path;
    if (settings)
        settings->GetPath(settings->IsJapanese() ? CAppParamSingleton::PATH_FILE_UVILLUMINANCE_J
                                                 : CAppParamSingleton::PATH_FILE_UVILLUMINANCE_E,
                          path);
    if (path.isEmpty())
        return QString();
    // The key is the value that the store gives for the preset, not its index, and the section is
    // the model code followed by ":Preset".
    return platform::GetPrivateProfileString(model + QStringLiteral(":Preset"), QString::number(value), QString(),
                                             path, kIniValueChars);
}
