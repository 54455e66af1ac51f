#pragma once
// The output-port page of IEEE 1394.

#include "printing/ui/PortSetting.h"

class CPortSetting1394 : public CPortSetting
{
    Q_OBJECT
public:
    explicit CPortSetting1394(CPortSettingSheet* sheet);
};
