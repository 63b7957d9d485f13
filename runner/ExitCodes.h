#pragma once
namespace qv::app {

// The runner's exit statuses (documented in docs/runner.md).
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a refused file, an unknown scene, a failed script event or write
inline constexpr int kExitUsage = 2;   // a bad command line
inline constexpr int kExitCrash = 3;   // the run stopped on an unexpected error

}  // namespace qv::app
