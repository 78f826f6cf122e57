// Shared drawing helpers and the picture/text writers of the generator.
#include "Paint.h"

#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// SetStagingFolders writes this and g_stems without a lock, and the path helpers read them. Set
// them before the first save, and not while other threads are saving.
std::string g_root;
std::vector<std::string> g_stems;
// Counts a file only after its write succeeded, so a save that throws is left out. Atomic, so
// saves on several threads don't lose counts.
std::atomic<int> g_saved{0};
std::mutex g_dirMutex;

// Turns a name inside a pack into a path on disk and creates the folders leading to it.
// Backslashes become slashes first, so "Sub\A.png" lands in a folder Sub under the pack's folder.
std::string StagingPath(ArtPack pack, const std::string& nameInPack)
{
    std::string rel = nameInPack;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    std::string path = StagingFolder(pack) + "/" + rel;
    // One thread at a time creates folders. The lock covers nothing else: the file itself is
    // written after this method has returned.
    std::lock_guard<std::mutex> lock(g_dirMutex);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return path;
}

bool EndsWithJpg(const std::string& name)
{
    // Without this check, size() - 4 would wrap round for a short name and substr would throw.
    if (name.size() < 4)
        return false;
    // Compares just the last four characters, in lower case: "A.JPG" matches, "a.jpeg" doesn't,
    // and SavePicture then writes it as PNG.
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
        c = (char)std::tolower((unsigned char)c);
    return ext == ".jpg";
}

