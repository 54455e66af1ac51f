// The chart definition reader over arbitrary INI text, and the look-ups over what it read.
#include "platform/PrivateProfile.h"
#include "printing/charts/ChartFileDataSingleton.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::PrivateProfileFile ini;
    ini.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    CChartFileDataSingleton store(nullptr);
    store.ReadSets(ini);
    // Both loops start at -1 and include the count itself, so look-ups just outside each end are
    // tried too. The cap of 4 on index bounds the work when the text claims many definitions.
    for (int chart = -1; chart <= store.GetReadSetCount(); ++chart)
        for (int index = -1; index <= store.GetDefinitionCount(chart) && index < 4; ++index) {
            // Reading the string's size touches the returned entry, so a bad pointer shows up
            // here.
            if (const CChartFileData* d = store.GetChartFileData(chart, index))
                (void)d->m_strReferenceFile.size();
            for (int kind = 0; kind <= 5; ++kind)
                store.GetChartFileInfo(chart, kind, index);
        }
    return 0;
}
