// Hueswap: reading and writing colour-replacement files (version 1 and version 2).
//
// Public header of the Hueswap shared library. It needs only the C++ standard library.
// Texts are UTF-16 (char16_t / std::u16string); paths are UTF-16 and reach the file
// system as UTF-8. Failures come back as a false result (or a null pointer) and fill
// the caller's hueswap::CError; nothing throws across the library boundary.
#pragma once

#if defined(_WIN32)
#if defined(HUESWAP_BUILDING)
#define HUESWAP_API __declspec(dllexport)
#else
#define HUESWAP_API __declspec(dllimport)
#endif
#else
#define HUESWAP_API __attribute__((visibility("default")))
#endif

namespace hueswap {

// The library's marker class; it carries nothing.
class HUESWAP_API CHueswap
{
public:
    // Does nothing.
    CHueswap();
    // Returns this object; there is nothing to copy.
    CHueswap& operator=(const CHueswap& other);
};

// Returns 42; a probe that the library is loaded.
HUESWAP_API int fnHueswap();

// Holds 0; nothing in the library reads or writes it.
extern HUESWAP_API int nHueswap;

} // namespace hueswap
