// Name resolution, resource packs and resource loading.
//
// Every name the game uses has backslashes and Windows letter case. Names are
// resolved against the real folders at every call (files are created while
// the game runs, so nothing is cached).
#include "internal.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace mwt_engine {

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The entry of folder `dir` named `part` regardless of case: the exact name
// when it exists, else the first case-insensitive match in name order.
// Empty when there is none.
std::string MatchEntry(const std::string& dir, const std::string& part)
{
    std::string base = dir.empty() ? "." : dir;
    std::string exact = dir.empty() ? part : (dir == "/" ? "/" + part : dir + "/" + part);
    if (Exists(exact))
        return part;
    if (part == "." || part == "..")
        return std::string();
    DIR* d = opendir(base.c_str());
    if (!d)
        return std::string();
    std::string want = Lower(part), best;
    while (dirent* ent = readdir(d)) {
        if (Lower(ent->d_name) == want && (best.empty() || strcmp(ent->d_name, best.c_str()) < 0))
            best = ent->d_name;
    }
    closedir(d);
    return best;
}

// A name as used inside a pack: '/' separators, lower case. Empty when the
// name has an empty folder part or is absolute.
std::string PackKey(const char* name)
{
    std::string s = name;
    std::replace(s.begin(), s.end(), '\\', '/');
    if (s.empty() || s[0] == '/' || s.find("//") != std::string::npos || s.back() == '/')
        return std::string();
    return Lower(s);
}

bool ReadEntry(zip_t* archive, zip_uint64_t index, std::vector<unsigned char>& data)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return false;
    zip_file_t* f = zip_fopen_index(archive, index, 0);
    if (!f)
        return false;
    std::vector<unsigned char> buf(size_t(st.size));
    zip_int64_t got = st.size ? zip_fread(f, buf.data(), st.size) : 0;
    // Reading to the end lets libzip check the entry (AES authentication code).
    unsigned char extra;
    bool ok = got == zip_int64_t(st.size) && zip_fread(f, &extra, 1) == 0;
    zip_fclose(f);
    if (!ok)
        return false;
    data.swap(buf);
    return true;
}

} // namespace

void ResourceShutdown(Engine& e)
{
    for (Pack& p : e.packs)
        zip_discard(p.archive);
    e.packs.clear();
}

} // namespace mwt_engine

using namespace mwt_engine;

std::string ResolvePath(const char* name, bool forWriting)
{
    if (!name || !*name)
        return std::string();
    std::string s = name;
    std::replace(s.begin(), s.end(), '\\', '/');

    bool absolute = s[0] == '/';
    std::vector<std::string> parts;
    size_t pos = absolute ? 1 : 0;
    bool emptyMiddle = false;
    while (pos <= s.size()) {
        size_t next = s.find('/', pos);
        if (next == std::string::npos)
            next = s.size();
        std::string part = s.substr(pos, next - pos);
        if (part.empty()) {
            // A trailing separator names a folder; an empty part elsewhere is
            // a missing folder name.
            if (next < s.size() && !(absolute && parts.empty() && pos == 1))
                emptyMiddle = true;
        } else {
            parts.push_back(part);
        }
        pos = next + 1;
    }
    // "//x" at the very start of an absolute name is only a doubled root.
    if (emptyMiddle && !forWriting)
        return std::string();
    if (parts.empty())
        return absolute ? "/" : std::string();

    std::string path = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); i++) {
        std::string found = MatchEntry(path, parts[i]);
        if (found.empty()) {
            if (!forWriting || i + 1 < parts.size())
                return std::string();
            found = parts[i];
        }
        if (path.empty())
            path = found;
        else if (path == "/")
            path += found;
        else
            path += "/" + found;
    }
    return path;
}

bool HGE::Resource_AttachPack(const char* filename, const char* password)
{
    Engine& e = *gEngine;
    if (!filename)
        return false;
    std::string path = ResolvePath(filename);
    if (path.empty() || !IsRegularFile(path))
        return false;
    for (const Pack& p : e.packs)
        if (p.path == path)
            return true;

    int err = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!archive)
        return false;
    if (password && zip_set_default_password(archive, password) != 0) {
        zip_discard(archive);
        return false;
    }
    Pack pack;
    pack.name = filename;
    pack.path = path;
    pack.archive = archive;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; i++) {
        const char* entry = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!entry)
            continue;
        std::string key = PackKey(entry);
        if (!key.empty())
            pack.index.emplace(key, zip_uint64_t(i)); // the first of equal names wins
    }
    // Decrypting the first entry proves the password.
    std::vector<unsigned char> check;
    if (count <= 0 || !ReadEntry(archive, 0, check)) {
        zip_discard(archive);
        return false;
    }
    e.packs.push_back(std::move(pack));
    return true;
}

void HGE::Resource_RemovePack(const char* filename)
{
    Engine& e = *gEngine;
    if (!filename)
        return;
    std::string path = ResolvePath(filename);
    for (auto it = e.packs.begin(); it != e.packs.end(); ++it) {
        if (it->name == filename || (!path.empty() && it->path == path)) {
            zip_discard(it->archive);
            e.packs.erase(it);
            return;
        }
    }
}

void HGE::Resource_RemoveAllPacks()
{
    ResourceShutdown(*gEngine);
}

bool HGE::Resource_Load(const char* filename, std::vector<unsigned char>& data)
{
    Engine& e = *gEngine;
    if (!filename || !*filename)
        return false;
    std::string key = PackKey(filename);
    if (!key.empty()) {
        for (const Pack& p : e.packs) {
            auto it = p.index.find(key);
            if (it != p.index.end() && ReadEntry(p.archive, it->second, data))
                return true;
        }
    }
    std::string path = ResolvePath(filename);
    if (path.empty() || !IsRegularFile(path))
        return false;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::vector<unsigned char> buf;
    unsigned char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0)
        buf.insert(buf.end(), chunk, chunk + n);
    bool ok = !ferror(f);
    fclose(f);
    if (ok)
        data.swap(buf);
    return ok;
}
