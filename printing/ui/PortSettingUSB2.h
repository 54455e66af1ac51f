#pragma once
// The output-port page of USB 2.

#include "printing/ui/PortSetting.h"

class CPortSettingUSB2 : public CPortSetting
{
    Q_OBJECT
public:
    explicit CPortSettingUSB2(CPortSettingSheet* sheet);
};
