#pragma once
// Entry kinds with fixed records: model (1), information (14), calibration targets (21, 26),
// calibration information (22) and pass-mask download (27).

#include "tintcore/ProfileDataEntry.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace tintcore {

// Type 1: the printer, ink set, output setting and medium the profile was made for, as four
// narrow texts of 128-byte fields (at most 127 bytes each), a "set" flag and the media name.
class TINTCORE_EXPORT CModelEntry : public CProfileDataEntry
{
public:
    enum { TEXT_COUNT = 4, TEXT_FIELD = 128 };
    enum { TEXT_PRINTER = 0, TEXT_INKSET = 1, TEXT_OUTPUTSETTING = 2, TEXT_MEDIA = 3 };

    CModelEntry();
    ~CModelEntry() override;

    // Texts longer than 127 bytes are cut on a character boundary.
    void SetText(int index, const QByteArray& text);
    QByteArray GetText(int index) const;
    void SetMediaName(const QByteArray& name);
    QByteArray GetMediaName() const { return m_strMediaName; }
    void SetSetFlag(bool set) { m_bSet = set; }
    bool GetSetFlag() const { return m_bSet; }

protected:
    bool ParseModel(const QByteArray& buffer) override;
    QByteArray PackModel() const override;
    bool IsRawEntry() const override { return false; }

private:
    QByteArray m_strText[TEXT_COUNT];
    QByteArray m_strMediaName;
    bool m_bSet = false;
};

// Type 14: two text fields, the profile name, the creator's name and the 192-byte resume
// area of an interrupted creation. Text fields are zero-terminated narrow texts; the setters
// cut a longer text on a character boundary so that the terminator fits.
class TINTCORE_EXPORT CInfoEntry : public CProfileDataEntry
{
public:
    enum { TEXT_FIELD = 128, PROFILENAME_FIELD = 260, CREATOR_FIELD = 128, RESUME_SIZE = 192 };

    CInfoEntry();
    ~CInfoEntry() override;

    // Field 0 or 1: a writable zero-terminated field of TEXT_FIELD bytes.
    char* GetTextField(int index);
    const char* GetTextField(int index) const;
    void SetText(int index, const QByteArray& text);
    QByteArray GetText(int index) const;
    void SetProfileName(const QByteArray& name);
    QByteArray GetProfileName() const;
    void SetCreatorName(const QByteArray& name);
    QByteArray GetCreatorName() const;
    // RESUME_SIZE bytes, kept as written.
    unsigned char* GetResumeArea() { return m_byResume; }
    const unsigned char* GetResumeArea() const { return m_byResume; }

protected:
    bool ParseModel(const QByteArray& buffer) override;
    QByteArray PackModel() const override;
    bool IsRawEntry() const override { return false; }

private:
    char m_szText[2][TEXT_FIELD] = {};
    char m_szProfileName[PROFILENAME_FIELD] = {};
    char m_szCreatorName[CREATOR_FIELD] = {};
    unsigned char m_byResume[RESUME_SIZE] = {};
};

// Types 21 and 26: a measurement. The buffer is 8 bytes of entry header (the 64-bit time of
// the measurement, seconds since 1970) followed by the measurement file's bytes.
class TINTCORE_EXPORT CCalibrationTargetEntry : public CProfileDataEntry
{
public:
    enum { HEADER_SIZE = 8 };
    ~CCalibrationTargetEntry() override;
    // Sets the buffer to the time stamp and the measurement bytes.
    void SetMeasurement(std::int64_t time, const QByteArray& measurement);
    std::int64_t GetMeasurementTime() const;
    QByteArray GetMeasurement() const;
};

// One row of a colour-difference table.
struct tagCalibrationInfoRow
{
    int nGroup = 0;
    double dDeltaE = 0.0;
    double dDeltaE94 = 0.0;

    bool operator==(const tagCalibrationInfoRow&) const = default;
};

// Type 22: two colour-difference tables of eight rows each.
class TINTCORE_EXPORT CCalibrationInfoEntry : public CProfileDataEntry
{
public:
    enum { TABLE_COUNT = 2, ROW_COUNT = 8 };
    CCalibrationInfoEntry();
    ~CCalibrationInfoEntry() override;
    // Table 0 or 1: ROW_COUNT rows; null for another table number.
    tagCalibrationInfoRow* GetTable(int table);
    const tagCalibrationInfoRow* GetTable(int table) const;

protected:
    bool ParseModel(const QByteArray& buffer) override;
    QByteArray PackModel() const override;
    bool IsRawEntry() const override { return false; }

private:
    tagCalibrationInfoRow m_rows[TABLE_COUNT][ROW_COUNT];
};

// Header of the pass-mask data: the data version and the RIP library version the profile
// needs (major, minor, build, revision).
struct tagTovaHeader
{
    int nVersion = 0;
    int nRequiredVersion[4] = {0, 0, 0, 0};

    bool operator==(const tagTovaHeader&) const = default;
};

// One pass-mask data block. The parameter record holds 32-bit values: [0] level (0 = not
// set), [1] display pass, [2] display layer, further values as the printer needs them.
struct TINTCORE_EXPORT tagTovaDatas
{
    enum { MAX_PARAMS = 16, NAME_FIELD = 32 };
    int nKind = 0;
    int nParamCount = 0;
    std::int32_t aParam[MAX_PARAMS] = {};
    int nPrinterParamCount = 0;
    std::int32_t aPrinterParam[MAX_PARAMS] = {};
    // Output-setting part (kind 6): mask id, the two mask bytes and the name (zero-terminated,
    // at most 31 bytes).
    std::uint16_t wMaskID = 0;
    std::uint8_t byMaskValue1 = 0;
    std::uint8_t byMaskValue2 = 0;
    char szName[NAME_FIELD] = {};
    int nMarker = 0;

    bool operator==(const tagTovaDatas& o) const;
    void SetName(const QByteArray& name);
};

// Type 27: the pass-mask download choice as data blocks by kind (3, 4 and 6 are used).
class TINTCORE_EXPORT CMaskDownLoadEntry : public CProfileDataEntry
{
public:
    enum { CURRENT_VERSION = 1, MAX_BLOCKS = 16 };
    // The RIP library version that first reads pass-mask data of the current version: what new
    // data requires.
    static constexpr int kRequiredEngineVersion[4] = {5, 0, 0, 0};

    CMaskDownLoadEntry();
    ~CMaskDownLoadEntry() override;

    // Removes every block and sets the header to the current version and the engine version it
    // requires.
    void Initialize();
    // Makes block `index` (an existing one, or a new one at the end) a fresh block of that
    // kind; false for an index beyond the end or past MAX_BLOCKS.
    bool SetTovaDataParameter(int index, int kind);
    // The first block of that kind, or null.
    tagTovaDatas* GetTovaData(int kind);
    const tagTovaDatas* GetTovaData(int kind) const;
    int GetTovaDataCount() const { return static_cast<int>(m_blocks.size()); }
    tagTovaHeader& GetTovaHeader() { return m_header; }
    const tagTovaHeader& GetTovaHeader() const { return m_header; }
    // The data version is one this library reads (1 to CURRENT_VERSION).
    bool IsSuportVersion() const;

protected:
    bool ParseModel(const QByteArray& buffer) override;
    QByteArray PackModel() const override;
    bool IsRawEntry() const override { return false; }

private:
    tagTovaHeader m_header;
    std::vector<tagTovaDatas> m_blocks;
};

} // namespace tintcore
