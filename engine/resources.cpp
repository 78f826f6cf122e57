// Name resolution, resource packs and resource loading.
//
// Every name the game uses has backslashes and Windows letter case. Names are
// resolved against the real folders at every call (files are created while
// the game runs, so nothing is cached).
//
// Attaching a pack also queues its entries for a small pool of worker
// threads, which decrypt them into memory ahead of Resource_Load (the key
// derivation and the AES/HMAC of every entry are the costly part of loading).
#include "backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

namespace mwt_engine {

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

namespace fs = std::filesystem;

bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

bool IsRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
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
    std::error_code ec;
    fs::directory_iterator it(base, ec), end;
    std::string want = Lower(part), best;
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (Lower(name) == want && (best.empty() || name < best))
            best = name;
    }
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

// Whether an entry's directory record can be true: a game file is never
// larger than MaxEntryBytes, its stored data cannot be larger than the pack,
// and no compression packs more than about a thousand to one. A record that
// fails this is damaged, and the entry counts as unreadable.
bool PlausibleEntry(const zip_stat_t& st, zip_uint64_t packBytes)
{
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > MaxEntryBytes)
        return false;
    if (!(st.valid & ZIP_STAT_COMP_SIZE))
        return true;
    return st.comp_size <= packBytes && st.size <= st.comp_size * 1100 + 4096;
}

// Reads and decrypts one entry. The bytes are read in bounded steps, so a
// damaged size costs no more memory than the data really there; an entry
// that yields more or fewer bytes than its record says is unreadable. Never
// throws: running out of memory is a failed read too.
bool ReadEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t packBytes, std::vector<unsigned char>& data) noexcept
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0 || !PlausibleEntry(st, packBytes))
        return false;
    zip_file_t* f = zip_fopen_index(archive, index, 0);
    if (!f)
        return false;
    bool ok = false;
    try {
        std::vector<unsigned char> buf;
        buf.reserve(size_t(std::min<zip_uint64_t>(st.size, 1u << 20)));
        unsigned char chunk[65536];
        zip_int64_t got;
        // Reading to the end lets libzip check the entry (AES authentication code).
        while ((got = zip_fread(f, chunk, sizeof chunk)) > 0) {
            if (buf.size() + zip_uint64_t(got) > st.size)
                break;
            buf.insert(buf.end(), chunk, chunk + got);
        }
        ok = got == 0 && buf.size() == st.size;
        if (ok)
            data.swap(buf);
    } catch (const std::exception&) {
        ok = false;
    }
    zip_fclose(f);
    return ok;
}

