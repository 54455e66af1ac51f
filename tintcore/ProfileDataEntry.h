#pragma once
// One entry of a profile: a byte buffer (what files store) and, in the typed subclasses, an
// object model of it. BufferToData parses the buffer into the model, DataToBuffer writes the
// model back. The buffer is the authority until BufferToData succeeds; an entry whose buffer
// was set raw (GetBuffer, a file) parses itself first when DataToBuffer is called, so that an
// untouched model never overwrites stored data.

#include "tintcore/Export.h"

#include <QByteArray>

namespace tintcore {

// Used types of profile entries.
enum : int {
    ENTRY_MODEL = 1,
    ENTRY_INKLIMIT = 2,
    ENTRY_VARIABLEINKLIMIT = 3,
    ENTRY_VARIABLE = 4,
    ENTRY_SEPARATELIGHT = 5,
    ENTRY_LINEARIZATION = 6,
    ENTRY_GRAYBALANCE = 7,
    ENTRY_HIFICOLOR = 8,
    ENTRY_UCRGCR = 9,
    ENTRY_ICM = 10,
    ENTRY_COLORADJUST = 11,
    ENTRY_IMAGE = 12,
    ENTRY_COLORREPLACE = 13,
    ENTRY_INFO = 14,
    ENTRY_OGCOLOR = 15,
    ENTRY_MEDIAPROPERTY = 16,
    ENTRY_MULTIINKLIMIT = 17,
    ENTRY_ICM_REPLACEMENT = 18,
    ENTRY_CALIBRATIONHISTORY = 19,
    ENTRY_CALIBRATIONCONTAINER = 20,
    ENTRY_CALIBRATIONBASIS = 21,
    ENTRY_CALIBRATIONINFO = 22,
    ENTRY_CALIBRATIONINKLIMIT = 23,
    ENTRY_CALIBRATIONLINEARIZATION = 24,
    ENTRY_CALIBRATIONGRAYBALANCE = 25,
    ENTRY_CALIBRATIONTARGET = 26,
    ENTRY_MASKDOWNLOAD = 27,
    ENTRY_LARGEPARAMETER = 28,
    ENTRY_SPECIALCOLORINFO = 30,
};

class TINTCORE_EXPORT CProfileDataEntry
{
public:
    enum { MAX_LABEL = 260, MAX_BUFFER = 256 * 1024 * 1024 };

    // A new entry of the class that serves the used type, owned by the caller; null for a
    // type that no class serves.
    static CProfileDataEntry* CreateDataEntry(int usedType);
    // A new entry of the class that serves the source's used type (an opaque entry for a type
    // no class serves) made a copy of the source (Copy); owned by the caller.
    static CProfileDataEntry* CreateCopy(const CProfileDataEntry& source);

    CProfileDataEntry();
    virtual ~CProfileDataEntry();
    CProfileDataEntry(const CProfileDataEntry&) = delete;
    CProfileDataEntry& operator=(const CProfileDataEntry&) = delete;

    int GetUsedType() const { return m_nUsedType; }
    void SetUsedType(int type) { m_nUsedType = type; }
    int GetFormatType() const { return m_nFormatType; }
    void SetFormatType(int type) { m_nFormatType = type; }

    // Makes the target a complete, independent copy: buffer, label, state, option info and,
    // when the target is of the same class, the parsed model. The target keeps its own class.
    virtual void Copy(CProfileDataEntry* pTarget) const;

    virtual bool BufferToData();
    virtual bool DataToBuffer();

    // Takes over the source's content (same used type and class); false, with nothing
    // changed, when it cannot.
    virtual bool DoImport(const CProfileDataEntry* pSource);

    // Narrow text of the thread code page, at most MAX_LABEL bytes (cut on a character boundary).
    void SetLabelString(const QByteArray& label);
    QByteArray GetLabelString() const { return m_strLabel; }

    void SetComplete(bool complete) { m_bComplete = complete; }
    bool IsComplete() const { return m_bComplete; }

    // Buffer access. GetSize is 0 for an entry without data.
    int GetSize() const { return static_cast<int>(m_buffer.size()); }
    const unsigned char* GetRefBuffer() const;
    // A writable zero-filled buffer of that size that becomes the entry's data (null when the
    // size is negative or above MAX_BUFFER); call BufferToData after filling it.
    unsigned char* GetBuffer(int size);
    void DeleteBuffer();
    QByteArray GetBufferData() const { return m_buffer; }
    void SetBufferData(const QByteArray& data);

    // Option information. The number of values a class keeps is its arity (1, 2 or 4);
    // the one-value forms address the first value.
    virtual int GetOptionArity() const { return 1; }
    void SetOptionInfo(long value) { m_aOption[0] = value; }
    long GetOptionInfo() const { return m_aOption[0]; }
    long GetOptionValue(int index) const { return index >= 0 && index < 4 ? m_aOption[index] : 0; }
    void SetOptionValue(int index, long value)
    {
        if (index >= 0 && index < 4)
            m_aOption[index] = value;
    }

    // Display flag (ICC entries show their profile in the RIP's lists).
    bool GetDisplay() const { return m_bDisplay; }
    void SetDisplay(bool display) { m_bDisplay = display; }

    // True once the model reflects the buffer (after BufferToData, or for a fresh entry).
    bool IsParsed() const { return m_bParsed; }

protected:
    // The model codec of a subclass: parse must either succeed completely or leave the model
    // as it was; pack never fails.
    virtual bool ParseModel(const QByteArray& buffer);
    virtual QByteArray PackModel() const;
    // The class holds no model of its own: the buffer is its whole content.
    virtual bool IsRawEntry() const { return true; }

    QByteArray m_buffer;

private:
    int m_nUsedType = 0;
    int m_nFormatType = 0;
    bool m_bComplete = false;
    bool m_bDisplay = false;
    bool m_bParsed = true;
    QByteArray m_strLabel;
    long m_aOption[4] = {0, 0, 0, 0};
};

// Entries of the types that no editor touches (hi-fi colour, UCR/GCR, colour adjustment,
// image, colour replacement, OG colour) and any raw-buffer entry: carried byte for byte.
class TINTCORE_EXPORT COpaqueEntry : public CProfileDataEntry
{
public:
    ~COpaqueEntry() override;
};

} // namespace tintcore
