#pragma once
// The file formats of chart images. Every decoder checks the sizes its header gives against
// the data it has and against the ceilings of RasterImage.h before it allocates, and fails
// with a reason instead.

#include "imaging/RasterImage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace imaging {

// IMAGE_BMP, IMAGE_TIFF or IMAGE_WBMP by the first bytes; IMAGE_UNKNOWN otherwise.
int SniffImageType(QByteArrayView data);

// False with a reason when an image of that size cannot be held.
bool CheckImageSize(qint64 width, qint64 height, int bpp, QString& error);

// Rows of 1- or 4-bit indices packed most significant bits first, to one index a byte and back
// (packing ORs into out, which the caller clears).
void UnpackIndices(const uchar* in, int bits, qint64 width, uint8_t* out);
void PackIndices(const uint8_t* in, int bits, qint64 width, uchar* out);

bool DecodeBmp(QByteArrayView data, CRasterImage& image, QString& error);
bool EncodeBmp(const CRasterImage& image, QByteArray& out, QString& error);

bool DecodeWbmp(QByteArrayView data, CRasterImage& image, QString& error);
// Only 1-bit images: a WBMP holds black and white.
bool EncodeWbmp(const CRasterImage& image, QByteArray& out, QString& error);

bool DecodeTiff(QByteArrayView data, CRasterImage& image, QString& error);
bool EncodeTiff(const CRasterImage& image, QByteArray& out, QString& error);

} // namespace imaging
