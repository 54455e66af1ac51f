#pragma once
// Reading numbers out of window texts the way the C runtime's atof and atoi do: the leading
// number of the text counts, the rest is ignored, and a text without one reads 0. Always in
// the C locale, whatever the user's locale says about decimal points.

#include <QString>

double TextToDouble(const QString& text);
int TextToInt(const QString& text);
