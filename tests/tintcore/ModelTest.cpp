/*
 * Checks the in-memory model without touching files: curves and their lists, entries nested in
 * containers, and profiles with their routes. Much of it is about ownership. A list, container or
 * profile that accepts a raw pointer owns it from then on, a refused pointer stays with the
 * caller, and a Remove call hands the object back, which is why the tests put such results into a
 * unique_ptr. The other main subjects are copies that must not share objects with their source,
 * and the order in which a container's model and its buffer are brought into line.
 */
#include "Samples.h"

#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tintcore;
using tintcore_test::MakeCurve;
using tintcore_test::MakeFilledEntry;

TEST(TintcoreCurve, PointsAreCheckedAgainstTheDataType)
{
    struct Case { int type; long value; bool ok; };
    // Each type is tried at its limits and just past them: 257 * 255 is exactly 65535, and where
    // long has 64 bits 0x80000000L is 2147483648, one more than a signed 32-bit value can hold.
    const Case cases[] = {
        {CURVE_8BIT, 0, true},       {CURVE_8BIT, 255, true},      {CURVE_8BIT, 256, false},
        {CURVE_8BIT, -1, false},     {CURVE_16BIT, 65535, true},   {CURVE_16BIT, 65536, false},
        {CURVE_16BIT, 257 * 255, true}, {CURVE_32BIT, -5, true},   {CURVE_32BIT, 0x7FFFFFFF, true},
        {CURVE_32BIT, 0x80000000L, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CCurveDataEntry> e(CCurveDataEntry::CreateCurveDataEntry(c.type));
        EXPECT_EQ(e->AddPoint(c.value), c.ok) << c.type << " " << c.value;
        // A refused point is not stored in any form, so the count stays 0 and reading index 0
        // fails too.
        EXPECT_EQ(e->GetPointCount(), c.ok ? 1 : 0);
        long read = -99;
        EXPECT_EQ(e->GetPoint(0, read), c.ok);
        if (c.ok) {
            EXPECT_EQ(read, c.value);
        }
    }
    // A type is not a number of bits: 8 is refused just like 0, 3 and -1.
    for (int bad : {0, 3, 8, -1})
        EXPECT_EQ(CCurveDataEntry::CreateCurveDataEntry(bad), nullptr);
}

TEST(TintcoreCurve, IdentityCurvesAt8And16Bits)
{
    for (int type : {CURVE_8BIT, CURVE_16BIT}) {
        std::unique_ptr<CCurveDataEntry> e(CCurveDataEntry::CreateCurveDataEntry(type));
        // The factor 257 spreads 0 to 255 over the full 16-bit range: 10 becomes 2570 and 255
        // becomes 65535.
        for (int i = 0; i < 256; ++i)
            ASSERT_TRUE(e->AddPoint(type == CURVE_8BIT ? i : 257 * i));
        // The type also serves as the number of bytes per value here, so 256 points take 256 bytes
        // at 8 bits and 512 at 16.
        EXPECT_EQ(e->GetValueBufferSize(), 256 * type);
        long v;
        EXPECT_TRUE(e->GetPoint(255, v));
        EXPECT_EQ(v, type == CURVE_8BIT ? 255 : 65535);
        // Reading or storing out of range is refused and changes nothing.
        EXPECT_FALSE(e->GetPoint(256, v));
        EXPECT_FALSE(e->GetPoint(-1, v));
        EXPECT_FALSE(e->SetPoint(256, 0));
        // The index is valid but the value is one too large, and the read below shows that point
        // 10 kept its old value.
        EXPECT_FALSE(e->SetPoint(10, type == CURVE_8BIT ? 256 : 65536));
        EXPECT_TRUE(e->GetPoint(10, v));
        EXPECT_EQ(v, type == CURVE_8BIT ? 10 : 2570);
        if (type == CURVE_16BIT) {
            // The buffer can be read as a plain array of 16-bit values, where index 1 holds 257 *
            // 1.
            EXPECT_EQ(static_cast<const std::uint16_t*>(e->GetValueBuffer())[1], 257);
        }
    }
}

TEST(TintcoreCurve, FindByInkAndByInkAndExtendInfo)
{
    CCurveData data;
    // Two curves share ink 1 and differ in the extend info. The search by ink alone returns the
    // first of them, while the search with both numbers needs both to match, so ink 2 with 14
    // finds nothing.
    data.AddTail(MakeCurve(CURVE_16BIT, 1, 3));
    data.AddTail(MakeCurve(CURVE_16BIT, 1, 4));
    data.AddTail(MakeCurve(CURVE_16BIT, 2, 12));
    EXPECT_EQ(data.FindInkIDEntry(1), data.GetAt(0));
    EXPECT_EQ(data.FindInkIDEntryonSize(1, 4), data.GetAt(1));
    EXPECT_EQ(data.FindInkIDEntryonSize(2, 12), data.GetAt(2));
    EXPECT_EQ(data.FindInkIDEntryonSize(2, 14), nullptr);
    EXPECT_EQ(data.FindInkIDEntry(9), nullptr);

    POSITION pos = data.GetHeadPosition();
    int walked = 0;
    // GetNext returns the curve at pos and then moves pos on, and pos turns null after the last
    // curve.
    while (pos)
        EXPECT_EQ(data.GetNext(pos), data.GetAt(walked++));
    EXPECT_EQ(walked, 3);
}

TEST(TintcoreCurve, CopyIsDeep)
{
    CCurveData a;
    a.SetUsedType(CURVE_16BIT);
    a.AddTail(MakeCurve(CURVE_16BIT, 1));
    CCurveData b;
    b.AddTail(MakeCurve(CURVE_8BIT, 9));
    // Copies from a into b. The curve of ink 9 already in b has to go, or the two would not be
    // equal.
    a.Copy(&b);
    EXPECT_EQ(b, a);
    EXPECT_NE(b.GetAt(0), a.GetAt(0));
    a.GetAt(0)->SetInkID(42);
    EXPECT_EQ(b.GetAt(0)->GetInkID(), 1);
    // The same curve twice would be freed twice: refused.
    EXPECT_FALSE(a.AddTail(a.GetAt(0)));
    EXPECT_FALSE(a.AddTail(nullptr));
    // RemoveAt gives the curve back to the caller, who has to free it.
    std::unique_ptr<CCurveDataEntry> taken(a.RemoveAt(0));
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.RemoveAt(0), nullptr);
}

