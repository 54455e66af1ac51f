/*
 * Loads measurement files from disk or memory and writes rows of the last loaded one out again.
 * Both load paths end in Load, which picks a reader by header, lets it fill the set and keeps it
 * only on success. Both save paths go through that kept reader, so a successful load has to come
 * before a save. GetFileColorSpace stands apart and touches neither the set nor the kept reader.
 */
#include "calibration/MeasureCtrl.h"

#include "calibration/MeasureFileAGFA.h"
#include "calibration/MeasureFileGretag.h"
#include "calibration/MeasureFileReference.h"
#include "calibration/MeasureLineReader.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

// The local readers only probe the header. The caller gets a new object of the matching type,
// which has not read a header itself yet.
std::unique_ptr<CMeasureFile> CreateMeasureFileReader(CMeasureLineReader& file)
{
    CMeasureFileAGFA agfa;
    CMeasureFileGretag gretag;
    CMeasureFileReference reference;
    if (agfa.ReadHeader(file))
        return std::make_unique<CMeasureFileAGFA>();
    if (gretag.ReadHeader(file))
        return std::make_unique<CMeasureFileGretag>();
    if (reference.ReadHeader(file))
        return std::make_unique<CMeasureFileReference>();
    return nullptr;
}

CMeasureCtrl::CMeasureCtrl() : m_pMeasureData(std::make_unique<CMeasureData>()) {}

CMeasureCtrl::~CMeasureCtrl() = default;

bool CMeasureCtrl::Load(CMeasureLineReader& file, int code, int& error)
{
    std::unique_ptr<CMeasureFile> reader = CreateMeasureFileReader(file);
    if (!reader) {
        m_pMeasureData->RemoveAll();
        error = ERR_NO_READER;
        return false;
    }
    bool ok = false;
    try {
        ok = reader->ReadData(file, *m_pMeasureData, code);
    } catch (...) {
        // Rows filled before the exception must not pass for a loaded set.
        m_pMeasureData->RemoveAll();
        throw;
    }
    if (!ok) {
        // Whatever was filled before the failure is no set of this file.
        m_pMeasureData->RemoveAll();
        error = ERR_READ_FAILED;
        return false;
    }
    // Stored last, so a non-null m_pReader means that the latest load succeeded.
    m_pReader = std::move(reader);
    return true;
}

bool CMeasureCtrl::LoadFile(const QString& path, int code, int& error)
{
    // Dropped before anything can fail, so that a failed load leaves no reader of an earlier file
    // to save with.
    m_pReader.reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_pMeasureData->RemoveAll();
        throw platform::CFileException(path, file.errorString());
    }
    CMeasureLineReader in(file);
    return Load(in, code, error);
}

bool CMeasureCtrl::LoadMemory(const char* buffer, qsizetype size, int code, int& error)
{
    m_pReader.reset();
    // The bytes are wrapped without a copy, so the caller's block must stay valid and unchanged
    // during the load. A null buffer or a size of 0 or less reads as an empty file.
    QByteArray bytes = QByteArray::fromRawData(buffer ? buffer : "", buffer && size > 0 ? size : 0);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CMeasureLineReader in(device);
    return Load(in, code, error);
}

// Needs a non-null m_pReader, which both callers check. A failed write drops the reader, so later
// saves report ERR_NO_FILE_READ until another load succeeds.
bool CMeasureCtrl::Save(QIODevice& out, CMeasureData* set, int& error, int first, int last)
{
    if (!m_pReader->WriteData(out, set, first, last)) {
        m_pReader.reset();
        error = ERR_WRITE_FAILED;
        return false;
    }
    return true;
}

bool CMeasureCtrl::SaveFile(const QString& path, CMeasureData* set, int& error, int first, int last)
{
    if (!m_pReader) {
        error = ERR_NO_FILE_READ;
        return false;
    }
    // Written beside the target and renamed over it: a longer old file leaves no tail, and a
    // failure leaves the old file as it was.
    QSaveFile file(path);
    try {
        if (!file.open(QIODevice::WriteOnly))
            throw platform::CFileException(path, file.errorString());
        if (!Save(file, set, error, first, last)) {
            // Discards the temporary file, so the target keeps its old content.
            file.cancelWriting();
            return false;
        }
        if (!file.commit())
            throw platform::CFileException(path, file.errorString());
    } catch (const platform::CFileException& e) {
        m_pReader.reset();
        // An exception raised without a file name is replaced by one that names the target and
        // keeps the cause.
        if (e.GetFileName().isEmpty())
            throw platform::CFileException(path, e.GetCause());
        throw;
    }
    return true;
}

bool CMeasureCtrl::SaveMemory(QByteArray& buffer, qsizetype& length, CMeasureData* set, int& error, int first,
                              int last)
{
    if (!m_pReader) {
        error = ERR_NO_FILE_READ;
        return false;
    }
    // Filled locally first, so buffer and length stay unchanged when the write fails.
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    if (!Save(device, set, error, first, last))
        return false;
    device.close();
    buffer = std::move(bytes);
    length = buffer.size();
    return true;
}

int CMeasureCtrl::GetFileColorSpace(const QString& path, int& error)
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return MEASURE_CS_NONE;
        CMeasureLineReader in(file);
        std::unique_ptr<CMeasureFile> reader = CreateMeasureFileReader(in);
        if (!reader) {
            error = ERR_NO_READER;
            return MEASURE_CS_NONE;
        }
        auto* it8 = dynamic_cast<CMeasureFileIT8*>(reader.get());
        // The header is read again because the probe that recognised it is gone. A reader not
        // derived from CMeasureFileIT8 also ends in ERR_READ_FAILED.
        if (!it8 || !it8->ReadHeader(in)) {
            error = ERR_READ_FAILED;
            return MEASURE_CS_NONE;
        }
        return it8->GetColorSpace();
    } catch (...) {
        return MEASURE_CS_NONE;
    }
}
