// Writes the demo installation's input profiles (an RGB display profile and a CMYK printer
// profile) and, given a second folder, the dummy printer profiles a new device profile starts
// with (CMYK; CMYK with orange and green; CMYK with orange), all built from plain formulas, so
// that the demo carries no outside colour data.
//
//     demo-icc <folder> [<dummy folder>]
//         writes <folder>/RGB/Office RGB.icc and <folder>/CMYK/Press CMYK.icc, and
//         <dummy folder>/Dummy.icc, DummyHiFi.icc and DummyCMYKO.icc

#include <lcms2.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

void SetText(cmsHPROFILE profile, cmsTagSignature tag, const char* text)
{
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text);
    cmsWriteTag(profile, tag, mlu);
    cmsMLUfree(mlu);
}

// CMYK to Lab: subtractive mixing of three ideal inks, black on top.
int CmykToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void*)
{
    const double c = in[0] / 65535.0, m = in[1] / 65535.0, y = in[2] / 65535.0, k = in[3] / 65535.0;
    const double r = (1 - c) * (1 - k), g = (1 - m) * (1 - k), b = (1 - y) * (1 - k);
    cmsCIEXYZ xyz;
    auto lin = [](double v) { return std::pow(v, 2.2); };
    xyz.X = 0.4361 * lin(r) + 0.3851 * lin(g) + 0.1431 * lin(b);
    xyz.Y = 0.2225 * lin(r) + 0.7169 * lin(g) + 0.0606 * lin(b);
    xyz.Z = 0.0139 * lin(r) + 0.0971 * lin(g) + 0.7141 * lin(b);
    cmsCIELab lab;
    cmsXYZ2Lab(cmsD50_XYZ(), &lab, &xyz);
    cmsFloat2LabEncoded(out, &lab);
    return 1;
}

// Lab to CMYK: the inverse of the above with full gray replacement.
int LabToCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void*)
{
    cmsCIELab lab;
    cmsLabEncoded2Float(&lab, in);
    cmsCIEXYZ xyz;
    cmsLab2XYZ(cmsD50_XYZ(), &xyz, &lab);
    auto gam = [](double v) { return std::pow(std::clamp(v, 0.0, 1.0), 1 / 2.2); };
    const double r = gam(3.1339 * xyz.X - 1.6169 * xyz.Y - 0.4907 * xyz.Z);
    const double g = gam(-0.9785 * xyz.X + 1.9160 * xyz.Y + 0.0334 * xyz.Z);
    const double b = gam(0.0720 * xyz.X - 0.2290 * xyz.Y + 1.4057 * xyz.Z);
    const double k = 1 - std::max({r, g, b});
    const double d = k < 1 ? 1 - k : 1;
    const double cmyk[4] = {(1 - r - k) / d, (1 - g - k) / d, (1 - b - k) / d, k};
    for (int i = 0; i < 4; ++i)
        out[i] = cmsUInt16Number(std::lround(std::clamp(cmyk[i], 0.0, 1.0) * 65535));
    return 1;
}

// n inks to Lab: CMYK as above, orange (ink 5) and green (ink 6) absorbing as their names say.
int InksToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    const int inks = *static_cast<const int*>(cargo);
    cmsUInt16Number cmyk[4] = {in[0], in[1], in[2], in[3]};
    const double o = inks > 4 ? in[4] / 65535.0 : 0, g = inks > 5 ? in[5] / 65535.0 : 0;
    cmyk[1] =
        cmsUInt16Number(std::lround(std::min(65535.0, cmyk[1] + 0.5 * o * 65535 * (1 - cmyk[1] / 65535.0))));
    cmyk[2] = cmsUInt16Number(
        std::lround(std::min(65535.0, cmyk[2] + (o + 0.8 * g) * 65535 * (1 - cmyk[2] / 65535.0))));
    cmyk[0] = cmsUInt16Number(std::lround(std::min(65535.0, cmyk[0] + g * 65535 * (1 - cmyk[0] / 65535.0))));
    return CmykToLab(cmyk, out, nullptr);
}

// Lab to n inks: CMYK only, the extra inks left empty.
int LabToInks(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    const int inks = *static_cast<const int*>(cargo);
    LabToCmyk(in, out, nullptr);
    for (int i = 4; i < inks; ++i)
        out[i] = 0;
    return 1;
}

