#pragma once
// The profile-installation tools: the stand-alone RIP's (path id 61, or one of its numbered
// variants) and the product suite's (path id 87).

#include <QString>
#include <functional>

namespace installtools {

// The configured path with the variant text inserted before the extension of its file name,
// or appended to a file name without one ("/opt/rip/tool" + "3" = "/opt/rip/tool3"); a dot
// in a folder name is no extension.
QString VariantPath(const QString& path, const QString& variant);

// The first existing file of: the path itself, then its variants "7", "3" and "4"; empty when
// none exists or the path is empty.
QString FindStandAloneTool(const QString& configuredPath);

// The suite's tool when the path names an existing file, else empty.
QString FindSuiteTool(const QString& configuredPath);

// The parameters of the suite's tool (with their leading blank).
inline constexpr const char* kSuiteParameters = " -r:Quillon_KT01";
// The choice between the two installations: this result means the stand-alone RIP.
inline constexpr int kChooseStandAlone = 100;

struct CInstallToolChoice
{
    QString m_strProgram; // empty when neither tool exists
    QString m_strParameters;
};
// The tool to run: the one that exists, or when both do the one the operator chooses (ask
// returns kChooseStandAlone for the stand-alone RIP; anything else, also a closed dialog,
// means the suite).
CInstallToolChoice ChooseInstallTool(const QString& standAlonePath, const QString& suitePath,
                                     const std::function<int()>& ask);
// The same with the paths of the settings (ids 61 and 87).
CInstallToolChoice ChooseInstallTool(const std::function<int()>& ask);

// True when the stand-alone tool (path id 61 or a variant) or the suite's tool (path id 87)
// exists.
bool AnyInstallToolExists();

} // namespace installtools
