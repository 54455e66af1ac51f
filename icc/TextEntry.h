#pragma once
// View of a textType ('text') tag; the writer makes a new block.

#include "icc/TagDataEntry.h"

class CTextEntry : public CTagDataEntry
{
public:
    bool WriteToTagData() override;
    bool Attach(CTagData* data) override;

    int m_nCount = 0;
    QString m_strText;
};
