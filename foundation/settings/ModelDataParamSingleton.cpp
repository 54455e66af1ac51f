/*
 * Reads the printer models of an INI file into records and answers queries about them by model
 * code. GetInstance supplies the path, the constructor resets the error and starts the load, and
 * ReadModels turns each numbered section into one record through SectionReader. A key that fails
 * its test is thrown as KeyError and ends the whole load with no models kept. Code and text of an
 * error sit in a process-wide state beside the instance, so callers ask for the instance first and
 * then for the outcome. Queries look the record up again on each call and return a fixed not-found
 * value when the code is unknown.
 */
#include "foundation/settings/ModelDataParamSingleton.h"

#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/IniFileLoader.h"
#include "platform/Singleton.h"

#include <algorithm>

namespace {

// The static sits inside the function, so it is built at the first call and does not depend on the
// order in which the program's globals are initialised.
platform::SingletonHolder<CModelDataParamSingleton>& Holder()
{
    static platform::SingletonHolder<CModelDataParamSingleton> holder;
    return holder;
}

// Kept outside the instance, because the static error queries have no instance to ask and a load
// that failed must still be reportable.
platform::LoadState& State()
{
    static platform::LoadState state;
    return state;
}

void SetError(int code, const QString& text)
{
    State().SetError(code, text);
}

// Passed as the default when a key is read, so getting it back means the key is missing; a file
// that really writes 999999 is therefore treated as lacking the key. Many queries also return it
// as their not-found value.
constexpr int kAbsent = 999999;
// Written in the file as a heater limit to say that the model lacks this heater. ReadHeater and
// IsHeaterUsed both compare against it.
constexpr int kNoHeater = 9999;

// The first key of a section that fails its test ends the load.
struct KeyError
{
    // The key without its section; ReadModels puts the section in front when it builds the error
    // text.
    QString key;
};

// Reads the keys of one model section by the kinds of value the file uses.
class SectionReader
{
public:
    // Holds the loader by reference, so the loader must outlive the reader. ReadModels makes a
    // temporary reader for each section while its loader stays alive.
    SectionReader(const CIniFileLoader& ini, const QString& section) : m_ini(ini), m_section(section) {}

    // Builds a numbered key: N("HeaterMax", 2) gives "HeaterMax2". Numbers in keys start at 1,
    // while the lists they fill start at 0.
    static QString N(const char* base, int n) { return QLatin1String(base) + QString::number(n); }

    int Int(const QString& key, int def) const { return m_ini.GetInt(m_section, key, def); }
    // Any number other than 0 counts as set, negative ones included; a missing key reads as not
    // set.
    bool Flag(const QString& key) const { return Int(key, 0) != 0; }
    // Zero and negative numbers pass, since the marker for a missing key lies far from them.
    int RequiredInt(const QString& key) const { return Check(key, Int(key, kAbsent), kAbsent); }
    // Here 0 is both the default and the bad value, so a key written as 0 fails just like a
    // missing one.
    int NonZero(const QString& key) const { return Check(key, Int(key, 0), 0); }
    // For values where 0 is legitimate: the key fails when it is missing or written as -1.
    int NotMinusOne(const QString& key) const { return Check(key, Int(key, -1), -1); }
    QString Text(const QString& key, const QString& def) const
    {
        QString text;
        m_ini.GetString(text, m_section, key, def);
        return text;
    }
    QString RequiredText(const QString& key) const
    {
        // A key that is present but has no text is treated the same as a missing one.
        QString text = Text(key, QString());
        if (text.isEmpty())
            throw KeyError{key};
        return text;
    }
    QString ListedText(const QString& key) const
    {
        // The default doubles as the marker, so a missing key and an entry written as "None" both
        // end the load. An empty text is not rejected here.
        QString text = Text(key, QStringLiteral("None"));
        if (text == QLatin1String("None"))
            throw KeyError{key};
        return text;
    }
    // Appends the keys base1, base2, ... base<count>, each read by read: entries whose keys are
    // required, so the list grows only by what the file has and the first one missing ends it.
    template <class List, class Value>
    void Fill(List& list, int count, const char* base,
              Value (SectionReader::*read)(const QString&) const) const
    {
        // The reader is chosen by a member pointer, so the same loop serves texts and numbers.
        // With count 3 and base "MRIFileName" it reads MRIFileName1 to MRIFileName3 into indexes 0
        // to 2. When a read throws, the list stays partly filled, which does no harm because
        // ReadModels drops the record.
        for (int n = 1; n <= count; ++n)
            list.push_back((this->*read)(N(base, n)));
    }
    // The numbers of the entries of a list whose keys may be absent: those with one of the keys.
    QList<int> Present(int count, const char* base1, const char* base2) const
    {
        // A number that has both keys turns up twice in the joined list. For example 1, 3 from the
        // first key and 2, 3 from the second become 1, 2, 3.
        QList<int> numbers = m_ini.GetNumberedKeys(m_section, QLatin1String(base1), count) +
                             m_ini.GetNumberedKeys(m_section, QLatin1String(base2), count);
        // Sorting must come before unique, which removes only neighbouring duplicates. The
        // ascending order also passes into the record, where the binary search of Stored depends
        // on it.
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        return numbers;
    }
    // A list count: negative behaves as 0; an absurd one is malformed input.
    int Count(const QString& key, int def) const
    {
        const int count = Int(key, def);
        // The limit itself is still accepted. A negative count is returned unchanged: loops that
        // start at 1 then run zero times, but the record keeps the negative number and the count
        // query reports it.
        if (count > CModelDataParamSingleton::kMaxListCount)
            throw KeyError{key};
        return count;
    }

private:
    // Shared by the readers that recognise a missing key by its default: the caller passes the
    // same marker as the default of the read and as the bad value here.
    static int Check(const QString& key, int value, int bad)
    {
        if (value == bad)
            throw KeyError{key};
        return value;
    }