cmsPipeline* Table(int inputs, int outputs, cmsSAMPLER16 sampler, int grid = 9, void* cargo = nullptr)
{
    cmsPipeline* pipe = cmsPipelineAlloc(nullptr, cmsUInt32Number(inputs), cmsUInt32Number(outputs));
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, cmsUInt32Number(grid), cmsUInt32Number(inputs),
                                            cmsUInt32Number(outputs), nullptr);
    cmsStageSampleCLut16bit(clut, sampler, cargo, 0);
    cmsPipelineInsertStage(pipe, cmsAT_END, clut);
    return pipe;
}

// A printer profile of the colour space from its two tables (both freed here).
cmsHPROFILE MakeOutput(cmsColorSpaceSignature space, cmsPipeline* a2b, cmsPipeline* b2a,
                       const char* description)
{
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 2.1);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, space);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsWriteTag(profile, cmsSigAToB0Tag, a2b);
    cmsWriteTag(profile, cmsSigBToA0Tag, b2a);
    cmsWriteTag(profile, cmsSigBToA1Tag, b2a);
    cmsWriteTag(profile, cmsSigBToA2Tag, b2a);
    cmsPipelineFree(a2b);
    cmsPipelineFree(b2a);
    SetText(profile, cmsSigProfileDescriptionTag, description);
    return profile;
}

cmsHPROFILE MakeCmyk()
{
    return MakeOutput(cmsSigCmykData, Table(4, 3, CmykToLab), Table(3, 4, LabToCmyk), "Press CMYK (demo)");
}

// A dummy printer profile of 4, 5 or 6 inks; coarse tables keep the files small.
cmsHPROFILE MakeDummy(int inks, const char* description)
{
    static const cmsColorSpaceSignature spaces[] = {cmsSigCmykData, cmsSigMCH5Data, cmsSigMCH6Data};
    return MakeOutput(spaces[inks - 4], Table(inks, 3, InksToLab, inks == 4 ? 5 : 3, &inks),
                      Table(3, inks, LabToInks, 5, &inks), description);
}

cmsHPROFILE MakeRgb()
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsSetProfileVersion(profile, 2.1);
    SetText(profile, cmsSigProfileDescriptionTag, "Office RGB (demo)");
    return profile;
}

bool Save(cmsHPROFILE profile, const QString& path)
{
    SetText(profile, cmsSigCopyrightTag, "Demo data, free to use");
    cmsUInt32Number size = 0;
    bool ok = cmsSaveProfileToMem(profile, nullptr, &size) && size > 0;
    std::vector<char> bytes(size);
    ok = ok && cmsSaveProfileToMem(profile, bytes.data(), &size) && size >= 36;
    cmsCloseProfile(profile);
    // A fixed creation date (2026-01-01 00:00:00), so that the same program writes the same bytes.
    if (ok) {
        const unsigned char date[12] = {0x07, 0xEA, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
        std::copy(std::begin(date), std::end(date), bytes.begin() + 24);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    ok = ok && file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(size)) == qint64(size) &&
         file.commit();
    if (!ok)
        std::fprintf(stderr, "demo-icc: cannot write %s\n", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: demo-icc <folder> [<dummy folder>]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = Save(MakeRgb(), folder.filePath(QStringLiteral("RGB/Office RGB.icc")));
    ok = Save(MakeCmyk(), folder.filePath(QStringLiteral("CMYK/Press CMYK.icc"))) && ok;
    if (argc == 3) {
        const QDir dummies(QString::fromLocal8Bit(argv[2]));
        ok = Save(MakeDummy(4, "Dummy CMYK (demo)"), dummies.filePath(QStringLiteral("Dummy.icc"))) && ok;
        ok = Save(MakeDummy(6, "Dummy CMYKOG (demo)"), dummies.filePath(QStringLiteral("DummyHiFi.icc"))) &&
             ok;
        ok = Save(MakeDummy(5, "Dummy CMYKO (demo)"), dummies.filePath(QStringLiteral("DummyCMYKO.icc"))) &&
             ok;
    }
    return ok ? 0 : 1;
}
