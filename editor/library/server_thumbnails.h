// The thumbnail batch mode's work: every 60 builder steps one chunk of
// "serverchunks/" that no process has locked is claimed under a lock named
// after this host, loaded and deleted; five steps later the builder's alarm 3
// saves its thumbnail into "serverthumbnails/".
#pragma once

#include <string>

namespace morvick {

// The batch step, run by the builder object instead of its interactive step.
void serverGenerateThumbnails();
// A new list of the names of the plain "*.zrlv" files of folder (ending in
// "/"), shuffled; the caller destroys it.
double getZRLVFileNameList(const std::string& folder);
// This process's lock of the chunk: fileName + "." + HOSTNAME + ".lock", a
// separator in the host's name replaced by "_".
std::string serverLockFileName(const std::string& fileName);
// Whether folder holds a lock file of the chunk (fileName + anything +
// ".lock") other than ownLockName; any lock counts when it is empty.
bool lockFileExists(const std::string& folder, const std::string& fileName,
                    const std::string& ownLockName = "");

}  // namespace morvick
