// Writes the demo installation's input profiles: an RGB display profile and a CMYK printer
// profile built from plain formulas, so that the demo carries no outside colour data.
//
//     demo-icc <folder>     writes <folder>/RGB/Office RGB.icc and <folder>/CMYK/Press CMYK.icc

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

cmsPipeline* Table(int inputs, int outputs, cmsSAMPLER16 sampler)
{
    cmsPipeline* pipe = cmsPipelineAlloc(nullptr, cmsUInt32Number(inputs), cmsUInt32Number(outputs));
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 9, cmsUInt32Number(inputs), cmsUInt32Number(outputs), nullptr);
    cmsStageSampleCLut16bit(clut, sampler, nullptr, 0);
    cmsPipelineInsertStage(pipe, cmsAT_END, clut);
    return pipe;
}

cmsHPROFILE MakeCmyk()
{
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 2.1);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsPipeline* a2b = Table(4, 3, CmykToLab);
    cmsPipeline* b2a = Table(3, 4, LabToCmyk);
    cmsWriteTag(profile, cmsSigAToB0Tag, a2b);
    cmsWriteTag(profile, cmsSigBToA0Tag, b2a);
    cmsWriteTag(profile, cmsSigBToA1Tag, b2a);
    cmsWriteTag(profile, cmsSigBToA2Tag, b2a);
    cmsPipelineFree(a2b);
    cmsPipelineFree(b2a);
    SetText(profile, cmsSigProfileDescriptionTag, "Press CMYK (demo)");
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo-icc <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool rgb = Save(MakeRgb(), folder.filePath(QStringLiteral("RGB/Office RGB.icc")));
    const bool cmyk = Save(MakeCmyk(), folder.filePath(QStringLiteral("CMYK/Press CMYK.icc")));
    return rgb && cmyk ? 0 : 1;
}
