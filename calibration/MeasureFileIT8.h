#pragma once
// IT8.7 / CGATS.5 measurement text: header keywords, the data-format block naming the
// columns and the data block with one row per patch. Reads and writes the whole format;
// choosing columns and filling a measurement set is left to the readers derived from it.

#include "calibration/MeasureFile.h"
#include "foundation/files/Token.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CMeasureFileIT8 : public CMeasureFile
{
public:
    // Every field of one data row as read, the sample number first: a view into the reader,
    // valid until the next read or Reset. False when there is no row.
    class Row
    {
    public:
        Row() = default;
        explicit operator bool() const { return m_count != 0; }
        size_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        // Fields lie back to back, each closed by a NUL: a row has few, so a walk is cheap.
        std::string_view operator[](size_t i) const
        {
            const char* p = m_bytes;
            for (; i > 0; --i)
                p += std::char_traits<char>::length(p) + 1;
            return std::string_view(p);
        }
        std::string_view back() const { return (*this)[m_count - 1]; }

    private:
        friend class CMeasureFileIT8;
        const char* m_bytes = nullptr;
        size_t m_count = 0;
    };

    CMeasureFileIT8();
    ~CMeasureFileIT8() override;

    bool ReadData(CMeasureLineReader& file, CMeasureData& set, int code) override;
    bool ReadHeader(CMeasureLineReader& file) override;
    bool WriteData(QIODevice& file, CMeasureData* set, int first, int last) override;
    bool WriteHeader(QIODevice& file) override;

    // The colour-space code of a device column group that ends the data format, or 0.
    virtual int GetColorSpace() const;
    // The next line, upper-cased; false at the end of the file.
    virtual bool ReadLine(CMeasureLineReader& file, QByteArray& line);
    // Interprets one tokenised line; false refuses the file. A line without tokens inside
    // the data block raises platform::CInvalidArgException.
    virtual bool ParseLine(const CToken& tokens);
    // Forgets everything read.
    virtual void Reset();
    virtual void FreeRows();
    // Appends the field index of each column of colour-space code; false when one is missing.
    virtual bool GetColumnList(std::vector<int>& indices, int code) const;
    // Index of the first field name equal to name, or -1.
    virtual int FindField(const QString& name) const;
    virtual bool FillMeasureData(CMeasureData& set, const std::vector<int>& indices);

    // What was read.
    const QString& GetIdentification() const { return m_strIdentification; }
    const QString& GetOriginator() const { return m_strOriginator; }
    const QString& GetDescriptor() const { return m_strDescriptor; }
    const QString& GetCreated() const { return m_strCreated; }
    const QString& GetInstrumentation() const { return m_strInstrumentation; }
    const QString& GetSampleBacking() const { return m_strSampleBacking; }
    const QStringList& GetKeywords() const { return m_keywords; }
    const QStringList& GetMeasurementSource() const { return m_measurementSource; }
    const QStringList& GetIlluminant() const { return m_illuminant; }
    const QStringList& GetObserver() const { return m_observer; }
    const QStringList& GetPrintConditions() const { return m_printConditions; }
    const QStringList& GetFieldNames() const { return m_fieldNames; }
    int GetNumberOfFields() const { return m_nNumberOfFields; }
    int GetNumberOfSets() const { return m_nNumberOfSets; }
    int GetRowLength() const { return m_nRowLength; }
    // The row length of a reader that keeps it to itself (see the protected constructor); 0 otherwise.
    int GetOwnRowLength() const { return m_nOwnRowLength; }
    int GetRowCount() const { return m_nRowCount; }
    // The row stored under a sample number; false when there is none.
    Row GetRow(int sampleNumber) const;

    // The C library's atoi and wtof on a token: leading digits, 0 when there are none.
    static int ToInt(std::string_view text);
    static double ToDouble(std::string_view text);

protected:
    // A reader whose files carry the row length for the reader alone: it goes to
    // GetOwnRowLength, and a write leaves it out.
    explicit CMeasureFileIT8(bool ownRowLength);

    // Selects the columns of colour-space code and fills set with them from what was read.
    bool FillColumns(CMeasureData& set, int code);
    // Fills set from rows 1 ... N (N rows held): the first textCount field names and the
    // selected ones become its field names, the first textCount fields the entry's texts, the
    // selected fields times scale its values, and colors, when it holds one colour per row,
    // the display colours. False when a sample number is missing; a row too short for the
    // texts or the columns raises platform::CInvalidArgException.
    bool FillRows(CMeasureData& set, const std::vector<int>& indices, int textCount, double scale,
                  const std::vector<uint32_t>* colors) const;
    // The filling of the L*a*b* and device readers: the first two fields are the texts;
    // fewer than two field names raise platform::CInvalidArgException.
    bool FillWithTwoTexts(CMeasureData& set, const std::vector<int>& indices,
                          const std::vector<uint32_t>* colors) const;
    QByteArray BuildHeader() const;
    // Appends the field index of each column of the colour space's group (LAB_L, LAB_A,
    // LAB_B for 3, ...); false at the first name missing from the data format.
    bool AppendColumns(std::vector<int>& indices, int code) const;

    bool m_bInData = false;
    bool m_bInDataFormat = false;
    QString m_strIdentification;
    QString m_strOriginator;
    QString m_strDescriptor;
    QString m_strCreated;
    QString m_strInstrumentation;
    QString m_strSampleBacking;
    QStringList m_keywords;
    QStringList m_measurementSource;
    QStringList m_illuminant;
    QStringList m_observer;
    QStringList m_printConditions;
    QStringList m_fieldNames;
    int m_nNumberOfFields = 0;
    int m_nNumberOfSets = 0;
    int m_nRowLength = 0;

private:
    const bool m_bOwnRowLength = false;
    int m_nOwnRowLength = 0;

    // Rows by their 16-bit sample number: a table indexed by the number, grown as needed.
    // The fields of all rows share one block, so a row costs no allocation of its own; a
    // replaced row's bytes stay behind until the next Reset.
    struct RowSlot {
        size_t offset = 0; // of its first field in m_pool
        size_t count = 0;  // 0: no row under this number
    };
    std::vector<RowSlot> m_rows;
    std::string m_pool;
    int m_nRowCount = 0;
};
