/*
 * Tests the chosen file twice: first by reading it into a temporary ICC profile to check its
 * format and colour space, then by loading it into the wizard's profile control, which tells
 * whether it is a device profile. Refusals are thrown as message ids.
 */
#include "icc/ui/ICCProfileOpenPage.h"

#include "foundation/settings/TWRException.h"
#include "icc/ProfileExVlm.h"
#include "platform/StringTable.h"
#include "profile/wrapper/ProfileCtrl.h"

#include <stdexcept>

namespace {

enum : unsigned
{
    IDS_FILTER_ICC = 1099,
    IDS_ORIGINAL_ICC = 1810,
    IDS_NO_ICC_PROFILE = 5011,
    IDS_NO_CMYK = 5013,
    IDS_DEVICE_PROFILE = 6285,
    IDS_PROMPT = 7023,
};

constexpr uint32_t kCmyk = 0x434D594B; // 'CMYK'

} // namespace

CICCProfileOpenPage::CICCProfileOpenPage(unsigned captionId, int wizardKind, int unused,
                                         CWizardPageOwner* owner, QWidget* parent)
    : CProfileOpenPage(captionId, wizardKind, unused, owner, parent)
{
    m_nFilterId = IDS_FILTER_ICC;
    m_nCaptionTextId = IDS_ORIGINAL_ICC;
    m_strMessage = platform::LoadString(IDS_PROMPT);
}

bool CICCProfileOpenPage::LoadProfile()
{
    return CheckSelectedFile();
}

bool CICCProfileOpenPage::CheckSelectedFile()
{
    CProfileExVlm profile;
    bool loaded = false;
    try {
        loaded = profile.LoadFile(m_strPath);
    } catch (const std::exception&) {
        // An exception while reading counts as an unreadable file, so both cases end in 5011.
        loaded = false;
    }
    if (!loaded)
        ThrowTWRError(IDS_NO_ICC_PROFILE);
    if (profile.GetHeaderPtr()->phDataColorSpace != kCmyk)
        ThrowTWRError(IDS_NO_CMYK);
    if (!m_pProfileCtrl)
        return false;
    int kind = CProfileCtrl::KIND_NONE;
    const bool read = m_pProfileCtrl->LoadProfileFile(m_strPath, &kind);
    // After a successful load the control knows the file kind; after a failed one only the output
    // value does, which starts as KIND_NONE.
    if ((read && m_pProfileCtrl->GetFileKind() == CProfileCtrl::KIND_V3) ||
        (!read && kind == CProfileCtrl::KIND_V3))
        ThrowTWRError(IDS_DEVICE_PROFILE);
    return read;
}