    const CIniFileLoader& m_ini;
    QString m_section;
};

// The items of a ':'-separated selection list, at most count: those the text holds.
std::vector<int> ParseSelection(const QString& text, int count)
{
    std::vector<int> items;
    qsizetype pos = 0;
    // With "40:50" and count 5 this gives 40 and 50 and then stops, because pos is 6 and the text
    // is 5 long. The test allows pos to equal the length, so "40:" yields a second item made from
    // an empty text.
    for (int k = 0; k < count && pos <= text.size(); ++k) {
        // The last permitted item takes the whole rest of the text without looking for another
        // separator; with count 3, "40:50:60" splits into 40, 50 and 60.
        qsizetype end = k < count - 1 ? text.indexOf(u':', pos) : -1;
        if (end < 0)
            end = text.size();
        items.push_back(CIniFileLoader::DecimalToInt(text.mid(pos, end - pos)));
        pos = end + 1;
    }
    return items;
}

void ReadHeater(const SectionReader& r, int n, CModelDataParam& model)
{
    // The entry is added first and filled in place. The reference stays valid because nothing else
    // is appended to the heater list during this call, and if a key throws, the half-filled entry
    // goes away with the record.
    CModelDataParam::Heater& h = model.m_arrHeater.emplace_back();
    // This count chooses between two forms of heater: above 0 it offers a list of values,
    // otherwise it has a range with maximum and minimum. The form decides which keys are required.
    h.nCmbSelCount = r.Count(SectionReader::N("HeaterCmbSelCount", n), 0);
    if (h.nCmbSelCount > 0) {
        // Both texts are required even though their lengths may differ; SelectionItem later fills
        // the gap of the shorter one with 0.
        h.arrValue = ParseSelection(r.RequiredText(SectionReader::N("HeaterValue", n)), h.nCmbSelCount);
        h.arrValueID = ParseSelection(r.RequiredText(SectionReader::N("HeaterValueID", n)), h.nCmbSelCount);
        // The list offers the values its texts hold: no page makes room for values never listed.
        h.nCmbSelCount = int(std::max(h.arrValue.size(), h.arrValueID.size()));
        h.nDef = r.RequiredInt(SectionReader::N("HeaterDef", n));
    } else {
        h.nMax = r.RequiredInt(SectionReader::N("HeaterMax", n));
        h.nMin = r.RequiredInt(SectionReader::N("HeaterMin", n));
        h.nDef = r.RequiredInt(SectionReader::N("HeaterDef", n));
        const int silver = r.Int(SectionReader::N("HeaterSilverDef", n), kAbsent);
        // The silver default is optional: when the key is missing the field keeps its initial 0
        // and the load goes on.
        if (silver != kAbsent)
            h.nSilverDef = silver;
        h.nMaxLimitHeaterID = r.Int(SectionReader::N("HeaterMaxLimitHeaterID", n), 0);
        h.nMinLimitHeaterID = r.Int(SectionReader::N("HeaterMinLimitHeaterID", n), 0);
        // A heater with Max, Min and MinLimitHeaterID all at 9999 is left out of the used count,
        // though it keeps its place in the list so that later indexes do not shift. Heaters of the
        // list form do not reach this step and so do not add to the count.
        if (!(h.nMax == kNoHeater && h.nMin == kNoHeater && h.nMinLimitHeaterID == kNoHeater))
            ++model.m_nUsedHeaterCount;
    }
    // Required for both forms, so it is read after the branch.
    h.nNameID = r.RequiredInt(SectionReader::N("HeaterNameID", n));
}

// Keys are read in a fixed order and the first bad one throws, so this order decides which key the
// error names when several are missing. The record is expected to be fresh, because the lists are
// appended to and the used heater count is raised from its present value.
void ReadModel(const SectionReader& r, CModelDataParam& m)
{
    // The code is what queries search by, so a section without one could not be reached and fails
    // the load.
    m.m_strCode = r.RequiredText(QStringLiteral("Code"));
    m.m_nRZ_FLT = r.RequiredInt(QStringLiteral("RZ_FLT"));
    m.m_nVariable = r.RequiredInt(QStringLiteral("Variable"));
    m.m_nDotSize = r.RequiredInt(QStringLiteral("DotSize"));
    m.m_nMediaRevisionMax = r.RequiredInt(QStringLiteral("MediaRevisionMax"));
    m.m_nMediaRevisionMin = r.RequiredInt(QStringLiteral("MediaRevisionMin"));
    m.m_strInputRGB = r.RequiredText(QStringLiteral("InputRGB"));
    m.m_strInputCMYK = r.RequiredText(QStringLiteral("InputCMYK"));
    m.m_stri1InputRGB = r.Text(QStringLiteral("i1InputRGB"), QString());
    m.m_stri1InputCMYK = r.Text(QStringLiteral("i1InputCMYK"), QString());
    m.m_ni1RenderingIntent = r.Int(QStringLiteral("i1RenderingIntent"), 0);

    // The count is stored before the entries are read; once this loop has finished without a
    // throw, the list holds exactly that many heaters, or none for a negative count.
    m.m_nHeaterCount = r.Count(QStringLiteral("HeaterCount"), 0);
    for (int n = 1; n <= m.m_nHeaterCount; ++n)
        ReadHeater(r, n, m);

    m.m_nWhiteInksetCount = r.Count(QStringLiteral("WhiteInksetCount"), 0);
    // Id and setting are appended in the same pass, so one index fits both lists.
    // GetWhiteInkSetting finds the id in the first list and uses its position in the second.
    for (int n = 1; n <= m.m_nWhiteInksetCount; ++n) {
        m.m_arrWhiteInksetID.append(r.ListedText(SectionReader::N("WhiteInksetID", n)));
        m.m_arrWhiteInkSetting.push_back(r.RequiredInt(SectionReader::N("WhiteInkSetting", n)));
    }
    m.m_nMN = r.Int(QStringLiteral("MN"), 0);
    m.m_nPrintDirection = r.RequiredInt(QStringLiteral("PrintDirection"));

    // A missing count means one maker. The numbered keys are used from a count of 2 upwards; for 1
    // or less the keys carry no number.
    const int makers = r.Count(QStringLiteral("MakerNameCount"), 1);
    if (makers > 1) {
        m.m_nMakerCount = makers;
        // Makers without a name or a type get no entry, so the file's number is kept as a
        // zero-based index. With a count of 3 and just MakerName2 present, one entry with index 1
        // is stored, and queries for 0 and 2 return the defaults.
        for (int n : r.Present(makers, "MakerName", "PrinterFWType"))
            m.m_arrMaker.push_back({n - 1, r.Text(SectionReader::N("MakerName", n), QString()),
                                    r.Int(SectionReader::N("PrinterFWType", n), 0)});
    } else {
        m.m_nMakerCount = 1;
        // This entry is added even when both keys are missing, so a model of this form has one
        // maker at index 0, possibly with an empty name.
        m.m_arrMaker.push_back(
            {0, r.Text(QStringLiteral("MakerName"), QString()), r.Int(QStringLiteral("PrinterFWType"), 0)});
    }

    m.m_nPort_1394 = r.RequiredInt(QStringLiteral("Port_1394"));
    m.m_nPort_USB2 = r.RequiredInt(QStringLiteral("Port_USB2"));
    m.m_nPort_Ether = r.Int(QStringLiteral("Port_Ether"), 0);
    m.m_nCmdVer = r.RequiredInt(QStringLiteral("CmdVer"));
    const int feed = r.Int(QStringLiteral("MediaFeedSetting"), 0);
    // The flag is true for exactly 1, while the speeds below are required for any value but 0. A
    // setting of 2 thus reads the speeds and leaves the flag false.
    m.m_bMediaFeedSetting = feed == 1;
    if (feed != 0) {
        m.m_nMediaFeedSpeedMax = r.RequiredInt(QStringLiteral("MediaFeedSpeedMax"));
        m.m_nMediaFeedSpeedMin = r.RequiredInt(QStringLiteral("MediaFeedSpeedMin"));
    }
    m.m_nMediaFeedCorrectParm = r.RequiredInt(QStringLiteral("MediaFeedCorrectParm"));
    m.m_nWaveForm = r.Int(QStringLiteral("WaveForm"), 0);
    m.m_nPB = r.Int(QStringLiteral("PB"), 0);
    m.m_nDotSize_SDCount = r.Int(QStringLiteral("DotSize_SDCount"), 0);
    const int sdMode = r.Int(QStringLiteral("DotSize_SDMode"), 1);
    // A missing mode and a mode of 1 are both stored as 0; other numbers are kept as they are.
    m.m_nDotSize_SDMode = sdMode == 1 ? 0 : sdMode;
    // The limits apply when the count is positive and the mode is not 2. Otherwise the keys are
    // not looked at and both limits stay 0.
    if (m.m_nDotSize_SDCount > 0 && m.m_nDotSize_SDMode != 2) {
        m.m_nSDMax = r.Int(QStringLiteral("SDMax"), 0);
        m.m_nSDMin = r.Int(QStringLiteral("SDMin"), 0);
    }

    m.m_nMRIFileCount = r.Count(QStringLiteral("MRIFileCount"), 0);
    r.Fill(m.m_arrMRIFileName, m.m_nMRIFileCount, "MRIFileName", &SectionReader::ListedText);
    m.m_nMRLFileCount = r.Count(QStringLiteral("MRLFileCount"), 0);
    r.Fill(m.m_arrMRLFileName, m.m_nMRLFileCount, "MRLFileName", &SectionReader::ListedText);

    m.m_bHeadOverlap = r.Flag(QStringLiteral("HeadOverlap"));
    m.m_nHeadCount = r.Count(QStringLiteral("HeadCount"), 0);
    for (int n = 1; n <= m.m_nHeadCount; ++n) {
        CModelDataParam::Head& head = m.m_arrHead.emplace_back();
        // Uses -1 as the marker for a missing key, so a width or an overlap of 0 is accepted.
        head.nWidth = r.NotMinusOne(SectionReader::N("HeadWidth", n));
        head.nOverlapPxls = r.NotMinusOne(SectionReader::N("HeadOverlapPxls", n));
    }
    m.m_bQS = r.Flag(QStringLiteral("QS"));
    m.m_nQSScanLimit = r.Int(QStringLiteral("QSScanLimit"), 0);
    m.m_nQSFeedLimit = r.Int(QStringLiteral("QSFeedLimit"), 0);
    m.m_nQSScanResCount = r.Count(QStringLiteral("QSScanResCount"), 0);
    r.Fill(m.m_arrQSScanRes, m.m_nQSScanResCount, "QSScanRes", &SectionReader::NonZero);
    m.m_nQSScanMargin = r.Int(QStringLiteral("QSScanMargin"), 0);
    m.m_nQSFeedMargin = r.Int(QStringLiteral("QSFeedMargin"), 0);
    m.m_bAbsCoord = r.Flag(QStringLiteral("AbsCoord"));

    m.m_nPassControl = r.Int(QStringLiteral("PassControl"), 0);
    // The mask is demanded just for models that use pass control; for the others the text stays
    // empty even if the file has the key.
    if (m.m_nPassControl != 0)
        m.m_strPassMask = r.RequiredText(QStringLiteral("PassMask"));
    m.m_nHeadNozzle = r.Int(QStringLiteral("HeadNozzle"), 0);
    m.m_nHeadRes = r.Int(QStringLiteral("HeadRes"), 0);
    m.m_nHeadEdge = r.Int(QStringLiteral("HeadEdge"), 0);
    m.m_nMskDl = r.Int(QStringLiteral("MskDl"), 0);
    m.m_nBandPassRange = r.Int(QStringLiteral("BandPassRange"), 0);
    // Two 16-bit numbers are packed into one value, and the upper one must not be smaller than the
    // lower. 0x00080002 holds 8 and 2 and passes, 0x00020008 holds 2 and 8 and fails, and a
    // missing key gives 0 and 0, which passes. The unsigned copy makes the shift bring in zeros
    // when the stored number is negative.
    const quint32 band = quint32(m.m_nBandPassRange);
    if ((band >> 16) < (band & 0xFFFFu))
        throw KeyError{QStringLiteral("BandPassRange")};
    m.m_nChartAnyType = r.Int(QStringLiteral("ChartAnyType"), 0);
    m.m_nMskID = r.Int(QStringLiteral("MskID"), 0);
    m.m_strTOVARes = r.Text(QStringLiteral("TOVARes"), QString());
    m.m_nDisplayPass = r.Int(QStringLiteral("DisplayPass"), 0);
    m.m_nDisplayLayer = r.Int(QStringLiteral("DisplayLayer"), 0);

    m.m_nColorReverseInksetCount = r.Count(QStringLiteral("ColorReverseInksetCount"), 0);
    r.Fill(m.m_arrColorReverseInksetID, m.m_nColorReverseInksetCount, "ColorReverseInksetID",
           &SectionReader::ListedText);

    // The count is kept whatever the lamp mode is, while the lamps themselves are read in mode 1.
    // With mode 0 and a count of 2, GetLampMax returns 0 for indexes 0 and 1 and 999999 for index
    // 2.
    m.m_nLampParameterCount = r.Count(QStringLiteral("LampParameterCount"), 0);
    m.m_nLampCount = r.Int(QStringLiteral("LampCount"), 0);
    m.m_nLampMode = r.Int(QStringLiteral("LampMode"), 0);
    if (m.m_nLampMode == 1) {
        for (int n = 1; n <= m.m_nLampParameterCount; ++n) {
            CModelDataParam::Lamp& lamp = m.m_arrLamp.emplace_back();
            lamp.nMax = r.RequiredInt(SectionReader::N("LampMax", n));
            lamp.nMin = r.RequiredInt(SectionReader::N("LampMin", n));
            lamp.nDef = r.RequiredInt(SectionReader::N("LampDef", n));
            lamp.nNameID = r.RequiredInt(SectionReader::N("LampNameID", n));
        }
    }

    m.m_nSlotExchangeInksetCount = r.Count(QStringLiteral("SlotExchangeInksetCount"), 0);
    r.Fill(m.m_arrSlotExchangeInksetID, m.m_nSlotExchangeInksetCount, "SlotExchangeInksetID",
           &SectionReader::ListedText);
    m.m_nLargeParameterCount = r.Count(QStringLiteral("LargeParameterCount"), 0);
    r.Fill(m.m_arrLargeParameterID, m.m_nLargeParameterCount, "LargeParameterID", &SectionReader::NonZero);
    m.m_bMovableLamp = r.Flag(QStringLiteral("MovableLamp"));
    m.m_nUseColorSpecification = r.Int(QStringLiteral("UseColorSpecification"), 0);
    m.m_nHalfTone = r.Int(QStringLiteral("HalfTone"), 0);
    m.m_nSpecialColorInfoCount = r.Count(QStringLiteral("SpecialColorInfoCount"), 0);
    r.Fill(m.m_arrSpecialColorInfoID, m.m_nSpecialColorInfoCount, "SpecialColorInfoID",
           &SectionReader::NonZero);
    m.m_nWhiteInkSetCode = r.Int(QStringLiteral("WhiteInkSetCode"), 0);
    m.m_nSupportDriverVersion = r.Int(QStringLiteral("SupportDriverVersion"), 0);
    m.m_nTopBlowerSelectionCount = r.Count(QStringLiteral("TopBlowerSelectionCount"), 0);
    // As with the makers, entries that lack both keys are skipped and the others keep their number
    // less one as index. Present delivers the numbers in ascending order, so the stored indexes
    // ascend too.
    for (int n : r.Present(m.m_nTopBlowerSelectionCount, "TopBlowerValue", "TopBlowerValueNameID"))
        m.m_arrTopBlower.push_back({n - 1, r.Int(SectionReader::N("TopBlowerValue", n), 0),
                                    r.Int(SectionReader::N("TopBlowerValueNameID", n), 0)});
    m.m_bFeedDirection = r.Flag(QStringLiteral("FeedDirection"));
    m.m_nMskLimit = r.Int(QStringLiteral("MskLimit"), 0);
    // The default is the same text that the query returns for an unknown model, so a caller sees
    // one value in both cases.
    m.m_strMskLimitFWVer = r.Text(QStringLiteral("MskLimitFWVer"), QStringLiteral("0.00"));
    m.m_bNoTogglePrint = r.Flag(QStringLiteral("NoTogglePrint"));
}

template <class T>
bool InRange(const T& list, int i)
{
    // The test for a negative index comes first, and both sides are compared as signed numbers, so
    // one helper serves Qt lists and standard vectors.
    return i >= 0 && qsizetype(i) < qsizetype(list.size());
}

// Entry i of a list that may hold fewer entries than its count (lamps that are not read, the
// makers and top blowers a file leaves out), or null.
template <class Entry> const Entry* Stored(const std::vector<Entry>& list, int i)
{
    // The entry type decides the lookup at compile time. Makers and top blowers carry nIndex and
    // are searched by it; lamps have no such field and are found by position.
    if constexpr (requires(const Entry& e) { e.nIndex; }) {
        // Finds the first entry whose index is not below i, which requires the list to be sorted
        // by nIndex.
        const auto it = std::lower_bound(list.begin(), list.end(), i,
                                         [](const Entry& e, int index) { return e.nIndex < index; });
        // The search may stop at a later entry, so the index is checked again. With stored indexes
        // 0 and 2, asking for 1 stops at 2 and gives null. The pointer leads into the record's own
        // list and must not outlive it.
        return it != list.end() && it->nIndex == i ? &*it : nullptr;
    } else {
        return InRange(list, i) ? &list[size_t(i)] : nullptr;
    }
}

// Item of a heater's selection list: the one of the text, 0 for one the text leaves out.
int SelectionItem(const CModelDataParam* m, int i, int item, std::vector<int> CModelDataParam::Heater::*items)
{
    if (!m || !InRange(m->m_arrHeater, i))
        return kAbsent;
    const CModelDataParam::Heater& h = m->m_arrHeater[size_t(i)];
    // A heater of the range form has a count of 0 or less, so every item number ends here with the
    // not-found value.
    if (item < 0 || item >= h.nCmbSelCount)
        return kAbsent;
    // The count is the length of the longer list. With three values and two name ids, item 2 has a
    // value but its name id reads as 0.
    return InRange(h.*items, item) ? (h.*items)[size_t(item)] : 0;
}

} // namespace

