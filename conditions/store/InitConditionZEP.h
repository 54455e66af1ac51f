#pragma once
// The loader of installations where the sibling profile tool is in charge: its own change
// and registration-list INI files.

#include "conditions/store/InitCondition.h"

class CInitConditionZEP : public CInitCondition
{
public:
    CInitConditionZEP();
};