// Writes the picture's colour channels row by row as RGB and drops alpha, which JPEG can't hold.
// The picture stays the caller's.
void WriteJpeg(cairo_surface_t* pic, const std::string& path)
{
    // Drawing still pending in cairo must reach the memory before the pixels are read directly.
    cairo_surface_flush(pic);
    const int w = cairo_image_surface_get_width(pic);
    const int h = cairo_image_surface_get_height(pic);
    const int stride = cairo_image_surface_get_stride(pic);
    const unsigned char* data = cairo_image_surface_get_data(pic);

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = (JDIMENSION)w;
    cinfo.image_height = (JDIMENSION)h;
    // Size, component count and colour space must be set before jpeg_set_defaults, which derives
    // its settings from the input colour space.
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row((size_t)w * 3);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
    while (cinfo.next_scanline < cinfo.image_height) {
        // The stride counts bytes and may exceed w * 4, so the row is found on the byte pointer
        // before the cast to pixels.
        const uint32_t* src = (const uint32_t*)(data + (size_t)cinfo.next_scanline * stride);
        // Premultiplied ARGB over black is simply the colour channels.
        for (int x = 0; x < w; ++x) {
            // An ARGB32 pixel is one native 32-bit word with alpha on top. Shifting the word gives
            // red, green, blue on either byte order.
            row[x * 3 + 0] = (unsigned char)((src[x] >> 16) & 0xFF);
            row[x * 3 + 1] = (unsigned char)((src[x] >> 8) & 0xFF);
            row[x * 3 + 2] = (unsigned char)(src[x] & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

} // namespace

// ---------------------------------------------------------------- staging

void SetStagingFolders(const std::string& root, const std::vector<std::string>& packStems)
{
    // The position in packStems is the numeric value of ArtPack, so the list must follow the order
    // of that enum.
    g_root = root;
    g_stems = packStems;
}

std::string StagingFolder(ArtPack pack)
{
    const size_t n = (size_t)pack;
    // A pack beyond the list gets a folder named by its number, such as "pack3", instead of an
    // out-of-range read.
    std::string stem = n < g_stems.size() ? g_stems[n] : ("pack" + std::to_string(n));
    return g_root + "/" + stem;
}

int SavedFileCount() { return g_saved.load(); }

// Returns a fully transparent picture that the caller owns. It must end in cairo_surface_destroy
// or in SavePicture, which takes it over.
cairo_surface_t* NewPicture(int w, int h)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // On failure cairo returns a surface in an error state, not null, so the status has to be
    // asked.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a picture");
    return s;
}

// Takes over the picture: the caller must not use or destroy it afterwards. The name's ending
// picks the format, JPEG for .jpg and PNG for anything else. Throws if the file can't be written.
void SavePicture(cairo_surface_t* picture, ArtPack pack, const std::string& nameInPack)
{
    // The picture is destroyed whether or not it could be written.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> owned(picture, cairo_surface_destroy);
    const std::string path = StagingPath(pack, nameInPack);
    cairo_surface_flush(picture);
    if (EndsWithJpg(nameInPack))
        WriteJpeg(picture, path);
    else if (cairo_surface_write_to_png(picture, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
    ++g_saved;
}

void SaveText(const std::string& text, ArtPack pack, const std::string& nameInPack)
{
    const std::string path = StagingPath(pack, nameInPack);
    // Binary mode keeps line ends as they are in the text on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // This also catches a file that couldn't be opened, since a stream that failed to open stays
    // failed through the output.
    if (!out)
        throw std::runtime_error("cannot write " + path);
    ++g_saved;
}

// ---------------------------------------------------------------- colours

Rgba Hex(uint32_t rgb, double a)
{
    // The colour is 0xRRGGBB and is not multiplied by alpha. Hex(0xff8000, 0.5) gives r = 1, g =
    // 128/255 or about 0.5, b = 0 and a = 0.5.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

// Blends all four parts in a straight line: t = 0 gives x and t = 1 gives y. t isn't clamped, so a
// value outside 0..1 goes past the two colours.
Rgba Mix(const Rgba& x, const Rgba& y, double t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Rgba Lighter(const Rgba& c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
Rgba Darker(const Rgba& c, double t) { return Mix(c, {0, 0, 0, c.a}, t); }
Rgba WithAlpha(const Rgba& c, double a) { return {c.r, c.g, c.b, a}; }

void SetColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

static void AddStops(cairo_pattern_t* p, const std::vector<Stop>& stops)
{
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.color.r, s.color.g, s.color.b, s.color.a);
}

// The caller owns the pattern and must destroy it after use, as FillPattern does. Stop positions
// run from 0 at the first point to 1 at the second.
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1, const std::vector<Stop>& stops)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(p, stops);
    return p;
}

// Both circles share one centre, so stop 0 lies at radius r0 and stop 1 at r1. Inside r0 the first
// colour goes on unchanged once the pattern is a fill source, as cairo pads gradients.
cairo_pattern_t* RadialGradient(double cx, double cy, double r0, double r1, const std::vector<Stop>& stops)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    AddStops(p, stops);
    return p;
}

// Takes over the pattern. The preserve flag keeps the path for a following stroke, as DrawTitle
// needs for the rim of its medallion.
static void FillPattern(cairo_t* cr, cairo_pattern_t* p, bool preserve)
{
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    // The context holds its own reference while the pattern is its source, so dropping ours here
    // is fine.
    cairo_pattern_destroy(p);
}

// The gradient's points are in the coordinates in force at this call, like the path's, not
// relative to the shape's bounds.
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<Stop>& stops,
                bool preserve)
{
    FillPattern(cr, LinearGradient(x0, y0, x1, y1, stops), preserve);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const std::vector<Stop>& stops,
                bool preserve)
{
    FillPattern(cr, RadialGradient(cx, cy, r0, r1, stops), preserve);
}

// ---------------------------------------------------------------- paths

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Limits the radius to half the shorter side, or opposite corners would overlap: a 20x10 box
    // with r = 8 is drawn with r = 5.
    r = std::min(r, std::min(w, h) / 2);
    // Starts afresh so that the first arc isn't joined by a line to whatever point was current.
    // The straight sides come from cairo_arc, which draws a line from the current point to the
    // start of each arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Adds a unit circle under a stretched transform. rx and ry must not be zero, as cairo rejects a
// transform that can't be inverted and puts the context into an error state.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore, but the stretch doesn't, so a later stroke has an even width
    // all round.
    cairo_restore(cr);
}

// rot is in radians. Angle 0 points right, and with y running down, angles grow clockwise on the
// screen.
void RegularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides, double rot)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        double a = rot + 2 * M_PI * i / sides;
        // After cairo_new_sub_path there is no current point, so the first line_to acts as a
        // move_to.
        cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    cairo_close_path(cr);
}

// Walks twice as many corners as there are points, switching between the two radii. With points =
// 4 there are 8 corners 45 degrees apart, the outer ones at 0, 90, 180 and 270 degrees from rot.
void StarPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rot)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = rot + M_PI * i / points;
        double r = (i % 2 == 0) ? rOuter : rInner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void PolygonPath(cairo_t* cr, const std::vector<double>& xy)
{
    cairo_new_sub_path(cr);
    // Takes the numbers in pairs. A lone last number is ignored, and writing i + 1 < size() keeps
    // an empty list from wrapping round.
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
        cairo_line_to(cr, xy[i], xy[i + 1]);
    cairo_close_path(cr);
}

