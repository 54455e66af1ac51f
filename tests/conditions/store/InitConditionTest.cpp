/*
 * Loads the store of printers, ink sets, output settings, UV presets and media from a demo
 * installation and checks what comes out, including the loads that fail. A test first edits the
 * registration list, the change INI or the database and then calls Build, since constructing the
 * store is what runs the load. The outcome is read from the store's static load flag, error code
 * and error text, and the content from the store itself. Those static values outlive a store, so a
 * test that loads more than once resets the singletons in between. An error code does not mean a
 * failed load: a dropped printer or setting leaves its code behind while the load still succeeds.
 */
#include "ConditionsFixture.h"

#include "conditions/store/InitCondition.h"
#include "conditions/store/InitConditionZEP.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "platform/Singleton.h"
#include "support/OtherProgram.h"

#include <QFile>

namespace conditions::test {
namespace {

using Store = COutPutConditionDataSingleton;

class InitConditionTest : public ConditionsTest
{
protected:
    // The store takes over the loader it is given and runs it in its constructor, so edits made
    // after this call have no effect on it.
    std::unique_ptr<Store> Build() { return std::make_unique<Store>(std::make_unique<CInitCondition>()); }

    // The demo registration list with the "PrintCode" section replaced.
    void WritePrintCode(const QStringList& section)
    {
        // Replaces the text from the section's header up to the first ink section, which has to
        // follow it in the demo file. The new lines therefore bring their own "[PrintCode]"
        // header.
        QByteArray ini = m_install.ReadFile(QStringLiteral("Parameter/StRegistList.ini"));
        const qsizetype begin = ini.indexOf("[PrintCode]");
        const qsizetype end = ini.indexOf("[INK_VM1601001]");
        ini.replace(begin, end - begin, (section.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        m_install.WriteFile(QStringLiteral("Parameter/StRegistList.ini"), ini);
    }

    // Appends lines to a section of the demo registration list or change INI.
    void AppendTo(const QString& file, const QByteArray& section, const QByteArray& lines)
    {
        QByteArray ini = m_install.ReadFile(QStringLiteral("Parameter/") + file);
        // Finds the line break that ends the header line and steps over its two characters. The
        // new lines thus become the first of the section, and each has to end with its own line
        // break.
        const qsizetype at = ini.indexOf("\r\n", ini.indexOf(section)) + 2;
        ini.insert(at, lines);
        m_install.WriteFile(QStringLiteral("Parameter/") + file, ini);
    }

    void SetIniLine(const QString& file, const QByteArray& from, const QByteArray& to)
    {
        QByteArray ini = m_install.ReadFile(QStringLiteral("Parameter/") + file);
        // If the text is missing, the helper returns here without writing and the test is marked
        // as failed. Without this check a misspelt line would leave the file as it was and the
        // test would check the unchanged demo.
        ASSERT_TRUE(ini.contains(from)) << from.constData();
        // Replaces all occurrences, so the text has to be long enough to mean one place.
        ini.replace(from, to);
        m_install.WriteFile(QStringLiteral("Parameter/") + file, ini);
    }

    // Keeps the order of the printer's list, so a comparison checks the sorting along with the
    // names.
    static QStringList Names(const CPrintData& printer)
    {
        QStringList names;
        for (const auto& s : printer.m_arrOutputSettings)
            names << s->m_strDisplayName;
        return names;
    }
};

// Walks through the untouched demo data and fixes what the other tests take for granted: three
// printers, six settings of the first one and their order.
TEST_F(InitConditionTest, BuildsTheDemoCatalogue)
{
    auto store = Build();
    EXPECT_TRUE(Store::IsLoadOK());
    EXPECT_EQ(Store::GetErrorCode(), 0);
    ASSERT_EQ(store->GetPrintDataCount(), 3);
    // Rows by Name; VM26 is neither listed nor labelled.
    EXPECT_EQ(store->GetPrintDataAt(0)->m_strModelJointCode, QStringLiteral("VM1601001"));
    EXPECT_EQ(store->GetPrintDataAt(1)->m_strModelJointCode, QStringLiteral("VM1601002"));
    EXPECT_EQ(store->GetPrintDataAt(2)->m_strModelJointCode, QStringLiteral("VB6402001"));

    const CPrintData* ardent = store->FindPrintData(QStringLiteral("VM1601001"));
    ASSERT_NE(ardent, nullptr);
    EXPECT_EQ(ardent->m_strLabel, QStringLiteral("Ardent 160"));
    EXPECT_EQ(ardent->m_strDisplayName, QStringLiteral("Ardent 160"));
    // The filter of a printer whose entry in the list names none.
    EXPECT_EQ(ardent->m_strFilter, QStringLiteral("EX000"));
    EXPECT_EQ(ardent->m_nInkCountMax, 8);
    ASSERT_EQ(ardent->GetInkSetCount(), 3);
    // By ink-variation name, then colour-set name.
    EXPECT_EQ(ardent->GetInkSetAt(0)->m_strName, QStringLiteral("Generic solvent CMYK"));
    EXPECT_EQ(ardent->GetInkSetAt(1)->m_strName, QStringLiteral("SX ink CMYK"));
    EXPECT_EQ(ardent->GetInkSetAt(2)->m_strName, QStringLiteral("SX ink CMYKLcLm"));

    const CInkSetData* six = ardent->FindInkSet(QStringLiteral("0060100101"));
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->m_strLabel, QStringLiteral("SX CMYKLcLm"));
    EXPECT_TRUE(six->HasFilter(QStringLiteral("EX001")));
    ASSERT_EQ(six->m_nInkCount, 6);
    EXPECT_TRUE(six->m_bLightInk);
    EXPECT_FALSE(six->m_bExtraInk);
    // The fifth ink. It has an exchange row for its slot and so takes the colour from there, while
    // the ink at index 2 falls back on its own code.
    const CInkColorData* lightCyan = six->GetInkColor(4);
    EXPECT_EQ(lightCyan->m_nInkType, 5);
    EXPECT_EQ(lightCyan->m_nSlotNo, 5);
    EXPECT_EQ(lightCyan->m_nExchangeColor, 1) << "the exchange row of its slot";
    EXPECT_EQ(lightCyan->m_strName, QStringLiteral("Light cyan"));
    EXPECT_EQ(six->GetInkColor(2)->m_nExchangeColor, 3) << "no exchange row: its own code";
    // Light inks share the group of their full colour: 5 stands with 1 in group 1, and 6 with 2 in
    // group 2. 3 and 4 have no light partner here and no entry.
    EXPECT_EQ(six->m_mapInkShiftGroup, (QHash<int, int>{{1, 1}, {2, 2}, {5, 1}, {6, 2}}));

    // Six pass rows give six settings; the row with Action 257 gives none.
    EXPECT_EQ(Names(*ardent), (QStringList{QStringLiteral("Standard"), QStringLiteral("Quality"),
                                           QStringLiteral("Fine 1440 Variable dot"),
                                           QStringLiteral("720x720 Variable dot"), QStringLiteral("Solvent"),
                                           QStringLiteral("Fine")}));
    const CDpiData* standard = ardent->GetOutputSettingAt(0);
    // The key is the number of the print-mode set in front of the output setting code: 1 and
    // "OS720V".
    EXPECT_EQ(standard->m_strModeKey, QStringLiteral("1OS720V"));
    EXPECT_EQ(standard->m_strOutputSettingCode, QStringLiteral("OS720V"));
    EXPECT_EQ(standard->m_nScanResolution, 720);
    EXPECT_EQ(standard->m_nFeedResolution, 720);
    EXPECT_TRUE(standard->m_bVariableDot);
    EXPECT_EQ(standard->m_nWaveInfo, 3);
    EXPECT_EQ(standard->m_strInkSetCode, QStringLiteral("0040100101"));
    // Stops the test if the list is shorter, as the lines below go straight to its third element.
    ASSERT_EQ(standard->m_arrDotSizes.size(), 3u);
    EXPECT_EQ(standard->m_arrDotSizes[2]->m_strName, QStringLiteral("L"));
    EXPECT_EQ(standard->m_arrDotSizes[2]->m_nValue, 3);
    ASSERT_EQ(standard->m_arrPasses.size(), 1u);
    EXPECT_EQ(standard->m_arrPasses[0]->m_nPass, 8);
    EXPECT_TRUE(standard->m_arrPasses[0]->m_bRecommended);
    EXPECT_EQ(standard->m_arrOverprints, std::vector<int>{1});
    // One per number and ink set.
    ASSERT_EQ(ardent->m_arrPrintModeSets.size(), 4u);
    EXPECT_EQ(ardent->FindPrintModeSet(2, QStringLiteral("0000000000"))->m_strLabel, QStringLiteral("Mode 2"));
    // The same set number can occur with several ink sets, so a lookup takes both.
    EXPECT_NE(ardent->FindPrintModeSet(1, QStringLiteral("0040100201")), nullptr);

    const CPrintData* uv = store->FindPrintDataByLabel(QStringLiteral("Ardent 160 UV"));
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->m_strDisplayName, QStringLiteral("Ardent 160-Ardent 160 UV"));
    EXPECT_TRUE(uv->HasFilter(QStringLiteral("EX004")));
    const CInkSetData* flex = uv->GetInkSetAt(0);
    EXPECT_TRUE(flex->m_bExtraInk) << "white is ink type 7";
    EXPECT_EQ(flex->m_nType78Count, 1);
    const CSpecialColorsetData* spot = flex->FindSpecialColorSet(1);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->m_strName, QStringLiteral("White spot"));
    ASSERT_EQ(spot->m_listColors.size(), 2u);
    EXPECT_EQ(spot->m_listColors.front().m_strName, QStringLiteral("Black")) << "by OrderNo";
    EXPECT_EQ(spot->m_nHighConcentration, 1);
    EXPECT_EQ(flex->m_mapGroupOfSet, (QHash<int, int>{{1, 1}, {19, 2}}));
    EXPECT_TRUE(flex->HasMetallicColorSet());
    EXPECT_TRUE(uv->GetOutputSettingAt(0)->HasFilter(QStringLiteral("EX004")));

