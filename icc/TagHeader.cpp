/*
 * Keeps a tag row's signature as number and text; the constructor derives the text, SetSignature
 * the number, so neither changes alone.
 */
#include "icc/TagHeader.h"

#include "icc/IccNumber.h"

CTagHeader::CTagHeader(uint32_t signature, uint32_t offset, uint32_t size)
    : m_dwSignature(signature), m_dwOffset(offset), m_dwSize(size),
      m_strSignature(icc::SignatureText(signature))
{
}

void CTagHeader::SetSignature(const QString& text)
{
    m_strSignature = text;
    m_dwSignature = icc::SignatureFromText(text);
}
