#pragma once
// The first step of the ICC edit wizard: the ICC profile file to edit, loaded into the
// wizard's profile. A CMYK ICC profile is taken; a device profile of the RIP (an ICC profile
// that carries one) is sent to the device-profile edit instead (6285).

#include "profile/ui/ProfileOpenPage.h"

class CICCProfileOpenPage : public CProfileOpenPage
{
    Q_OBJECT

public:
    CICCProfileOpenPage(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                        QWidget* parent = nullptr);

    // The chosen file: 5011 when it is no ICC profile, 5013 when it is not CMYK, 6285 for a RIP
    // V3 device profile (thrown). True once it is loaded into the profile control; false
    // without one or when it cannot be loaded.
    bool CheckSelectedFile();
    bool LoadProfile() override;
};