    const CPrintData* brisa = store->FindPrintData(QStringLiteral("VB6402001"));
    EXPECT_EQ(Names(*brisa), (QStringList{QStringLiteral("720x720 Fixed dot"), QStringLiteral("Draft")}));
    EXPECT_FALSE(brisa->GetOutputSettingAt(0)->m_bVariableDot);
    const CDpiData* draft = brisa->GetOutputSettingAt(1);
    // A setting without dot sizes of its own still gets one entry, "Default" with value 0, so its
    // list is not empty.
    ASSERT_EQ(draft->m_arrDotSizes.size(), 1u) << "no dot-size rows";
    EXPECT_EQ(draft->m_arrDotSizes[0]->m_strName, QStringLiteral("Default"));
    EXPECT_EQ(draft->m_arrDotSizes[0]->m_nValue, 0);

    // Looking up a printer that the load left out gives null, which callers have to expect.
    EXPECT_EQ(store->FindPrintData(QStringLiteral("VM2601001")), nullptr);
    // No print method of a UV mode has all five illumination lists.
    EXPECT_EQ(store->GetUVCuringPresetCount(), 0);
    // Before the demo's media are registered, the catalogue's user media codes are not numbers
    // of this installation.
    EXPECT_EQ(store->GetMediaCount(), 0);
    // Checked while the store is still alive: it is the end of the load that lets go of the
    // database, not the end of the store.
    EXPECT_FALSE(ledgerwell::CProfileDataBase::IsExistInstance(3)) << "the database is released";
}

// A gap in the list of printers fails the whole load. The valid VM1601001 does not get through
// either, because a list that is partly readable is not used in part.
TEST_F(InitConditionTest, RegistrationListFailures)
{
    // An entry "None" is treated like one that is absent. The error text is the section and the
    // key joined by an underscore, or the file's path if there is no file. With a count of 0 the
    // load fails as well, but with error code 0.
    const struct
    {
        const char* name;
        QStringList section; // empty: no registration list at all
        int code;
        QString text;
    } cases[] = {
        {"no file", {}, 1013003, QString()},
        {"no count", {"[PrintCode]", "List001=VM1601001"}, 1013003, QStringLiteral("PrintCode_Count")},
        {"missing entry",
         {"[PrintCode]", "Count=3", "List001=VM1601001", "List003=VB6402001"},
         1013003,
         QStringLiteral("PrintCode_List002")},
        {"entry None",
         {"[PrintCode]", "Count=3", "List001=VM1601001", "List002=None", "List003=VB6402001"},
         1013003,
         QStringLiteral("PrintCode_List002")},
        {"count 0", {"[PrintCode]", "Count=0"}, 0, QString()},
    };
    // Kept in memory because each row cuts up or removes the file, and the next one has to start
    // from the whole text.
    const QByteArray demo = m_install.ReadFile(QStringLiteral("Parameter/StRegistList.ini"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left in the static load state; otherwise an old error code
        // could pass for a new one.
        platform::ResetSingletonsForTest();
        m_install.WriteFile(QStringLiteral("Parameter/StRegistList.ini"), demo);
        if (c.section.isEmpty())
            QFile::remove(m_install.Path(QStringLiteral("Parameter/StRegistList.ini")));
        else
            WritePrintCode(c.section);

        auto store = Build();
        // Asked apart from the code, since in the last row the code alone would look like success.
        EXPECT_FALSE(Store::IsLoadOK());
        EXPECT_EQ(Store::GetErrorCode(), c.code);
        const QString text = c.section.isEmpty() ? m_install.Path(QStringLiteral("Parameter/StRegistList.ini")) : c.text;
        EXPECT_EQ(Store::GetErrorText(), text);
        EXPECT_EQ(store->GetPrintDataCount(), 0);
    }
}

TEST_F(InitConditionTest, UnlistedOrUnlabelledEntriesAreSkippedSilently)
{
    // Leaves out VB6402001, and the next line takes the label from VM1601002. That makes two
    // different reasons for a printer to be missing, and one printer remains.
    WritePrintCode({"[PrintCode]", "Count=2", "List001=VM1601001", "List002=VM1601002|EX002,EX004"});
    SetIniLine(QStringLiteral("StChange.ini"), "VM1601002=Ardent 160 UV", "VM1601002=");
    // An ink set needs a label as well. Without it this printer keeps two of its three sets, and
    // no error is noted.
    SetIniLine(QStringLiteral("StChange.ini"), "0040100201=Solvent CMYK", "0040100201=");
    auto store = Build();
    EXPECT_TRUE(Store::IsLoadOK());
    EXPECT_EQ(Store::GetErrorCode(), 0);
    ASSERT_EQ(store->GetPrintDataCount(), 1);
    const CPrintData* ardent = store->GetPrintDataAt(0);
    EXPECT_EQ(ardent->GetInkSetCount(), 2);
    EXPECT_EQ(ardent->FindInkSet(QStringLiteral("0040100201")), nullptr);
}

// An entry is a code, optionally followed by a bar and its filters. The code has to match as a
// whole, so "VM16" does not find "VM1601001".
TEST_F(InitConditionTest, FindInListSplitsAtTheFirstBar)
{
    const QStringList list{QStringLiteral("VM1601001"), QStringLiteral("VM1601002|EX002,EX004"),
                           QStringLiteral("VB6402001|EX001|EX003")};
    QString filter;
    ASSERT_TRUE(CInitCondition::FindInList(QStringLiteral("VM1601001"), list, filter));
    // Without a bar the filter is not left empty but set to EX000.
    EXPECT_EQ(filter, QStringLiteral("EX000"));
    ASSERT_TRUE(CInitCondition::FindInList(QStringLiteral("VM1601002"), list, filter));
    EXPECT_EQ(filter, QStringLiteral("EX002,EX004"));
    ASSERT_TRUE(CInitCondition::FindInList(QStringLiteral("VB6402001"), list, filter));
    // The second bar is part of the filter text, since the split happens once.
    EXPECT_EQ(filter, QStringLiteral("EX001|EX003"));
    EXPECT_FALSE(CInitCondition::FindInList(QStringLiteral("vm1601001"), list, filter)) << "case counts";
    EXPECT_FALSE(CInitCondition::FindInList(QStringLiteral("VM16"), list, filter));
}

TEST_F(InitConditionTest, InkSetNamesAndInkCodes)
{
    // Adds two ink sets to the first printer. The first exists for its name. The second uses the
    // codes 10 and 14 beside the plain 3 and 4, to show how they are turned into ink types.
    Sql(QStringLiteral(
        "INSERT INTO ModelInkset VALUES ('VM16','01','001','0040030301',4,'0100101'),"
        " ('VM16','01','001','0020100301',4,'0100201');"
        "INSERT INTO InkColorName VALUES (10,9,'Deep cyan'),(14,9,'Sky');"
        "INSERT INTO ModelUseInk VALUES ('VM16','01','001','0040030301',1,0,1,0,0),"
        " ('VM16','01','001','0040030301',2,0,2,0,0),"
        " ('VM16','01','001','0020100301',10,0,1,0,0), ('VM16','01','001','0020100301',14,0,2,0,0),"
        " ('VM16','01','001','0020100301',3,0,3,0,0), ('VM16','01','001','0020100301',4,9,4,0,0);"));
    // The entries are read by number up to the count, so the two new ones would not be seen
    // without raising it to 5.
    SetIniLine(QStringLiteral("StRegistList.ini"), "[INK_VM1601001]\r\nCount=3", "[INK_VM1601001]\r\nCount=5");
    AppendTo(QStringLiteral("StRegistList.ini"), "[INK_VM1601001]", "List004=0040030301\r\nList005=0020100301\r\n");
    // The new sets need labels too, or they would be skipped without an error.
    AppendTo(QStringLiteral("StChange.ini"), "[InksetLabel]", "0040030301=Sub 4\r\n0020100301=Renumbered\r\n");

    auto store = Build();
    ASSERT_TRUE(Store::IsLoadOK()) << Store::GetErrorCode();
    const CPrintData* ardent = store->FindPrintData(QStringLiteral("VM1601001"));
    ASSERT_EQ(ardent->GetInkSetCount(), 5);
    EXPECT_EQ(ardent->FindInkSet(QStringLiteral("0040030301"))->m_strName, QStringLiteral("Sublimation(Disperse)CMYK"));

    const CInkSetData* renumbered = ardent->FindInkSet(QStringLiteral("0020100301"));
    ASSERT_EQ(renumbered->m_nInkCount, 4);
    // Code 10 becomes type 1 and code 14 type 5, which is 9 less in both cases. The name still
    // comes from the row of the stored code, hence "Deep cyan".
    EXPECT_EQ(renumbered->GetInkColor(0)->m_nInkType, 1) << "code 10";
    EXPECT_EQ(renumbered->GetInkColor(0)->m_nExchangeColor, 1);
    EXPECT_EQ(renumbered->GetInkColor(0)->m_strName, QStringLiteral("Deep cyan"));
    EXPECT_EQ(renumbered->GetInkColor(1)->m_nInkType, 5) << "code 14";
    EXPECT_EQ(renumbered->GetInkColor(1)->m_crDisplay, 0xFFFF80u);
    // Follows from the changed type: 14 has become 5, the type of light cyan in the demo's
    // six-colour set.
    EXPECT_TRUE(renumbered->m_bLightInk);
    EXPECT_EQ(renumbered->GetInkColor(3)->m_nExchangeColor, 9) << "taken by slot number";
}

// Rows of the Pass table that share print-mode set, output setting, ink set and label become one
// setting with several passes. A row whose Action is not accepted leaves no trace.
TEST_F(InitConditionTest, PassRowsMergeAndUnacceptedActionsAddNothing)
{
    // In order: a second pass for "Standard"; a third one with Action 5; a new print-mode set 3,
    // also with Action 5; set 4 with the accepted Action 2561; and two rows for OSMISS, a code
    // that has no output setting behind it.
    Sql(QStringLiteral(
        "INSERT INTO Pass (ModelJointCode, ModelCode, ModelSubCode, InternalCode, PrinterSerialNo, InksetCode,"
        " OutputSettingCode, PrintModeSetNumber, Action, WaveInfo, HQ, Pass, Label, PrintModeSetLabel, HighSpeed,"
        " PrintDirection, QualityCode, AdditionalSpeed, OverPrintDef, OverPrint, PassDef, PrintDirectionDef,"
        " HighSpeedDef, LayerLevel) VALUES"
        " ('VM1601001','VM16','01','001','S','0040100101','OS720V',1,0,3,0,16,'Standard','Mode 1',1,1,'Q','',0,'1',0,1,0,''),"
        " ('VM1601001','VM16','01','001','S','0040100101','OS720V',1,5,3,0,24,'Standard','Mode 1',2,1,'Q','',0,'1',0,1,0,''),"
        " ('VM1601001','VM16','01','001','S','0040100101','OS720V',3,5,3,0,8,'Odd','Mode 3',0,1,'Q','',0,'1',0,1,0,''),"
        " ('VM1601001','VM16','01','001','S','0040100101','OS720V',4,2561,3,0,8,'Hexed','Mode 4',0,1,'Q','',0,'1',0,1,0,'2,4'),"
        " ('VM1601001','VM16','01','001','S','0040100101','OSMISS',1,0,3,0,8,'Ghost','Mode 1',0,1,'Q','',0,'1',0,1,0,''),"
        " ('VM1601001','VM16','01','001','S','0040100101','OSMISS',1,0,3,0,8,'None','Mode 1',0,1,'Q','',0,'1',0,1,0,'');"));
    SetIniLine(QStringLiteral("StRegistList.ini"), "[DPI_VM1601001]\r\nCount=2", "[DPI_VM1601001]\r\nCount=3");
    // Lists OSMISS for the printer, so that its rows fail for want of an OutputSetting row and not
    // because the code is unlisted.
    AppendTo(QStringLiteral("StRegistList.ini"), "[DPI_VM1601001]", "List003=OSMISS\r\n");

    auto store = Build();
    ASSERT_TRUE(Store::IsLoadOK());
    const CPrintData* ardent = store->FindPrintData(QStringLiteral("VM1601001"));
    EXPECT_EQ(Names(*ardent), (QStringList{QStringLiteral("Standard"), QStringLiteral("Quality"),
                                           QStringLiteral("Fine 1440 Variable dot"),
                                           QStringLiteral("720x720 Variable dot"), QStringLiteral("Solvent"),
                                           QStringLiteral("Fine"), QStringLiteral("Hexed")}))
        << "a code without an OutputSetting row gives no setting, whatever its label";
    const CDpiData* standard = ardent->GetOutputSettingAt(0);
    // The demo's pass 8 comes first and the added 16 after it. The pass 24 would be a third.
    ASSERT_EQ(standard->m_arrPasses.size(), 2u) << "pass 24 came with Action 5";
    EXPECT_EQ(standard->m_arrPasses[1]->m_nPass, 16);
    EXPECT_EQ(standard->m_arrPasses[1]->m_nHighSpeed, 1);
    EXPECT_FALSE(standard->m_arrPasses[1]->m_bRecommended);
    EXPECT_EQ(ardent->FindPrintModeSet(3, QString()), nullptr) << "not even its print-mode set";
    // Found without naming an ink set, although the row belongs to 0040100101. The null for set 3
    // above therefore really means that the set is absent.
    EXPECT_NE(ardent->FindPrintModeSet(4, QString()), nullptr);
    const CDpiData* hexed = ardent->GetOutputSettingAt(6);
    EXPECT_EQ(hexed->m_sAction, 2561);
    // The row's text "2,4" results in the single level 2.
    EXPECT_EQ(hexed->m_arrLayerLevels, std::vector<int>{2});
}

// Negative values, 0, 2560 and 2561 are accepted. The samples lie on both sides of these limits: 1
// next to 0, 2559 and 2562 next to the pair, and -32768 as the lowest value the type can hold.
TEST_F(InitConditionTest, AcceptedActions)
{
    for (short action : {short(-1), short(-32768), short(0), short(2560), short(2561)})
        EXPECT_TRUE(CInitCondition::IsAcceptedAction(action)) << action;
    for (short action : {short(1), short(5), short(257), short(2559), short(2562)})
        EXPECT_FALSE(CInitCondition::IsAcceptedAction(action)) << action;
}

// One bad dot-size row costs the settings that use that mode, while the printer and the rest of
// the catalogue stay. The error text names the model code and the mode key.
TEST_F(InitConditionTest, ShortDotSizeListDropsOnlyThatSetting)
{
    Sql(QStringLiteral("INSERT INTO OutputSettingCanUseDotSize VALUES ('VM16','01','OS1440V','X',NULL);"));
    auto store = Build();
    EXPECT_TRUE(Store::IsLoadOK());
    EXPECT_EQ(Store::GetErrorCode(), 1013014);
    EXPECT_EQ(Store::GetErrorText(), QStringLiteral("VM16_1OS1440V"));
    const CPrintData* ardent = store->FindPrintData(QStringLiteral("VM1601001"));
    ASSERT_NE(ardent, nullptr);
    // Both settings of that resolution.
    EXPECT_FALSE(Names(*ardent).contains(QStringLiteral("Fine 1440 Variable dot")));
    EXPECT_FALSE(Names(*ardent).contains(QStringLiteral("Solvent")));
    // Two of the demo's six settings use the mode, so four are left.
    EXPECT_EQ(ardent->GetOutputSettingCount(), 4);
}

// The blocks build on each other: what one changes in the files is still there for the next unless
// it is put back. Their order is therefore part of the test.
TEST_F(InitConditionTest, LoadOutcomes)
{
    {
        SCOPED_TRACE("a model without a labelled ink set is dropped");
        // Two printers have this as their ink set, so both lose their last one. The error text can
        // hold just one of them, and the later one overwrites the earlier.
        SetIniLine(QStringLiteral("StChange.ini"), "0040200101=UV-Flex CMYK", "0040200101=");
        auto store = Build();
        EXPECT_TRUE(Store::IsLoadOK());
        EXPECT_EQ(Store::GetErrorCode(), 1013006);
        EXPECT_EQ(Store::GetErrorText(), QStringLiteral("VB6402001")) << "the last model dropped";
        EXPECT_EQ(store->GetPrintDataCount(), 1);
        // Puts the label back, so that the next block starts with three complete printers.
        SetIniLine(QStringLiteral("StChange.ini"), "0040200101=", "0040200101=UV-Flex CMYK");
    }
    {
        SCOPED_TRACE("a dropped model's error stays while the load succeeds");
        platform::ResetSingletonsForTest();
        // Changes the header so that the section is no longer found. A missing count here has the
        // same code as one in "PrintCode", but it costs one printer and not the load.
        SetIniLine(QStringLiteral("StRegistList.ini"), "[INK_VB6402001]", "[INK_VB6402001_gone]");
        auto store = Build();
        EXPECT_TRUE(Store::IsLoadOK());
        EXPECT_EQ(Store::GetErrorCode(), 1013003);
        EXPECT_EQ(Store::GetErrorText(), QStringLiteral("INK_VB6402001_Count"));
        EXPECT_EQ(store->GetPrintDataCount(), 2);
    }
    {
        SCOPED_TRACE("no model passes");
        platform::ResetSingletonsForTest();
        // Takes the settings from two printers. The third is already out, because the previous
        // block's change to its ink section still stands, and so none is left.
        for (const char* dpi : {"[DPI_VM1601001]", "[DPI_VM1601002]"})
            SetIniLine(QStringLiteral("StRegistList.ini"), dpi, QByteArray(dpi) + "_gone");
        auto store = Build();
        EXPECT_FALSE(Store::IsLoadOK());
        // The code for the whole load takes the place of those that the single printers left.
        EXPECT_EQ(Store::GetErrorCode(), 1013015);
        EXPECT_EQ(store->GetPrintDataCount(), 0);
    }
}

// The registration list is intact here, but the table it refers to has no rows. That is an error
// of its own and not a catalogue with no printers.
TEST_F(InitConditionTest, EmptyModelTable)
{
    Sql(QStringLiteral("DELETE FROM Model;"));
    auto store = Build();
    EXPECT_FALSE(Store::IsLoadOK());
    EXPECT_EQ(Store::GetErrorCode(), 1013002);
    EXPECT_EQ(store->GetPrintDataCount(), 0);
}

TEST_F(InitConditionTest, DatabaseHeldOrMissing)
{
    // Removed before both loads, so that the first one meets a database that is held and missing
    // at once, and its code shows which check comes first.
    ASSERT_TRUE(QFile::remove(MediaDatabase()));
    {
        // Stands for another program that has the database open. It lives in a block of its own
        // because it has to be gone before the second load, which would otherwise report 1013017
        // again.
        velmora::test::OtherProgram other(LocalFolder() + QStringLiteral("Profile.ldb"));
        ASSERT_TRUE(other.Started());
        auto store = Build();
        EXPECT_FALSE(Store::IsLoadOK());
        EXPECT_EQ(Store::GetErrorCode(), 1013017) << "held is told before missing";
    }
    // The failure of the first load must not be what the second check sees.
    platform::ResetSingletonsForTest();
    auto store = Build();
    EXPECT_FALSE(Store::IsLoadOK());
    EXPECT_EQ(Store::GetErrorCode(), 1013001);
    EXPECT_EQ(store->GetPrintDataCount(), 0);
}

TEST_F(InitConditionTest, UVCuringPresetsNeedAllFivePrintMethods)
{
    // The demo has the texts for print method 1; these rows add the methods 2 to 5 of mode 1.
    // Method 5 gets two rows, which is why the preset has seven texts and not six.
    Sql(QStringLiteral("INSERT INTO Uv_Illumination VALUES ('VM16','01',2,1,'60%'),('VM16','01',3,1,'70%'),"
                       " ('VM16','01',4,1,'80%'),('VM16','01',5,1,'90%'),('VM16','01',5,1,'95%');"));
    auto store = Build();
    ASSERT_TRUE(Store::IsLoadOK());
    // Mode 1 of VM16-01 is complete; mode 2 stops at print method 2 and ends the model's step.
    // Both internal codes of VM16-01 hand the same preset to the one list of the store.
    ASSERT_EQ(store->GetUVCuringPresetCount(), 2);
    // The store fills both by reference, and the return value tells whether the index existed.
    int value = 0;
    QStringList texts;
    ASSERT_TRUE(store->GetUVCuringPreset(0, value, texts));
    EXPECT_EQ(value, 3101);
    // The texts are joined in the order of the print methods: two of method 1, one each of 2, 3
    // and 4, and two of 5.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("50%"), QStringLiteral("100%"), QStringLiteral("60%"),
                                  QStringLiteral("70%"), QStringLiteral("80%"), QStringLiteral("90%"),
                                  QStringLiteral("95%")}));
    // With a count of 2 this index is one past the end. The list still holds the texts of the call
    // before, so the next line shows that a failed call empties it.
    EXPECT_FALSE(store->GetUVCuringPreset(2, value, texts));
    EXPECT_TRUE(texts.isEmpty());
}

