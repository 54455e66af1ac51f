#pragma once
// Captions and header kinds that several of the launcher's wizards use.

namespace launcher {

enum : unsigned
{
    IDS_CAPTION_CONFIRM = 1012,     // "Confirmation of the condition"
    IDS_CAPTION_CONDITION = 1039,   // "Setting of the condition"
    IDS_CAPTION_MEDIA = 1040,       // "Media selection"
    IDS_CAPTION_FILE = 1054,        // "File selection"
    IDS_CAPTION_HEAD = 1190,        // "The choice of the head to use"
    IDS_CAPTION_CALIBRATION = 7105, // "Edit a calibration"
    IDS_CANNOT_LOAD_PROFILE = 6100, // "Cannot load the profile."
};

// Header kinds of the sheets.
enum : int
{
    HEADER_V2 = 1,
    HEADER_ICC_CREATION = 2,
    HEADER_V3 = 3,
    HEADER_METALLIC = 4,
};

} // namespace launcher
