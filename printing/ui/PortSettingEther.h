#pragma once
// The output-port page of Ethernet.

#include "printing/ui/PortSetting.h"

class CPortSettingEther : public CPortSetting
{
    Q_OBJECT
public:
    explicit CPortSettingEther(CPortSettingSheet* sheet);
};
