/*
 * Builds the sample data the tests share. MakeFilledEntry creates one entry of a given type and
 * fills it through its concrete class, using MakeCurve and MakeIccProfile for the larger parts,
 * and MakeSampleProfile spreads such entries over the routes of a whole profile. The values are
 * fixed or computed from the type, index or ink number, so building twice gives the same data and
 * the tests can expect exact numbers. Changing a value or the order of entries here can therefore
 * break expectations in the test files. Functions that return a raw pointer leave its ownership to
 * the caller.
 */
#include "Samples.h"

#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ICMEntry.h"
#include "tintcore/ParameterEntries.h"

#include <lcms2.h>

using namespace tintcore;

namespace tintcore_test {

QByteArray MakeIccProfile(bool cmyk)
{
    cmsHPROFILE h;
    if (cmyk) {
        // A tiny CMYK -> Lab lookup table is enough for a profile the engine opens.
        h = cmsCreateProfilePlaceholder(nullptr);
        cmsSetProfileVersion(h, 2.1);
        cmsSetDeviceClass(h, cmsSigOutputClass);
        cmsSetColorSpace(h, cmsSigCmykData);
        cmsSetPCS(h, cmsSigLabData);
        cmsPipeline* lut = cmsPipelineAlloc(nullptr, 4, 3);
        // Two grid points for each of the four inks give 2 * 2 * 2 * 2 = 16 nodes with three
        // output values each.
        cmsUInt32Number grid[4] = {2, 2, 2, 2};
        cmsStage* clut = cmsStageAllocCLut16bitGranular(nullptr, grid, 4, 3, nullptr);
        // The pipeline takes the stage over, so freeing the pipeline frees both.
        cmsPipelineInsertStage(lut, cmsAT_END, clut);
        // The profile keeps its own copy of the pipeline, which is why it can be freed right away.
        cmsWriteTag(h, cmsSigAToB0Tag, lut);
        cmsPipelineFree(lut);
    } else {
        h = cmsCreate_sRGBProfile();
    }
    cmsUInt32Number size = 0;
    // With no memory given, the call just reports the size needed. The second call fills the
    // buffer.
    cmsSaveProfileToMem(h, nullptr, &size);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    cmsSaveProfileToMem(h, bytes.data(), &size);
    cmsCloseProfile(h);
    // The engine stamps the creation time: cleared, so equal profiles are equal bytes.
    for (int i = 24; i < 36; ++i)
        bytes[i] = 0;
    return bytes;
}

// The data type must be one that CreateCurveDataEntry accepts, because the result is used without
// a check for null.
CCurveDataEntry* MakeCurve(int dataType, int inkID, int extendInfo)
{
    CCurveDataEntry* c = CCurveDataEntry::CreateCurveDataEntry(dataType);
    c->SetInkID(inkID);
    // The two escaped bytes are an accented letter in UTF-8, so names outside ASCII are covered as
    // well.
    c->SetInkName(QByteArray("Ink \xc3\xa9") + QByteArray::number(inkID));
    c->SetDisplayRGB(0x00FF0000u + static_cast<COLORREF>(inkID));
    c->SetSlotNo(inkID + 1);
    c->SetExtendInfo(extendInfo);
    const long top = dataType == CURVE_8BIT ? 255 : 65535;
    // A ramp shifted by the ink number, so curves of different inks differ. The remainder keeps it
    // in range: for ink 1 the last point is 255 + 1 at 8 bits and 65535 + 1 at 16 bits, and both
    // wrap to 0.
    for (int i = 0; i < 256; ++i)
        c->AddPoint(dataType == CURVE_8BIT ? (i + inkID) % 256 : (257 * i + inkID) % 65536);
    c->SetMin(inkID);
    c->SetMax(top - inkID);
    return c;
}

static void FillCurves(CProfileCurveEntry* e, int dataType)
{
    e->GetCurveData()->SetUsedType(dataType);
    // Ink 2 gets the extend info 12 and the others 0, so the field is tested with more than one
    // value.
    for (int ink = 1; ink <= 4; ++ink)
        e->GetCurveData()->AddTail(MakeCurve(dataType, ink, ink == 2 ? 12 : 0));
}

std::vector<int> AllEntryTypes()
{
    std::vector<int> types;
    // Tries each number and keeps those the factory knows; the entry made for the trial is freed
    // at once.
    for (int t = 1; t <= 30; ++t) {
        std::unique_ptr<CProfileDataEntry> e(CProfileDataEntry::CreateDataEntry(t));
        if (e)
            types.push_back(t);
    }
    return types;
}

// Returns null for a type the factory does not know. The common fields are set first, then the
// first cast that succeeds picks the branch for the class.
CProfileDataEntry* MakeFilledEntry(int type)
{
    CProfileDataEntry* e = CProfileDataEntry::CreateDataEntry(type);
    if (!e)
        return nullptr;
    e->SetLabelString("label of " + QByteArray::number(type));
    // Derived from the type, so neighbouring entries differ: type 6 is complete, has format type 0
    // and the options 60 to 63, while type 7 is incomplete with format type 1 and 70 to 73.
    e->SetComplete(type % 2 == 0);
    e->SetFormatType(type % 3);
    for (int i = 0; i < 4; ++i)
        e->SetOptionValue(i, type * 10 + i);
    if (auto* c = dynamic_cast<CProfileCurveEntry*>(e)) {
        FillCurves(c, type == ENTRY_LINEARIZATION ? CURVE_8BIT : CURVE_16BIT);
    } else if (auto* m = dynamic_cast<CModelEntry*>(e)) {
        for (int i = 0; i < CModelEntry::TEXT_COUNT; ++i)
            m->SetText(i, "model text " + QByteArray::number(i));
        m->SetMediaName("Gloss \xe6\x97\xa5");
        m->SetSetFlag(true);
    } else if (auto* info = dynamic_cast<CInfoEntry*>(e)) {
        info->SetText(0, "first");
        info->SetText(1, "second");
        info->SetProfileName("My profile");
        info->SetCreatorName("Operator");
        // The product is cut to one byte, so it wraps past 255: 37 * 7 = 259 would be stored as 3.
        // The V3 file test computes the same pattern.
        for (int i = 0; i < CInfoEntry::RESUME_SIZE; ++i)
            info->GetResumeArea()[i] = static_cast<unsigned char>(i * 7);
    } else if (auto* icm = dynamic_cast<CICMEntry*>(e)) {
        // This entry starts from bytes, so they are set and parsed before the display flag is
        // changed.
        icm->SetBufferData(MakeIccProfile());
        icm->BufferToData();
        icm->SetDisplay(true);
    } else if (auto* t = dynamic_cast<CCalibrationTargetEntry*>(e)) {
        t->SetMeasurement(1700000000 + type, "CGATS.17\r\nNUMBER_OF_SETS 2\r\n");
    } else if (auto* ci = dynamic_cast<CCalibrationInfoEntry*>(e)) {
        for (int tbl = 0; tbl < 2; ++tbl)
            for (int r = 0; r < CCalibrationInfoEntry::ROW_COUNT; ++r)
                ci->GetTable(tbl)[r] = {r, 1.5 * r + tbl, 0.25 * r};
    } else if (auto* mk = dynamic_cast<CMaskDownLoadEntry*>(e)) {
        mk->Initialize();
        mk->SetTovaDataParameter(0, 3);
        mk->SetTovaDataParameter(1, 6);
        mk->GetTovaData(3)->aParam[0] = 2;
        tagTovaDatas* six = mk->GetTovaData(6);
        six->wMaskID = 0x1234;
        six->byMaskValue1 = 1;
        six->byMaskValue2 = 2;
        six->SetName("Mask name");
        six->nMarker = 1;
        mk->GetTovaHeader().nRequiredVersion[0] = 5;
    } else if (auto* mp = dynamic_cast<CMediaPropertyEntry*>(e)) {
        // Three values, of which index 1 is not set here. The profile access test reads 45 at
        // index 2 and expects index 3 to be refused.
        auto* heaters = CMediaPropertyDataEntry::CreateMediaPropertyDataEntry(2, 3);
        heaters->SetParameter(0, 40);
        heaters->SetParameter(2, 45);
        mp->GetMediaPropertyData()->AddTail(heaters);
        auto* wave = CMediaPropertyDataEntry::CreateMediaPropertyDataEntry(5, 0);
        wave->SetParameter(0, 7);
        mp->GetMediaPropertyData()->AddTail(wave);
    } else if (auto* lp = dynamic_cast<CLargeParameterEntry*>(e)) {
        // Two arrays of 6 and 4 values. In SetParameter the index comes first and the array
        // second, so -5 goes to index 3 of the second array.
        const int sizes[] = {6, 4};
        auto* rec = CLargeParameterDataEntry::CreateLargeParameterDataEntry(2, sizes, 2);
        rec->SetParameter(1, 0, 77);
        rec->SetParameter(3, 1, -5);
        rec->SetCountValue(1);
        lp->GetLargeParameterData()->AddTail(rec);
    } else if (auto* sc = dynamic_cast<CSpecialColorInfoEntry*>(e)) {
        auto* rec = CSpecialColorInfoDataEntry::CreateSpecialColorInfoDataEntry(1, 17, 10);
        rec->SetPatternCount(1);
        rec->SetParameter(0, 0, 68);
        rec->SetParameter(1, 0, 0x10002);
        CCurveData vd;
        vd.SetUsedType(CURVE_16BIT);
        vd.AddTail(MakeCurve(CURVE_16BIT, 133, 3));
        rec->AddTailVD(&vd, 1234);
        sc->GetSpecialColorInfoData()->AddTail(rec);
        sc->GetSpecialColorInfoData()->SetChangeMarker(1);
    } else if (auto* cont = dynamic_cast<CContainerEntry*>(e)) {
        cont->GetContainerData() = {1, 1700000000, QStringLiteral("Comment \u00e9")};
        // The recursion ends at this level, because none of these three types is a container
        // itself.
        for (int child : {21, 22, 24})
            cont->SetProfileDataEntry(MakeFilledEntry(child));
    } else {
        // Opaque types: arbitrary bytes, kept as they are.
        QByteArray raw;
        // Just the low byte of the product is kept, and the factor makes the bytes depend on the
        // type.
        for (int i = 0; i < 40; ++i)
            raw.append(static_cast<char>(i * type));
        e->SetBufferData(raw);
    }
    // Has to come last: it packs what the branches above put into the model, so that GetBufferData
    // agrees with it.
    e->DataToBuffer();
    return e;
}

// The V3 form fills routes 4, 8, 0x100, 0x200, 0x400 and 0x800, and the other form routes 1 and 2.
// Route 1 makes the second form an ICC root, which the V3 form is not.
std::unique_ptr<CProfileData> MakeSampleProfile(bool v3)
{
    auto p = std::make_unique<CProfileData>();
    _tagDeviceProfileInfo& info = p->GetProfileInfo();
    info.nHeaderVersion = v3 ? 3 : 1;
    info.nMajorVersion = v3 ? 3 : 1;
    info.nHeaderValue = v3 ? 30 : 0;
    info.nPass = 8;
    info.nDirection = 0;
    info.nProcessKind = 3;
    info.strPrinterLabel = "Printer";
    info.strMediaCodeV2 = "012345678";
    info.aPassValues = {4, 8, 16};
    info.nModelCode[0] = 1234;
    info.strModelCode[0] = QStringLiteral("1234");
    info.nInkSetCode[0] = 1;
    info.nScanResolution = 720;
    info.nFeedResolution = 1440;
    info.nDotKind = 2;
    // As a number the code loses the leading zero that the text above has. The round-trip test
    // expects the reader to give the text back with nine digits.
    info.nMediaCode = 12345678;
    info.strMediaNameIN = QStringLiteral("Film");
    // The pointer leads to the profile's own array, so the two assignments below fill the profile
    // directly.
    tagMedia* media = p->CreateMediaInfoArray(2);
    media[0] = {17, QStringLiteral("\u65e5\u672c")};
    media[1] = {9, QStringLiteral("Film EN")};
    info.strCreator = QStringLiteral("VIRODv1B2");
    info.nMaskID = 7;
    info.strMaskName = QStringLiteral("Mask");
    info.byMaskDownLoad = 1;
    info.nWaveForm = 3;
    p->SetProcessDataType(v3 ? 2 : 1);

    const int main = v3 ? ROUTE_4 : ROUTE_1;
    // The order here is the order within the route, and the tests expect type 1 at index 0. Types
    // 19 to 26 are missing because the calibration data goes into the history on route 0x200.
    for (int t : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 27, 28, 30})
        p->SetProfileDataEntry(MakeFilledEntry(t), main);
    if (!v3) {
        p->SetProfileDataEntry(MakeFilledEntry(6), ROUTE_2);
        return p;
    }
    p->SetProfileDataEntry(MakeFilledEntry(3), ROUTE_8);
    p->SetProfileDataEntry(MakeFilledEntry(18), ROUTE_100);
    auto* history = static_cast<CCalibrationHistoryEntry*>(CProfileDataEntry::CreateDataEntry(19));
    history->SetProfileDataEntry(MakeFilledEntry(21));
    for (int k = 0; k < 2; ++k) {
        auto* c = static_cast<CContainerEntry*>(CProfileDataEntry::CreateDataEntry(20));
        // The next number is read before the container is added, so the two containers get 0 and
        // 1.
        c->SetOptionInfo(history->GetNextID());
        for (int child = 21; child <= 26; ++child)
            c->SetProfileDataEntry(MakeFilledEntry(child));
        c->GetContainerData() = {k + 1, 1700000000 + k, QStringLiteral("run %1").arg(k)};
        history->SetProfileDataEntry(c);
    }
    // Runs after the last child has been added, so that the history's buffer holds the basis and
    // both containers when the profile takes it over.
    history->RefreshHistory();
    p->SetProfileDataEntry(history, ROUTE_200);
    p->SetProfileDataEntry(MakeFilledEntry(28), ROUTE_400);
    p->SetProfileDataEntry(MakeFilledEntry(30), ROUTE_800);
    return p;
}

} // namespace tintcore_test