TEST(TintcoreContainer, OwnershipIsHandedOverAndBack)
{
    auto history = std::unique_ptr<CContainerEntry>(
        static_cast<CContainerEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY)));
    // The raw pointer stays useful for comparisons after the history has taken the entry over,
    // because the entry itself is not copied.
    CProfileDataEntry* basis = MakeFilledEntry(21);
    EXPECT_TRUE(history->SetProfileDataEntry(basis));
    EXPECT_FALSE(history->SetProfileDataEntry(basis)); // held already
    // A container that held itself would be its own owner, so this is refused as well.
    EXPECT_FALSE(history->SetProfileDataEntry(history.get()));
    EXPECT_EQ(history->GetNextID(), 0);
    for (int k = 0; k < 3; ++k) {
        CProfileDataEntry* c = CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONCONTAINER);
        // The number is taken before the container goes in, so the three get 0, 1 and 2. The basis
        // entry does not count, as the check for 0 above shows.
        c->SetOptionInfo(history->GetNextID());
        history->SetProfileDataEntry(c);
    }
    EXPECT_EQ(history->GetNextID(), 3);
    EXPECT_EQ(history->GetEntryCount(), 4);
    EXPECT_EQ(history->GetProfileDataEntry(0), basis);
    // The second argument counts within the type: 2 is the third calibration container, which sits
    // at index 3 of the whole list behind the basis.
    EXPECT_EQ(history->GetProfileDataEntry(ENTRY_CALIBRATIONCONTAINER, 2)->GetOptionInfo(), 2);
    EXPECT_EQ(history->GetProfileDataEntry(ENTRY_CALIBRATIONCONTAINER, 3), nullptr);
    EXPECT_EQ(history->GetProfileDataEntry(4), nullptr);

    std::unique_ptr<CProfileDataEntry> removed(history->RemoveProfileDataEntry(1));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->GetOptionInfo(), 0);
    EXPECT_EQ(history->GetEntryCount(), 3);
    // Once removed, the entry is no longer held, so asking for it again gives null, as an index
    // past the end does.
    EXPECT_EQ(history->RemoveProfileDataEntry(removed.get()), nullptr);
    EXPECT_EQ(history->RemoveProfileDataEntry(7), nullptr);
    // The history frees the rest, the test frees the removed one: ASan sees no double free.
}

