/*
 * Builds ICC profiles in memory by two routes. BuildProfile lays out header, tag table and blocks
 * itself, from blocks made with TagBlock or LutBlock, which in turn rest on the big-endian writers
 * BE16 and BE32. MakeCmykOutputProfile leaves the layout to lcms2: it fills a placeholder profile
 * with tags, serialises it and then patches the creator into the bytes. No state is kept between
 * calls, and the CLUT numbers come from fixed formulas.
 */
#include "IccFixtures.h"

#include <lcms2.h>
#include <stdexcept>
#include <vector>

namespace iccfixtures {

// ICC numbers are big-endian, so the high byte goes first whatever the host order: 0x0233 gives 02
// 33.
QByteArray BE16(uint16_t v)
{
    QByteArray b(2, 0);
    b[0] = char(v >> 8);
    b[1] = char(v);
    return b;
}

QByteArray BE32(uint32_t v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (24 - 8 * i));
    return b;
}

QByteArray TagBlock(uint32_t type, const QByteArray& payload)
{
    return BE32(type) + BE32(0) + payload;
}

QByteArray LutBlock(bool lut8, int grid, int inputs, int outputs)
{
    QByteArray p;
    p += char(inputs);
    p += char(outputs);
    p += char(grid);
    p += char(0);
    // Numbers 0, 4 and 8 of the 3x3 matrix are its diagonal; 0x10000 is 1.0 in 16.16 fixed point.
    for (int i = 0; i < 9; ++i)
        p += BE32(i % 4 == 0 ? 0x10000 : 0);
    // A lut8 table has a fixed 256 entries and no count in the block, while lut16 states its
    // counts. Two entries, 0 and 0xFFFF, are enough there for a straight line.
    const int entries = lut8 ? 256 : 2;
    if (!lut8)
        p += BE16(entries) + BE16(entries);
    auto put = [&](unsigned v) {
        if (lut8)
            p += char(v & 0xFF);
        else
            p += BE16(static_cast<uint16_t>(v));
    };
    for (int i = 0; i < inputs; ++i)
        for (int e = 0; e < entries; ++e)
            put(lut8 ? e : e * 0xFFFF);
    long cells = 1;
    for (int i = 0; i < inputs; ++i)
        cells *= grid;
    for (long cell = 0; cell < cells; ++cell) {
        // The last input varies fastest. With grid 17, cell 300 is 1*289 + 0*17 + 11, so a=1, b=0,
        // c=11 and the values are 300, 1011, 2000, 3001; lut8 keeps their low bytes 44, 243, 208,
        // 185.
        const long a = cell / (grid * grid) % grid, b = cell / grid % grid, c = cell % grid;
        const unsigned values[4] = {unsigned(cell), unsigned(1000 + c), unsigned(2000 + b), unsigned(3000 + a)};
        for (int o = 0; o < outputs; ++o)
            put(o < 4 ? values[o] : unsigned(o));
    }
    for (int i = 0; i < outputs; ++i)
        for (int e = 0; e < entries; ++e)
            put(lut8 ? e : e * 0xFFFF);
    return TagBlock(lut8 ? cmsSigLut8Type : cmsSigLut16Type, p);
}

QByteArray BuildProfile(const std::vector<Tag>& tags, uint32_t creator)
{
    const uint32_t n = static_cast<uint32_t>(tags.size());
    QByteArray header(128, 0);
    auto set = [&](int at, uint32_t v) { header.replace(at, 4, BE32(v)); };
    set(4, 0x6C636D73);             // 'lcms'
    set(8, 0x02100000);
    set(12, cmsSigOutputClass);
    set(16, cmsSigCmykData);
    set(20, cmsSigLabData);
    set(24, 0x07EA000C);            // 2026-12
    set(28, 0x00110002);
    set(32, 0x00030004);
    set(36, cmsMagicNumber);
    set(40, cmsSigMacintosh);
    set(64, 1);
    set(68, 0x0000F6D6);
    set(72, 0x00010000);
    set(76, 0x0000D32D);
    set(80, creator);
    for (int i = 84; i < 128; ++i)
        header[i] = char(i); // reserved bytes that must survive a round trip

    QByteArray table = BE32(n);
    QByteArray blocks;
    std::vector<uint32_t> offsets;
    uint32_t offset = 132 + 12 * n;
    for (const Tag& tag : tags) {
        uint32_t at = offset;
        uint32_t size = static_cast<uint32_t>(tag.data.size());
        // A sharing row repeats the offset and size of the row it names, and its own data is
        // ignored. That row must come earlier, since offsets holds just the rows already laid out,
        // and must have data itself, since the size is taken from there.
        if (tag.sharesWith >= 0) {
            at = offsets[tag.sharesWith];
            size = static_cast<uint32_t>(tags[tag.sharesWith].data.size());
        } else {
            blocks += tag.data;
            // Padding goes into the blocks but not into the row's size: 9 bytes are recorded as 9
            // and take up 12.
            while (blocks.size() % 4)
                blocks += char(0);
            offset = 132 + 12 * n + static_cast<uint32_t>(blocks.size());
        }
        offsets.push_back(at);
        table += BE32(tag.signature) + BE32(at) + BE32(size);
    }
    QByteArray profile = header + table + blocks;
    profile.replace(0, 4, BE32(static_cast<uint32_t>(profile.size())));
    return profile;
}

