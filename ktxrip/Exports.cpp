// The C exports of the RIP engine library, bound by name by the program (RipExports.h).

#include "ktxrip/Engine.h"
#include "ktxrip/KtxRipVersion.h"
#include "ktxrip/RipExports.h"

// extern "C" keeps the symbol unmangled, so that a lookup by the plain function name finds it;
// default visibility keeps it in the dynamic symbol table even when the library is built with
// hidden visibility.
#define KTXRIP_EXPORT extern "C" __attribute__((visibility("default")))

using ktxrip::CEngine;
using ktxrip::RipBool;
using ktxrip::tagRipCallbacks;

// ---- The Plus table ----

KTXRIP_EXPORT RipBool PlusRenderingProfileLoad(unsigned char* settings)
{
    // __func__ expands to the export's own name, so the engine gets exactly the name the program
    // bound. Moved into a shared helper, it would give the helper's name for every call.
    return CEngine::Instance().ProfileLoad(__func__, settings);
}

KTXRIP_EXPORT RipBool PlusRenderingProfileNColor(unsigned char* colorBlock)
{
    return CEngine::Instance().ProfileNColor(__func__, colorBlock);
}

KTXRIP_EXPORT RipBool PlusRenderingProfileNColorExtra(unsigned char* inkBlock, unsigned char* colorBlock)
{
    // Ink block first, colour block second. Both are plain byte pointers, so the compiler does not
    // notice them being swapped.
    return CEngine::Instance().ProfileNColorExtra(__func__, inkBlock, colorBlock);
}

KTXRIP_EXPORT RipBool PlusRenderingOpen(unsigned char* settings, const tagRipCallbacks* callbacks)
{
    return CEngine::Instance().Open(__func__, settings, callbacks);
}

KTXRIP_EXPORT RipBool PlusRipRasterStart(unsigned char* header)
{
    return CEngine::Instance().RasterStart(__func__, header);
}

KTXRIP_EXPORT RipBool PlusRipColorTransfer(unsigned char* transfer)
{
    return CEngine::Instance().ColorTransfer(__func__, transfer);
}

// The tests build the library once more without this export, as a library that lacks one.
#ifndef KTXRIP_WITHOUT_RASTER_DATA
KTXRIP_EXPORT RipBool PlusRipRasterData(unsigned char* band)
{
    return CEngine::Instance().RasterData(__func__, band);
}
#endif

KTXRIP_EXPORT RipBool PlusRipRasterPage()
{
    // There is no argument and no job handle: the page belongs to whatever rendering the single
    // engine instance holds from the calls before it.
    return CEngine::Instance().RasterPage(__func__);
}

KTXRIP_EXPORT RipBool PlusRenderingClose(unsigned char* closeResult)
{
    return CEngine::Instance().Close(__func__, closeResult);
}

KTXRIP_EXPORT RipBool PlusRenderingProfileClose()
{
    return CEngine::Instance().ProfileClose(__func__);
}

// ---- The standard table ----

KTXRIP_EXPORT RipBool RenderingSetupEnv(unsigned char* settings)
{
    // This export and RenderingCancel sit among the standard names but reach working engine
    // methods, unlike the RenderingXxx and RipXxx exports below, which end in Unused().
    return CEngine::Instance().SetupEnv(__func__, settings);
}

KTXRIP_EXPORT RipBool RenderingCancel()
{
    return CEngine::Instance().Cancel(__func__);
}

// The entry points of the older interface: the program looks them up and never calls them.

KTXRIP_EXPORT RipBool RenderingProfileLoad(unsigned char* settings)
{
    // The record arrives as a bare pointer, so its size has to be passed along for the recording.
    // No profile is loaded here; that happens only through PlusRenderingProfileLoad.
    return CEngine::Instance().Unused(__func__, settings, ktxrip::kRipJobSettingsSize);
}

KTXRIP_EXPORT RipBool RenderingProfileClose()
{
    // A call without a record passes null together with size 0.
    return CEngine::Instance().Unused(__func__, nullptr, 0);
}

KTXRIP_EXPORT RipBool RenderingProfileParms(unsigned char* settings)
{
    return CEngine::Instance().Unused(__func__, settings, ktxrip::kRipJobSettingsSize);
}

KTXRIP_EXPORT RipBool RenderingDeviceAdjustParms(unsigned char* settings)
{
    return CEngine::Instance().Unused(__func__, settings, ktxrip::kRipJobSettingsSize);
}

KTXRIP_EXPORT RipBool RenderingOpen(unsigned char* settings, const tagRipCallbacks*)
{
    // The callback table is left unnamed and goes no further: this call neither opens a rendering
    // nor hands the engine any callbacks.
    return CEngine::Instance().Unused(__func__, settings, ktxrip::kRipJobSettingsSize);
}

KTXRIP_EXPORT RipBool RenderingClose(unsigned char* closeResult)
{
    return CEngine::Instance().Unused(__func__, closeResult, ktxrip::kCloseResultSize);
}

KTXRIP_EXPORT RipBool RipRasterStart(unsigned char* header)
{
    return CEngine::Instance().Unused(__func__, header, ktxrip::rrh::kSize);
}

KTXRIP_EXPORT RipBool RipRasterData(unsigned char* band)
{
    return CEngine::Instance().Unused(__func__, band, ktxrip::rrd::kSize);
}

KTXRIP_EXPORT RipBool RipRasterPage()
{
    return CEngine::Instance().Unused(__func__, nullptr, 0);
}

KTXRIP_EXPORT RipBool RipColorTransfer(unsigned char* transfer)
{
    return CEngine::Instance().Unused(__func__, transfer, ktxrip::rct::kSize);
}

// ---- Version ----

KTXRIP_EXPORT RipBool KtxRipGetVersion(int* major, int* minor, int* build, int* revision)
{
    // All four pointers are checked before the first write, so a refused call leaves the caller's
    // variables untouched.
    if (!major || !minor || !build || !revision)
        return 0;
    *major = KTXRIP_VERSION_MAJOR;
    *minor = KTXRIP_VERSION_MINOR;
    *build = KTXRIP_VERSION_BUILD;
    *revision = KTXRIP_VERSION_REVISION;
    return 1;
}