// The width is in current user units, so a scaled context scales the line too. With preserve the
// same path can be stroked again, which is how the logos lay a thin bright line over a wide dark
// one.
void StrokeWith(cairo_t* cr, const Rgba& c, double width, bool preserve)
{
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    if (preserve)
        cairo_stroke_preserve(cr);
    else
        cairo_stroke(cr);
}

void FillWith(cairo_t* cr, const Rgba& c, bool preserve)
{
    SetColor(cr, c);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
}

// ---------------------------------------------------------------- effects

void SoftGlow(cairo_t* cr, double cx, double cy, double radius, const Rgba& c, double falloff)
{
    std::vector<Stop> stops;
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        // Nine stops approximate the power curve, as cairo blends straight between stops. A higher
        // falloff fades sooner: half-way out, falloff 1 leaves half the alpha and falloff 2 a
        // quarter.
        stops.push_back({t, WithAlpha(c, c.a * std::pow(1 - t, falloff))});
    }
    cairo_save(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    FillRadial(cr, cx, cy, 0, radius, stops);
    cairo_restore(cr);
}

void AdditiveGlow(cairo_t* cr, double cx, double cy, double radius, const Rgba& c, double falloff)
{
    // Brightness adds up on black: draw with the ADD operator, opaque.
    std::vector<Stop> stops;
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        double k = c.a * std::pow(1 - t, falloff);
        stops.push_back({t, {c.r * k, c.g * k, c.b * k, 0}});
    }
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    FillRadial(cr, cx, cy, 0, radius, stops);
    cairo_restore(cr);
}

