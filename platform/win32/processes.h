// Other programs: finding running ones by name through /proc, and starting
// one in its own folder. The game names programs by their Windows file
// names; programName() is the one place that turns them into ours.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// Our program's file name for a Windows one: "Morvick.exe" is `morvick`;
// any other name stays as it is.
std::string programName(std::string_view windowsName);
// A Windows path of a program ("editor\Morvick.exe") as our path of it
// ("editor/morvick").
std::string programPath(std::string_view windowsPath);

// The ids of this user's running (not ended) processes whose program has that
// name, or nothing when the process list cannot be read.
std::optional<std::vector<pid_t>> findProcesses(std::string_view windowsName,
                                                const std::filesystem::path& procRoot = "/proc");

// True when such a process runs, and also when the list cannot be read.
bool isProcessRunning(std::string_view windowsName, const std::filesystem::path& procRoot = "/proc");

// Starts `folder`/programName(windowsName) with `folder` as its working folder
// and no arguments; -1 when it cannot be started. The program runs on after
// its starter lets go of it; reapStartedPrograms() (run by every message
// pump) collects the ones that ended, so that none lingers as a dead entry.
pid_t startProgram(const std::filesystem::path& folder, std::string_view windowsName);
int reapStartedPrograms();

}  // namespace win32
