/*
 * Creates the store through a factory that picks the loader by installation code; the constructor
 * then runs that loader, which fills the lists through the Add methods and reports through
 * SetError and SetLoadFailed. The load state is kept apart from the object, so the error and the
 * failure flag can be read when there is no store and outlast DeleteInstance. The lookups are
 * linear and hand out pointers the store goes on owning; those to media end with the medium, in
 * DeleteMediaAt or ReloadMedia.
 */
#include "conditions/store/OutPutConditionDataSingleton.h"

#include "conditions/store/InitCondition.h"
#include "conditions/store/InitConditionZEP.h"
#include "conditions/store/MediaCode.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/Singleton.h"

namespace {

// A function-local static is built at its first use, so callers do not depend on the order in
// which other globals are initialised.
platform::SingletonHolder<COutPutConditionDataSingleton>& Holder()
{
    static platform::SingletonHolder<COutPutConditionDataSingleton> holder;
    return holder;
}

platform::LoadState& State()
{
    static platform::LoadState state;
    return state;
}

} // namespace

COutPutConditionDataSingleton* COutPutConditionDataSingleton::GetInstance()
{
    return Holder().Get([]() -> COutPutConditionDataSingleton* {
        CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
        // Without settings the code is 0, which matches no loader, so no store is created.
        const int code = settings ? settings->GetFlag(CAppParamSingleton::CODE_RIP) : 0;
        std::unique_ptr<CInitCondition> loader;
        if (code == CAppParamSingleton::CODE_RIP_STANDALONE || code == CAppParamSingleton::CODE_RIP_STANDALONE_20)
            loader = std::make_unique<CInitCondition>();
        else if (code == CAppParamSingleton::CODE_RIP_ZEP)
            loader = std::make_unique<CInitConditionZEP>();
        else
            return nullptr;
        // The whole load runs inside this constructor call, before the factory has returned the
        // instance. The loader therefore has to work through the pointer it is given, not through
        // GetInstance.
        return new COutPutConditionDataSingleton(std::move(loader));
    });
}

void COutPutConditionDataSingleton::DeleteInstance()
{
    Holder().Delete();
}

bool COutPutConditionDataSingleton::IsLoadOK()
{
    return !State().Failed();
}

int COutPutConditionDataSingleton::GetErrorCode()
{
    return State().Code();
}

QString COutPutConditionDataSingleton::GetErrorText()
{
    return State().Text();
}

void COutPutConditionDataSingleton::SetLoadFailed()
{
    State().MarkFailed();
}

// The lists and the prefix are ready before the body runs, so the loader may add to the store and
// ask for the prefix during Load. A SetError call made in that time reaches this class's version,
// even when a derived object is being built.
COutPutConditionDataSingleton::COutPutConditionDataSingleton(std::unique_ptr<CInitCondition> loader)
    : m_pLoader(std::move(loader)), m_strMediaCodePrefix(ReadMediaCodePrefix())
{
    if (m_pLoader)
        m_pLoader->Load(this);
}

// Defined here because the header only forward-declares the loader's class, and unique_ptr needs
// the complete type to delete it.
COutPutConditionDataSingleton::~COutPutConditionDataSingleton() = default;

void COutPutConditionDataSingleton::SetError(int code, const QString& text)
{
    State().SetError(code, text);
}

bool COutPutConditionDataSingleton::ReloadMedia()
{
    // LoadMedia appends, so without this step the media would be listed twice. Pointers from
    // FindMedia or GetMediaAt are invalid from here on, even when the load then fails.
    m_arrMedia.clear();
    return m_pLoader && m_pLoader->LoadMedia();
}

CPrintData* COutPutConditionDataSingleton::FindPrintData(const QString& modelJointCode) const
{
    // The first match in load order wins.
    for (const auto& printer : m_arrPrintData)
        if (printer->m_strModelJointCode == modelJointCode)
            return printer.get();
    return nullptr;
}

CPrintData* COutPutConditionDataSingleton::FindPrintDataByLabel(const QString& label) const
{
    for (const auto& printer : m_arrPrintData)
        if (printer->m_strLabel == label)
            return printer.get();
    return nullptr;
}

CMediaData* COutPutConditionDataSingleton::FindMedia(const QString& mediaNumber) const
{
    // The stored codes have nine digits, so "1234" is looked up as "000001234". The empty result
    // for a text that is no number ends the search at once; it must not match a medium whose code
    // is empty.
    const QString code = MakeMediaCode(mediaNumber);
    if (code.isEmpty())
        return nullptr;
    for (const auto& media : m_arrMedia)
        if (media->m_strCode == code)
            return media.get();
    return nullptr;
}

void COutPutConditionDataSingleton::AddUVCuringPreset(int value, const QStringList& texts)
{
    auto preset = std::make_unique<tag_UVCuringPreset>();
    preset->nValue = value;
    preset->arrTexts = texts;
    m_arrUVCuringPresets.push_back(std::move(preset));
}

bool COutPutConditionDataSingleton::GetUVCuringPreset(int index, int& value, QStringList& texts) const
{
    texts.clear();
    // The range is checked while the index is still signed; -1 cast to size_t would become a huge
    // position.
    if (index < 0 || index >= GetUVCuringPresetCount())
        return false;
    value = m_arrUVCuringPresets[size_t(index)]->nValue;
    texts = m_arrUVCuringPresets[size_t(index)]->arrTexts;
    return true;
}

bool COutPutConditionDataSingleton::DeleteMediaAt(int index)
{
    if (index < 0 || index >= GetMediaCount())
        return false;
    // Destroys the medium as well. After deleting index 2 the former index 3 is 2, so a loop that
    // deletes several has to run from the end.
    m_arrMedia.erase(m_arrMedia.begin() + index);
    return true;
}

CPrintData* COutPutConditionDataSingleton::GetPrintDataAt(int index) const
{
    return index >= 0 && index < GetPrintDataCount() ? m_arrPrintData[size_t(index)].get() : nullptr;
}

void COutPutConditionDataSingleton::AddPrintData(std::unique_ptr<CPrintData> printer)
{
    // Takes ownership. The pointer must not be null, since the Find methods dereference the
    // entries unchecked.
    m_arrPrintData.push_back(std::move(printer));
}

CMediaData* COutPutConditionDataSingleton::GetMediaAt(int index) const
{
    return index >= 0 && index < GetMediaCount() ? m_arrMedia[size_t(index)].get() : nullptr;
}

void COutPutConditionDataSingleton::AddMedia(std::unique_ptr<CMediaData> media)
{
    m_arrMedia.push_back(std::move(media));
}
