#pragma once
// Media codes: nine decimal digits, the installation's four-digit media-code prefix followed
// by a five-digit media number.

#include <QString>

// The machine key's DWORD "MEDIA_CODE_PREFIX" (0 to 9999) as four digits, or "0001" when the
// value is missing or out of range.
QString ReadMediaCodePrefix();

// A decimal number ("1234", "000001234") written as a media code ("%09lu": "000001234").
// Empty for a text that is not a decimal number, so that such a code never stands for
// another medium's.
QString MakeMediaCode(const QString& number);