CModelDataParamSingleton* CModelDataParamSingleton::GetInstance()
{
    // The function given to the holder builds the instance. An instance is made even when its load
    // fails, so getting a pointer does not prove that there are models; IsLoadSucceeded tells.
    return Holder().Get([] {
        QString path;
        // Without application settings the path stays empty and the load is still attempted with
        // it.
        if (CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
            settings->GetPath(CAppParamSingleton::PATH_FILE_MODEL_DATA, path);
        return new CModelDataParamSingleton(path);
    });
}

void CModelDataParamSingleton::DeleteInstance()
{
    // The request goes to the holder alone; this function leaves the load state as it is. Pointers
    // into the records end with the instance.
    Holder().Delete();
}

bool CModelDataParamSingleton::IsLoadSucceeded()
{
    // This and the two error queries read the state without creating the instance, so they say
    // something about the models once GetInstance has been called.
    return !State().Failed();
}

int CModelDataParamSingleton::GetErrorCode()
{
    return State().Code();
}

QString CModelDataParamSingleton::GetErrorText()
{
    return State().Text();
}

CModelDataParamSingleton::CModelDataParamSingleton(const QString& iniPath) : m_strIniPath(iniPath)
{
    // Code and text are reset before the load, so whatever is found afterwards comes from this
    // load and not from an earlier one.
    SetError(0, QString());
    LoadModelData();
}

// Takes models from a loader that has already been filled. The loader is used during construction
// and not kept, so it may go away afterwards.
CModelDataParamSingleton::CModelDataParamSingleton(const CIniFileLoader& ini)
{
    SetError(0, QString());
    ReadModels(ini);
}

CModelDataParamSingleton::~CModelDataParamSingleton() = default;

void CModelDataParamSingleton::LoadModelData()
{
    // The loader lives for this call alone, which is enough because the records hold their own
    // texts and numbers.
    CIniFileLoader ini;
    // An unreadable file and a file without a model count end with the same code and an empty
    // text.
    if (!ini.Load(m_strIniPath)) {
        State().MarkFailed();
        SetError(kErrorLoad, QString());
        return;
    }
    ReadModels(ini);
}

void CModelDataParamSingleton::ReadModels(const CIniFileLoader& ini)
{
    const int count = ini.GetInt(QStringLiteral("MODEL"), QStringLiteral("COUNT"), kAbsent);
    // The load fails here when COUNT is missing. A COUNT of 0 or less is accepted and gives a
    // successful load with no models.
    if (count == kAbsent) {
        State().MarkFailed();
        SetError(kErrorLoad, QString());
        return;
    }
    // Records are made as their sections are read, so an absurd COUNT fails at its first
    // missing section instead of allocating first.
    for (int i = 0; i < count; ++i) {
        // Sections are named by plain numbers from "0", unlike the entry keys inside them, which
        // start at 1.
        const QString section = QString::number(i);
        CModelDataParam model;
        try {
            ReadModel(SectionReader(ini, section), model);
        } catch (const KeyError& e) {
            // One bad section discards the models read before it as well, along with the makers
            // they added, so queries do not work on a partial set. The failing record was still
            // local and is in neither list.
            m_arrModel.clear();
            m_listMaker.clear();
            m_nModelCount = 0;
            State().MarkFailed();
            // The text names the place of the error: a missing HeaterMax1 in the third section
            // gives "2_HeaterMax1".
            SetError(kErrorKey, section + u'_' + e.key);
            return;
        }
        // Must run before the record is moved into the list, since the move takes its makers
        // along. Makers without a name are left out because the lookup goes by name; repeated
        // names are kept.
        for (const CModelDataParam::Maker& maker : model.m_arrMaker)
            if (!maker.strName.isEmpty())
                m_listMaker.emplace_back(maker.strName, maker.nFWType);
        m_arrModel.push_back(std::move(model));
    }
    m_nModelCount = int(m_arrModel.size());
}

int CModelDataParamSingleton::FindModelIndex(const QString& code) const
{
    // A linear search with an exact, case-sensitive comparison. If two sections carry the same
    // code, the first one answers and the second cannot be reached by code.
    for (size_t i = 0; i < m_arrModel.size(); ++i)
        if (m_arrModel[i].m_strCode == code)
            return int(i);
    return -1;
}

const CModelDataParam* CModelDataParamSingleton::Find(const QString& code) const
{
    const int i = FindModelIndex(code);
    // The pointer leads into the model list, which does not change after loading, so it is good
    // for as long as the instance exists. Callers here use it within one query and test it for
    // null.
    return i < 0 ? nullptr : &m_arrModel[size_t(i)];
}

int CModelDataParamSingleton::GetPrinterFWTypeByMakerName(const QString& makerName) const
{
    // Searches the makers of all models in file order, and the first match decides when several
    // models list the same name. The result 0 can mean an unknown name or a type stored as 0.
    for (const auto& [name, type] : m_listMaker)
        if (name == makerName)
            return type;
    return 0;
}

// A value of the model, or the query's not-found value.
#define MODEL_VALUE(Type, Name, NotFound, Expr)                                                              \
    Type CModelDataParamSingleton::Name(const QString& code) const                                           \
    {                                                                                                        \
        const CModelDataParam* m = Find(code);                                                               \
        return m ? Type(Expr) : Type(NotFound);                                                              \
    }
// Entry i of a list of the model, or the not-found value (also for an index outside the list).
#define MODEL_ENTRY(Type, Name, NotFound, List, Expr)                                                        \
    Type CModelDataParamSingleton::Name(int i, const QString& code) const                                    \
    {                                                                                                        \
        const CModelDataParam* m = Find(code);                                                               \
        return m && InRange(m->List, i) ? Type(Expr) : Type(NotFound);                                       \
    }

// Entry i of a list of Count entries that the file may leave out: the stored one, the default
// for one left out, or the not-found value outside the list.
#define MODEL_DECLARED(Type, Name, NotFound, Default, Count, List, Member)                                   \
    Type CModelDataParamSingleton::Name(int i, const QString& code) const                                    \
    {                                                                                                        \
        const CModelDataParam* m = Find(code);                                                               \
        if (!m || i < 0 || i >= m->Count)                                                                    \
            return Type(NotFound);                                                                           \
        const auto* entry = Stored(m->List, i);                                                              \
        return entry ? Type(entry->Member) : Type(Default);                                                  \
    }

// The third argument of each line is the answer for an unknown model, and it varies: -1, 0,
// 999999, false or an empty text, so a caller must know the one for its query. GetNoTogglePrint
// stands out: an unknown model gives true, while a known model without the key gives false.
// Indexes start at 0. MODEL_ENTRY checks them against the stored list, MODEL_DECLARED against the
// count declared in the file.
MODEL_VALUE(int, GetRZ_FLT, -1, m->m_nRZ_FLT)
MODEL_VALUE(int, GetVariable, -1, m->m_nVariable)
MODEL_VALUE(int, GetDotSize, -1, m->m_nDotSize)
MODEL_VALUE(int, GetMediaRevisionMax, kAbsent, m->m_nMediaRevisionMax)
MODEL_VALUE(int, GetMediaRevisionMin, kAbsent, m->m_nMediaRevisionMin)
MODEL_VALUE(int, GetHeaterCount, -1, m->m_nHeaterCount)
MODEL_VALUE(int, GetUsedHeaterCount, -1, m->m_nUsedHeaterCount)
MODEL_ENTRY(int, GetHeaterMax, kAbsent, m_arrHeater, m->m_arrHeater[size_t(i)].nMax)
MODEL_ENTRY(int, GetHeaterMin, kAbsent, m_arrHeater, m->m_arrHeater[size_t(i)].nMin)
MODEL_ENTRY(int, GetHeaterDef, kAbsent, m_arrHeater, m->m_arrHeater[size_t(i)].nDef)
MODEL_ENTRY(int, GetHeaterSilverDef, kAbsent, m_arrHeater, m->m_arrHeater[size_t(i)].nSilverDef)
MODEL_ENTRY(int, GetHeaterNameID, kAbsent, m_arrHeater, m->m_arrHeater[size_t(i)].nNameID)
MODEL_ENTRY(int, GetHeaterMaxLimitHeaterID, kAbsent, m_arrHeater, m->m_arrHeater[size_t(i)].nMaxLimitHeaterID)
MODEL_ENTRY(int, GetHeaterMinLimitHeaterID, kAbsent, m_arrHeater, m->m_arrHeater[size_t(i)].nMinLimitHeaterID)
MODEL_ENTRY(int, GetHeaterCmbSelCount, kAbsent, m_arrHeater, m->m_arrHeater[size_t(i)].nCmbSelCount)
MODEL_VALUE(int, Geti1RenderingIntent, -1, m->m_ni1RenderingIntent)
MODEL_VALUE(int, GetWhiteInksetCount, -1, m->m_nWhiteInksetCount)
MODEL_ENTRY(QString, GetWhiteInksetID, QString(), m_arrWhiteInksetID, m->m_arrWhiteInksetID[i])
MODEL_VALUE(int, GetMN, -1, m->m_nMN)
MODEL_VALUE(int, GetPrintDirection, -1, m->m_nPrintDirection)
MODEL_DECLARED(QString, GetMakerName, QString(), QString(), m_nMakerCount, m_arrMaker, strName)
MODEL_DECLARED(int, GetPrinterFWType, -1, 0, m_nMakerCount, m_arrMaker, nFWType)
MODEL_VALUE(int, GetPort_1394, -1, m->m_nPort_1394)
MODEL_VALUE(int, GetPort_USB2, -1, m->m_nPort_USB2)
MODEL_VALUE(int, GetPort_Ether, -1, m->m_nPort_Ether)
MODEL_VALUE(int, GetCmdVer, -1, m->m_nCmdVer)
MODEL_VALUE(bool, GetMediaFeedSetting, false, m->m_bMediaFeedSetting)
MODEL_VALUE(int, GetMediaFeedSpeedMax, 0, m->m_nMediaFeedSpeedMax)
MODEL_VALUE(int, GetMediaFeedSpeedMin, 0, m->m_nMediaFeedSpeedMin)
MODEL_VALUE(int, GetMediaFeedCorrectParm, 0, m->m_nMediaFeedCorrectParm)
MODEL_VALUE(int, GetMskDl, 0, m->m_nMskDl)
MODEL_VALUE(int, GetMskID, 0, m->m_nMskID)
MODEL_VALUE(int, GetDisplayPass, 0, m->m_nDisplayPass)
MODEL_VALUE(int, GetDisplayLayer, 0, m->m_nDisplayLayer)
MODEL_VALUE(QString, GetTOVARes, QString(), m->m_strTOVARes)
MODEL_VALUE(int, GetBandPassRange, 0, m->m_nBandPassRange)
MODEL_VALUE(int, GetWaveForm, -1, m->m_nWaveForm)
MODEL_VALUE(int, GetPB, -1, m->m_nPB)
MODEL_VALUE(int, GetDotSize_SDCount, -1, m->m_nDotSize_SDCount)
MODEL_VALUE(int, GetSDMax, kAbsent, m->m_nSDMax)
MODEL_VALUE(int, GetSDMin, kAbsent, m->m_nSDMin)
MODEL_VALUE(int, GetDotSize_SDMode, kAbsent, m->m_nDotSize_SDMode)
MODEL_VALUE(int, GetMRIFileCount, 0, m->m_nMRIFileCount)
MODEL_ENTRY(QString, GetMRIFileName, QString(), m_arrMRIFileName, m->m_arrMRIFileName[i])
MODEL_VALUE(int, GetMRLFileCount, 0, m->m_nMRLFileCount)
MODEL_ENTRY(QString, GetMRLFileName, QString(), m_arrMRLFileName, m->m_arrMRLFileName[i])
MODEL_VALUE(bool, GetHeadOverlap, false, m->m_bHeadOverlap)
MODEL_VALUE(int, GetHeadCount, 0, m->m_nHeadCount)
MODEL_ENTRY(int, GetHeadWidth, 0, m_arrHead, m->m_arrHead[size_t(i)].nWidth)
MODEL_ENTRY(int, GetHeadOverlapPxls, 0, m_arrHead, m->m_arrHead[size_t(i)].nOverlapPxls)
MODEL_VALUE(bool, GetQS, false, m->m_bQS)
MODEL_VALUE(int, GetQSScanLimit, 0, m->m_nQSScanLimit)
MODEL_VALUE(int, GetQSFeedLimit, 0, m->m_nQSFeedLimit)
MODEL_VALUE(int, GetQSScanResCount, 0, m->m_nQSScanResCount)
MODEL_ENTRY(int, GetQSScanRes, 0, m_arrQSScanRes, m->m_arrQSScanRes[size_t(i)])
MODEL_VALUE(int, GetQSScanMargin, 0, m->m_nQSScanMargin)
MODEL_VALUE(int, GetQSFeedMargin, 0, m->m_nQSFeedMargin)
MODEL_VALUE(bool, GetAbsCoord, false, m->m_bAbsCoord)
MODEL_VALUE(int, GetPassControl, 0, m->m_nPassControl)
MODEL_VALUE(int, GetHeadNozzle, 0, m->m_nHeadNozzle)
MODEL_VALUE(int, GetHeadRes, 0, m->m_nHeadRes)
MODEL_VALUE(int, GetHeadEdge, 0, m->m_nHeadEdge)
MODEL_VALUE(QString, GetPassMask, QString(), m->m_strPassMask)
MODEL_VALUE(int, GetColorReverseInksetCount, -1, m->m_nColorReverseInksetCount)
MODEL_ENTRY(QString, GetColorReverseInksetID, QString(), m_arrColorReverseInksetID, m->m_arrColorReverseInksetID[i])
MODEL_VALUE(int, GetLampParameterCount, -1, m->m_nLampParameterCount)
MODEL_VALUE(int, GetLampCount, -1, m->m_nLampCount)
MODEL_VALUE(int, GetLampMode, -1, m->m_nLampMode)
MODEL_DECLARED(int, GetLampMax, kAbsent, 0, m_nLampParameterCount, m_arrLamp, nMax)
MODEL_DECLARED(int, GetLampMin, kAbsent, 0, m_nLampParameterCount, m_arrLamp, nMin)
MODEL_DECLARED(int, GetLampDef, kAbsent, 0, m_nLampParameterCount, m_arrLamp, nDef)
MODEL_DECLARED(int, GetLampNameID, kAbsent, 0, m_nLampParameterCount, m_arrLamp, nNameID)
MODEL_VALUE(int, GetSlotExchangeInksetCount, -1, m->m_nSlotExchangeInksetCount)
MODEL_ENTRY(QString, GetSlotExchangeInksetID, QString(), m_arrSlotExchangeInksetID, m->m_arrSlotExchangeInksetID[i])
MODEL_VALUE(int, GetLargeParameterCount, 0, m->m_nLargeParameterCount)
MODEL_ENTRY(int, GetLargeParameterID, 0, m_arrLargeParameterID, m->m_arrLargeParameterID[size_t(i)])
MODEL_VALUE(bool, GetMovableLamp, false, m->m_bMovableLamp)
MODEL_VALUE(int, GetUseColorSpecification, 0, m->m_nUseColorSpecification)
MODEL_VALUE(int, GetChartAnyType, 0, m->m_nChartAnyType)
MODEL_VALUE(int, GetHalfTone, 0, m->m_nHalfTone)
MODEL_VALUE(int, GetSpecialColorInfoCount, 0, m->m_nSpecialColorInfoCount)
MODEL_ENTRY(int, GetSpecialColorInfoID, 0, m_arrSpecialColorInfoID, m->m_arrSpecialColorInfoID[size_t(i)])
MODEL_VALUE(int, GetWhiteInkSetCode, 0, m->m_nWhiteInkSetCode)
MODEL_VALUE(int, GetSupportDriverVersion, 0, m->m_nSupportDriverVersion)
MODEL_VALUE(int, GetTopBlowerSelectionCount, -1, m->m_nTopBlowerSelectionCount)
MODEL_DECLARED(int, GetTopBlowerValue, kAbsent, 0, m_nTopBlowerSelectionCount, m_arrTopBlower, nValue)
MODEL_DECLARED(int, GetTopBlowerValueNameID, kAbsent, 0, m_nTopBlowerSelectionCount, m_arrTopBlower, nNameID)
MODEL_VALUE(bool, GetFeedDirection, false, m->m_bFeedDirection)
MODEL_VALUE(int, GetMskLimit, 0, m->m_nMskLimit)
MODEL_VALUE(QString, GetMskLimitFWVer, QStringLiteral("0.00"), m->m_strMskLimitFWVer)
MODEL_VALUE(bool, GetNoTogglePrint, true, m->m_bNoTogglePrint)
MODEL_VALUE(QString, GetInputRGB, QString(), m->m_strInputRGB)
MODEL_VALUE(QString, GetInputCMYK, QString(), m->m_strInputCMYK)
MODEL_VALUE(QString, Geti1InputRGB, QString(), m->m_stri1InputRGB)
MODEL_VALUE(QString, Geti1InputCMYK, QString(), m->m_stri1InputCMYK)

#undef MODEL_VALUE
#undef MODEL_ENTRY
#undef MODEL_DECLARED

int CModelDataParamSingleton::GetHeaterValue(int i, int item, const QString& code) const
{
    // The member pointer picks the list to read, so values and name ids follow the same rules for
    // missing items.
    return SelectionItem(Find(code), i, item, &CModelDataParam::Heater::arrValue);
}

int CModelDataParamSingleton::GetHeaterValueID(int i, int item, const QString& code) const
{
    return SelectionItem(Find(code), i, item, &CModelDataParam::Heater::arrValueID);
}

bool CModelDataParamSingleton::HasMediaRevisionRange(const QString& code) const
{
    const CModelDataParam* m = Find(code);
    // The minimum must lie strictly below the maximum: 3 to 5 is a range, 5 to 5 is not. An
    // unknown model also gives false.
    return m && m->m_nMediaRevisionMax != kAbsent && m->m_nMediaRevisionMin != kAbsent &&
           m->m_nMediaRevisionMin < m->m_nMediaRevisionMax;
}

bool CModelDataParamSingleton::HasWhiteInksetID(const QString& code, const QString& inksetId) const
{
    const CModelDataParam* m = Find(code);
    // Ids are compared exactly, upper and lower case being different.
    return m && m->m_arrWhiteInksetID.contains(inksetId);
}

int CModelDataParamSingleton::GetWhiteInkSetting(const QString& code, const QString& inksetId) const
{
    const CModelDataParam* m = Find(code);
    if (!m)
        return 0;
    // The first matching id counts if one is listed twice. Its position is valid in the settings
    // list because ReadModel fills both lists together.
    const qsizetype i = m->m_arrWhiteInksetID.indexOf(inksetId);
    // A result of 0 does not tell an unlisted id from a setting stored as 0; HasWhiteInksetID can
    // tell them apart.
    return i < 0 ? 0 : m->m_arrWhiteInkSetting[size_t(i)];
}

bool CModelDataParamSingleton::HasColorReverseInksetID(const QString& code, const QString& inksetId) const
{
    const CModelDataParam* m = Find(code);
    // False covers an unknown model as well as an id that the model does not list.
    return m && m->m_arrColorReverseInksetID.contains(inksetId);
}

bool CModelDataParamSingleton::HasSlotExchangeInksetID(const QString& code, const QString& inksetId) const
{
    const CModelDataParam* m = Find(code);
    return m && m->m_arrSlotExchangeInksetID.contains(inksetId);
}

bool CModelDataParamSingleton::IsHeaterUsed(int i, const QString& code) const
{
    const CModelDataParam* m = Find(code);
    // An unknown model and an index outside the heater list both count as not used, so callers may
    // probe indexes without asking for the count first.
    if (!m || !InRange(m->m_arrHeater, i) || i >= m->m_nHeaterCount)
        return false;
    const CModelDataParam::Heater& h = m->m_arrHeater[size_t(i)];
    // Max, Min and Def must all be 9999 for a heater to count as unused. With Max and Min at 9999
    // but Def at 50 the heater is reported as used.
    return !(h.nMax == kNoHeater && h.nMin == kNoHeater && h.nDef == kNoHeater);
}
