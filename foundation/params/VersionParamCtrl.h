#pragma once
// The version file (path id 68, FILE_VERSION).
// Its typed accessors, named after the file's keys, are added by the subsystem that reads them.

#include "foundation/params/ParameterCtrl.h"

class CVersionParamCtrl : public CParameterCtrl
{
public:
    CVersionParamCtrl();

    // [VersionInfo] Inner and Build; "NONE" when the key is missing.
    void GetInnerVersion(QString& version) const;
    void GetBuildNumber(QString& build) const;
};
