// The generators' view of the pack table (<PackageTable.h>, made by the build
// from data/packages.txt): each pack is staged in a folder named after the
// stem of its file name.
#pragma once

#include <PackageTable.h>

#include <string>

namespace tools {

// "Images\Interface.pak" gives "Interface".
inline std::string PackStem(const std::string& file)
{
    const size_t slash = file.find_last_of("\\/");
    std::string stem = file.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos)
        stem.resize(dot);
    return stem;
}

} // namespace tools
