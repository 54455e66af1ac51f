// Hueswap's error object: every reading and writing operation fills one on failure.
#pragma once

#include "Hueswap.h"

#include <cstdint>
#include <string>

namespace hueswap {

// A file could not be opened, created or written; the system code holds errno.
constexpr std::uint32_t HUESWAP_REASON_FILE = 0x08008004;
// A required key of a version 1 file is missing or empty; the system code is 0.
constexpr std::uint32_t HUESWAP_REASON_PARAMETER_NONE = 0x08008006;
// Set in a reason code when the error's comment is the wide (UTF-16) one.
constexpr std::uint32_t HUESWAP_REASON_UNICODE_BIT = 0x8000;

// What went wrong, where it was reported, and a narrow and a wide comment.
// The object keeps its own copies of its texts: they stay readable until the next
// SetErrorA, SetErrorW, Reset or assignment, whatever happened to the reporter.
class HUESWAP_API CError
{
public:
    // Reset state: reason, system code and line 0, every text empty.
    CError();
    // Copies all six fields, texts included.
    CError(const CError& other);
    // Copies all six fields, texts included.
    CError& operator=(const CError& other);
    virtual ~CError();

    // Sets system code, reason, source file, line and the narrow comment; the wide comment stays.
    void SetErrorA(std::uint32_t systemCode, std::uint32_t reason, const char* fileName, int line,
                   const char* comment);
    // Sets system code, reason, source file, line and the wide comment; the narrow comment stays.
    void SetErrorW(std::uint32_t systemCode, std::uint32_t reason, const char* fileName, int line,
                   const char16_t* comment);
    // Back to the reset state.
    void Reset();

    // The system's error code (errno) at the time of the report, or 0.
    std::uint32_t GetSystemErrorCode() const;
    // The reason code (HUESWAP_REASON_*).
    std::uint32_t GetErrorReason() const;
    // The name of the library source that reported the error ("ReplaceFile", "ReplaceFileV2").
    const char* GetErrorFileName() const;
    // The source line of the report.
    int GetErrorLine() const;
    // The narrow comment; never null.
    const char* GetErrorCommentA() const;
    // The wide comment; never null.
    const char16_t* GetErrorCommentW() const;
    // True when bit 15 of the reason is set: read GetErrorCommentW, else GetErrorCommentA.
    bool IsCommentUnicode() const;

private:
    std::string m_strFileName;
    std::uint32_t m_dwReason = 0;
    int m_nLine = 0;
    std::uint32_t m_dwSystemCode = 0;
    std::string m_strCommentA;
    std::u16string m_strCommentW;
};

} // namespace hueswap
