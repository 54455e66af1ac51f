/*
 * Holds one condition record and moves it to and from its side file through a CArchive.
 * LoadWorkingFile empties the record, reads the file's bytes and lets SerializeWorking pass them
 * to Load; SaveWorkingFile has Store fill an archive and writes the buffer out. The layout carries
 * no field names or version, so Store and Load must handle the same fields in the same order.
 */
#include "conditions/selection/SelectConditionSingleton.h"

#include "conditions/selection/Archive.h"
#include "platform/AtomicFile.h"
#include "platform/Singleton.h"

#include <vector>

namespace {

platform::SingletonHolder<CSelectConditionSingleton>& Holder()
{
    // A static inside the function is constructed at the first call, so the holder is ready even
    // when another static's initialisation asks for the instance.
    static platform::SingletonHolder<CSelectConditionSingleton> holder;
    return holder;
}

// The fewest bytes an ink takes in the file: its type, an empty name and its slot number.
constexpr qint64 kMinInkBytes = 4 + 1 + 4;
constexpr qint64 kValueBytes = 4;

} // namespace

CSelectConditionSingleton* CSelectConditionSingleton::GetInstance()
{
    return Holder().Get([] { return new CSelectConditionSingleton; });
}

void CSelectConditionSingleton::DeleteInstance()
{
    Holder().Delete();
}

CSelectConditionSingleton::CSelectConditionSingleton()
{
    Reset(1);
}

CSelectConditionSingleton::~CSelectConditionSingleton() = default;

void CSelectConditionSingleton::Reset(int flag)
{
    for (int i = 0; i < 12; ++i) {
        // Flag 0 keeps m_strText[6] to m_strText[9], which are texts 7 to 10 since the array
        // counts from 0. Everything after this loop is reset whatever the flag.
        const bool keep = flag == 0 && i >= 6 && i <= 9; // texts 7 to 10
        if (!keep)
            m_strText[i].clear();
    }
    for (QString* text : {&m_strTextA, &m_strTextB, &m_strTextC, &m_strTextD, &m_strTextE, &m_strTextF,
                          &m_strTextG, &m_strText13, &m_strText14, &m_strImageText})
        text->clear();
    m_nInkCount = 0;
    m_pInks.reset();
    m_nValueCount = 0;
    m_pValues.reset();
    m_nPass = m_nValue2 = m_nOverprint = m_nDirection = m_nHighSpeed = m_nHalftone = 0;
    m_nFlag1 = m_nFlag2 = m_nFlag3 = m_nFlag4 = 0;
    m_nValue8 = m_nValue9 = 0;
    m_nStepIndex = -1;
}

bool CSelectConditionSingleton::SerializeWorking(CArchive& archive)
{
    if (archive.IsStoring()) {
        Store(archive);
        return true;
    }
    return Load(archive);
}

void CSelectConditionSingleton::Store(CArchive& archive) const
{
    for (const QString& text : m_strText)
        archive.Write(text);
    // Both counts go out before either array, because Load tests them together against the bytes
    // left. They must not exceed the lengths of m_pInks and m_pValues, which are indexed here
    // without a check.
    archive.Write(std::int32_t(m_nInkCount));
    archive.Write(std::int32_t(m_nValueCount));
    for (int i = 0; i < m_nValueCount; ++i)
        archive.Write(std::int32_t(m_pValues[i]));
    for (int value : {m_nPass, m_nValue2, m_nOverprint, m_nDirection, m_nHighSpeed, m_nHalftone})
        archive.Write(std::int32_t(value));
    for (const QString* text :
         {&m_strTextA, &m_strTextB, &m_strTextC, &m_strTextD, &m_strTextE, &m_strTextF, &m_strTextG})
        archive.Write(*text);
    for (int i = 0; i < m_nInkCount; ++i) {
        archive.Write(std::int32_t(m_pInks[i].m_nInkType));
        archive.Write(m_pInks[i].m_strName);
        archive.Write(std::int32_t(m_pInks[i].m_nSlotNo));
    }
    for (int flag : {m_nFlag1, m_nFlag2, m_nFlag3, m_nFlag4})
        archive.Write(std::int32_t(flag));
    archive.Write(m_strText13);
    archive.Write(std::int32_t(m_nStepIndex));
    // Values 8 and 9 and text 14 have to stay last, because Load accepts data that end before
    // them. m_strImageText is not stored, so it is empty after LoadWorkingFile.
    archive.Write(std::int32_t(m_nValue8));
    archive.Write(std::int32_t(m_nValue9));
    archive.Write(m_strText14);
}

