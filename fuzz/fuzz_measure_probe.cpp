// Loads arbitrary bytes as a measurement file through the controller's reader choice, for
// every colour space, and writes back what was read.
#include "calibration/MeasureCtrl.h"
#include "calibration/MeasureKeywordFile.h"
#include "platform/Exceptions.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // No keyword file: the fuzzer does not depend on an installation on the machine.
    CMeasureKeywordFile::SetPathOverride(QStringLiteral("/nonexistent/MeasureKeyword.ini"));
    const auto* bytes = reinterpret_cast<const char*>(data);
    for (const int code : {0, 3, 4, 5, 6, 7, 8, 9}) {
        CMeasureCtrl ctrl;
        int error = 0;
        try {
            if (!ctrl.LoadMemory(bytes, static_cast<qsizetype>(size), code, error))
                continue;
            const CMeasureData* set = ctrl.GetMeasureData();
            for (int i = 0; i < set->GetCount(); ++i)
                set->GetEntry(i)->GetValueCount();
            QByteArray out;
            qsizetype length = 0;
            ctrl.SaveMemory(out, length, nullptr, error, 1, set->GetCount() + 1);
            // What was written reads back.
            CMeasureCtrl again;
            again.LoadMemory(out.constData(), length, code, error);
        } catch (const platform::CInvalidArgException&) {
            // a malformed row: the reader's documented error
        }
    }
    return 0;
}
