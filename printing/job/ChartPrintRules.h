#pragma once
// The rules of a chart print job that need no window: which image files it takes, which pages
// it refuses and why, the flags it prints an image with, the engine route of the print, the
// names of rotated page files and of the sibling tool's job folder, and when it asks for a
// spool file. The job (ChartPrintJob.h) shows the dialogs around them.

#include "printing/condition/PrintFlags.h"

#include <QDateTime>
#include <QString>

namespace chartprint {

// Image types of the imaging kit.
enum ImageType
{
    IMAGE_NONE = 0,
    IMAGE_BMP = 1,
    IMAGE_TIFF = 2,
};

// Messages of the checks.
enum Message : unsigned
{
    MSG_NOT_SUPPORTED = 4004, // "The file(%s) is not supported."
    MSG_CMYK_ONLY = 5111,     // only CMYK TIFF images during a profile creation
    MSG_BMP_DEPTH = 5112,     // "The %sbit BMP file is not supported."
    MSG_TOO_SMALL = 5206,
    MSG_TOO_LARGE = 5207,
    MSG_NO_IMAGE_FILE = 5211, // "Can't find the specified image file."
    MSG_SILVER_ONLY = 5828,
    MSG_SILVER_AND_COLORS = 5829,
};

// Entry types the rules look at.
constexpr int kUsedTypeIcm = 10;
constexpr int kUsedTypeCalibrationContainer = 20;
constexpr int kUsedTypeSpecialColor = 30;
// The chart that never combines its pages, and the layout charts of the two hi-fi ink sets.
constexpr int kChartNotCombined = 25;
constexpr int kChartHiFiA = 16;
constexpr int kChartHiFiB = 21;

// The image type of a path by its extension (".tif", ".tiff", ".bmp"), compared without case
// on at most its first 8 characters; IMAGE_NONE for any other.
int ImageTypeOf(const QString& path);

// Size of a side in millimetres: pixels / dots per inch x 25.4, at 72 dpi when the file gives
// none.
double SideMillimetres(int pixels, double dotsPerInch);
// 0 when both sides lie within 25.4 mm and 2500 mm (bounds included), else MSG_TOO_SMALL or
// MSG_TOO_LARGE (a side too small first).
unsigned CheckImageSize(double widthMm, double heightMm);

// Whether a page must be a CMYK TIFF: not when the print combines pages of a chart or
// metallic print, not without a working entry, not for an ICC entry or a calibration.
bool CmykRuleApplies(bool combinePages, unsigned flags, bool hasEntry, int usedType);
// 0, MSG_CMYK_ONLY or MSG_BMP_DEPTH for an image of that type, bits per pixel and colour type
// (5 CMYK).
unsigned CheckImageFormat(int imageType, int bitsPerPixel, int colorType, bool cmykRule);

// The flags of a single-image print: the route code kept for an ICC or calibration entry (or
// none), metallic added for a metallic-colour profile.
unsigned SingleImageFlags(bool hasEntry, int usedType, bool metallic);
// Whether an entry lets the operator choose a bitmap too (no entry, or a complete ICC or
// calibration entry).
bool AllowsBitmap(bool hasEntry, int usedType, bool complete);

// The engine route of a print and whether the print takes a chart layout.
struct tagRoute
{
    bool bSet = false; // false: the print condition's default stays
    int nCode = 0;
    enum Layout
    {
        LAYOUT_NONE = 0,
        LAYOUT_REFERENCE = 3,        // the chart's reference data (kind 3)
        LAYOUT_DEVICE_REFERENCE = 5, // the measuring device's reference data (kind 5)
    };
    int nLayout = LAYOUT_NONE;
};
tagRoute ChooseRoute(unsigned flags, bool v3, bool hiFi, int chartNumber);
// Whether a chart print of a profile combines its pages on one sheet.
bool CombinesPages(bool hiFi, int chartNumber);

// The rotation of a page as printed: a reversed print turns 0 and 180 around.
int ReversedRotation(int rotation, bool reverse);
// The rotation of a combined sheet: mirroring swaps 90 and 270.
int MirroredRotation(int rotation, bool mirror);
// The page file drawn at that rotation: the rotation ("%d") goes before the last "_" of the
// file name (the page number stays last); a name without "_" takes it before its extension.
QString RotatedPageFile(const QString& pageFile, int rotation);
// The image of a hi-fi chart print: the stored name cut at its last "_" plus ".tif".
QString HiFiImageName(const QString& stored);

// The sibling tool's job folder for that local time: "%04d%02d%02d_%02d%02d%02d_%03d/".
QString JobFolderName(const QDateTime& time);

// Whether the job asks for a spool file: only for the file port, not for an ink estimate
// (mode 1), not when the sibling tool prints (installation code 10).
bool AsksForSpoolFile(int portKind, int mode, int installationCode);

} // namespace chartprint
