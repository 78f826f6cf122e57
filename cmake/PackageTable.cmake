# Turns data/packages.txt (the pack table: file, password, log line) into a
# header. This is the one reader of the table: the game, the picture
# generator, the packer and the tests all include <PackageTable.h>.
function(mwt_generate_package_table table out)
  file(STRINGS ${table} lines REGEX "^[0-9]+\\|")
  set(body "")
  foreach(line ${lines})
    string(REPLACE "|" ";" fields "${line}")
    list(GET fields 1 file)
    list(GET fields 2 password)
    list(GET fields 3 logline)
    string(REPLACE "\\" "\\\\" file "${file}")
    string(REPLACE "\"" "\\\"" password "${password}")
    string(REPLACE "\"" "\\\"" logline "${logline}")
    string(APPEND body "    {\"${file}\", \"${password}\", \"${logline}\"},\n")
  endforeach()
  file(WRITE ${out}.new
"// Made by the build from data/packages.txt; do not edit.
#pragma once

struct PackageRow {
    const char* File;
    const char* Password;
    const char* LogLine;
};

inline constexpr PackageRow PackageTable[] = {
${body}};
inline constexpr int PackageCount = int(sizeof(PackageTable) / sizeof(PackageTable[0]));
")
  file(COPY_FILE ${out}.new ${out} ONLY_IF_DIFFERENT)
  file(REMOVE ${out}.new)
endfunction()