// Opens the archive at `path` read-only with `password` (none: null) and
// tells which file it opened. Archives are opened one at a time: reading the
// central directory converts every entry's time with mktime(), whose time
// zone cache glibc guards with a lock that race checkers cannot see.
zip_t* OpenArchive(const std::string& path, const char* password, struct stat& opened)
{
    static std::mutex openMutex;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    int err = 0;
    zip_t* archive = nullptr;
    if (fstat(fd, &opened) == 0) {
        std::lock_guard lock(openMutex);
        archive = zip_fdopen(fd, 0, &err);
    }
    if (!archive) {
        close(fd);
        return nullptr;
    }
    if (password && zip_set_default_password(archive, password) != 0) {
        zip_discard(archive);
        return nullptr;
    }
    return archive;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// ------------------------------------------------------------ reading ahead

// The next queued entry for a worker, packs in attach order. Packs with
// nothing left to look at leave the queue.
bool NextJob(ReadAhead& ra, PackJobs*& jobs, zip_uint64_t& index)
{
    while (!ra.queue.empty()) {
        PackJobs* j = ra.queue.front();
        while (j->next < j->order.size()) {
            zip_uint64_t i = j->order[j->next++];
            if (j->state[i] == PackJobs::Entry::Queued) {
                jobs = j;
                index = i;
                return true;
            }
        }
        ra.queue.erase(ra.queue.begin());
    }
    return false;
}

// The pixel bytes of the picture in `data` when a worker is to decode it (a
// PNG or JPEG header with sides the renderer takes), else 0.
size_t DecodeNeed(const std::vector<unsigned char>& data, int maxSide)
{
    int w = 0, h = 0;
    if (!PictureSize(data.data(), data.size(), w, h) || w <= 0 || h <= 0 || w > maxSide || h > maxSide)
        return 0;
    return size_t(w) * size_t(h) * 4;
}

// A picture whose bytes wait Ready for want of room in the budget, and for
// which there is room now: its bytes are reserved and it is taken off the
// list (as is any the calling thread has taken meanwhile). Under the lock.
bool NextDeferred(ReadAhead& ra, PackJobs*& jobs, zip_uint64_t& index, size_t& need)
{
    for (size_t k = 0; k < ra.deferred.size();) {
        auto [j, i] = ra.deferred[k];
        if (j->state[i] != PackJobs::Entry::Ready || j->bytes[i].empty()) {
            ra.deferred.erase(ra.deferred.begin() + ptrdiff_t(k));
            continue;
        }
        need = DecodeNeed(j->bytes[i], j->maxSide);
        if (ra.decodedBytes + need <= ra.pictureBudget) {
            ra.decodedBytes += need;
            ra.deferred.erase(ra.deferred.begin() + ptrdiff_t(k));
            jobs = j;
            index = i;
            return true;
        }
        k++;
    }
    return false;
}

// Decodes a picture whose bytes waited for room in the budget (reserved by
// NextDeferred); the lock is held on entry and on return.
void DecodeDeferred(ReadAhead& ra, std::unique_lock<std::mutex>& lock, PackJobs* jobs, zip_uint64_t index,
                    size_t need)
{
    jobs->state[index] = PackJobs::Entry::Reading;
    jobs->reading++;
    std::vector<unsigned char> data = std::move(jobs->bytes[index]);
    lock.unlock();
    Picture picture;
    const bool decoded = DecodePicture(data, jobs->maxSide, picture, jobs->redFirst);
    lock.lock();
    if (decoded) {
        jobs->pictures[index] = std::move(picture);
        jobs->bytes[index] = std::vector<unsigned char>();
    } else {
        ra.decodedBytes -= need;
        jobs->bytes[index] = std::move(data); // the calling thread fails on it as ever
    }
    jobs->state[index] = PackJobs::Entry::Ready;
    jobs->reading--;
    ra.done.notify_all();
}

void ReadAheadWorker(ReadAhead& ra)
{
    std::unique_lock lock(ra.mutex);
    for (;;) {
        PackJobs* jobs = nullptr;
        zip_uint64_t index = 0;
        size_t reserved = 0;
        bool deferred = false;
        while (!ra.stop && !(deferred = NextDeferred(ra, jobs, index, reserved)) && !NextJob(ra, jobs, index))
            ra.work.wait(lock);
        if (ra.stop)
            return;
        if (deferred) {
            DecodeDeferred(ra, lock, jobs, index, reserved);
            continue;
        }
        jobs->state[index] = PackJobs::Entry::Reading;
        jobs->reading++;
        // A picture read while attaching waits here only to be decoded.
        std::vector<unsigned char> data = std::move(jobs->bytes[index]);
        jobs->bytes[index] = std::vector<unsigned char>();
        const bool read = !data.empty();
        zip_t* archive = nullptr;
        if (!read && !jobs->idle.empty()) {
            archive = jobs->idle.back();
            jobs->idle.pop_back();
        }
        lock.unlock();

        bool sameFile = true;
        if (!archive && !read) {
            struct stat opened;
            archive = OpenArchive(jobs->path, jobs->hasPassword ? jobs->password.c_str() : nullptr, opened);
            if (archive && !SameFile(opened, jobs->file)) {
                zip_discard(archive); // another file was put in the pack's place
                archive = nullptr;
                sameFile = false;
            }
        }
        bool ok = read || (archive && ReadEntry(archive, index, zip_uint64_t(jobs->file.st_size), data));
        // A picture is decoded here too, while the decoded pictures nobody
        // has taken yet stay within the budget; else its bytes wait, and a
        // worker decodes them once the calling thread has taken enough
        // pictures to make room (or the calling thread decodes them itself
        // when it gets there first).
        Picture picture;
        const size_t need = ok ? DecodeNeed(data, jobs->maxSide) : 0;
        bool room = false;
        if (need) {
            {
                std::lock_guard guard(ra.mutex);
                room = ra.decodedBytes + need <= ra.pictureBudget;
                if (room)
                    ra.decodedBytes += need;
            }
            if (room && DecodePicture(data, jobs->maxSide, picture, jobs->redFirst))
                data = std::vector<unsigned char>();
            else if (room) {
                std::lock_guard guard(ra.mutex);
                ra.decodedBytes -= need;
            }
        }

        lock.lock();
        if (archive) {
            try {
                jobs->idle.push_back(archive);
            } catch (const std::exception&) {
                zip_discard(archive); // no memory to keep it: a later read opens another
            }
        } else if (!sameFile)
            jobs->next = jobs->order.size(); // the rest is read on the calling thread
        jobs->state[index] = ok ? PackJobs::Entry::Ready : PackJobs::Entry::Direct;
        if (ok) {
            jobs->bytes[index] = std::move(data);
            jobs->pictures[index] = std::move(picture);
            if (need && !room) {
                try {
                    ra.deferred.emplace_back(jobs, index);
                } catch (const std::exception&) {
                    // no memory to remember it: the calling thread decodes it
                }
            }
        }
        jobs->reading--;
        ra.done.notify_all();
    }
}

void StopReadAhead(Engine& e)
{
    ReadAhead& ra = e.readAhead;
    {
        std::lock_guard lock(ra.mutex);
        ra.stop = true;
    }
    ra.work.notify_all();
    for (std::thread& t : ra.threads)
        t.join();
    ra.threads.clear();
    std::lock_guard lock(ra.mutex);
    ra.deferred.clear();
    ra.stop = false; // a later pack starts them afresh
}

// A process that ends without the last Release still stops the workers
// before the libraries they use are torn down.
void StopReadAheadAtExit()
{
    if (gEngine)
        StopReadAhead(*gEngine);
}

// Hands the pack's read-ahead work to the workers, starting them on first use:
// one fewer than the hardware threads (the caller keeps one), at most 6.
void QueueReadAhead(Engine& e, PackJobs* jobs)
{
    ReadAhead& ra = e.readAhead;
    std::lock_guard lock(ra.mutex);
    ra.pictureBudget = e.backend == &kSoftwareBackend ? SoftwarePictureBudget : AcceleratedPictureBudget;
    ra.queue.push_back(jobs);
    if (ra.threads.empty()) {
        static bool hooked = false;
        if (!hooked)
            hooked = atexit(StopReadAheadAtExit) == 0;
        unsigned hardware = std::thread::hardware_concurrency();
        unsigned count = hardware > 1 ? std::min(hardware - 1, 6u) : 1;
        try {
            for (unsigned i = 0; i < count; i++)
                ra.threads.emplace_back(ReadAheadWorker, std::ref(ra));
        } catch (const std::system_error&) {
            // Fewer workers (or none: every entry is then read on the calling thread).
        }
    }
    ra.work.notify_all();
}

size_t PictureBytes(const Picture& p)
{
    return p.pixels ? size_t(p.width) * size_t(p.height) * 4 : 0;
}

// Takes an entry from the workers: true with `data`, or with `picture` when
// the caller takes one and a worker decoded it (each entry is handed over
// once); false when the caller must read it itself, after claiming it if no
// worker had started on it. Waits while a worker is reading it.
bool TakeReadAhead(Engine& e, Pack& p, zip_uint64_t index, std::vector<unsigned char>& data, Picture* picture)
{
    if (!p.jobs)
        return false;
    ReadAhead& ra = e.readAhead;
    std::unique_lock lock(ra.mutex);
    PackJobs::Entry& state = p.jobs->state[index];
    if (state == PackJobs::Entry::Queued) {
        // The game reads this pack now, before the workers got to it: they
        // go on with this pack's entries first.
        auto it = std::find(ra.queue.begin(), ra.queue.end(), p.jobs.get());
        if (it != ra.queue.end() && it != ra.queue.begin())
            std::rotate(ra.queue.begin(), it, it + 1);
    }
    ra.done.wait(lock, [&] { return state != PackJobs::Entry::Reading; });
    bool ready = state == PackJobs::Entry::Ready;
    Picture& decoded = p.jobs->pictures[index];
    if (ready && decoded.pixels) {
        ra.decodedBytes -= PictureBytes(decoded);
        if (!ra.deferred.empty())
            ra.work.notify_all(); // room for a picture that waits to be decoded
        if (picture)
            *picture = std::move(decoded);
        else
            ready = false; // only the pixels are left: the bytes are read again
        decoded = Picture{};
    } else if (ready) {
        data = std::move(p.jobs->bytes[index]);
    }
    p.jobs->bytes[index] = std::vector<unsigned char>();
    state = PackJobs::Entry::Direct;
    return ready;
}

// Closes a pack: its queued entries are dropped, reads under way are waited
// for, then the workers' handles and the bytes nobody took are freed.
void ClosePack(Engine& e, Pack& p)
{
    if (p.jobs) {
        ReadAhead& ra = e.readAhead;
        std::vector<zip_t*> handles;
        {
            std::unique_lock lock(ra.mutex);
            std::erase(ra.queue, p.jobs.get());
            std::erase_if(ra.deferred, [&p](const auto& d) { return d.first == p.jobs.get(); });
            ra.done.wait(lock, [&] { return p.jobs->reading == 0; });
            handles.swap(p.jobs->idle);
        }
        for (zip_t* archive : handles)
            zip_discard(archive);
        {
            std::lock_guard lock(ra.mutex);
            for (const Picture& picture : p.jobs->pictures)
                ra.decodedBytes -= PictureBytes(picture);
            if (!ra.deferred.empty())
                ra.work.notify_all();
        }
        p.jobs.reset();
    }
    zip_discard(p.archive);
    p.archive = nullptr;
}

void ClosePacks(Engine& e)
{
    for (Pack& p : e.packs)
        ClosePack(e, p);
    e.packs.clear();
}

} // namespace

