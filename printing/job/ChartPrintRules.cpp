/*
 * Decides from plain arguments alone whether a page can be printed and how. The type from
 * ImageTypeOf and the answer of CmykRuleApplies both go into CheckImageFormat, which picks its
 * test by them. Both checks return a message number, with 0 meaning accepted. SingleImageFlags
 * builds bits that ChooseRoute tests, so a change to a bit's meaning touches both. Nothing is kept
 * between calls, so the same arguments give the same answer.
 */
#include "printing/job/ChartPrintRules.h"

#include "printing/ports/PrinterPortInfo.h"

#include <algorithm>

namespace chartprint {

namespace {

constexpr int kMaxExtensionChars = 8;
constexpr double kMinSideMm = 25.4;
constexpr double kMaxSideMm = 2500.0;
constexpr double kDefaultDotsPerInch = 72.0;
constexpr int kColorTypeCmyk = 5;
constexpr int kCodeRipSibling = 10;
constexpr int kModeEstimate = 1;

bool IsIccOrCalibration(int usedType)
{
    return usedType == kUsedTypeIcm || usedType == kUsedTypeCalibrationContainer;
}

} // namespace

int ImageTypeOf(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = path.lastIndexOf(u'/');
    // A dot before the last slash belongs to a folder, so "jobs.v2/page" has no extension.
    if (dot < 0 || dot < slash)
        return IMAGE_NONE;
    // Only A to Z are lowered, and only in the first 8 characters; a longer extension keeps
    // its tail and so matches nothing.
    QString extension = path.mid(dot);
    for (qsizetype i = 0; i < extension.size() && i < kMaxExtensionChars; ++i)
        if (extension[i] >= u'A' && extension[i] <= u'Z')
            extension[i] = QChar(extension[i].unicode() + (u'a' - u'A'));
    if (extension == QLatin1String(".tif") || extension == QLatin1String(".tiff"))
        return IMAGE_TIFF;
    if (extension == QLatin1String(".bmp"))
        return IMAGE_BMP;
    return IMAGE_NONE;
}

double SideMillimetres(int pixels, double dotsPerInch)
{
    // Without a positive resolution the division uses 72 instead: 720 pixels then give 254 mm.
    return double(pixels) / (dotsPerInch > 0 ? dotsPerInch : kDefaultDotsPerInch) * 25.4;
}

unsigned CheckImageSize(double widthMm, double heightMm)
{
    if (widthMm < kMinSideMm || heightMm < kMinSideMm)
        return MSG_TOO_SMALL;
    if (widthMm > kMaxSideMm || heightMm > kMaxSideMm)
        return MSG_TOO_LARGE;
    return 0;
}

bool CmykRuleApplies(bool combinePages, unsigned flags, bool hasEntry, int usedType)
{
    if (combinePages && (flags & (PRINT_CHART | PRINT_METALLIC)))
        return false;
    return hasEntry && !IsIccOrCalibration(usedType);
}

unsigned CheckImageFormat(int imageType, int bitsPerPixel, int colorType, bool cmykRule)
{
    // Under the CMYK rule the depth test below is never reached: a 32-bit BMP gives MSG_CMYK_ONLY
    // here but MSG_BMP_DEPTH without the rule, where 8 and 24 bits pass.
    if (cmykRule)
        return imageType == IMAGE_TIFF && bitsPerPixel == 32 && colorType == kColorTypeCmyk
                   ? 0u
                   : unsigned(MSG_CMYK_ONLY);
    if (imageType == IMAGE_BMP && (bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 32))
        return unsigned(MSG_BMP_DEPTH);
    return 0;
}

unsigned SingleImageFlags(bool hasEntry, int usedType, bool metallic)
{
    // ICC, calibration container and calibration entries (not the calibration information, 22).
    static constexpr int kKeepRouteTypes[] = {10, 20, 21, 23, 24, 25, 26};
    // Keeping the route sets PRINT_DEFAULT_ROUTE, which makes ChooseRoute pass over its
    // single-image branch; type 22 goes without that bit and can get code 5 there.
    const bool keepRoute = !hasEntry || std::find(std::begin(kKeepRouteTypes), std::end(kKeepRouteTypes),
                                                  usedType) != std::end(kKeepRouteTypes);
    unsigned flags = keepRoute ? PRINT_SINGLE_IMAGE | PRINT_DEFAULT_ROUTE : PRINT_SINGLE_IMAGE;
    if (metallic)
        flags |= PRINT_METALLIC;
    return flags;
}

bool AllowsBitmap(bool hasEntry, int usedType, bool complete)
{
    // Narrower than the list in SingleImageFlags: types 21 and 23 to 26 keep the route but give
    // false here.
    return !hasEntry || (IsIccOrCalibration(usedType) && complete);
}

bool CombinesPages(bool hiFi, int chartNumber)
{
    return hiFi && chartNumber != kChartNotCombined;
}

tagRoute ChooseRoute(unsigned flags, bool v3, bool hiFi, int chartNumber)
{
    tagRoute route;
    // The first matching branch wins, so the combined flag overrides the single-image and chart
    // bits, and its code is 0 whatever v3 says.
    if (flags & PRINT_HIFI_COMBINED) {
        route.bSet = true;
        route.nCode = 0;
        if (hiFi && (chartNumber == kChartHiFiA || chartNumber == kChartHiFiB))
            route.nLayout = tagRoute::LAYOUT_REFERENCE;
    } else if ((flags & PRINT_SINGLE_IMAGE) && !(flags & PRINT_DEFAULT_ROUTE)) {
        route.bSet = true;
        route.nCode = 5;
    } else if (flags & (PRINT_CHART | PRINT_MULTI_INK_LIMIT)) {
        route.bSet = true;
        route.nCode = v3 ? 5 : 0;
        if (CombinesPages(hiFi, chartNumber))
            route.nLayout = tagRoute::LAYOUT_DEVICE_REFERENCE;
    }
    return route;
}

int ReversedRotation(int rotation, bool reverse)
{
    if (!reverse)
        return rotation;
    return rotation == 180 ? 0 : rotation == 0 ? 180 : rotation;
}

int MirroredRotation(int rotation, bool mirror)
{
    if (!mirror)
        return rotation;
    return rotation == 90 ? 270 : rotation == 270 ? 90 : rotation;
}

QString RotatedPageFile(const QString& pageFile, int rotation)
{
    const qsizetype slash = pageFile.lastIndexOf(u'/');
    qsizetype at = pageFile.lastIndexOf(u'_');
    // An underscore in a folder name does not count. With rotation 90, "a/chart_2.bmp" becomes
    // "a/chart90_2.bmp" and "a_b/chart.bmp" becomes "a_b/chart90.bmp". The <= also covers a path
    // with neither underscore nor slash, where both positions are -1.
    if (at <= slash) {
        at = pageFile.lastIndexOf(u'.');
        if (at <= slash)
            at = pageFile.size();
    }
    return pageFile.left(at) + QString::number(rotation) + pageFile.mid(at);
}

QString HiFiImageName(const QString& stored)
{
    const qsizetype at = stored.lastIndexOf(u'_');
    return (at < 0 ? stored : stored.left(at)) + QStringLiteral(".tif");
}

QString JobFolderName(const QDateTime& time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    // Zero padding makes the names sort by time: 09:07:03.045 ends the name with "090703_045/",
    // and the slash lets a file name follow directly.
    return QString::asprintf("%04d%02d%02d_%02d%02d%02d_%03d/", d.year(), d.month(), d.day(), t.hour(),
                             t.minute(), t.second(), t.msec());
}

bool AsksForSpoolFile(int portKind, int mode, int installationCode)
{
    return portKind == CPrinterPortInfo::PORT_FILE && mode != kModeEstimate &&
           installationCode != kCodeRipSibling;
}

} // namespace chartprint
