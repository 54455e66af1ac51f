#pragma once
// The rules of the print settings: which rows exist, their choices and limits, and the checks
// of Output. No widgets.

class CPrintSettingRules
{
public:
    CPrintSettingRules() = default;
};