TEST(TintcoreContainer, PrepareAndRefreshKeepChildrenOrderAndObjects)
{
    std::unique_ptr<CCalibrationHistoryEntry> history(new CCalibrationHistoryEntry);
    // The history was made with new instead of CreateDataEntry, so its type is set by hand.
    history->SetUsedType(ENTRY_CALIBRATIONHISTORY);
    history->SetProfileDataEntry(MakeFilledEntry(21));
    auto* container = static_cast<CContainerEntry*>(MakeFilledEntry(20));
    history->SetProfileDataEntry(container);
    // Packs the children into the history's own buffer, which is then the reference for the
    // comparison after the edit.
    ASSERT_TRUE(history->RefreshHistory());
    EXPECT_TRUE(history->IsComplete());
    const QByteArray saved = history->GetBufferData();

    // An edit of a grandchild's model reaches the history's buffer on refresh.
    auto* info = static_cast<CCalibrationInfoEntry*>(container->GetProfileDataEntry(ENTRY_CALIBRATIONINFO, 0));
    // MakeFilledEntry fills this row with 7, 11.5 and 1.75, so 9.5 is a real change and the bytes
    // have to differ.
    info->GetTable(1)[7].dDeltaE = 9.5;
    ASSERT_TRUE(history->RefreshHistory());
    EXPECT_NE(history->GetBufferData(), saved);

    // Parsing the same structure again keeps the objects that callers bound.
    ASSERT_TRUE(history->BufferToData());
    // Comparing pointers shows that parsing updated the existing children in place. Had they been
    // replaced, container and info would point to freed objects.
    EXPECT_EQ(history->GetProfileDataEntry(1), container);
    EXPECT_EQ(container->GetProfileDataEntry(ENTRY_CALIBRATIONINFO, 0), info);
    EXPECT_EQ(info->GetTable(1)[7].dDeltaE, 9.5);
    EXPECT_EQ(container->GetContainerData().strComment, QStringLiteral("Comment \u00e9"));

    // A history read from bytes alone is prepared before its children are walked.
    CCalibrationHistoryEntry read;
    // This stores the bytes without parsing them, so the history has no children until
    // PrepareHistory has run.
    read.SetBufferData(history->GetBufferData());
    EXPECT_EQ(read.GetEntryCount(), 0);
    ASSERT_TRUE(read.PrepareHistory());
    ASSERT_EQ(read.GetEntryCount(), 2);
    EXPECT_EQ(read.GetProfileDataEntry(0)->GetUsedType(), 21);
    EXPECT_TRUE(dynamic_cast<CCalibrationContainerEntry*>(read.GetProfileDataEntry(1)));
    auto* readContainer = static_cast<CContainerEntry*>(read.GetProfileDataEntry(1));
    EXPECT_EQ(readContainer->GetContainerData(), container->GetContainerData());
    // MakeFilledEntry(20) puts in the children 21, 22 and 24.
    EXPECT_EQ(readContainer->GetEntryCount(), 3);
}

TEST(TintcoreProfile, RoutesAreKeptInTheirFixedOrder)
{
    CProfileData p;
    // The routes are added out of order on purpose, and the walk below has to give them in
    // ascending order.
    for (int route : {0x800, 4, 0x200, 1, 0x100})
        ASSERT_TRUE(p.SetProfileDataEntry(MakeFilledEntry(2), route));
    std::unique_ptr<CProfileDataEntry> refused(MakeFilledEntry(2));
    EXPECT_FALSE(p.SetProfileDataEntry(refused.get(), 3)); // not a route: the caller keeps it
    std::vector<int> order;
    POSITION pos = p.GetRouteStartPos();
    while (pos)
        order.push_back(p.GetNextRoute(pos)->GetRouteID());
    EXPECT_EQ(order, (std::vector<int>{1, 4, 0x100, 0x200, 0x800}));
    // The routes are bits: 1 + 4 + 0x100 + 0x200 + 0x800 is 0xB05.
    EXPECT_EQ(p.GetSpecifiedRoutes(), 0xB05);
    EXPECT_TRUE(p.IsSpecifiedRoute(0x200));
    EXPECT_FALSE(p.IsSpecifiedRoute(8));
}

