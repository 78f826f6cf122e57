// Whole-file reads that take regular files only.
#pragma once

#include <string>

// Reads the whole file at realPath (an already resolved path) into contents.
// False, with contents unchanged, for anything but a readable regular file:
// missing, a folder, a device or a pipe (none of which is ever waited on).
bool ReadRegularFile(const std::string& realPath, std::string& contents);