// The UV presets are read before the media, and an error there ends the load. Unlike the loss of a
// single printer, it also leaves the store without a catalogue.
TEST_F(InitConditionTest, FailedUVQueryFailsTheLoadBeforeTheMedia)
{
    // The row without a mode makes the UV step fail. The media row carries this installation's
    // prefix and would be loaded otherwise, so a count of 0 shows that the media step was not
    // reached.
    Sql(QStringLiteral("INSERT INTO UvMode_Localize VALUES ('VM16','01',NULL,3199);"
                       "INSERT INTO MediaName_TWR VALUES ('000100001','JP','Gloss','Gloss','PVC0');"));
    auto store = Build();
    EXPECT_FALSE(Store::IsLoadOK());
    EXPECT_EQ(Store::GetErrorCode(), 1013018);
    EXPECT_EQ(store->GetPrintDataCount(), 0);
    EXPECT_EQ(store->GetMediaCount(), 0);
}

// Takes the media whose code, brought to nine digits, starts with the installation's prefix 0001.
// "000200001" does not and is left out, which makes five of the six rows.
TEST_F(InitConditionTest, MediaOfThisInstallation)
{
    Sql(QStringLiteral("INSERT INTO MediaName_TWR VALUES ('000100002','光沢','Gloss','Gloss IN','PVC0'),"
                       " ('000200001','他','Other','Other IN','PVC0'), ('100003','長','Long','Long IN','LNG0'),"
                       " ('000100004','無','Bare','Bare IN','NONE'), ('100007','再','Again','Again IN','PVC0'),"
                       " ('100008','空','Blank','Blank IN','NONE');"));
    // A text longer than is kept: 100 characters go in and 63 come out.
    AppendTo(QStringLiteral("MediaMaterial_E.ini"), "[Material]", "LNG0=" + QByteArray(100, 'm') + "\r\n");

    auto store = Build();
    ASSERT_TRUE(Store::IsLoadOK());
    EXPECT_EQ(store->GetMediaCodePrefix(), QStringLiteral("0001"));
    // The order is not that of the finished codes: 000100004 comes before 000100003, because the
    // latter is stored as "100003" without its leading zeros.
    ASSERT_EQ(store->GetMediaCount(), 5);
    const CMediaData* gloss = store->GetMediaAt(0);
    EXPECT_EQ(gloss->m_strCode, QStringLiteral("000100002"));
    EXPECT_EQ(gloss->m_strNameEN, QStringLiteral("Gloss"));
    EXPECT_EQ(gloss->m_strNameIN, QStringLiteral("Gloss IN"));
    EXPECT_EQ(gloss->m_strNameJP, QStringLiteral("光沢"));
    EXPECT_EQ(gloss->m_strMaterialCode, QStringLiteral("PVC0"));
    EXPECT_EQ(gloss->m_strMaterialText, QStringLiteral("PVC"));
    EXPECT_EQ(gloss->m_nState, 1);
    // An unknown material does not drop the medium; it just has no text.
    EXPECT_EQ(store->GetMediaAt(1)->m_strMaterialText, QString()) << "material without a text";
    EXPECT_EQ(store->GetMediaAt(2)->m_strCode, QStringLiteral("000100003")) << "the number, nine digits";
    EXPECT_EQ(store->GetMediaAt(2)->m_strMaterialText, QString(63, u'm'));
    // A material met again has the same text, or again none.
    EXPECT_EQ(store->GetMediaAt(3)->m_strMaterialText, QStringLiteral("PVC"));
    EXPECT_EQ(store->GetMediaAt(4)->m_strMaterialText, QString());
}

