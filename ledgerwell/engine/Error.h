/*
 * Carries the details of one failure back to the caller: a system code, a reason, a source label
 * with its line, and a comment in narrow or wide text. Whoever fills it picks the setter, and the
 * reader learns from the reason which of the two comments applies, so reason and setter must
 * agree.
 */
#pragma once
// The error carrier that every fallible operation of the library fills.

#include "ledgerwell/engine/Export.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace ledgerwell {

// Reason codes; bit 15 set marks a wide comment.
inline constexpr uint32_t kReasonOpenDatabase = 0x80018001;
inline constexpr uint32_t kReasonOpenTable = 0x80018002;
inline constexpr uint32_t kReasonWriteField = 0x80018003;
inline constexpr uint32_t kReasonReadField = 0x80018004;
inline constexpr uint32_t kReasonFilter = 0x80018005;
inline constexpr uint32_t kReasonChange = 0x80018006;
inline constexpr uint32_t kReasonCommand = 0x80018007;
inline constexpr uint32_t kReasonMove = 0x80018008;
inline constexpr uint32_t kReasonRowMissing = 0x08008003;
// This reason and the next lack bit 15, so their text is looked for in the narrow comment.
inline constexpr uint32_t kReasonFileMissing = 2;
inline constexpr uint32_t kReasonInUse = 4;
inline constexpr uint32_t kSystemCodeFile = 0x40088001;

class LEDGERWELL_EXPORT CError
{
public:
    CError();
    CError(const CError& other);
    CError& operator=(const CError& other);
    virtual ~CError();

    uint32_t GetSystemErrorCode() const { return m_dwSystemCode; }
    uint32_t GetErrorReason() const { return m_dwReason; }
    // Returns the label given to the setter, which need not be a path.
    QByteArray GetErrorFileName() const { return m_strSource; }
    int32_t GetErrorLine() const { return m_nLine; }
    QByteArray GetErrorCommentA() const { return m_strCommentA; }
    QString GetErrorCommentW() const { return m_wsCommentW; }
    // Looks at the reason alone: 0x80018002 has 0x8002 in its low half and gives true, while 2
    // gives false.
    bool IsCommentUnicode() const { return (m_dwReason & 0x8000u) != 0; }

    void SetErrorA(uint32_t systemCode, uint32_t reason, const QByteArray& source, int32_t line,
                   const QByteArray& comment);
    void SetErrorW(uint32_t systemCode, uint32_t reason, const QByteArray& source, int32_t line,
                   const QString& comment);
    void Reset();

private:
    void SetFields(uint32_t systemCode, uint32_t reason, const QByteArray& source, int32_t line);

    QByteArray m_strSource;
    uint32_t m_dwReason = 0;
    int32_t m_nLine = 0;
    uint32_t m_dwSystemCode = 0;
    QByteArray m_strCommentA;
    QString m_wsCommentW;
};

} // namespace ledgerwell