int MaxTextureSide(const Engine& e)
{
    SDL_RendererInfo info{};
    if (!e.renderer || SDL_GetRendererInfo(e.renderer, &info) != 0)
        return MaxPictureSide;
    int side = MaxPictureSide;
    if (info.max_texture_width > 0)
        side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0)
        side = std::min(side, info.max_texture_height);
    return side;
}

bool PictureSize(const unsigned char* b, size_t size, int& width, int& height)
{
    auto be16 = [b](size_t at) { return (unsigned(b[at]) << 8) | b[at + 1]; };
    auto be32 = [b](size_t at) {
        return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
    };
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 24 && memcmp(b, png, 8) == 0 && memcmp(b + 12, "IHDR", 4) == 0) {
        uint32_t w = be32(16), h = be32(20);
        if (w > 0x7FFFFFFF || h > 0x7FFFFFFF)
            return false;
        width = int(w);
        height = int(h);
        return true;
    }
    if (size < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return false;
    // JPEG: walk the segments up to the frame header (SOF0..SOF15 but for
    // DHT, JPG and DAC), which holds the size.
    size_t at = 2;
    while (at + 4 <= size) {
        if (b[at] != 0xFF)
            return false;
        unsigned char marker = b[at + 1];
        if (marker == 0xFF) { // fill byte
            at++;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // no length
        if (marker == 0xD9 || marker == 0xDA)
            return false; // image end or scan data before any frame header
        size_t length = be16(at);
        if (length < 2)
            return false;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (length < 7 || at + 7 > size)
                return false;
            height = int(be16(at + 3));
            width = int(be16(at + 5));
            return true;
        }
        at += length;
    }
    return false;
}