// Builds the gem from back to front: rim, one shaded facet per side, the flat table in the middle,
// edge lines, then a highlight. tableRatio is the table's radius as a share of the whole.
void FacetedGem(cairo_t* cr, double cx, double cy, double radius, int sides, const Rgba& base, double rot,
                double tableRatio)
{
    const double lightAngle = -3 * M_PI / 4; // from the upper left
    const double inner = radius * tableRatio;
    cairo_save(cr);
    // Dark rim first, so the facets sit on an outline.
    RegularPolygon(cr, cx, cy, radius + 1.5, sides, rot);
    FillWith(cr, Darker(base, 0.6));
    for (int i = 0; i < sides; ++i) {
        double a0 = rot + 2 * M_PI * i / sides;
        double a1 = rot + 2 * M_PI * (i + 1) / sides;
        double mid = (a0 + a1) / 2;
        // Compares the way the facet faces with the direction of the light. For a hexagon with rot
        // = 30 degrees, facet 3 faces 240 degrees, 15 from the light, so light is 0.97 and it is
        // lightened by 0.43. Facet 0, opposite, is darkened as much.
        double light = std::cos(mid - lightAngle); // -1..1
        Rgba c = light > 0 ? Lighter(base, 0.45 * light) : Darker(base, -0.45 * light);
        cairo_move_to(cr, cx + radius * std::cos(a0), cy + radius * std::sin(a0));
        cairo_line_to(cr, cx + radius * std::cos(a1), cy + radius * std::sin(a1));
        cairo_line_to(cr, cx + inner * std::cos(a1), cy + inner * std::sin(a1));
        cairo_line_to(cr, cx + inner * std::cos(a0), cy + inner * std::sin(a0));
        cairo_close_path(cr);
        FillWith(cr, c);
    }
    // The table: a lighter face with a soft highlight.
    RegularPolygon(cr, cx, cy, inner, sides, rot);
    // Filling uses up the path, so a copy is kept for stroking the same outline. It must be freed
    // with cairo_path_destroy.
    cairo_path_t* table = cairo_copy_path(cr);
    FillLinear(cr, cx - inner, cy - inner, cx + inner, cy + inner,
               {{0, Lighter(base, 0.55)}, {0.55, Lighter(base, 0.15)}, {1, base}});
    cairo_append_path(cr, table);
    // The lower limit keeps the line visible on small gems: radius 30 gives 0.9, but radius 20
    // would give 0.6 and gets 0.8.
    StrokeWith(cr, WithAlpha(Lighter(base, 0.7), 0.6), std::max(0.8, radius * 0.03));
    cairo_path_destroy(table);
    // Facet edges.
    for (int i = 0; i < sides; ++i) {
        double a = rot + 2 * M_PI * i / sides;
        cairo_move_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
        cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    StrokeWith(cr, WithAlpha(Lighter(base, 0.5), 0.35), std::max(0.6, radius * 0.025));
    // A sparkle on the upper left facet.
    SoftGlow(cr, cx - radius * 0.38, cy - radius * 0.42, radius * 0.3, {1, 1, 1, 0.85});
    cairo_restore(cr);
}

// The seed fixes both outline and speckles, so equal arguments draw the same stone. Both take
// numbers from one generator, so an extra draw early on changes everything after it.
void Pebble(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& base, uint32_t seed)
{
    Rng rng(seed);
    cairo_save(cr);
    // A slightly irregular outline.
    const int n = 14;
    std::vector<double> xy;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        // One factor moves the corner in or out by up to 6 percent along its own direction, so
        // corners keep their order around the stone.
        double k = 1 + rng.Range(-0.06, 0.06);
        xy.push_back(cx + rx * k * std::cos(a));
        xy.push_back(cy + ry * k * std::sin(a));
    }
    cairo_new_path(cr);
    // The curve runs through the middles of the sides and uses the corners as control points, so
    // it stays smooth where pieces meet. The loop goes one past n: i = 0 only moves to the middle
    // of side 0-1, and i = 14 bends round corner 0 back to that point.
    for (int i = 0; i <= n; ++i) {
        int j = i % n, k = (i + 1) % n;
        double mx = (xy[2 * j] + xy[2 * k]) / 2, my = (xy[2 * j + 1] + xy[2 * k + 1]) / 2;
        if (i == 0)
            cairo_move_to(cr, mx, my);
        else
            cairo_curve_to(cr, xy[2 * j], xy[2 * j + 1], xy[2 * j], xy[2 * j + 1], mx, my);
    }
    cairo_close_path(cr);
    cairo_path_t* outline = cairo_copy_path(cr);
    double r = std::max(rx, ry);
    FillRadial(cr, cx - rx * 0.35, cy - ry * 0.4, 0, r * 1.5,
               {{0, Lighter(base, 0.5)}, {0.45, base}, {1, Darker(base, 0.55)}});
    // Speckles clipped to the stone.
    cairo_append_path(cr, outline);
    // cairo_clip uses up the path, which is why the outline is appended again before the final
    // stroke.
    cairo_clip(cr);
    for (int i = 0; i < 24; ++i) {
        double px = cx + rng.Range(-rx, rx), py = cy + rng.Range(-ry, ry);
        // Speckles grow with the stone: at r = 24 their radius is 0.4 to 1.2 units.
        cairo_arc(cr, px, py, rng.Range(0.4, 1.2) * r / 24, 0, 2 * M_PI);
        FillWith(cr, WithAlpha(rng.Unit() < 0.5 ? Darker(base, 0.4) : Lighter(base, 0.4), 0.5));
    }
    // With the clip left on, the outer half of the outline's stroke would be cut off.
    // cairo_restore gives the caller's own clip back.
    cairo_reset_clip(cr);
    cairo_append_path(cr, outline);
    StrokeWith(cr, Darker(base, 0.7), std::max(1.0, r * 0.06));
    cairo_path_destroy(outline);
    cairo_restore(cr);
}

