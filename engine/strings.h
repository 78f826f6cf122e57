// A language string table (see README.md, "String table"). Keys are
// case-sensitive; a missing file gives an empty table; a missing key gives a
// null result. The returned texts stay valid for the table's lifetime.
#pragma once

#include <map>
#include <string>

class hgeStringTable {
public:
    explicit hgeStringTable(const char* filename);
    char* GetString(const char* name);
    size_t Count() const { return table.size(); }

private:
    std::map<std::string, std::string> table;
};