bool CSelectConditionSingleton::Load(CArchive& archive)
{
    // Everything up to the step index is read aside and taken only when all of it is there.
    QString texts[12];
    for (QString& text : texts)
        if (!archive.Read(text))
            return false;
    std::int32_t inkCount = 0, valueCount = 0;
    // The count is tested before it sizes an array: with 100 bytes left at most 11 inks of 9 bytes
    // fit, and a count of 12 is refused.
    if (!archive.Read(inkCount) || inkCount < 0 || inkCount > archive.GetRemaining() / kMinInkBytes)
        return false;
    // The least the inks can take is set apart first. With 96 bytes left and 4 inks, 36 are
    // reserved and 60 remain, so up to 15 values pass. kMinInkBytes is 64 bits wide, which keeps
    // the product from overflowing.
    if (!archive.Read(valueCount) || valueCount < 0 ||
        valueCount > (archive.GetRemaining() - inkCount * kMinInkBytes) / kValueBytes)
        return false;
    std::unique_ptr<int[]> values = valueCount > 0 ? std::make_unique<int[]>(size_t(valueCount)) : nullptr;
    for (int i = 0; i < valueCount; ++i) {
        std::int32_t value = 0;
        if (!archive.Read(value))
            return false;
        values[i] = value;
    }
    std::int32_t six[6] = {};
    for (std::int32_t& value : six)
        if (!archive.Read(value))
            return false;
    QString lettered[7];
    for (QString& text : lettered)
        if (!archive.Read(text))
            return false;
    std::unique_ptr<CInkColorData[]> inks =
        inkCount > 0 ? std::make_unique<CInkColorData[]>(size_t(inkCount)) : nullptr;
    for (int i = 0; i < inkCount; ++i) {
        std::int32_t type = 0, slot = 0;
        QString name;
        if (!archive.Read(type) || !archive.Read(name) || !archive.Read(slot))
            return false;
        inks[i].SetInkType(type);
        inks[i].m_strName = name;
        inks[i].m_nSlotNo = slot;
    }
    std::int32_t flags[4] = {};
    for (std::int32_t& flag : flags)
        if (!archive.Read(flag))
            return false;
    QString text13;
    std::int32_t step = 0;
    if (!archive.Read(text13) || !archive.Read(step))
        return false;

    // No read stands between here and the step index, so a refused load leaves the record as it
    // was. Each count is replaced together with its array, since Store relies on the pair.
    for (int i = 0; i < 12; ++i)
        m_strText[i] = texts[i];
    m_nInkCount = inkCount;
    m_pInks = std::move(inks);
    m_nValueCount = valueCount;
    m_pValues = std::move(values);
    m_nPass = six[0];
    m_nValue2 = six[1];
    m_nOverprint = six[2];
    m_nDirection = six[3];
    m_nHighSpeed = six[4];
    m_nHalftone = six[5];
    QString* letteredMembers[] = {&m_strTextA, &m_strTextB, &m_strTextC, &m_strTextD,
                                  &m_strTextE, &m_strTextF, &m_strTextG};
    for (int i = 0; i < 7; ++i)
        *letteredMembers[i] = lettered[i];
    m_nFlag1 = flags[0];
    m_nFlag2 = flags[1];
    m_nFlag3 = flags[2];
    m_nFlag4 = flags[3];
    m_strText13 = text13;
    m_nStepIndex = step;

    // Files of an older layout end here; what they lack stays as it was.
    std::int32_t value = 0;
    // The fields above are already taken, so a failed read here still counts as success. It does
    // mark the archive as failed: the return value, not IsFailed, tells whether the record was
    // loaded.
    if (!archive.Read(value))
        return true;
    m_nValue8 = value;
    if (!archive.Read(value))
        return true;
    m_nValue9 = value;
    QString text14;
    if (archive.Read(text14))
        m_strText14 = text14;
    return true;
}

bool CSelectConditionSingleton::LoadWorkingFile(const QString& path, QString* error)
{
    // Done before the file is opened, so that a failure leaves an empty record rather than the
    // previous one. Values 8 and 9 are then 0, and text 14 empty, when the file lacks them.
    Reset(1);
    QByteArray data;
    if (!CArchive::ReadFile(path, data, kMaxFileBytes, error))
        return false;
    CArchive archive(data);
    if (!SerializeWorking(archive)) {
        if (error)
            *error = QStringLiteral("%1: not a complete condition file").arg(path);
        return false;
    }
    return true;
}

bool CSelectConditionSingleton::SaveWorkingFile(const QString& path, QString* error)
{
    CArchive archive;
    SerializeWorking(archive);
    return platform::WriteFileAtomic(path, archive.GetData(), error);
}
