#pragma once
// What each of the eight preset libraries has of its own: one process-wide instance, created
// and loaded on the first GetInstance, and an error state (code, text, failure flag) that
// outlives the instance, so a library that once failed still reports it after
// DeleteInstance and a new GetInstance.
//
//     class CPresetDataVariableSingleton8 final
//         : public CPresetLibrarySingleton<CPresetDataVariableSingleton8, CPresetDataVariableSingleton, 8,
//                                          CAppParamSingleton::PATH_FLD_PRESET_VARIABLE8> { ... };

#include "foundation/settings/AppParamSingleton.h"
#include "platform/Singleton.h"

#include <QString>

class CPresetDataInit;

template <class Leaf, class Base, int Bits, int FolderPathId> class CPresetLibrarySingleton : public Base
{
public:
    // The library, created and loaded on the first call; returned whether or not the load
    // failed (ask IsLoaded). Null only when creation itself failed.
    static CPresetDataInit* GetInstance()
    {
        return Holder().Get([]() -> Leaf* {
            QString folder;
            if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
                settings->GetPath(FolderPathId, folder);
            Leaf* library = new Leaf(folder);
            library->Load();
            return library;
        });
    }
    // Deletes the instance; the error state stays.
    static void DeleteInstance() { Holder().Delete(); }
    // The class-wide error state, for the start-up worker.
    static bool IsLoadSucceeded() { return !State().Failed(); }
    static int GetErrorCode() { return State().Code(); }
    static QString GetErrorText() { return State().Text(); }

    void SetError(int code, const QString& text) override { State().SetError(code, text); }
    void SetFailed() override { State().MarkFailed(); }
    bool IsFailed() const override { return State().Failed(); }

protected:
    explicit CPresetLibrarySingleton(const QString& folder) : Base(folder, Bits) {}

private:
    static platform::SingletonHolder<Leaf>& Holder()
    {
        static platform::SingletonHolder<Leaf> holder;
        return holder;
    }
    static platform::LoadState& State()
    {
        static platform::LoadState state;
        return state;
    }
};
