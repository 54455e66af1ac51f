#pragma once
// View of a signatureType ('sig ') tag; written back in place.

#include "icc/TagDataEntry.h"

class CSignatureEntry : public CTagDataEntry
{
public:
    bool WriteToTagData() override;
    bool Attach(CTagData* data) override;

    int m_nLength = 4;
    QString m_strText;
};
