// The special-colour controllers on the demo installation: the selection a new entry gets, the
// stored selection found again by its version, a stored record the INI no longer lists kept, a
// write that fails leaving the entry as it was, models without special-colour information, the
// metallic controller's condition records and conversion, and the import refusals.

#include "specialcolor/SpecialColorFixture.h"

#include "foundation/settings/TWRException.h"
#include "platform/Format.h"
#include "platform/StringTable.h"

namespace specialcolor::test {
namespace {

using Ctrl = CTestCtrl<CSpecialColorInfoCtrl>;
using Editable = CTestCtrl<CSpecialColorInfoEditableCtrl>;

class SpecialColorInfoCtrlTest : public SpecialColorTest
{
};

TEST_F(SpecialColorInfoCtrlTest, ANewEntryTakesTheFirstSelectionAndFindsItAgain)
{
    // The fixture's m_ctrl owns the controller, so the returned pointer is good only until the
    // next MakeCtrl or TearDown.
    Ctrl* ctrl = MakeCtrl();
    EXPECT_TRUE(ctrl->IsSpecialColorSet());
    EXPECT_EQ(ctrl->GetSelection(), 0);
    EXPECT_EQ(ctrl->GetClassNumber(), 33);
    EXPECT_EQ(ctrl->GetRouteMask(), tintcore::ROUTE_1 | tintcore::ROUTE_2 | tintcore::ROUTE_4 | tintcore::ROUTE_800);
    ASSERT_TRUE(ctrl->InitEntry(m_pEntry));
    EXPECT_TRUE(m_pEntry->IsComplete());
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0][1], kVersion12);
    // Taken now, because the next save replaces the record. The second selection has two curves
    // and value 3 of group 0 holds their total size, so the sum below relies on its first curve
    // being as large as this one.
    const int size = FirstRecord()->GetVDSize(0);

    // The second selection, chosen, written and read again.
    ctrl->SetSelection(1);
    EXPECT_EQ(ctrl->GetVersion(), kVersion13);
    ASSERT_TRUE(ctrl->SaveToEntry(nullptr));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0][1], kVersion13);
    EXPECT_EQ(FirstRecord()->GetVDCount(), 2);
    EXPECT_EQ(Records()[0][3], size + FirstRecord()->GetVDSize(1));
    // With nullptr the controller works on the entry it is bound to.
    ctrl->LoadFromEntry(nullptr);
    EXPECT_EQ(ctrl->GetSelection(), 1);
    EXPECT_EQ(ctrl->GetVersion(), kVersion13);
    ASSERT_NE(ctrl->GetSavedRecord(), nullptr);
    EXPECT_TRUE(*ctrl->GetSavedRecord() == *FirstRecord());
    // A controller bound to the entry afterwards finds the same.
    Ctrl again;
    again.SetProfileCtrl(&m_profile);
    // SetEntry reads the stored record itself: no LoadFromEntry follows, yet the selection is 1.
    again.SetEntry(m_pEntry);
    EXPECT_EQ(again.GetSelection(), 1);
}

