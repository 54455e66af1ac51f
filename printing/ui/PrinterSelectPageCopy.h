#pragma once
// The printer select page of the copy wizard: only models and ink sets that suit the source
// profile. The source is prepared again (special-colour reader, process kind, entry items)
// whenever it differs from the one seen at the last activation.

#include "printing/ui/PrinterSelectPage.h"

class CProfileCtrl;

class CPrinterSelectPageCopy : public CPrinterSelectPage
{
    Q_OBJECT

public:
    CPrinterSelectPageCopy(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool OnSetActive() override;

    CPrinterSelectModelCopy& GetCopyModel() const;

    // The source profile; not owned. Set by the copy wizard after construction.
    CProfileCtrl* m_pSource = nullptr;
    // The source's file path at the last activation.
    QString m_strSourceSeen;
};
