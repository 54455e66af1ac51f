#pragma once
// What a label needs of one print job. The print code keeps its print condition above this
// library, so it hands the label these values (its fields of the same names) instead of the
// condition itself.

#include <QString>

struct tagLabelPrintJob
{
    // The profile file the job prints with; empty: the wrapper's own profile.
    QString strProfilePath;
    // A chart print: the label leaves out the image lines and the job's settings.
    bool bChartPrint = false;

    QString strImageFile;
    double dImageWidth = 0;  // millimetres
    double dImageHeight = 0; // millimetres

    // Where the job goes: a port job names its port; the other kinds add a detail,
    // shown as "port(detail)".
    enum
    {
        OUTPUT_PORT = 0,
        OUTPUT_FILE = 1,
        OUTPUT_OTHER = 2
    };
    int nOutputKind = OUTPUT_PORT;
    QString strPort;
    QString strPortDetail;

    // The print settings; -1 leaves the setting to the printer's panel.
    int nPass = 1;
    int nDirection = 1;
    int nHighSpeed = 0;
    int nOverprint = 1;
    int nHalftone = 0;
    QString strRGBProfile;
    QString strCMYKProfile;
    int nRenderingIntent = 1;
    int nBitDepth = 8;

    // White ink prints when the layer order is not 0 (colour only); silver ink when the
    // special-ink kind is not 0.
    int nLayerOrder = 0;
    int nWhiteDensity = 100;
    int nSpecialInkKind = 0;
    int nSilverDensity = 100;
    int nQuality = -1; // 0 fast, 1 normal, 2 fine
};
