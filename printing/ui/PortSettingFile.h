#pragma once
// The output-port page of the file port: its buffer only.

#include "printing/ui/PortSetting.h"

class CPortSettingFile : public CPortSetting
{
    Q_OBJECT
public:
    explicit CPortSettingFile(CPortSettingSheet* sheet);
};
