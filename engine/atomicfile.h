// Whole-file writes that a crash or a full disk cannot leave half done.
#pragma once

#include <string>

// Writes contents to the file at realPath (an already resolved path) by way of
// a temporary file in the same folder, renamed over the old file only once
// every byte is written, flushed and closed. On any failure the old file is
// left as it was, the temporary file is removed and false is returned.
//
// The temporary file is "<name>.~tmp" beside the target: the '.' and '~'
// keep it apart from any name a player or the game gives a file.
bool WriteFileAtomically(const std::string& realPath, const std::string& contents);
