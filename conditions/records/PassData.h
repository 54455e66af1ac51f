#pragma once
// One pass count of an output setting with the high-speed and direction choices it offers.
// m_nHighSpeed and m_nDirection: 0 only "OFF" / uni-directional, 1 only "ON" /
// bi-directional, any other value both.

class CPassData
{
public:
    CPassData(int pass, int highSpeed, int highSpeedDefault, int reserved, int direction,
              int directionDefault, bool recommended)
        : m_nPass(pass), m_nHighSpeed(highSpeed), m_nReserved(reserved), m_nHighSpeedDefault(highSpeedDefault),
          m_bRecommended(recommended), m_nDirection(direction), m_nDirectionDefault(directionDefault)
    {
    }
    virtual ~CPassData() = default;

    int m_nPass = 0;
    int m_nHighSpeed = 0;
    int m_nReserved = 0;
    int m_nHighSpeedDefault = 0;
    bool m_bRecommended = false;
    int m_nDirection = 0;
    int m_nDirectionDefault = 0;
};