TEST(TintcoreProfile, LookupsOwnershipAndDeepCopy)
{
    auto p = tintcore_test::MakeSampleProfile();
    EXPECT_TRUE(p->IsV3());
    EXPECT_TRUE(p->IsGrayBalance());
    // The search over all routes has to find the same object as the lookup by route 8 and type 3,
    // the one place where the sample has this type.
    EXPECT_EQ(p->GetProfileDataEntryFromList(ENTRY_VARIABLEINKLIMIT), p->GetProfileDataEntry(8, 3));
    // Calibration children live inside the history and are not found at the top level.
    EXPECT_EQ(p->GetProfileDataEntryFromList(ENTRY_CALIBRATIONCONTAINER), nullptr);
    EXPECT_EQ(p->GetProfileDataEntryFromList(ENTRY_CALIBRATIONINFO), nullptr);
    EXPECT_NE(p->GetProfileDataEntryFromList(ENTRY_CALIBRATIONHISTORY), nullptr);
    EXPECT_EQ(p->GetProfileDataEntry(0x200, 6), nullptr);
    CProfileRoute* route4 = p->GetProfileRoute(4);
    ASSERT_TRUE(route4);
    // Relies on MakeSampleProfile adding type 1 to route 4 before the others.
    EXPECT_EQ(route4->GetEntry(ENTRY_MODEL), route4->GetAt(0));

    CProfileDataEntry* e = p->GetProfileDataEntry(4, ENTRY_INFO);
    // An entry belongs to one route at a time, so it is refused on route 8 while route 4 holds it.
    EXPECT_FALSE(p->SetProfileDataEntry(e, 8)); // held already
    std::unique_ptr<CProfileDataEntry> back(p->RemoveProfileDataEntry(e));
    EXPECT_EQ(back.get(), e);
    EXPECT_EQ(p->GetProfileDataEntryFromList(ENTRY_INFO), nullptr);

    CProfileData copy;
    p->Copy(&copy);
    EXPECT_EQ(copy.GetSpecifiedRoutes(), p->GetSpecifiedRoutes());
    EXPECT_EQ(copy.GetProfileInfo().aMedia, p->GetProfileInfo().aMedia);
    EXPECT_EQ(copy.GetProfileInfo().strModelCode[0], QStringLiteral("1234"));
    CProfileDataEntry* orig = p->GetProfileDataEntry(4, 6);
    CProfileDataEntry* dup = copy.GetProfileDataEntry(4, 6);
    EXPECT_NE(orig, dup);
    EXPECT_EQ(orig->GetBufferData(), dup->GetBufferData());
    p.reset(); // the copy stands alone
    // Reads the curves after their source is gone, so a copy that shared them would touch freed
    // memory. FillCurves adds four.
    EXPECT_EQ(static_cast<CProfileCurveEntry*>(dup)->GetCurveData()->GetCount(), 4);
}

TEST(TintcoreProfile, InformationRecordIsDeepCopyable)
{
    _tagDeviceProfileInfo a;
    // The pointer leads into the record's own media array, so writing through m changes a.aMedia.
    // An array of size 0 gives null instead.
    tagMedia* m = a.CreateMediaInfoArray(2);
    m[0] = {17, QStringLiteral("JP")};
    a.aPassValues = {1, 2};
    _tagDeviceProfileInfo b = a;
    a.aMedia[0].strName = QStringLiteral("changed");
    a.aPassValues[0] = 9;
    EXPECT_EQ(b.aMedia[0].strName, QStringLiteral("JP"));
    EXPECT_EQ(b.aPassValues[0], 1);
    EXPECT_EQ(a.CreateMediaInfoArray(0), nullptr);
    a.nScanResolution = 720;
    a.nFeedResolution = 1440;
    EXPECT_EQ(a.GetValue(6), 720);
    EXPECT_EQ(a.GetValue(9), 1440);
    // An unknown index gives 0 rather than an error.
    EXPECT_EQ(a.GetValue(99), 0);
}
