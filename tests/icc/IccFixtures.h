#pragma once
// Test profiles: CMYK output profiles made with lcms2 at test time, and hand-built profiles
// whose bytes the tests control exactly.

#include <QByteArray>
#include <cstdint>
#include <utility>
#include <vector>

namespace iccfixtures {

// A profile's bytes as the library's readers take them.
inline const uint8_t* Bytes(const QByteArray& b)
{
    return reinterpret_cast<const uint8_t*>(b.constData());
}

struct CmykProfileOptions
{
    int grid = 17;
    bool lut8 = false;
    int b2aTables = 3;   // B2A0 .. B2A(n-1)
    bool withA2B0 = false;
    int a2bGrid = 5; // grid points of the A2B0 table's four inputs
    uint32_t creator = 0; // the header's profile creator; 0 keeps lcms2's
    // B2A1 and B2A2 (and A2B1, A2B2 with an A2B0) lie in the block of the first table, as
    // profile makers write tables that are the same.
    bool linkedTables = false;
    // Private tags written as they are (signature, whole block with its type header).
    std::vector<std::pair<uint32_t, QByteArray>> rawTags{};
};

// A version 2.1 CMYK output profile (Lab PCS) with B2A tables of 3 inputs and 4 outputs whose
// CLUT numbers follow a fixed pattern, a description, a copyright and a white point.
QByteArray MakeCmykOutputProfile(const CmykProfileOptions& options);

struct Tag
{
    uint32_t signature;
    QByteArray data;
    int sharesWith = -1; // index of an earlier tag whose block this row points at
};

// A profile laid out exactly as given: header (CMYK output, version 2.1), rows, then the
// blocks in order, each followed by zeros up to a multiple of 4.
QByteArray BuildProfile(const std::vector<Tag>& tags, uint32_t creator = 0);

// The block of a tag type: its signature, four reserved zero bytes, then the payload.
QByteArray TagBlock(uint32_t type, const QByteArray& payload);
QByteArray BE16(uint16_t v);
QByteArray BE32(uint32_t v);

// A lut8 or lut16 block of 3 inputs and 4 outputs, identity matrix and tables, CLUT cell
// (a, b, c) holding C=a*g*g+b*g+c, M=1000+c, Y=2000+b, K=3000+a (masked to the value size).
QByteArray LutBlock(bool lut8, int grid, int inputs = 3, int outputs = 4);

} // namespace iccfixtures
