#pragma once
// The output condition of an interrupted profile creation, as its side file holds it. The
// remake page loads the file into this record and takes the pass, overprint, direction,
// high-speed and half-tone values and the step to resume at; the image controller reads
// text F. The other texts and values are only kept, in order.

#include "conditions/records/InkColorData.h"

#include <QString>
#include <memory>

class CArchive;

class CSelectConditionSingleton
{
public:
    // The largest side file that is read; a real one is a few hundred bytes.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    static CSelectConditionSingleton* GetInstance();
    static void DeleteInstance();

    CSelectConditionSingleton();
    virtual ~CSelectConditionSingleton();

    // Empties the texts (texts 7 to 10 only with a non-zero flag), zeroes the arrays, values
    // and flags, and sets the step index to -1.
    void Reset(int flag);
    // Reads or writes the side-file layout by the archive's direction. A loading archive
    // that ends right after the step index is accepted: values 8 and 9 and text 14 stay as
    // they were. Any other short or inconsistent data (an ink or value count that does not
    // fit the data) loads nothing and gives false.
    bool SerializeWorking(CArchive& archive);
    // The side file: Reset(1), then the whole file read. False (with the reason) when it
    // cannot be read or is not a side file; the record is then as Reset left it.
    bool LoadWorkingFile(const QString& path, QString* error = nullptr);
    // Written to a temporary file and renamed over the old one.
    bool SaveWorkingFile(const QString& path, QString* error = nullptr);
    QString GetImageText() const { return m_strImageText; }

    QString GetTextF() const { return m_strTextF; }
    int GetPass() const { return m_nPass; }
    int GetOverprint() const { return m_nOverprint; }
    int GetDirection() const { return m_nDirection; }
    int GetHighSpeed() const { return m_nHighSpeed; }
    int GetHalftone() const { return m_nHalftone; }
    int GetStepIndex() const { return m_nStepIndex; }

    QString m_strText[12]; // texts 1 to 12
    int m_nInkCount = 0;
    std::unique_ptr<CInkColorData[]> m_pInks;
    int m_nValueCount = 0;
    std::unique_ptr<int[]> m_pValues;
    int m_nPass = 0;
    int m_nValue2 = 0;
    int m_nOverprint = 0;
    int m_nDirection = 0;
    int m_nHighSpeed = 0;
    int m_nHalftone = 0;
    QString m_strTextA, m_strTextB, m_strTextC, m_strTextD, m_strTextE, m_strTextF, m_strTextG;
    int m_nFlag1 = 0, m_nFlag2 = 0, m_nFlag3 = 0, m_nFlag4 = 0;
    QString m_strImageText;
    QString m_strText13;
    int m_nStepIndex = -1;
    int m_nValue8 = 0;
    int m_nValue9 = 0;
    QString m_strText14;

private:
    bool Load(CArchive& archive);
    void Store(CArchive& archive) const;
};
