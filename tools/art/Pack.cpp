// mwt_pack: zips each pack's staging folder into its asset pack.
//   mwt_pack <staging root> <game folder>
// For every row of the pack table (file "Images\Name.pak", password) the
// folder <staging root>/Name/ becomes <game folder>/Images/Name.pak: a ZIP
// archive whose entries are named with '/' relative to the staging folder and
// encrypted with WinZip AES-256 under the row's password.
#include "PackStem.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsCompressed(const std::string& name)
{
    std::string ext = fs::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return (char)std::tolower(ch); });
    return ext == ".png" || ext == ".jpg" || ext == ".ogg";
}

bool MakePack(const fs::path& folder, const fs::path& out, const std::string& password)
{
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        std::fprintf(stderr, "mwt_pack: %s is missing\n", folder.string().c_str());
        return false;
    }
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            names.push_back(fs::relative(e.path(), folder).generic_string());
    std::sort(names.begin(), names.end()); // a stable entry order
    if (names.empty()) {
        std::fprintf(stderr, "mwt_pack: %s is empty\n", folder.string().c_str());
        return false;
    }

    fs::create_directories(out.parent_path());
    const fs::path temp = out.string() + ".tmp";
    fs::remove(temp);
    int err = 0;
    zip_t* za = zip_open(temp.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) {
        std::fprintf(stderr, "mwt_pack: cannot create %s (%d)\n", temp.string().c_str(), err);
        return false;
    }
    for (const std::string& name : names) {
        const std::string path = (folder / name).string();
        zip_source_t* src = zip_source_file(za, path.c_str(), 0, -1);
        zip_int64_t idx = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (idx < 0) {
            if (src)
                zip_source_free(src);
            std::fprintf(stderr, "mwt_pack: cannot add %s: %s\n", path.c_str(), zip_strerror(za));
            zip_discard(za);
            return false;
        }
        // Pictures are compressed already: store them, deflate the texts.
        zip_set_file_compression(za, (zip_uint64_t)idx, IsCompressed(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(za, (zip_uint64_t)idx, 1262304000, 0); // a fixed time: 2010-01-01
        if (zip_file_set_encryption(za, (zip_uint64_t)idx, ZIP_EM_AES_256, password.c_str()) < 0) {
            std::fprintf(stderr, "mwt_pack: cannot encrypt %s: %s\n", name.c_str(), zip_strerror(za));
            zip_discard(za);
            return false;
        }
    }
    if (zip_close(za) < 0) {
        std::fprintf(stderr, "mwt_pack: cannot write %s: %s\n", temp.string().c_str(), zip_strerror(za));
        zip_discard(za);
        return false;
    }
    fs::rename(temp, out);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mwt_pack <staging root> <game folder>\n");
        return 2;
    }
    int failed = 0;
    for (const PackageRow& row : PackageTable) {
        std::string rel = row.File;
        std::replace(rel.begin(), rel.end(), '\\', '/');
        if (!MakePack(fs::path(argv[1]) / tools::PackStem(row.File), fs::path(argv[2]) / rel, row.Password))
            ++failed;
    }
    std::printf("mwt_pack: %d packs written\n", PackageCount - failed);
    return failed ? 1 : 0;
}
