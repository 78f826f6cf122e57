// Small helpers shared by the test programs.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace mwt_test {

// A scratch folder below the system's temporary folder, removed with
// everything in it when the object goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path; }
    // Writes a file below the folder (creating folders on the way) and
    // returns its full path.
    std::string Write(const std::string& relative, const std::string& content) const;

private:
    std::string path;
};

// Points HOME (and the XDG documents folder) at a fresh scratch folder for the
// object's lifetime, so a test's save folder never touches the real home.
class TempHome {
public:
    TempHome();
    ~TempHome();
    const std::string& Path() const { return dir.Path(); }
    std::string Documents() const { return dir.Path() + "/Documents"; }

private:
    TempDir dir;
    std::string oldHome;
    bool hadHome;
};

// Sets an environment variable (null: unsets it) for the object's lifetime,
// e.g. the audio driver: "dummy" for a device without a sound card, a bogus
// name for no device.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name, saved;
    bool had = false;
};

std::string ReadFile(const std::string& path);

// Where a test writes the screenshots it takes: the folder MWT_KEEP_SHOTS
// names (made if missing), to look at them afterwards, else `scratch` (which
// may be "" for a test that takes screenshots only to be looked at).
std::string ShotFolder(const std::string& scratch);

// Writes a resource pack: a ZIP with every entry (name, content) encrypted
// with WinZip AES-256 under `password`. False when it cannot be written.
using PackEntries = std::vector<std::pair<std::string, std::string>>;
bool MakePack(const std::string& path, const char* password, const PackEntries& entries);

// A text's lines, without their line ends ("\n" or "\r\n").
std::vector<std::string> Lines(const std::string& text);

// True when the game folder holds the asset packs, that is when the build made
// its content (MWT_BUILD_CONTENT on). Tests that read the packs skip without.
bool PacksBuilt();

// A PNG or JPEG picture as 0xAARRGGBB pixels, row by row.
struct ArgbPicture {
    int w = 0, h = 0;
    std::vector<unsigned> px;
    unsigned At(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};
// Decodes a picture file's bytes, or reads the file; false when it is no picture.
bool DecodePicture(const void* bytes, size_t size, ArgbPicture& pic);
bool LoadPictureFile(const std::string& path, ArgbPicture& pic);

} // namespace mwt_test