// The code PVC0 gives "PVC" in an English installation and the Japanese word here, so the language
// decides which material texts are read.
TEST_F(InitConditionTest, JapaneseMaterialTexts)
{
    // Has to be set before Build, as the texts are looked up during the load.
    m_install.SetJapanese(true);
    Sql(QStringLiteral("INSERT INTO MediaName_TWR VALUES ('000100002','光沢','Gloss','Gloss IN','PVC0');"));
    auto store = Build();
    ASSERT_EQ(store->GetMediaCount(), 1);
    EXPECT_EQ(store->GetMediaAt(0)->m_strMaterialText, QStringLiteral("塩ビ"));
}

// The derived loader brings its own two INI files and is otherwise used like the normal one, with
// the same store and the same static load state.
TEST_F(InitConditionTest, SiblingToolInstallationsReadTheirOwnLists)
{
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), 10);
    CInitConditionZEP zep;
    EXPECT_EQ(zep.GetChangeIni(), m_install.Path(QStringLiteral("Parameter/ZepChange.ini")));
    EXPECT_EQ(zep.GetRegistListIni(), m_install.Path(QStringLiteral("Parameter/ZepRegistList.ini")));
    // Built directly, because Build always uses the normal loader. The labels ending in "(ZEP)"
    // show that the other change INI was read.
    Store store(std::make_unique<CInitConditionZEP>());
    EXPECT_TRUE(Store::IsLoadOK());
    ASSERT_EQ(store.GetPrintDataCount(), 2);
    EXPECT_EQ(store.GetPrintDataAt(0)->m_strLabel, QStringLiteral("Ardent 160 (ZEP)"))
        << "the two-head printer";
    EXPECT_EQ(store.GetPrintDataAt(1)->m_strLabel, QStringLiteral("Ardent 160 UV (ZEP)"));
}

} // namespace
} // namespace conditions::test
