// A language string table (see README.md, "String table"). Keys are
// case-sensitive; a missing file gives an empty table; a missing key gives a
// null result. The returned texts stay valid for the table's lifetime.
#pragma once

#include <cstddef>

class hgeStringTable {
public:
    explicit hgeStringTable(const char* filename);
    ~hgeStringTable();
    hgeStringTable(const hgeStringTable&) = delete;
    hgeStringTable& operator=(const hgeStringTable&) = delete;

    char* GetString(const char* name);
    size_t Count() const;

    // Reads table text into the table (the file's bytes; also for tests).
    void Parse(const char* data, size_t size);

private:
    struct Table;
    Table* table;
};
