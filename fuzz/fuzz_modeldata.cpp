// Drives the printer-model parameter loader and its queries over arbitrary INI text.

#include "foundation/settings/IniFileLoader.h"
#include "foundation/settings/ModelDataParamSingleton.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CIniFileLoader ini;
    ini.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    CModelDataParamSingleton table(ini);
    // The cap of 4 bounds the work when the text declares many models; with none, this loop is
    // skipped.
    for (int m = 0; m < table.GetModelCount() && m < 4; ++m) {
        const QString code = QStringLiteral("X");
        // Starting at -1 tries an index below the valid range as well.
        for (int i = -1; i < 3; ++i) {
            table.GetHeaterValue(i, i, code);
            table.GetMakerName(i, code);
            table.IsHeaterUsed(i, code);
            table.GetLampMax(i, code);
        }
    }
    // Outside the loop, so the maker name look-up runs even on an empty table.
    table.GetPrinterFWTypeByMakerName(QStringLiteral("X"));
    return 0;
}