void ResourceShutdown(Engine& e)
{
    ClosePacks(e);
    StopReadAhead(e);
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
    // Out of memory while attaching: the pack is not used.
    try {
        std::string path = ResolvePath(filename);
        if (path.empty() || !IsRegularFile(path))
            return ReportError(e, "cannot attach the pack %s: no such file", filename);
        for (const Pack& p : e.packs)
            if (p.path == path)
                return true;

        struct stat opened;
        std::unique_ptr<zip_t, void (*)(zip_t*)> archive(OpenArchive(path, password, opened), zip_discard);
        if (!archive)
            return ReportError(e, "cannot attach the pack %s: not a readable archive", filename);
        Pack pack;
        pack.name = filename;
        pack.path = path;
        pack.bytes = zip_uint64_t(opened.st_size);
        zip_int64_t count = zip_get_num_entries(archive.get(), 0);
        for (zip_int64_t i = 0; i < count; i++) {
            const char* entry = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
            if (!entry)
                continue;
            std::string key = PackKey(entry);
            if (!key.empty())
                pack.index.emplace(key, zip_uint64_t(i)); // the first of equal names wins
        }
        // Decrypting the first entry proves the password.
        std::vector<unsigned char> check;
        if (count <= 0 || !ReadEntry(archive.get(), 0, pack.bytes, check))
            return ReportError(e, "cannot attach the pack %s: empty, damaged or a wrong password", filename);

        // Read ahead every entry a name can reach: not those hidden by an equal
        // name earlier in this pack or in an earlier pack (the first one wins).
        auto jobs = std::make_unique<PackJobs>();
        jobs->path = path;
        jobs->hasPassword = password != nullptr;
        jobs->password = password ? password : "";
        jobs->file = opened;
        jobs->state.assign(size_t(count), PackJobs::Entry::Direct);
        jobs->bytes.resize(size_t(count));
        jobs->pictures.resize(size_t(count));
        jobs->maxSide = MaxTextureSide(e);
        jobs->redFirst = e.backend && e.backend->redFirst;
        for (const auto& entry : pack.index) {
            const std::string& key = entry.first;
            bool hidden = std::any_of(e.packs.begin(), e.packs.end(),
                                      [&key](const Pack& earlier) { return earlier.index.count(key) != 0; });
            if (!hidden) {
                jobs->order.push_back(entry.second);
                jobs->state[entry.second] = PackJobs::Entry::Queued;
            }
        }
        std::sort(jobs->order.begin(), jobs->order.end());
        // Already read: kept, and a picture stays queued for a worker to
        // decode (the first entry of most packs is one).
        int w = 0, h = 0;
        if (jobs->state[0] == PackJobs::Entry::Queued && !check.empty()) {
            if (!PictureSize(check.data(), check.size(), w, h))
                jobs->state[0] = PackJobs::Entry::Ready;
            jobs->bytes[0] = std::move(check);
        }
        PackJobs* queued = jobs->order.empty() ? nullptr : jobs.get();
        pack.jobs = std::move(jobs);
        e.packs.push_back(std::move(pack));
        e.packs.back().archive = archive.release();
        // Entries no worker gets to (here too for want of memory) are read
        // on the calling thread.
        if (queued)
            QueueReadAhead(e, queued);
        return true;
    } catch (const std::exception&) {
        return ReportError(e, "cannot attach the pack %s: out of memory", filename);
    }
}