// Blurs in place with a sliding average, along rows and then columns, three times over, which
// comes close to a Gaussian blur. A radius below 1 leaves the picture as it is.
void BlurPicture(cairo_surface_t* pic, int radius)
{
    if (radius < 1)
        return;
    cairo_surface_flush(pic);
    const int w = cairo_image_surface_get_width(pic);
    const int h = cairo_image_surface_get_height(pic);
    // From here the stride counts pixels, not bytes, as px is a pointer to 32-bit pixels.
    const int stride = cairo_image_surface_get_stride(pic) / 4;
    uint32_t* px = (uint32_t*)cairo_image_surface_get_data(pic);
    std::vector<uint32_t> line((size_t)std::max(w, h));
    // Handles rows and columns alike: step leads from pixel to pixel within a line, lineStep from
    // one line to the next.
    auto pass = [&](int count, int len, int step, int lineStep) {
        for (int l = 0; l < count; ++l) {
            // The line is copied first because results go back into the same pixels while the
            // window still needs the old values.
            uint32_t* base = px + (size_t)l * lineStep;
            for (int i = 0; i < len; ++i)
                line[i] = base[(size_t)i * step];
            int sum[4] = {0, 0, 0, 0};
            const int win = 2 * radius + 1;
            auto ch = [&](int i, int c) {
                // Beyond the ends the edge pixel is repeated, so the window has the same number of
                // samples everywhere.
                i = std::clamp(i, 0, len - 1);
                return (int)((line[i] >> (c * 8)) & 0xFF);
            };
            for (int c = 0; c < 4; ++c)
                for (int i = -radius; i <= radius; ++i)
                    sum[c] += ch(i, c);
            for (int i = 0; i < len; ++i) {
                uint32_t v = 0;
                for (int c = 0; c < 4; ++c) {
                    // Division rounds down for colour and alpha alike, so colour stays at or below
                    // alpha, as premultiplied pixels require. With radius 1, the values 0 0 90 0 0
                    // become 0 30 30 30 0.
                    v |= (uint32_t)(sum[c] / win) << (c * 8);
                    // Moves the window one pixel on: adds the one coming in and drops the one
                    // going out. The cost per pixel thus doesn't depend on the radius.
                    sum[c] += ch(i + radius + 1, c) - ch(i - radius, c);
                }
                base[(size_t)i * step] = v;
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(h, w, 1, stride);
        pass(w, h, stride, 1);
    }
    // cairo must be told that the pixels were changed behind its back, or it may go on using
    // cached data.
    cairo_surface_mark_dirty(pic);
}

// Puts a blurred black copy of the picture's shape under it. The shadow has the picture's size, so
// whatever reaches past the edge is cut off: leave a margin for offset and blur.
void DropShadow(cairo_surface_t* pic, double dx, double dy, double blur, double strength)
{
    const int w = cairo_image_surface_get_width(pic);
    const int h = cairo_image_surface_get_height(pic);
    cairo_surface_t* shadow = NewPicture(w, h);
    cairo_t* cr = cairo_create(shadow);
    cairo_set_source_rgba(cr, 0, 0, 0, strength);
    // Only the alpha of pic counts here: black is painted through it, shifted by dx and dy and
    // weakened by strength.
    cairo_mask_surface(cr, pic, dx, dy);
    cairo_destroy(cr);
    BlurPicture(shadow, (int)std::lround(blur));
    cr = cairo_create(pic);
    // DEST_OVER paints beneath what is already there, so the shadow shows only where the picture
    // is clear or partly clear.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
    cairo_set_source_surface(cr, shadow, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(shadow);
}

// The area is cut to the picture. One random number is drawn per pixel visited, so the grain
// depends on the clipped area as well as on the seed.
void AddNoise(cairo_surface_t* pic, int x0, int y0, int w, int h, double amount, uint32_t seed)
{
    cairo_surface_flush(pic);
    const int W = cairo_image_surface_get_width(pic);
    const int H = cairo_image_surface_get_height(pic);
    const int stride = cairo_image_surface_get_stride(pic) / 4;
    uint32_t* px = (uint32_t*)cairo_image_surface_get_data(pic);
    Rng rng(seed);
    for (int y = std::max(0, y0); y < std::min(H, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(W, x0 + w); ++x) {
            uint32_t& p = px[(size_t)y * stride + x];
            int a = (int)(p >> 24);
            // One offset serves all three channels, so brightness varies rather than hue. It is
            // scaled by alpha: amount 0.1 gives up to about 25 on an opaque pixel, half that at
            // half alpha, and none on a clear one.
            int d = (int)std::lround(rng.Range(-amount, amount) * a);
            uint32_t v = p & 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                int ch = (int)((p >> (c * 8)) & 0xFF) + d;
                // The upper limit is alpha, not 255, because a premultiplied channel must not
                // exceed it.
                v |= (uint32_t)std::clamp(ch, 0, a) << (c * 8);
            }
            p = v;
        }
    cairo_surface_mark_dirty(pic);
}

// Multiplies each channel by the matching part of c. Alpha stays as it is and c.a is ignored.
void TintPicture(cairo_surface_t* pic, const Rgba& c)
{
    cairo_surface_flush(pic);
    const int W = cairo_image_surface_get_width(pic);
    const int H = cairo_image_surface_get_height(pic);
    const int stride = cairo_image_surface_get_stride(pic) / 4;
    uint32_t* px = (uint32_t*)cairo_image_surface_get_data(pic);
    // Blue comes first, as channel 0 is the lowest byte of the pixel.
    const double k[3] = {c.b, c.g, c.r};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint32_t& p = px[(size_t)y * stride + x];
            uint32_t v = p & 0xFF000000u;
            for (int ch = 0; ch < 3; ++ch)
                v |= (uint32_t)std::lround(((p >> (ch * 8)) & 0xFF) * Clamp01(k[ch])) << (ch * 8);
            p = v;
        }
    cairo_surface_mark_dirty(pic);
}

void Greyscale(cairo_surface_t* pic, double brightness)
{
    cairo_surface_flush(pic);
    const int W = cairo_image_surface_get_width(pic);
    const int H = cairo_image_surface_get_height(pic);
    const int stride = cairo_image_surface_get_stride(pic) / 4;
    uint32_t* px = (uint32_t*)cairo_image_surface_get_data(pic);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint32_t& p = px[(size_t)y * stride + x];
            // The weights add up to 1, so a grey pixel keeps its value at brightness 1. Red 200,
            // green 100, blue 0 gives 60 + 59 = 119.
            double l = 0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF);
            // Brightness above 1 could lift the value past alpha, so it stops there.
            uint32_t v = (uint32_t)std::clamp((int)std::lround(l * brightness), 0, (int)(p >> 24));
            p = (p & 0xFF000000u) | (v << 16) | (v << 8) | v;
        }
    cairo_surface_mark_dirty(pic);
}

