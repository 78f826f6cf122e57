/*
 * Gives tests throwaway folders and environment settings, makes encrypted packs and turns pictures
 * into plain pixel arrays. The scoped objects take hold in their constructors and let go in their
 * destructors, so nested ones that touch the same variable must end in reverse order. The
 * environment they change belongs to the whole process, not to one thread. Both picture readers
 * end in one shared conversion, which reports failure as false.
 */
#include "TestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace mwt_test {

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "mwt-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so it needs a writable string, and
    // the pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
}

TempDir::~TempDir()
{
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    fs::remove_all(path, ec);
}

std::string TempDir::Write(const std::string& relative, const std::string& content) const
{
    fs::path full = fs::path(path) / relative;
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << content;
    return full.string();
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name(name)
{
    const char* old = getenv(name);
    had = old != nullptr;
    // Copied at once, because the pointer from getenv may not survive the change below. The
    // separate flag tells an unset variable from an empty one.
    if (old)
        saved = old;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (had)
        setenv(name.c_str(), saved.c_str(), 1);
    else
        unsetenv(name.c_str());
}

TempHome::TempHome()
{
    const char* home = getenv("HOME");
    hadHome = home != nullptr;
    if (home)
        oldHome = home;
    setenv("HOME", dir.Path().c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    setenv("XDG_CONFIG_HOME", (dir.Path() + "/.config").c_str(), 1);
}

TempHome::~TempHome()
{
    // This body runs before the member folder is destroyed, so HOME no longer points at the folder
    // when it is removed.
    if (hadHome)
        setenv("HOME", oldHome.c_str(), 1);
    else
        unsetenv("HOME");
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ShotFolder(const std::string& scratch)
{
    const char* keep = getenv("MWT_KEEP_SHOTS");
    if (!keep || !*keep)
        return scratch;
    std::error_code ignored; // a folder that cannot be made fails the screenshot itself
    std::filesystem::create_directories(keep, ignored);
    return keep;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a line end still counts, while a final line end adds no empty line:
        // "a\r\nb" and "a\nb\n" both give {"a", "b"}.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

bool MakePack(const std::string& path, const char* password, const PackEntries& entries)
{
    fs::create_directories(fs::path(path).parent_path());
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const auto& [name, content] : entries) {
        // The 0 leaves the bytes with the caller. libzip reads them only in zip_close, so the
        // entries must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
        zip_int64_t i = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (i < 0 || zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_AES_256, password) != 0) {
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

bool PacksBuilt()
{
    const char* game = std::getenv("MWT_GAME_DIR");
    std::error_code ec;
    // With the error code, a missing Images folder gives an empty range and so false, not an
    // exception.
    for (const auto& e : fs::directory_iterator(fs::path(game ? game : ".") / "Images", ec))
        if (e.path().extension() == ".pak")
            return true;
    return false;
}

namespace {

// Takes over the loaded surface and frees it on every path; a null one, from a failed load, simply
// gives false.
bool FromSurface(SDL_Surface* loaded, ArgbPicture& pic)
{
    if (!loaded)
        return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
        return false;
    pic.w = argb->w;
    pic.h = argb->h;
    pic.px.resize(size_t(pic.w) * size_t(pic.h));
    // Copied row by row because a surface's pitch may be larger than its width times four bytes,
    // while the target has no padding.
    for (int y = 0; y < pic.h; y++)
        memcpy(&pic.px[size_t(y) * size_t(pic.w)], static_cast<const Uint8*>(argb->pixels) + y * argb->pitch,
               size_t(pic.w) * 4);
    SDL_FreeSurface(argb);
    return true;
}

} // namespace

bool DecodePicture(const void* bytes, size_t size, ArgbPicture& pic)
{
    return FromSurface(IMG_Load_RW(SDL_RWFromConstMem(bytes, int(size)), 1), pic);
}

bool LoadPictureFile(const std::string& path, ArgbPicture& pic) { return FromSurface(IMG_Load(path.c_str()), pic); }

} // namespace mwt_test
