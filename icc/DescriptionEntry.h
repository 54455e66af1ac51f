#pragma once
// View of a textDescriptionType ('desc') tag. Only the ASCII part is read; the writer makes a
// new block with the ASCII part and empty Unicode and ScriptCode parts.

#include "icc/TagDataEntry.h"

class CDescriptionEntry : public CTagDataEntry
{
public:
    bool WriteToTagData() override;
    bool Attach(CTagData* data) override;

    int m_nCount = 0;
    QString m_strText;
};
