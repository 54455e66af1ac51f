// Writes the demo installation's input profiles (an RGB display profile and a CMYK printer
// profile), given a second folder the dummy printer profiles a new device profile starts with
// (CMYK; CMYK with orange and green; CMYK with orange), and given a third the profile of the
// simulated press the simulated instrument reads printed charts through, all built from plain
// formulas, so that the demo carries no outside colour data.
//
//     demo-icc <folder> [<dummy folder> [<instrument folder>]]
//         writes <folder>/RGB/Office RGB.icc and <folder>/CMYK/Press CMYK.icc,
//         <dummy folder>/Dummy.icc, DummyHiFi.icc and DummyCMYKO.icc, and
//         <instrument folder>/Press.icc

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

// The simulated press: process inks on a slightly blue-white coated paper. Each ink passes a
// share of the light in three bands (red, green, blue) where it lies, unwanted absorptions
// included; overprints multiply (coverage is what the press laid down, after its dot gain).
constexpr double kPaper[3] = {0.89, 0.90, 0.92};
constexpr double kInkPass[4][3] = {
    {0.06, 0.38, 0.82},  // cyan
    {0.80, 0.08, 0.40},  // magenta
    {0.92, 0.80, 0.07},  // yellow
    {0.04, 0.04, 0.045}, // black
};

// The share of light the surface sends back before it reaches the ink: no print is darker.
constexpr double kSurface = 0.008;

// The paper's own white, and a colour as the press prints it, both absolute (D50).
cmsCIEXYZ PressXYZ(const double ink[4])
{
    double band[3];
    for (int b = 0; b < 3; ++b) {
        double passed = kPaper[b] - kSurface;
        for (int i = 0; i < 4; ++i)
            passed *= 1 - std::clamp(ink[i], 0.0, 1.0) * (1 - kInkPass[i][b]);
        band[b] = kSurface + passed;
    }
    return {0.4361 * band[0] + 0.3851 * band[1] + 0.1431 * band[2],
            0.2225 * band[0] + 0.7169 * band[1] + 0.0606 * band[2],
            0.0139 * band[0] + 0.0971 * band[1] + 0.7141 * band[2]};
}

cmsCIEXYZ PaperXYZ()
{
    const double none[4] = {0, 0, 0, 0};
    return PressXYZ(none);
}

// The tables hold media-relative colour (the paper is the white), as the ICC has it.
cmsCIELab PressLab(const double ink[4])
{
    const cmsCIEXYZ xyz = PressXYZ(ink), paper = PaperXYZ(), &d50 = *cmsD50_XYZ();
    const cmsCIEXYZ relative{xyz.X * d50.X / paper.X, xyz.Y * d50.Y / paper.Y, xyz.Z * d50.Z / paper.Z};
    cmsCIELab lab;
    cmsXYZ2Lab(&d50, &lab, &relative);
    return lab;
}

// Lab of a version 2 table.
int PressToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void*)
{
    const double ink[4] = {in[0] / 65535.0, in[1] / 65535.0, in[2] / 65535.0, in[3] / 65535.0};
    const cmsCIELab lab = PressLab(ink);
    cmsFloat2LabEncodedV2(out, &lab);
    return 1;
}

// Lab to the press's inks: black from the lightness (none above L* 70), then cyan, magenta and
// yellow by Gauss-Newton steps on the model, kept inside 0 .. 1.
int LabToPress(const cmsUInt16Number in[], cmsUInt16Number out[], void*)
{
    cmsCIELab want;
    cmsLabEncoded2FloatV2(&want, in);
    double ink[4] = {0.3, 0.3, 0.3, std::pow(std::clamp((70 - want.L) / 70, 0.0, 1.0), 1.5) * 0.9};
    for (int step = 0; step < 30; ++step) {
        const cmsCIELab at = PressLab(ink);
        const double r[3] = {at.L - want.L, at.a - want.a, at.b - want.b};
        double j[3][3];
        for (int c = 0; c < 3; ++c) {
            double moved[4] = {ink[0], ink[1], ink[2], ink[3]};
            moved[c] += 1e-4;
            const cmsCIELab d = PressLab(moved);
            j[0][c] = (d.L - at.L) / 1e-4;
            j[1][c] = (d.a - at.a) / 1e-4;
            j[2][c] = (d.b - at.b) / 1e-4;
        }
        // Solve J^T J x = J^T r with a little damping.
        double a[3][3], g[3];
        for (int p = 0; p < 3; ++p) {
            g[p] = 0;
            for (int k = 0; k < 3; ++k)
                g[p] += j[k][p] * r[k];
            for (int q = 0; q < 3; ++q) {
                a[p][q] = p == q ? 1e-3 : 0;
                for (int k = 0; k < 3; ++k)
                    a[p][q] += j[k][p] * j[k][q];
            }
        }
        const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        if (std::abs(det) < 1e-12)
            break;
        for (int c = 0; c < 3; ++c) {
            double m[3][3];
            for (int p = 0; p < 3; ++p)
                for (int q = 0; q < 3; ++q)
                    m[p][q] = q == c ? g[p] : a[p][q];
            const double x = (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                              m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                              m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0])) /
                             det;
            ink[c] = std::clamp(ink[c] - x, 0.0, 1.0);
        }
    }
    for (int i = 0; i < 4; ++i)
        out[i] = cmsUInt16Number(std::lround(ink[i] * 65535));
    return 1;
}

cmsHPROFILE MakePress()
{
    cmsHPROFILE profile = MakeOutput(cmsSigCmykData, Table(4, 3, PressToLab, 11), Table(3, 4, LabToPress, 17),
                                     "Simulated press, coated paper (demo)");
    // Absolute readings show the paper's own white, not the perfect diffuser.
    const cmsCIEXYZ white = PaperXYZ();
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, &white);
    return profile;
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
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: demo-icc <folder> [<dummy folder> [<instrument folder>]]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = Save(MakeRgb(), folder.filePath(QStringLiteral("RGB/Office RGB.icc")));
    ok = Save(MakeCmyk(), folder.filePath(QStringLiteral("CMYK/Press CMYK.icc"))) && ok;
    if (argc >= 3) {
        const QDir dummies(QString::fromLocal8Bit(argv[2]));
        ok = Save(MakeDummy(4, "Dummy CMYK (demo)"), dummies.filePath(QStringLiteral("Dummy.icc"))) && ok;
        ok = Save(MakeDummy(6, "Dummy CMYKOG (demo)"), dummies.filePath(QStringLiteral("DummyHiFi.icc"))) &&
             ok;
        ok = Save(MakeDummy(5, "Dummy CMYKO (demo)"), dummies.filePath(QStringLiteral("DummyCMYKO.icc"))) &&
             ok;
    }
    if (argc == 4)
        ok = Save(MakePress(), QDir(QString::fromLocal8Bit(argv[3])).filePath(QStringLiteral("Press.icc"))) &&
             ok;
    return ok ? 0 : 1;
}
