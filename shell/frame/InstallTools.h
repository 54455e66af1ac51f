#pragma once
// The profile-installation tools: the stand-alone RIP's (path id 61, or one of its numbered
// variants) and the product suite's (path id 87).

#include <QString>

namespace installtools {

// The configured path with the variant text inserted before the extension of its file name,
// or appended to a file name without one ("/opt/rip/tool" + "3" = "/opt/rip/tool3"); a dot
// in a folder name is no extension.
QString VariantPath(const QString& path, const QString& variant);

// The first existing file of: the path itself, then its variants "7", "3" and "4"; empty when
// none exists or the path is empty.
QString FindStandAloneTool(const QString& configuredPath);

// True when the stand-alone tool (path id 61 or a variant) or the suite's tool (path id 87)
// exists.
bool AnyInstallToolExists();

} // namespace installtools