// The section is looked for from the longest name to the shortest: model, mode, wave form, ink set
// and passes, then with parts dropped from the end, down to the model alone. A count of 0 or of
// 100000 is taken as no section, and the search goes on. In the first case both the five-part and
// the model section exist, and 2.5 rather than 2.1 must be found. The four-part form is the one
// the demo INI uses, so the other tests cover it.
TEST_F(SpecialColorInfoCtrlTest, BaseSectionFallsBackThroughTheFiveForms)
{
    const struct
    {
        const char* what;
        QByteArray ini;
        int version; // of the selection the controller finds first
    } cases[] = {
        {"five-part", "[VM1601002:1OS720V:WF0:0040200101:6Pass]\r\nSelectionCount=1\r\n"
                      "[VM1601002:1OS720V:WF0:0040200101:6Pass:0]\r\nSPColorVersion=2.5\r\n"
                      "[VM1601002]\r\nSelectionCount=1\r\n[VM1601002:0]\r\nSPColorVersion=2.1\r\n", (2 << 16) + 5},
        {"five-part with 0 falls back", "[VM1601002:1OS720V:WF0:0040200101:6Pass]\r\nSelectionCount=0\r\n"
                                        "[VM1601002:1OS720V:WF0]\r\nSelectionCount=1\r\n"
                                        "[VM1601002:1OS720V:WF0:0]\r\nSPColorVersion=2.3\r\n", (2 << 16) + 3},
        {"model:mode", "[VM1601002:1OS720V]\r\nSelectionCount=1\r\n[VM1601002:1OS720V:0]\r\nSPColorVersion=2.4\r\n",
         (2 << 16) + 4},
        {"model only", "[VM1601002]\r\nSelectionCount=1\r\n[VM1601002:0]\r\nSPColorVersion=2.1\r\n", (2 << 16) + 1},
        {"a count too large is none", "[VM1601002:1OS720V]\r\nSelectionCount=100000\r\n"
                                      "[VM1601002]\r\nSelectionCount=1\r\n[VM1601002:0]\r\nSPColorVersion=2.1\r\n",
         (2 << 16) + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIni(c.ini);
        MakeCtrl();
        EXPECT_EQ(m_ctrl->FindSelectionByVersion(c.version), 0);
        ASSERT_TRUE(m_ctrl->SaveToEntry(nullptr));
        // A version a.b is stored as a * 65536 + b, so 2.5 is 131077.
        EXPECT_EQ(Records().at(0)[1], c.version);
    }
}

TEST_F(SpecialColorInfoCtrlTest, AStoredVersionTheIniNoLongerListsKeepsTheStoredRecord)
{
    MakeCtrl();
    ASSERT_TRUE(m_ctrl->InitEntry(m_pEntry));
    // The INI of a later installation lists other versions only.
    EditIni("SPColorVersion=1.2", "SPColorVersion=1.7");
    Ctrl* ctrl = static_cast<Ctrl*>(m_ctrl.get());
    // A clone, since the save below replaces the entry's record and a pointer to it would not
    // last.
    std::unique_ptr<tintcore::CSpecialColorInfoDataEntry> stored(FirstRecord()->Clone());
    // The load reads the INI again, so the edit made after the controller was created takes
    // effect: version 1.2 is no longer listed and the selection becomes -1, while the version
    // remains the stored one.
    ctrl->LoadFromEntry(nullptr);
    EXPECT_EQ(ctrl->GetSelection(), -1);
    EXPECT_EQ(ctrl->GetVersion(), kVersion12);
    ASSERT_TRUE(ctrl->SaveToEntry(nullptr));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_TRUE(*FirstRecord() == *stored);

    // The saved copy owns its curves: the record it came from may go.
    {
        tintcore::CSpecialColorInfoEntry other;
        other.GetSpecialColorInfoData()->AddTail(stored->Clone());
        other.DataToBuffer();
        ctrl->LoadFromEntry(&other);
    }
    // With the entry's own record gone as well, the save can only rebuild from the copy the
    // controller holds.
    m_pEntry->DeleteSpecialColorInfo();
    ASSERT_TRUE(ctrl->SaveToEntry(nullptr));
    ASSERT_EQ(FirstRecord()->GetVDCount(), 1);
    EXPECT_TRUE(*FirstRecord() == *stored);
}

TEST_F(SpecialColorInfoCtrlTest, AWriteThatFailsLeavesTheEntryAsItWas)
{
    MakeCtrl();
    ASSERT_TRUE(m_ctrl->InitEntry(m_pEntry));
    const QByteArray before = m_pEntry->GetBufferData();
    EditIni("VDCurveName1=Variable001_004.curve16\r\nPatternCount=2", "VDCurveName1=Gone.curve16\r\nPatternCount=2");
    const QString curve = m_install.Path(QStringLiteral("Preset/Variable/16bit/Gone.curve16"));
    // The exception is caught by hand because its text is checked too: it must name the full path
    // of the missing curve file.
    try {
        m_ctrl->SaveToEntry(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const CTWRException& e) {
        QString text;
        ASSERT_TRUE(e.GetErrorMessage(text, 4096));
        EXPECT_EQ(text, platform::Format(platform::LoadString(60302), {curve}));
    }
    EXPECT_EQ(m_pEntry->GetBufferData(), before);
    EXPECT_EQ(Records().size(), 1u);
    // InitEntry reports it.
    EXPECT_FALSE(m_ctrl->InitEntry(m_pEntry));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.front().contains(curve));

    // A stored record the INI does not list and whose sizes do not fit is not rebuilt.
    EditIni("SPColorVersion=1.2", "SPColorVersion=1.7");
    std::unique_ptr<tintcore::CSpecialColorInfoDataEntry> odd(FirstRecord()->Clone());
    // Value 8 of group 0 becomes 9 while the version stays 1.2, so the load finds no selection and
    // the save has only this record to work from.
    odd->SetParameter(8, 0, 9);
    m_pEntry->DeleteSpecialColorInfo();
    m_pEntry->GetSpecialColorInfoData()->AddTail(odd.release());
    m_pEntry->DataToBuffer();
    const QByteArray oddBytes = m_pEntry->GetBufferData();
    m_ctrl->LoadFromEntry(nullptr);
    EXPECT_THROW(m_ctrl->SaveToEntry(nullptr), CTWRException);
    EXPECT_EQ(m_pEntry->GetBufferData(), oddBytes);
}

TEST_F(SpecialColorInfoCtrlTest, ModelsWithoutASpecialColorSetWriteNoRecord)
{
    for (const QByteArray& keys : {QByteArray("SpecialColorInfoCount=1\r\nSpecialColorInfoID1=5\r\n"),
                                   QByteArray("SpecialColorInfoCount=0\r\n")}) {
        SCOPED_TRACE(keys.toStdString());
        SetSpecialColorKeys(keys);
        MakeCtrl();
        EXPECT_FALSE(m_ctrl->IsSpecialColorSet());
        ASSERT_TRUE(m_ctrl->InitEntry(m_pEntry));
        EXPECT_TRUE(Records().empty());
        EXPECT_TRUE(m_pEntry->IsComplete());
        m_ctrl.reset();
        m_profile.Clear();
        // SetSpecialColorKeys asserts that the demo keys are in the table, so the table must be
        // restored before the next pass. The controller and the profile go first, so that neither
        // is in use when restoring deletes the model data singleton.
        RestoreModelTable();
    }
    // Only ids of 1 count; a second id of 1 makes the set.
    SetSpecialColorKeys("SpecialColorInfoCount=2\r\nSpecialColorInfoID1=5\r\nSpecialColorInfoID2=1\r\n");
    EXPECT_TRUE(MakeCtrl()->IsSpecialColorSet());
}

TEST_F(SpecialColorInfoCtrlTest, MetallicControllerWritesAndReadsConditionRecords)
{
    Editable* ctrl = MakeCtrl<CSpecialColorInfoEditableCtrl>(true);
    EXPECT_EQ(ctrl->GetClassNumber(), 34);
    // Nothing stored yet; initialising and saving leave the entry alone.
    CSpecialColorInfoConditionData data;
    EXPECT_FALSE(ctrl->LoadConditionData(&data, nullptr));
    EXPECT_TRUE(ctrl->InitEntry(m_pEntry));
    EXPECT_TRUE(ctrl->SaveToEntry(nullptr));
    EXPECT_TRUE(Records().empty());
    EXPECT_FALSE(ctrl->WriteConditionData(nullptr, nullptr));

    SpecialColorInfoReader reader;
    // The result is the number of selections, here two, so index 1 below is the last of them,
    // version 1.3.
    ASSERT_EQ(reader.FindSelection(kUV, QStringLiteral("1OS720V"), QStringLiteral("0040200101"), QStringLiteral("WF0"), 6), 2);
    ASSERT_TRUE(reader.LoadConditions());
    CSpecialColorInfoConditionData chosen;
    // A copy, so the changed pattern value stays out of the reader's list.
    chosen.CopyFrom(*reader.GetConditions().at(1));
    chosen.SetMetallicPatternValue(70);
    ASSERT_TRUE(ctrl->WriteConditionData(&chosen, nullptr));
    EXPECT_EQ(m_pEntry->GetSpecialColorInfoData()->GetChangeMarker(), 1);
    EXPECT_TRUE(m_pEntry->IsComplete());
    const auto expected = CSpecialColorInfoRecord::WriteFromCondition(chosen);
    EXPECT_TRUE(*FirstRecord() == *expected);

    ASSERT_TRUE(ctrl->LoadConditionData(&data, nullptr));
    EXPECT_EQ(data.m_nVersion, kVersion13);
    EXPECT_EQ(data.GetMetallicPatternValue(), 70);
    EXPECT_EQ(data.m_arrCurves.size(), 2u);

    // Conversion for a scratch profile: a complete copy of a special-colour entry only.
    EXPECT_TRUE(ctrl->CanConvertFrom(tintcore::ENTRY_SPECIALCOLORINFO, false));
    EXPECT_FALSE(ctrl->CanConvertFrom(tintcore::ENTRY_MEDIAPROPERTY, false));
    // Cleared first, so that the copy's complete flag has to come from the conversion and not from
    // its source.
    m_pEntry->SetComplete(false);
    // ConvertFrom hands over a new entry, which the caller must delete.
    std::unique_ptr<tintcore::CProfileDataEntry> copy(ctrl->ConvertFrom(false, false, nullptr, m_pEntry));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsComplete());
    EXPECT_EQ(copy->GetBufferData(), m_pEntry->GetBufferData());
    tintcore::CMediaPropertyEntry media;
    EXPECT_EQ(ctrl->ConvertFrom(false, false, nullptr, &media), nullptr);
}

TEST_F(SpecialColorInfoCtrlTest, ImportRefusalsAreReportedAndChangeNothing)
{
    Ctrl* ctrl = MakeCtrl();
    ASSERT_TRUE(ctrl->InitEntry(m_pEntry));
    const QByteArray before = m_pEntry->GetBufferData();
    // m_strImportPath is still empty, which stands for a file choice the user gave up: false is
    // returned without a message.
    EXPECT_FALSE(ctrl->ImportFromFile()) << "cancelled";
    EXPECT_TRUE(m_messages.isEmpty());
    m_install.WriteFile(QStringLiteral("NotAProfile.icc"), "plain text");
    ctrl->m_strImportPath = m_install.Path(QStringLiteral("NotAProfile.icc"));
    EXPECT_FALSE(ctrl->ImportFromFile());
    ASSERT_EQ(m_messages.size(), 1);
    // The message names the file without its folder, although the import was given the full path.
    EXPECT_EQ(m_messages.front(), platform::Format(platform::LoadString(4004), {QStringLiteral("NotAProfile.icc")}));
    EXPECT_EQ(m_pEntry->GetBufferData(), before);
    EXPECT_EQ(ctrl->GetSelection(), 0);
}

} // namespace
} // namespace specialcolor::test
