/*
 * Tests the model lists and lookups of CACInfoModel and CACInfoModelTWR against a demo catalogue.
 * A list is opened by a head or start call and read by next calls, which end in one of two ways:
 * form A delivers the last row together with false, form B returns false after the last row
 * without reading. WalkA and WalkB turn either kind into text rows that can be compared at once.
 * The language is chosen before a database is opened, so SetLanguage closes the open ones first.
 * Further tests cover single lookups, dropped tables, unreadable values and values that contain
 * quotes.
 */
#include "QueryFixture.h"

#include "ledgerwell/catalogue/ACInfoModel.h"
#include "ledgerwell/catalogue/ACInfoModelTWR.h"
#include "platform/PrivateProfile.h"

#include <functional>

namespace ledgerwell::test {
namespace {

using Rows = std::vector<QString>;
using Next = std::function<bool(QString& row)>;

// Form A: the outputs of every call count, also of the call that returns false.
Rows WalkA(const Next& next)
{
    // The head call must have succeeded before this walk, because the output of the first call is
    // stored whatever it returned.
    Rows rows;
    bool more = true;
    // The limit of 50 turns a list that never ends into a failed comparison instead of a hanging
    // test.
    while (more && rows.size() < 50) {
        QString row;
        more = next(row);
        rows.push_back(row);
    }
    return rows;
}

// Form B: a call that returns true has read a row; the first false reads nothing.
Rows WalkB(const Next& next)
{
    Rows rows;
    QString row;
    // The row is stored only after a true result, so this walk may also follow a failed head call
    // and then returns an empty list.
    while (rows.size() < 50 && next(row))
        rows.push_back(row);
    return rows;
}

QString Join(std::initializer_list<QString> parts)
{
    // The separator keeps empty fields visible: code 001 without a name becomes \"001|\".
    return QStringList(parts).join(u'|');
}

QString Num(int32_t value)
{
    return QString::number(value);
}

class ACInfoModelTest : public QueryFixture
{
protected:
    // Language 9 is set for each test, so one that switches to 17 does not affect the expected
    // names of the next.
    void SetUp() override
    {
        QueryFixture::SetUp();
        SetLanguage(9);
    }

    // The language that the connections choose; effective for databases opened afterwards.
    void SetLanguage(int lang)
    {
        // A database that is already open keeps its language, so the open instances are dropped
        // and the next query opens one that reads the new setting.
        CProfileDataBase::DeleteAllInstance();
        // ASSERT_TRUE leaves only this helper, not the test that called it, and it needs the void
        // return type.
        ASSERT_TRUE(platform::WritePrivateProfileString(QStringLiteral("Lang"), QStringLiteral("LangCode"),
                                                        Num(lang), Rip(QStringLiteral("LangCode.txt"))));
    }