namespace {

// The largest first output is 32767 + 16383 = 49150, so it fits 16 bits. Returning TRUE lets lcms2
// go on to the next node; FALSE would stop the sampling.
int Sampler(const cmsUInt16Number in[], cmsUInt16Number out[], void*)
{
    out[0] = static_cast<cmsUInt16Number>(in[0] / 2 + in[1] / 4);
    out[1] = static_cast<cmsUInt16Number>(in[1] ^ 0x5A5A);
    out[2] = static_cast<cmsUInt16Number>(in[2]);
    out[3] = static_cast<cmsUInt16Number>(0xFFFF - in[0]);
    return TRUE;
}

int SamplerA2B(const cmsUInt16Number in[], cmsUInt16Number out[], void*)
{
    out[0] = static_cast<cmsUInt16Number>(0xFFFF - in[3]);
    out[1] = static_cast<cmsUInt16Number>(in[0] / 2 + 0x4000);
    out[2] = static_cast<cmsUInt16Number>(in[2] / 2 + 0x4000);
    return TRUE;
}

// Tone curves of 256 entries: lcms2 writes the tables of a lut8 tag only for such curves.
cmsStage* Curves(int channels)
{
    cmsUInt16Number values[256];
    // A rising curve that sags below the straight line and keeps both ends: 0 gives 0, 128 gives
    // 32896 - 4064 = 28832, 255 gives 65535.
    for (int i = 0; i < 256; ++i)
        values[i] = static_cast<cmsUInt16Number>(i * 257 - (i * (255 - i)) / 4);
    cmsToneCurve* curve = cmsBuildTabulatedToneCurve16(nullptr, 256, values);
    // One curve serves all channels. lcms2 duplicates the curves for the stage, so this one is
    // still ours to free.
    std::vector<cmsToneCurve*> curves(channels, curve);
    cmsStage* stage = cmsStageAllocToneCurves(nullptr, channels, curves.data());
    cmsFreeToneCurve(curve);
    return stage;
}

void AddText(cmsHPROFILE h, cmsTagSignature sig, const char* text)
{
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text);
    cmsWriteTag(h, sig, mlu);
    cmsMLUfree(mlu);
}

} // namespace

QByteArray MakeCmykOutputProfile(const CmykProfileOptions& options)
{
    cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
    // The version must be set before the tags are written, because lcms2 picks a tag's type by the
    // profile version.
    cmsSetProfileVersion(h, 2.1);
    cmsSetDeviceClass(h, cmsSigOutputClass);
    cmsSetColorSpace(h, cmsSigCmykData);
    cmsSetPCS(h, cmsSigLabData);
    AddText(h, cmsSigProfileDescriptionTag, "Test CMYK output");
    AddText(h, cmsSigCopyrightTag, "No copyright, test data");
    cmsWriteTag(h, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    const cmsTagSignature b2a[3] = {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag};
    for (int t = 0; t < options.b2aTables; ++t) {
        if (t > 0 && options.linkedTables) {
            cmsLinkTag(h, b2a[t], b2a[0]);
            continue;
        }
        cmsPipeline* lut = cmsPipelineAlloc(nullptr, 3, 4);
        cmsStage* clut = cmsStageAllocCLut16bit(nullptr, options.grid, 3, 4, nullptr);
        cmsStageSampleCLut16bit(clut, Sampler, nullptr, 0);
        // The CLUT goes in first, then input curves in front of it and output curves behind, which
        // gives curves, CLUT, curves. The pipeline owns its stages, so freeing it frees them too.
        cmsPipelineInsertStage(lut, cmsAT_BEGIN, clut);
        cmsPipelineInsertStage(lut, cmsAT_BEGIN, Curves(3));
        cmsPipelineInsertStage(lut, cmsAT_END, Curves(4));
        if (options.lut8)
            cmsPipelineSetSaveAs8bitsFlag(lut, TRUE);
        cmsWriteTag(h, b2a[t], lut);
        cmsPipelineFree(lut);
    }
    if (options.withA2B0) {
        cmsPipeline* lut = cmsPipelineAlloc(nullptr, 4, 3);
        cmsStage* clut = cmsStageAllocCLut16bit(nullptr, options.a2bGrid, 4, 3, nullptr);
        cmsStageSampleCLut16bit(clut, SamplerA2B, nullptr, 0);
        cmsPipelineInsertStage(lut, cmsAT_BEGIN, clut);
        cmsWriteTag(h, cmsSigAToB0Tag, lut);
        cmsPipelineFree(lut);
        if (options.linkedTables) {
            cmsLinkTag(h, cmsSigAToB1Tag, cmsSigAToB0Tag);
            cmsLinkTag(h, cmsSigAToB2Tag, cmsSigAToB0Tag);
        }
    }
    for (const auto& [signature, block] : options.rawTags)
        cmsWriteRawTag(h, static_cast<cmsTagSignature>(signature), block.constData(),
                       static_cast<cmsUInt32Number>(block.size()));
    // The first call, without a buffer, just reports the size needed; the second fills a buffer of
    // that size.
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(h, nullptr, &size))
        throw std::runtime_error("lcms2 cannot size the test profile");
    QByteArray bytes(static_cast<qsizetype>(size), 0);
    if (!cmsSaveProfileToMem(h, bytes.data(), &size))
        throw std::runtime_error("lcms2 cannot write the test profile");
    cmsCloseProfile(h);
    if (options.creator != 0)
        bytes.replace(80, 4, BE32(options.creator));
    return bytes;
}

} // namespace iccfixtures
