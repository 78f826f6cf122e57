// String tables: Key=Text lines in 8-bit text, read through the resource
// lookup (packs, then disk).
#include "stringtable.h"

#include "hge.h"
#include "textlines.h"

#include <map>
#include <string>
#include <vector>

struct hgeStringTable::Table {
    std::map<std::string, std::string> entries;
};

namespace {

// Appends text[begin, end) to out with \n, \" and \\ turned into a line
// break, a quote and a backslash; any other backslash is kept as it is.
void Unescape(const char* begin, const char* end, std::string& out)
{
    for (const char* p = begin; p < end; ++p) {
        if (*p == '\\' && p + 1 < end) {
            char n = p[1];
            if (n == 'n') {
                out += '\n';
                ++p;
                continue;
            }
            if (n == '"' || n == '\\') {
                out += n;
                ++p;
                continue;
            }
        }
        out += *p;
    }
}

} // namespace

hgeStringTable::hgeStringTable(const char* filename) : table(new Table)
{
    if (!filename)
        return;
    HGE* hge = hgeCreate(0x180);
    std::vector<unsigned char> data;
    if (hge->Resource_Load(filename, data) && !data.empty())
        Parse(reinterpret_cast<const char*>(data.data()), data.size());
    hge->Release();
}

hgeStringTable::~hgeStringTable()
{
    delete table;
}

size_t hgeStringTable::Count() const
{
    return table->entries.size();
}

void hgeStringTable::Parse(const char* data, size_t size)
{
    mwt_engine::TextLines lines(data, size);
    const char *p, *lineEnd;
    while (lines.Next(p, lineEnd)) {
        const char *key, *keyEnd, *v;
        if (!mwt_engine::SplitKeyValue(p, lineEnd, ";#", key, keyEnd, v) || keyEnd == key)
            continue;
        std::string text;
        if (v < lineEnd && *v == '"') {
            // Quoted: up to the next unescaped quote, or to the line's end.
            const char* q = v + 1;
            while (q < lineEnd && *q != '"') {
                if (*q == '\\' && q + 1 < lineEnd)
                    ++q;
                ++q;
            }
            Unescape(v + 1, q, text);
        } else {
            const char* ve = lineEnd;
            while (ve > v && mwt_engine::IsBlank(ve[-1]))
                --ve;
            Unescape(v, ve, text);
        }
        table->entries[std::string(key, keyEnd)] = std::move(text);
    }
}

char* hgeStringTable::GetString(const char* name)
{
    if (!name)
        return nullptr;
    auto it = table->entries.find(name);
    return it == table->entries.end() ? nullptr : it->second.data();
}
