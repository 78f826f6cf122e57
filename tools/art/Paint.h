// Shared drawing helpers of the picture generator: colours, shapes,
// gradients, glows, gems, noise, blur, resampling and outlined text.
// Everything is deterministic: random numbers come from Rng with a fixed seed.
#pragma once

#include "Art.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------- staging

// Where SavePicture/SaveText write: <root>/<stem of pack n>/<name with '/'>.
// main.cpp sets this once before any Make* function runs.
void SetStagingFolders(const std::string& root, const std::vector<std::string>& packStems);
// The folder of one pack's staging files (no trailing slash).
std::string StagingFolder(ArtPack pack);
// Number of pictures and texts saved so far (for the generator's summary).
int SavedFileCount();

// ---------------------------------------------------------------- colours

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};
// 0xRRGGBB with an alpha of 0..1.
Rgba Hex(uint32_t rgb, double a = 1.0);
Rgba Mix(const Rgba& x, const Rgba& y, double t); // t = 0 gives x
Rgba Lighter(const Rgba& c, double t);             // toward white
Rgba Darker(const Rgba& c, double t);              // toward black
Rgba WithAlpha(const Rgba& c, double a);
void SetColor(cairo_t* cr, const Rgba& c);

// A colour-stop list for gradients: {offset 0..1, colour}.
struct Stop {
    double at;
    Rgba color;
};
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1, const std::vector<Stop>& stops);
cairo_pattern_t* RadialGradient(double cx, double cy, double r0, double r1, const std::vector<Stop>& stops);
// Fill the current path with a gradient (the path is consumed unless preserve).
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<Stop>& stops,
                bool preserve = false);
void FillRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const std::vector<Stop>& stops,
                bool preserve = false);

// ---------------------------------------------------------------- paths

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// An ellipse of radii rx, ry about (cx, cy), as a new sub-path.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Regular polygon with its first corner at angle rot (radians, 0 = right).
void RegularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides, double rot = 0);
void StarPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rot = 0);
void PolygonPath(cairo_t* cr, const std::vector<double>& xy); // x0 y0 x1 y1 ...
// Stroke the current path with a colour and width (consumes the path unless preserve).
void StrokeWith(cairo_t* cr, const Rgba& c, double width, bool preserve = false);
void FillWith(cairo_t* cr, const Rgba& c, bool preserve = false);

// ---------------------------------------------------------------- effects

// A soft round glow: colour at the centre fading to transparent at radius.
void SoftGlow(cairo_t* cr, double cx, double cy, double radius, const Rgba& c, double falloff = 2.0);
// The same on black for additive pictures (alpha stays 1, brightness falls).
void AdditiveGlow(cairo_t* cr, double cx, double cy, double radius, const Rgba& c, double falloff = 2.0);
// A faceted gem: a polygon of `sides` corners, each facet shaded by its angle to a
// light from the upper left, with a bright table in the middle and a dark rim.
void FacetedGem(cairo_t* cr, double cx, double cy, double radius, int sides, const Rgba& base, double rot = 0,
                double tableRatio = 0.5);
// A rounded stone/pebble: radial shading, a darker rim and fine speckles.
void Pebble(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& base, uint32_t seed);
// A drop shadow under a shape already drawn: blurs a copy of the picture's alpha.
void DropShadow(cairo_surface_t* pic, double dx, double dy, double blur, double strength);
// Box blur of every channel (3 passes approximate a Gaussian), in place.
void BlurPicture(cairo_surface_t* pic, int radius);
// Adds brightness noise of +/- amount (0..1) inside the rectangle, keeping alpha.
void AddNoise(cairo_surface_t* pic, int x, int y, int w, int h, double amount, uint32_t seed);
// Multiplies every pixel by a colour (premultiplied-aware): a tint.
void TintPicture(cairo_surface_t* pic, const Rgba& c);
// Greys the picture (luminance times brightness), keeping alpha: the
// "uncharged" or "disabled" version of a picture, pixel-aligned with it.
void Greyscale(cairo_surface_t* pic, double brightness);
// Prepares a rectangle for additive drawing: the colour is darkened by the
// alpha, so that where a picture fades out it also turns black. Then the
// picture adds the same light whether the engine weighs it by alpha or not.
void MakeAdditive(cairo_surface_t* pic, int x, int y, int w, int h);
// Darkens towards the edges.
void Vignette(cairo_surface_t* pic, double strength);

// ---------------------------------------------------------------- noise

// Fixed-seed random numbers (xorshift); identical on every run.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t Next();
    double Unit();                           // 0..1
    double Range(double lo, double hi);      // lo..hi
    int Int(int lo, int hi);                 // lo..hi inclusive
};
// Smooth value noise in 0..1 and its fractal sum (octaves, each half as strong).
double ValueNoise(double x, double y, uint32_t seed);
double Fbm(double x, double y, int octaves, uint32_t seed);

// ---------------------------------------------------------------- pictures

// A new picture made by stretching src to w x h (bilinear, good filter).
cairo_surface_t* Resample(cairo_surface_t* src, int w, int h);
// A copy of a rectangle of src.
cairo_surface_t* Crop(cairo_surface_t* src, int x, int y, int w, int h);
// Draws src stretched into the rectangle of cr's surface.
void DrawPicture(cairo_t* cr, cairo_surface_t* src, double x, double y, double w, double h, double alpha = 1.0);
// Saves a picture composed at another size, resampled to (w, h) first (both are destroyed).
void SaveResampled(cairo_surface_t* composed, int w, int h, ArtPack pack, const std::string& nameInPack);

// ---------------------------------------------------------------- text

// Text in DejaVu Sans (bold if asked), size in pixels; x is the centre when
// centred, else the left edge; y is the baseline. Filled with fill, under it an
// outline of the given width.
void OutlinedText(cairo_t* cr, const std::string& utf8, double x, double y, double size, const Rgba& fill,
                  const Rgba& outline, double outlineWidth, bool bold = true, bool centred = true);
// Width in pixels of the text at that size.
double TextWidth(cairo_t* cr, const std::string& utf8, double size, bool bold = true);