// Multiplies the already premultiplied colour by alpha once more and leaves alpha alone. cairo's
// PNG writer divides by alpha, so a saved file holds the premultiplied colour in its channels:
// white at alpha 128 is stored as about 128 grey. Run it once per area, as a second run darkens it
// again.
void MakeAdditive(cairo_surface_t* pic, int x0, int y0, int w, int h)
{
    cairo_surface_flush(pic);
    const int W = cairo_image_surface_get_width(pic);
    const int H = cairo_image_surface_get_height(pic);
    const int stride = cairo_image_surface_get_stride(pic) / 4;
    uint32_t* px = (uint32_t*)cairo_image_surface_get_data(pic);
    for (int y = std::max(0, y0); y < std::min(H, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(W, x0 + w); ++x) {
            uint32_t& p = px[(size_t)y * stride + x];
            const uint32_t a = p >> 24;
            uint32_t v = p & 0xFF000000u;
            for (int c = 0; c < 3; ++c)
                v |= ((((p >> (c * 8)) & 0xFF) * a + 127) / 255) << (c * 8);
            p = v;
        }
    cairo_surface_mark_dirty(pic);
}

void Vignette(cairo_surface_t* pic, double strength)
{
    const int w = cairo_image_surface_get_width(pic);
    const int h = cairo_image_surface_get_height(pic);
    cairo_t* cr = cairo_create(pic);
    // ATOP darkens only where the picture has content and keeps its alpha, so clear parts stay
    // clear.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    // The picture becomes 2x2 units with its centre at (1, 1), so the round gradient turns into an
    // ellipse on a picture that isn't square. Mid-edges lie at distance 1 and get about 53 percent
    // of strength, corners at 1.41 get about 96.
    cairo_scale(cr, w / 2.0, h / 2.0);
    cairo_rectangle(cr, 0, 0, 2, 2);
    FillRadial(cr, 1, 1, 0.5, 1.45, {{0, {0, 0, 0, 0}}, {1, {0, 0, 0, strength}}});
    cairo_destroy(cr);
}

// ---------------------------------------------------------------- noise

uint64_t Rng::Next()
{
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53: the result is at
// least 0 and below 1.
double Rng::Unit() { return (double)(Next() >> 11) / 9007199254740992.0; }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
// Both ends are included: Int(1, 6) takes the remainder by 6, 0 to 5, and adds 1. hi must not be
// below lo; at lo - 1 the divisor would be zero.
int Rng::Int(int lo, int hi) { return lo + (int)(Next() % (uint64_t)(hi - lo + 1)); }

// Gives a fixed value from 0 to 1 for a grid point, so no table is stored. The sums are unsigned,
// so negative coordinates and overflow wrap in a defined way.
static double Hash2(int x, int y, uint32_t seed)
{
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777215.0;
}

double ValueNoise(double x, double y, uint32_t seed)
{
    // floor rather than a plain cast, which rounds towards zero: -0.3 must fall in cell -1 with fx
    // = 0.7.
    int xi = (int)std::floor(x), yi = (int)std::floor(y);
    double fx = x - xi, fy = y - yi;
    // This curve is flat at 0 and 1, so cells join without visible creases. fx = 0.25 gives 0.156.
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    double a = Hash2(xi, yi, seed), b = Hash2(xi + 1, yi, seed);
    double c = Hash2(xi, yi + 1, seed), d = Hash2(xi + 1, yi + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Adds layers of noise, each finer and half as strong as the one before. octaves must be at least
// 1, or the final division is 0 by 0.
double Fbm(double x, double y, int octaves, uint32_t seed)
{
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // A separate seed per layer keeps the layers from repeating one pattern at different
        // sizes.
        sum += amp * ValueNoise(x, y, seed + (uint32_t)i * 7919u);
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    // Dividing by the summed strengths, 0.875 for three layers, brings the result back to 0..1.
    return sum / norm;
}

// ---------------------------------------------------------------- pictures

cairo_surface_t* Resample(cairo_surface_t* src, int w, int h)
{
    const int sw = cairo_image_surface_get_width(src);
    const int sh = cairo_image_surface_get_height(src);
    cairo_surface_t* dst = NewPicture(w, h);
    cairo_t* cr = cairo_create(dst);
    // The scale must come before the source is set, as cairo ties a source to the transform in
    // force at that moment.
    cairo_scale(cr, (double)w / sw, (double)h / sh);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeats the edge pixels outward. Otherwise the filter would mix in clear pixels from outside
    // and leave a faint transparent border.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return dst;
}

// Returns a new picture that the caller owns. Parts of the area outside src stay transparent.
cairo_surface_t* Crop(cairo_surface_t* src, int x, int y, int w, int h)
{
    cairo_surface_t* dst = NewPicture(w, h);
    cairo_t* cr = cairo_create(dst);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The shift by -x, -y brings pixel (x, y) of src to the corner of the new picture.
    cairo_set_source_surface(cr, src, -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    return dst;
}

// Stretches the whole of src into the box at x, y. It uses the context's current operator and
// clip, and w and h must not be zero, as they go into the scale.
void DrawPicture(cairo_t* cr, cairo_surface_t* src, double x, double y, double w, double h, double alpha)
{
    const int sw = cairo_image_surface_get_width(src);
    const int sh = cairo_image_surface_get_height(src);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / sw, h / sh);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Takes over composed, which is destroyed here and must not be used afterwards. The resized copy
// passes on to SavePicture, which frees it.
void SaveResampled(cairo_surface_t* composed, int w, int h, ArtPack pack, const std::string& nameInPack)
{
    cairo_surface_t* out = Resample(composed, w, h);
    cairo_surface_destroy(composed);
    SavePicture(out, pack, nameInPack);
}

// ---------------------------------------------------------------- text

static void SelectFace(cairo_t* cr, double size, bool bold)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const std::string& utf8, double size, bool bold)
{
    cairo_save(cr);
    SelectFace(cr, size, bold);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    cairo_restore(cr);
    // The advance is how far the pen moves, so it counts spaces at the ends and can differ from
    // the width of the visible ink. OutlinedText centres by the same measure.
    return ext.x_advance;
}

// y is the baseline, not the top of the letters. x is the middle of the text if centred, else its
// left end.
void OutlinedText(cairo_t* cr, const std::string& utf8, double x, double y, double size, const Rgba& fill,
                  const Rgba& outline, double outlineWidth, bool bold, bool centred)
{
    cairo_save(cr);
    SelectFace(cr, size, bold);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    // With an advance of 200 and x = 256, the text starts at 156.
    double left = centred ? x - ext.x_advance / 2 : x;
    cairo_new_path(cr);
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, utf8.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (outlineWidth > 0)
        StrokeWith(cr, outline, outlineWidth * 2, true);
    FillWith(cr, fill);
    cairo_restore(cr);
}
