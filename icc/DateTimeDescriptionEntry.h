#pragma once
// View of a dateTimeType ('dtim') tag; written back in place.

#include "icc/TagDataEntry.h"

#include <cstdint>

class CDateTimeDescriptionEntry : public CTagDataEntry
{
public:
    bool WriteToTagData() override;
    bool Attach(CTagData* data) override;

    void GetDateTime(int16_t* year, int16_t* month, int16_t* day, int16_t* hours, int16_t* minutes,
                     int16_t* seconds) const;
    void SetDateTime(int16_t year, int16_t month, int16_t day, int16_t hours, int16_t minutes, int16_t seconds);

private:
    // year, month, day, hours, minutes, seconds
    int16_t m_nValues[6] = {};
};
