#pragma once
// The status channel of an Ethernet printer: one TCP connection to the printer's status port
// per session. Each request is four ASCII bytes; each answer starts with one result byte,
// 0 for success. A successful status answer goes on with a 16-bit big-endian byte count (at
// most kMaxStatusBytes) and that many bytes of the status block.
//
//     "OPEN" -> result
//     "STAT" -> result [count data]
//     "CLOS" -> result, then the printer closes the connection
//
// The library's settings are in the machine hive, key HKEY_LOCAL_MACHINE\SOFTWARE\Velmora\Outrider:
// "StatusPort" (dword, default kDefaultStatusPort) and "TimeoutMs" (dword, default
// kDefaultTimeoutMs): the bound of one session with a printer, from Open to Close (Close may
// take a short grace more when the session ends just in time).

namespace outrider {

inline constexpr char kRequestOpen[] = "OPEN";
inline constexpr char kRequestStatus[] = "STAT";
inline constexpr char kRequestClose[] = "CLOS";
inline constexpr int kRequestBytes = 4;
inline constexpr unsigned char kResultOk = 0;
inline constexpr int kMaxStatusBytes = 2048;

inline constexpr unsigned kDefaultStatusPort = 8003;
inline constexpr unsigned kDefaultTimeoutMs = 3000;
inline constexpr char kSettingsKey[] = "SOFTWARE\\Velmora\\Outrider";

} // namespace outrider