    // Gives the database that tests alter with RunSql to drop tables or add rows.
    QString Main() const { return Local(QStringLiteral("Profile")); }
};

// Model codes of the demo catalogue.
const QString VM16 = QStringLiteral("VM16"), VB64 = QStringLiteral("VB64"), S01 = QStringLiteral("01"),
              S02 = QStringLiteral("02"), I001 = QStringLiteral("001"), I002 = QStringLiteral("002");

TEST_F(ACInfoModelTest, FormBReadsEveryRowThenEndsWithoutReason)
{
    // VM26 stands in the table twice with the same key: restricted to handled models it has no
    // rows, otherwise it has one. The flag alone makes the difference.
    struct
    {
        QString model, sub;
        bool onlyHandled;
        Rows rows;
    } cases[] = {
        {QStringLiteral("VM99"), S01, false, {}},
        {QStringLiteral("VM26"), S01, true, {}}, // not handled
        {QStringLiteral("VM26"), S01, false, {QStringLiteral("001|")}},
        {VB64, S02, true, {QStringLiteral("001|")}},
        {VM16, S01, true, {QStringLiteral("001|"), QStringLiteral("002|Ardent 160 UV")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.model + c.sub + (c.onlyHandled ? " handled" : "")).toStdString());
        CACInfoModel model;
        CError error;
        // The head call's result must agree with the list: false exactly when no rows are
        // expected.
        EXPECT_EQ(model.GetModelInternalCodeHeadPos(c.model, c.sub, &error, c.onlyHandled), !c.rows.empty());
        // The walk runs even after a failed head call, which shows that next then returns false
        // and reads nothing.
        EXPECT_EQ(WalkB([&](QString& row) {
                      QString code, name;
                      const bool ok = model.GetModelInternalCodeNext(code, name, &error);
                      row = Join({code, name});
                      return ok;
                  }),
                  c.rows);
        // The call after the last row is an end, not a failure.
        EXPECT_EQ(error.GetErrorReason(), 0u);
    }
}

TEST_F(ACInfoModelTest, FormAReturnsTheLastRowWithFalse)
{
    struct
    {
        // The fields stand in the reverse of the order in which the head call takes them, so take
        // care when adding a case.
        QString internal, sub, model;
        Rows rows;
    } cases[] = {
        {I002, S01, VM16, {}},
        {I001, S02, VB64, {QStringLiteral("4|CMYK|0200101|UV-Flex ink")}},
        {I001,
         S01,
         VM16,
         {QStringLiteral("4|CMYK|0100101|SX ink"), QStringLiteral("6|CMYKLcLm|0100101|SX ink")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.model + c.sub + c.internal).toStdString());
        CACInfoModel model;
        CError error;
        const bool head = model.GetInksetHeadPos(c.model, c.sub, c.internal, &error);
        EXPECT_EQ(head, !c.rows.empty());
        // The results are kept beside the rows to check the form itself: two rows must give true
        // then false, and a single row just false.
        std::vector<bool> results;
        // After a failed head call the walk is skipped, since form A would count the output of its
        // first call as a row.
        const Rows rows = head ? WalkA([&](QString& row) {
            int32_t colorset = 0;
            QString colorsetName, variation, variationName;
            const bool ok = model.GetInksetNext(colorset, colorsetName, variation, variationName, &error);
            results.push_back(ok);
            row = Join({Num(colorset), colorsetName, variation, variationName});
            return ok;
        })
                               : Rows{};
        EXPECT_EQ(rows, c.rows);
        // True for every row but the last.
        for (size_t i = 0; i < results.size(); ++i)
            EXPECT_EQ(results[i], i + 1 < results.size());
        EXPECT_EQ(error.GetErrorReason(), 0u);
    }
}

TEST_F(ACInfoModelTest, FormAEndClearsTheFilterAndWhereStatedTheSort)
{
    // After the end a further call reads the whole table: in table order when the sort was
    // cleared, by slot when it was kept.
    CACInfoModel model;
    // These variables serve three lists in turn; in the dot-size list, ink holds the dot-size
    // code.
    int32_t ink = 0, slot = 0, offset = 0;
    QString name;
    ASSERT_TRUE(model.GetInkSlotHeadPos(VM16, S01, I002, 4, QStringLiteral("0200101"), &m_error));
    Rows rows = WalkA([&](QString& row) {
        const bool ok = model.GetInkSlotNext(ink, name, &m_error);
        row = Join({Num(ink), name});
        return ok;
    });
    EXPECT_EQ(rows, (Rows{"1|Cyan", "2|Magenta", "3|Yellow", "4|Black", "7|White"}));
    // The list has ended, yet this call succeeds. Black comes first although the selected list
    // began with Cyan, so neither the filter nor the sort is in force any more.
    EXPECT_TRUE(model.GetInkSlotNext(ink, name, &m_error));
    EXPECT_EQ(Join({Num(ink), name}), QStringLiteral("4|Black")); // first row of the table

    ASSERT_TRUE(model.GetInkSlotHeadPosInkSetFilter(VB64, S02, I001, QStringLiteral("0040200101"), &m_error));
    rows = WalkA([&](QString& row) {
        const bool ok = model.GetInkSlotNextInkSetFilter(ink, name, slot, offset, &m_error);
        row = Join({Num(ink), name, Num(slot)});
        return ok;
    });
    EXPECT_EQ(rows, (Rows{"1|Cyan|1", "2|Magenta|2", "3|Yellow|3", "4|Black|4"}));
    // Here too the call after the end reads from the unfiltered table, but the lowest slot still
    // comes first because this list keeps its sort.
    EXPECT_TRUE(model.GetInkSlotNextInkSetFilter(ink, name, slot, offset, &m_error));
    EXPECT_EQ(Join({Num(ink), name, Num(slot)}), QStringLiteral("1|Cyan|1")); // still by slot

    // The count shows the selection, then the whole table once the list has ended.
    EXPECT_EQ(model.GetDotSizeCount(&m_error), -1);
    // Before this head call there is no list to count, which the -1 above stands for; afterwards
    // the count covers the 3 selected sizes.
    ASSERT_TRUE(model.GetDotSizeHeadPos(VM16, S01, QStringLiteral("OS720V"), &m_error));
    EXPECT_EQ(model.GetDotSizeCount(&m_error), 3);
    rows = WalkA([&](QString& row) {
        const bool ok = model.GetDotSizeNext(ink, name, &m_error);
        row = Join({Num(ink), name});
        return ok;
    });
    EXPECT_EQ(rows, (Rows{"1|S", "2|M", "3|L"}));
    // The walk has cleared the filter, so the count rises from 3 to all 5 rows. A caller who needs
    // the size of the selection must ask before reading to the end.
    EXPECT_EQ(model.GetDotSizeCount(&m_error), 5);
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

TEST_F(ACInfoModelTest, ModelListIsUnaffectedByInterleavedInksetLists)
{
    CACInfoModel model;
    // The flag restricts the count to handled models. Of the three demo models, VM26 is the one
    // left out.
    EXPECT_EQ(model.GetModelCount(&m_error, true), 2);
    EXPECT_EQ(model.GetModelCount(&m_error, false), 3);
    ASSERT_TRUE(model.GetModelStartPos(&m_error, true));
    Rows models, inksets;
    QString code, sub, name;
    // The model list is of form B, so the loop body runs only for a row that was really read.
    while (model.GetModelNext(code, sub, name, &m_error)) {
        models.push_back(Join({code, sub, name}));
        // The ink set list is opened on the same object while the model list is still in progress.
        // If the two shared a position, the outer loop would lose its place after the first model.
        if (model.GetInksetHeadPos(code, sub, I001, &m_error)) {
            int32_t colorset = 0;
            QString colorsetName, variation, variationName;
            bool more = true;
            // The inner list is of form A: the push happens before the result is tested, or the
            // last ink set of each model would be missing.
            while (more) {
                more = model.GetInksetNext(colorset, colorsetName, variation, variationName, &m_error);
                inksets.push_back(code + u' ' + colorsetName);
            }
        }
    }
    EXPECT_EQ(models, (Rows{"VM16|01|Ardent 160", "VB64|02|Brisa 64"}));
    // VM16 contributes two ink sets and VB64 one, so both inner lists were complete and the outer
    // one reached its second model.
    EXPECT_EQ(inksets, (Rows{"VM16 CMYK", "VM16 CMYKLcLm", "VB64 CMYK"}));
}

TEST_F(ACInfoModelTest, ModelTableInNameOrder)
{
    CACInfoModelTWR model;
    // This table has one row for each internal code, so VM16 with 001 and 002 counts twice and the
    // total is 4, against 3 models in GetModelCount.
    EXPECT_EQ(model.GetModelTBLCount(&m_error), 4);
    ASSERT_TRUE(model.GetModelTBLStartPos(&m_error));
    const Rows rows = WalkB([&](QString& row) {
        // The joint code is model, sub and internal code run together: VM16, 01 and 001 give
        // VM1601001. GetPassStartPosition takes its key in this form.
        QString code, sub, internal, name, internalName, joint;
        int32_t inksetMax = 0, inkCountMax = 0, useHeadSet = 0;
        const bool ok = model.GetModelTBLNext(code, sub, internal, name, internalName, joint, inksetMax,
                                              inkCountMax, useHeadSet, &m_error);
        row = Join({code, sub, internal, name, internalName, joint, Num(inksetMax), Num(inkCountMax),
                    Num(useHeadSet)});
        return ok;
    });
    // The order follows the name, not the code: by code, VB64 would come before VM16, but Brisa 64
    // sorts after the Ardent models.
    EXPECT_EQ(rows,
              (Rows{"VM16|01|001|Ardent 160||VM1601001|2|8|1",
                    "VM16|01|002|Ardent 160|Ardent 160 UV|VM1601002|2|8|1",
                    "VM26|01|001|Ardent 260||VM2601001|2|8|2", "VB64|02|001|Brisa 64||VB6402001|1|4|0"}));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

TEST_F(ACInfoModelTest, InksetDisplayNamesSortedByVariationThenColorset)
{
    struct
    {
        int lang;
        // The same three ink sets change places with the language because the translated variation
        // name is the first sort key. Within SX ink the colour set decides, so 004 stays ahead of
        // 006 in both lists.
        Rows rows;
    } cases[] = {
        {9, {"0040100201|Generic solvent CMYK", "0040100101|SX ink CMYK", "0060100101|SX ink CMYKLcLm"}},
        {17, {"0040100101|SXインク 4色", "0060100101|SXインク 6色", "0040100201|汎用ソルベント 4色"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // The language has to be set before the list is opened, since the connection takes it over
        // when it is made.
        SetLanguage(c.lang);
        CACInfoModelTWR model;
        ASSERT_TRUE(model.GetInksetHeadPosTBL(VM16, S01, I001, &m_error));
        // The list has 3 ink sets here, while GetInksetHeadPos yields 2 for the same model; the
        // extra one is 0040100201.
        EXPECT_EQ(model.GetInkSetCount(&m_error), 3);
        EXPECT_EQ(WalkA([&](QString& row) {
                      QString code, display;
                      const bool ok = model.GetInksetNext(code, display, &m_error);
                      row = Join({code, display});
                      return ok;
                  }),
                  c.rows);
    }
}

TEST_F(ACInfoModelTest, InkSlotNamesFollowTheLanguageExceptInTheInksetFilter)
{
    // With 17 in force, a list that still gives English names shows that it does not follow the
    // setting.
    SetLanguage(17);
    CACInfoModelTWR model;
    int32_t ink = 0, slot = 0;
    QString name;
    ASSERT_TRUE(model.GetInkSlotHeadPos(VB64, S02, I001, 4, QStringLiteral("0200101"), &m_error));
    EXPECT_EQ(WalkA([&](QString& row) {
                  const bool ok = model.GetInkSlotNext(ink, name, &m_error);
                  row = name;
                  return ok;
              }),
              (Rows{"シアン", "マゼンタ", "イエロー", "ブラック"}));

    // This list keeps its English names under language 17, unlike the one above.
    ASSERT_TRUE(model.GetInkSlotHeadPosInkSetFilter(VM16, S01, I002, QStringLiteral("0040200101"), &m_error));
    EXPECT_EQ(model.GetInkSlotCount(&m_error), 5);
    EXPECT_EQ(WalkA([&](QString& row) {
                  // In this class the call has no offset output, unlike the CACInfoModel method of
                  // the same name used earlier.
                  const bool ok = model.GetInkSlotNextInkSetFilter(ink, name, slot, &m_error);
                  row = Join({Num(ink), name, Num(slot)});
                  // White shows that ink code and slot are different numbers: ink 7 sits in slot
                  // 5.
                  return ok;
              }),
              (Rows{"1|Cyan|1", "2|Magenta|2", "3|Yellow|3", "4|Black|4", "7|White|5"}));
}

TEST_F(ACInfoModelTest, InkListsOfAnInkset)
{
    CACInfoModel model;
    const QString six = QStringLiteral("0060100101"), uv = QStringLiteral("0040200101");
    // The lambdas below capture these by reference, so each next call writes here and the row text
    // is built from them at once.
    int32_t a = 0, b = 0, c = 0;
    QString text;
    struct
    {
        const char* what;
        std::function<bool()> head;
        // Left null in the case without rows. Calling an empty std::function throws, so the loop
        // must test the head result first.
        Next next;
        Rows rows;
    } cases[] = {
        {"exchange inks",
         [&] { return model.GetExchangeInkHeadPos(VM16, S01, I001, six, &m_error); },
         [&](QString& row) {
             const bool ok = model.GetExchangeInkNext(a, b, c, &m_error);
             row = Join({Num(a), Num(b), Num(c)});
             return ok;
         },
         {"5|1|5", "6|2|6"}},
        // An exchanged ink lists the colour it prints with.
        {"colours after exchange",
         [&] { return model.GetProfileInkColorWithExchangeHeadPos(VM16, S01, I001, six, &m_error); },
         [&](QString& row) {
             // Compare the exchange rows above: 5|1|5 and 6|2|6 turn up here as 1|5 and 2|6, so
             // positions 5 and 6 show colours 1 and 2.
             const bool ok = model.GetProfileInkColorWithExchangeListNext(a, b, &m_error);
             row = Join({Num(a), Num(b)});
             return ok;
         },
         {"1|1", "2|2", "3|3", "4|4", "1|5", "2|6"}},
        {"colour-shift groups",
         [&] { return model.GetGeneralColorShiftGroupHeadPos(VM16, S01, I001, six, &m_error); },
         [&](QString& row) {
             // Inks may share a group: 1 and 5 are both in group 1, 2 and 6 in group 2. Inks 3 and
             // 4 have no row.
             const bool ok = model.GetGeneralColorShiftGroupNext(a, b, &m_error);
             row = Join({Num(a), Num(b)});
             return ok;
         },
         {"1|1", "2|2", "5|1", "6|2"}},
        {"special colour-set shift groups",
         [&] { return model.GetSpecialColorsetShiftGroupHeadPos(VM16, S01, I002, uv, &m_error); },
         [&](QString& row) {
             const bool ok = model.GetSpecialColorsetShiftGroupNext(a, b, &m_error);
             row = Join({Num(a), Num(b)});
             return ok;
         },
         {"1|1", "19|2"}},
        {"special colour sets",
         [&] { return model.GetInksetSpecialColorsetHeadPos(VM16, S01, I002, uv, &m_error); },
         [&](QString& row) {
             // The codes 1 and 19 are the ones in the shift-group rows above, here with their
             // names.
             const bool ok = model.GetInksetSpecialColorsetNext(a, text, &m_error);
             row = Join({Num(a), text});
             return ok;
         },
         {"1|White spot", "19|Metallic"}},
        {"special colour-set inks by order",
         [&] { return model.GetSpecialColorsetColorHeadPos(VM16, S01, I002, 1, &m_error); },
         [&](QString& row) {
             // A local is enough for the fourth output because the row text is built before the
             // lambda returns.
             int32_t high = 0;
             const bool ok = model.GetSpecialColorsetColorNext(a, text, b, high, &m_error);
             row = Join({Num(a), text, Num(b), Num(high)});
             return ok;
         },
         {"4|Black|4|1", "7|White|5|0"}},
        {"UV modes",
         [&] { return model.GetUvModeHeadPos(VM16, S01, &m_error); },
         [&](QString& row) {
             // Head and next differ in spelling, GetUvModeHeadPos and GetUVModeListNext, yet they
             // belong together.
             const bool ok = model.GetUVModeListNext(a, b, &m_error);
             row = Join({Num(a), Num(b)});
             return ok;
         },
         {"1|3101", "2|3102"}},
        {"UV illumination",
         [&] { return model.GetUVIlluminationHeadPos(VM16, S01, 1, 1, &m_error); },
         [&](QString& row) {
             // The rows are not in text order, in which \"100%\" would come before \"50%\".
             const bool ok = model.GetUVIlluminationListNext(text, &m_error);
             row = text;
             return ok;
         },
         {"50%", "100%"}},
        {"no exchange inks",
         [&] { return model.GetExchangeInkHeadPos(VB64, S02, I001, uv, &m_error); },
         nullptr,
         {}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        const bool head = t.head();
        EXPECT_EQ(head, !t.rows.empty());
        // The walk needs a successful head call for two reasons: form A would store a row that
        // does not exist, and the last case has no next function.
        if (head) {
            EXPECT_EQ(WalkA(t.next), t.rows);
        }
        // All cases share m_error, so a reason left by one would show up in every later case too.
        EXPECT_EQ(m_error.GetErrorReason(), 0u);
    }
}

TEST_F(ACInfoModelTest, HalfTonesInTheConnectionsLanguage)
{
    struct
    {
        // Group 2 has no names in language 17, and the list is then empty instead of falling back
        // to English.
        int lang, group;
        Rows rows;
    } cases[] = {{9, 1, {"1|Dither A", "2|Error diffusion"}},
                 {17, 1, {"1|ディザA", "2|誤差拡散"}},
                 {17, 2, {}}}; // English only: no fallback
    for (const auto& c : cases) {
        // Packs both keys into one number for the failure message: language 17 with group 2 reads
        // 1702.
        SCOPED_TRACE(c.lang * 100 + c.group);
        SetLanguage(c.lang);
        CACInfoModel model;
        EXPECT_EQ(model.GetHalfToneCodeHeadPos(c.group, &m_error), !c.rows.empty());
        EXPECT_EQ(WalkB([&](QString& row) {
                      int32_t code = 0;
                      QString name;
                      const bool ok = model.GetHalfToneCodeNext(code, name, &m_error);
                      row = Join({Num(code), name});
                      return ok;
                  }),
                  c.rows);
    }
}

TEST_F(ACInfoModelTest, SingleLookups)
{
    CACInfoModelTWR model;
    // The starting value -7 occurs in no expected result, so an output that was never written can
    // be told from one that was.
    int32_t a = -7, b = -7, c = -7;
    EXPECT_TRUE(model.GetModelHeadunitInfo(QStringLiteral("VM26"), S01, I001, a, &m_error)); // unhandled too
    EXPECT_EQ(a, 4);
    EXPECT_TRUE(model.GetModelSlotInfo(VB64, S02, I001, a, b, c, &m_error));
    // The same three numbers stand at the end of the VB64 row in the model table test: 1, 4 and 0.
    EXPECT_EQ(Join({Num(a), Num(b), Num(c)}), QStringLiteral("1|4|0"));
    EXPECT_FALSE(model.GetModelHeadunitInfo(VB64, S02, I002, a, &m_error));

    QString variation;
    // The ink set is looked up by its status text: SX6 leads to colour set 6 and variation
    // 0100101. UVF4 finds nothing under this internal code.
    EXPECT_TRUE(model.GetStatusInkset(VM16, S01, I001, QStringLiteral("SX6"), a, variation, &m_error));
    EXPECT_EQ(Join({Num(a), variation}), QStringLiteral("6|0100101"));
    EXPECT_FALSE(model.GetStatusInkset(VM16, S01, I001, QStringLiteral("UVF4"), a, variation, &m_error));

    // The lookup receives a bare array and fills three elements, so a caller must provide room for
    // all of them.
    int32_t values[3] = {0, 0, 0};
    EXPECT_TRUE(model.GetDefaultInkDotInfo(VM16, S01, 720, 2, values, &m_error));
    EXPECT_EQ(Join({Num(values[0]), Num(values[1]), Num(values[2])}), QStringLiteral("10|20|30")); // S, M, L
    EXPECT_FALSE(model.GetDefaultInkDotInfo(VM16, S01, 1440, 2, values, &m_error));

    QString name = QStringLiteral("unchanged");
    // Code 2 is not among this model's special colour sets, 1 and 19, but the result is still
    // true. The caller can tell only by the name being left as it was.
    EXPECT_TRUE(model.GetSpecialColorsetName(VM16, S01, I002, 2, name, &m_error));
    EXPECT_EQ(name, QStringLiteral("unchanged"));
    EXPECT_TRUE(model.GetSpecialColorsetName(VM16, S01, I002, 1, name, &m_error));
    EXPECT_EQ(name, QStringLiteral("White spot"));

    // The lookups above have overwritten the variables, so the marker is set again before the next
    // check for untouched outputs.
    a = b = c = -7;
    // True does not mean found here: for an unknown code the outputs keep their old values.
    // Callers have to preset them to notice.
    EXPECT_TRUE(model.GetOutputSettingInfo(QStringLiteral("OS9999"), a, b, c, &m_error));
    EXPECT_EQ(Join({Num(a), Num(b), Num(c)}), QStringLiteral("-7|-7|-7"));
    EXPECT_TRUE(model.GetOutputSettingInfo(QStringLiteral("OS1440V"), a, b, c, &m_error));
    EXPECT_EQ(Join({Num(a), Num(b), Num(c)}), QStringLiteral("720|1440|2"));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

TEST_F(ACInfoModelTest, PrintModesOfAModelFamily)
{
    CACInfoModelTWR model;
    // A null record is refused both before a list is opened and, as the second such call shows,
    // while one is open. Neither records a reason.
    EXPECT_FALSE(model.GetPassNext(nullptr, &m_error));
    ASSERT_TRUE(model.GetPassStartPosition(QStringLiteral("VM1601001"), &m_error));
    EXPECT_FALSE(model.GetPassNext(nullptr, &m_error));
    // One record is reused for the whole walk, so it still holds the last row when the fields are
    // checked below.
    tagPassInfo pass;
    Rows rows = WalkA([&](QString& row) {
        // The list is of form A: the seventh row is stored although the call that read it returned
        // false.
        const bool ok = model.GetPassNext(&pass, &m_error);
        row = Join({pass.szInksetCode, Num(pass.nWaveInfo), pass.szLabel, pass.bPassDef ? "def" : ""});
        return ok;
    });
    EXPECT_EQ(rows, (Rows{"0040100101|3|Standard|def", "0040100101|-1|Quality|", "0040100101|-1|None|",
                          "0000000000|-1|None|", "0040100201|-1|Solvent|def", "0060100101|3|Fine|def",
                          "0060100101|3|Fine 'HQ'|def"}));
    // Every field of the last row, read by the call that returned false.
    EXPECT_EQ(pass.szPrinterSerialNo, QStringLiteral("SN000002"));
    EXPECT_EQ(pass.szModelJointCode, QStringLiteral("VM1601001"));
    EXPECT_EQ(pass.nPrintModeSetNumber, 1);
    EXPECT_EQ(pass.sAction, 257);
    EXPECT_EQ(pass.szOutputSettingCode, QStringLiteral("OS720V"));
    EXPECT_EQ(pass.nHQ, 1);
    // The pass count and the label \"Fine 'HQ'\" belong to the same row, whose quotes must come
    // through unchanged.
    EXPECT_EQ(pass.nPass, 24);
    EXPECT_EQ(pass.szPrintModeSetLabel, QStringLiteral("Mode 1"));
    EXPECT_EQ(pass.nHighSpeed, 0);
    EXPECT_EQ(pass.nPrintDirection, 1);
    EXPECT_EQ(pass.szQualityCode, QStringLiteral("Q2"));
    EXPECT_EQ(pass.szAdditionalSpeed, QString());
    EXPECT_EQ(pass.nOverPrintDef, 0);
    EXPECT_EQ(pass.szOverPrint, QStringLiteral("1"));
    EXPECT_EQ(pass.nPrintDirectionDef, 1);
    EXPECT_EQ(pass.nHighSpeedDef, 0);
    EXPECT_EQ(pass.szLayerLevel, QString());
    EXPECT_EQ(m_error.GetErrorReason(), 0u);

    // An unknown family makes the start call fail, so a caller must not go on to read passes.
    EXPECT_FALSE(model.GetPassStartPosition(QStringLiteral("VM9901001"), &m_error));
}

TEST_F(ACInfoModelTest, OutputSettingNameComposesOnlyForNone)
{
    struct
    {
        QString in, model, sub;
        // Dot type 9 appears twice: with \"Standard\" it does no harm because nothing is looked
        // up, with \"None\" it makes composing fail and the name stays \"None\".
        int32_t dotType;
        bool result;
        QString out;
    } cases[] = {
        {QStringLiteral("Standard"), VM16, S01, 9, true, QStringLiteral("Standard")},
        {QStringLiteral("none"), VM16, S01, 2, true, QStringLiteral("none")}, // exactly "None" only
        {QStringLiteral("None"), VB64, S02, 1, true, QStringLiteral("720x1440 Fixed dot")},
        {QStringLiteral("None"), VM16, S01, 2, true, QStringLiteral("Fine 1440 Variable dot")},
        {QStringLiteral("None"), VM16, S01, 9, false, QStringLiteral("None")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.in + c.model).toStdString());
        // Each case starts with no open database, otherwise an instance left by the previous case
        // would make the check for an opened one meaningless.
        CProfileDataBase::DeleteAllInstance();
        CACInfoModelTWR model;
        // The name is both input and output, so each case works on a copy and the table keeps the
        // original for the later comparison.
        QString name = c.in;
        CError error;
        EXPECT_EQ(model.GetOutputSettingName(name, c.model, c.sub, 720, 1440, c.dotType, &error), c.result);
        EXPECT_EQ(name, c.out);
        // A label that needs no composing never opens the database.
        EXPECT_EQ(CProfileDataBase::IsExistInstance(3), c.in == QStringLiteral("None"));
        EXPECT_EQ(error.GetErrorReason(), 0u);
    }

    // Without the alias table the resolutions stand in, and that is no failure.
    CProfileDataBase::DeleteAllInstance();
    // With the table gone, VM16 gets 720x1440 in place of the alias Fine 1440; the dot type is
    // still appended.
    RunSql(Main(), "DROP TABLE AliasOutputSettingName");
    CACInfoModelTWR model;
    QString name = QStringLiteral("None");
    EXPECT_TRUE(model.GetOutputSettingName(name, VM16, S01, 720, 1440, 2, &m_error));
    EXPECT_EQ(name, QStringLiteral("720x1440 Variable dot"));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

TEST_F(ACInfoModelTest, MissingTablesAndUnreadableValues)
{
    // The tables are altered before the first query, so the failures below come from opening lists
    // whose source is gone or from reading rows that hold NULL.
    RunSql(Main(), "DROP VIEW DisplayModel; DROP VIEW CheckInkset; DROP TABLE Pass;"
                   "INSERT INTO OutputSettingCanUseDotSize VALUES ('VB64', '02', 'OS360F', 'Broken', NULL);"
                   // An ink set whose colour-set name cannot be read, listed before a good one.
                   "INSERT INTO ColorsetName VALUES (8, 9, NULL);"
                   "INSERT INTO ModelInkset VALUES ('VM16', '01', '002', '0080200101', 8, '0200101');"
                   "INSERT INTO StatusInkset VALUES ('VM16', '01', '002', '0080200101', 'UV8');"
                   "INSERT INTO StatusInkset VALUES ('VM16', '01', '002', '0040200101', 'UV4');");
    CACInfoModelTWR model;
    // The count gives 0 when its source cannot be opened, the same number as for no models, so the
    // recorded reason is what tells them apart.
    EXPECT_EQ(model.GetModelCount(&m_error, true), 0);
    EXPECT_EQ(m_error.GetErrorReason(), kReasonOpenTable);
    EXPECT_FALSE(model.GetModelStartPos(&m_error, false));
    QString a, b, c;
    EXPECT_FALSE(model.GetModelNext(a, b, c, &m_error));
    // The next check must see a reason set by the ink set or pass list, not the one left by the
    // model list.
    m_error.Reset();
    EXPECT_FALSE(model.GetInksetHeadPosTBL(VM16, S01, I001, &m_error));
    // Unlike GetModelCount, this count gives -1 when its list could not be opened.
    EXPECT_EQ(model.GetInkSetCount(&m_error), -1);
    EXPECT_FALSE(model.GetPassStartPosition(QStringLiteral("VM1601001"), &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), kReasonOpenTable);

    m_error.Reset();
    int32_t code = 5;
    // The head call succeeds because the row exists; the NULL code shows only when the row is
    // read.
    ASSERT_TRUE(model.GetDotSizeHeadPos(VB64, S02, QStringLiteral("OS360F"), &m_error));
    EXPECT_FALSE(model.GetDotSizeNext(code, a, &m_error));
    // The unreadable code is returned as -1, not left at the 5 it started with.
    EXPECT_EQ(code, -1);
    EXPECT_EQ(m_error.GetErrorReason(), kReasonReadField);

    // The unreadable row fails but is passed over; the next call reads the good one.
    m_error.Reset();
    ASSERT_TRUE(model.GetInksetHeadPos(VM16, S01, I002, &m_error));
    // False has a different meaning here than at the end of a form A list: the row could not be
    // read, and another one follows. The recorded reason makes the difference visible.
    EXPECT_FALSE(model.GetInksetNext(code, a, b, c, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), kReasonReadField);
    // The result is false again, but this time because the row is the last one; its outputs are
    // valid.
    EXPECT_FALSE(model.GetInksetNext(code, a, b, c, &m_error));
    EXPECT_EQ(Join({Num(code), a, b, c}), QStringLiteral("4|CMYK|0200101|UV-Flex ink"));
}

TEST_F(ACInfoModelTest, QuotedValuesSelectNothingElse)
{
    CACInfoModelTWR model;
    // Pasted between quotes, this value would close the string and add a condition: ModelCode =
    // 'x' OR ModelCode <> '' matches every model with a code. Taken as plain text, it matches
    // none.
    const QString injected = QStringLiteral("x' OR ModelCode <> '");
    int32_t value = 0;
    QString text;
    EXPECT_FALSE(model.GetModelInternalCodeHeadPos(injected, S01, &m_error, false));
    EXPECT_FALSE(model.GetStatusInkset(VM16, S01, I001, injected, value, text, &m_error));
    EXPECT_FALSE(model.GetPassStartPosition(injected, &m_error));
    EXPECT_FALSE(model.GetDotSizeHeadPos(VM16, injected, QStringLiteral("OS720V"), &m_error));
    // The value holds a quote and also %1, the place marker of QString::arg, so it must survive
    // text substitution as well as quoting.
    EXPECT_FALSE(model.GetInksetHeadPosTBL(VM16, S01, QStringLiteral("%1'"), &m_error));
    // An empty result is not enough: a broken query would also select nothing, but it would leave
    // a reason.
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

} // namespace
} // namespace ledgerwell::test
