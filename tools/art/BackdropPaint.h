// The backdrops' drawing primitives: rendering a 1280x768 composition onto
// its textures, fills, landscape pieces (hills, ranges, trees, grass, clouds,
// crystals), and building pieces (stone blocks, shelves, columns, runes,
// lecterns). The scenes, one file per theme, are drawn with them.
#pragma once

#include "Paint.h"

#include <functional>
#include <string>
#include <vector>

namespace backdrop {

// The picture every scene is drawn in, in pixels.
constexpr double PW = 1280, PH = 768;
using Draw = std::function<void(cairo_t*)>;

// ------------------------------------------------------------ rendering

// Renders a 1280x768 composition into its two 1024x1024 halves.
void SaveHalves(const Draw& draw, const std::string& left, const std::string& right, double noise,
                uint32_t seed);

// Renders a composition of compW x compH units into a w x h texture.
void SaveStretched(const Draw& draw, double compW, double compH, int w, int h, ArtPack pack,
                   const std::string& name, double noise, uint32_t seed, bool opaque);

// ------------------------------------------------------------ basic fills

// Fills a rectangle with a top-to-bottom gradient.
void VerticalFill(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<Stop>& stops);

// The whole picture, top to bottom.
void Sky(cairo_t* cr, const std::vector<Stop>& stops);

// A horizontal band of mist, strongest at its middle.
void MistBand(cairo_t* cr, double y0, double y1, const Rgba& c);

// Darkens the picture towards its corners.
void EdgeShade(cairo_t* cr, double strength, const Rgba& c = {0, 0, 0, 1});

// A soft elliptical glow.
void EllipseGlow(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& c);

// A light beam from a top segment widening to a bottom segment.
void Beam(cairo_t* cr, double tx0, double tx1, double ty, double bx0, double bx1, double by, const Rgba& c);

// ------------------------------------------------------------ landscape

// A silhouette between x0 and x1 whose top follows height(x), filled down to bottom.
void Silhouette(cairo_t* cr, double x0, double x1, double bottom, const std::function<double(double)>& top,
                double step = 4);

// Rolling hills from fractal noise.
void Hills(cairo_t* cr, double baseY, double amp, double scale, uint32_t seed, const Rgba& top, const Rgba& bottom,
           double bottomY = PH + 10);

// Low-poly mountains: alternating peaks and valleys, each peak's left face lit.
void FacetedRange(cairo_t* cr, double x0, double x1, double baseY, double amp, int peaks, uint32_t seed,
                  const Rgba& shade, const Rgba& lit, double snow, const Rgba& snowColor);

// Smooth mountains with a ridged outline.
void SmoothRange(cairo_t* cr, double baseY, double amp, double scale, uint32_t seed, const Rgba& top,
                 const Rgba& bottom);

// A round leafy tree: a tapered trunk and a crown of shaded leaf clusters.
void LeafyTree(cairo_t* cr, double x, double groundY, double h, const Rgba& trunk, const Rgba& leaf,
               uint32_t seed, double crownScale = 1.0);

// A conifer made of jagged tiers, lit from the left.
void Pine(cairo_t* cr, double x, double groundY, double h, const Rgba& c, uint32_t seed, bool flat = false);

// A row of flat-coloured trees for distant forest layers.
void ForestLine(cairo_t* cr, double x0, double x1, double groundY, double h, const Rgba& c, uint32_t seed,
                bool pines);

// Grass blades along a band.
void Grass(cairo_t* cr, double x0, double x1, double y0, double y1, int count, const Rgba& dark, const Rgba& light,
           uint32_t seed, double len = 18);

// A fern: arching fronds from one root.
void Fern(cairo_t* cr, double x, double y, double size, const Rgba& c, uint32_t seed);

// Clouds: overlapping puffs, shaded from a lit top to a soft underside.
void Cloud(cairo_t* cr, double cx, double cy, double w, double h, const Rgba& lit, const Rgba& shade, uint32_t seed,
           double alpha = 1.0);

// An ice crystal: a pointed prism, its left face lit, its right face in shade.
void Crystal(cairo_t* cr, double bx, double by, double w, double h, double angle, const Rgba& c, double alpha = 0.92);

// A cluster of crystals fanning out from one base point.
void CrystalCluster(cairo_t* cr, double x, double y, double size, const Rgba& c, uint32_t seed, int count = 5);

// Icicles hanging from a line y = top(x).
void Icicles(cairo_t* cr, double x0, double x1, const std::function<double(double)>& top, double maxLen,
             const Rgba& c, uint32_t seed);

// Small stars of random size and brightness inside a rectangle.
void Stars(cairo_t* cr, double x0, double y0, double x1, double y1, int count, uint32_t seed, const Rgba& c);

// Small glowing motes (fireflies, sparks, snowflakes).
void Motes(cairo_t* cr, double x0, double y0, double x1, double y1, int count, double r, const Rgba& c, uint32_t seed);

// A big framing tree trunk running off the top of the picture.
void FrameTrunk(cairo_t* cr, double x, double w, double groundY, const Rgba& bark, uint32_t seed, double lean);

// Hanging leaf clusters along the top edge.
void Canopy(cairo_t* cr, double x0, double x1, double depth, const Rgba& leaf, uint32_t seed);

// A stone block wall texture inside a rectangle.
void StoneBlocks(cairo_t* cr, double x, double y, double w, double h, double bw, double bh, const Rgba& c,
                 uint32_t seed);

// A bookshelf: frame, boards and rows of book spines.
void Bookshelf(cairo_t* cr, double x, double y, double w, double h, int rows, const Rgba& wood,
               const std::vector<Rgba>& books, uint32_t seed, double frost = 0);

// A round column from top to bottom with a capital and a base.
void Column(cairo_t* cr, double cx, double top, double bottom, double w, const Rgba& c, const Rgba& shadeC);

// A crude rune glyph: a few strokes inside a square of side s.
void Rune(cairo_t* cr, double cx, double cy, double s, int kind, const Rgba& c, double width);

// ------------------------------------------------------------ buildings

// An ice lectern whose slanted top carries the book at (cx, bookY).
void Lectern(cairo_t* cr, double cx, double bookY, const Rgba& c, bool floating);

} // namespace backdrop
