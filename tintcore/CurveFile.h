#pragma once
// Preset curve files (".curve8", ".curve16"): one CCurveData per file. The reader goes by the
// content, not by the extension; the writer writes a temporary file and renames it.

#include "tintcore/Error.h"
#include "tintcore/Export.h"

#include <QString>

namespace tintcore {

class CCurveData;

class TINTCORE_EXPORT CCurveFile
{
public:
    enum { MAX_FILE_SIZE = 64 * 1024 * 1024 };

    CCurveFile();
    virtual ~CCurveFile();

    // Replaces the list's curves with the file's; on failure the list is unchanged.
    bool LoadFile(const QString& path, CCurveData* pData);
    bool SaveFile(const QString& path, const CCurveData* pData);
    // Size in bytes of the curve data last loaded or saved (0 before either).
    int GetCurveDataSize() const { return m_nDataSize; }
    // Releases what the last load kept beside the curves (nothing is kept; the call is safe).
    void DeleteEntryHeaderArray() {}
    const CError& GetError() const { return m_error; }

    // The bytes of a curve file for the list; and the list from such bytes.
    static QByteArray Encode(const CCurveData& data);
    static bool Decode(const QByteArray& bytes, CCurveData& data, CError* error = nullptr);

private:
    int m_nDataSize = 0;
    CError m_error;
};

} // namespace tintcore