void HGE::Resource_RemovePack(const char* filename)
{
    Engine& e = *gEngine;
    if (!filename)
        return;
    std::string path = ResolvePath(filename);
    for (auto it = e.packs.begin(); it != e.packs.end(); ++it) {
        if (it->name == filename || (!path.empty() && it->path == path)) {
            ClosePack(e, *it);
            e.packs.erase(it);
            return;
        }
    }
}

void HGE::Resource_RemoveAllPacks()
{
    ClosePacks(*gEngine); // the workers stay, idle, for the next pack
}

namespace mwt_engine {

namespace {

bool LoadResource(Engine& e, const char* filename, std::vector<unsigned char>& data, Picture* picture)
{
    if (!filename || !*filename)
        return false;
    // A file that cannot be held in memory is as missing as any other
    // unreadable one.
    try {
        std::string key = PackKey(filename);
        if (!key.empty()) {
            for (Pack& p : e.packs) {
                auto it = p.index.find(key);
                if (it == p.index.end())
                    continue;
                // The workers' copy if there is one, else this thread reads it
                // (also after a failed read ahead, with the same result as ever).
                if (TakeReadAhead(e, p, it->second, data, picture) || ReadEntry(p.archive, it->second, p.bytes, data))
                    return true;
            }
        }
        std::string path = ResolvePath(filename);
        if (path.empty() || !IsRegularFile(path))
            return false;
        std::unique_ptr<FILE, int (*)(FILE*)> f(fopen(path.c_str(), "rb"), fclose);
        if (!f)
            return false;
        std::vector<unsigned char> buf;
        unsigned char chunk[65536];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, f.get())) > 0)
            buf.insert(buf.end(), chunk, chunk + n);
        if (ferror(f.get()))
            return false;
        data.swap(buf);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool LoadPictureResource(Engine& e, const char* filename, std::vector<unsigned char>& bytes, Picture& picture)
{
    picture = Picture{};
    return LoadResource(e, filename, bytes, &picture);
}

} // namespace mwt_engine

bool HGE::Resource_Load(const char* filename, std::vector<unsigned char>& data)
{
    return LoadResource(*gEngine, filename, data, nullptr);
}
