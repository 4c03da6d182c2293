// The crash reporter: once installed, a crash (a fatal signal, including an
// abort or an uncaught exception) runs the game's callback, then writes a
// report folder below the report root with a copy of every attached file
// and "description.txt" (program, version, signal, the addresses it would
// go to, backtrace), and lets the process die as it would have. Reports
// are kept locally; nothing is sent.
#pragma once

#include <filesystem>
#include <string>

namespace crashrpt {

struct InstallInfo {
  std::string appName;
  std::string appVersion;
  std::string subject;
  // Where reports would go: named in each report's description only.
  std::string recipient;
  std::string uploadUrl;
  std::string privacyPolicyUrl;
  std::filesystem::path reportRoot = "crashreports";
};

// Answers whether the default report shall follow; the game closes its
// logs here so that the copies hold every line.
using CrashCallback = bool (*)();

// False when the reporter cannot be installed; lastError() says why. The
// install fails on purpose while failInstalls() is set or the environment
// variable ZARN_CRASHRPT_FAIL holds a reason.
bool install(const InstallInfo& info);
std::string lastError();
bool installed();
void uninstall();

void setCrashCallback(CrashCallback callback);
// Attaches a file (relative paths are taken from the working folder at the
// time of the call), copied into every report as it is at the crash.
bool addFile(const std::filesystem::path& file, const std::string& description);

// For tests of the start-up's failure path; an empty reason clears it.
void failInstalls(const std::string& reason);

}  // namespace crashrpt
