// Profile-file reader: kind detection and loading of every file kind.
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    tintcore::CError error;
    std::unique_ptr<tintcore::CProfileFile> reader(
        tintcore::CProfileFile::CreateProfileFileFromData(bytes, QStringLiteral("fuzz"), &error));
    if (!reader)
        return 0;
    tintcore::CProfileData profile;
    if (reader->LoadData(&profile)) {
        // What was read must write again.
        (void)reader->MakeFileData(&profile, 0xFFF);
    }
    return 0;
}
