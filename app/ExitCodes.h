#pragma once
// Exit codes of glimmerbake.

namespace app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the command could not be done (missing key, bad value...)
inline constexpr int kExitUsage = 2;    // the command line was wrong

}  // namespace app
