// The picture generator: shared declarations. Every picture the game reads
// from its packs is drawn here with cairo and saved into a staging folder per
// pack; the packer then zips each staging folder into its pack.
#pragma once

#include <cairo.h>

// Shared drawing helpers (colours, gradients, gems, glows, noise, text,
// resampling) are declared in Paint.h.

#include <string>

// Pack numbers, in the order of data/packages.txt.
enum ArtPack {
    PackPreLoad = 0,
    PackLogos = 1,
    PackInterface = 2,
    PackFonts = 3,
    PackTutorials = 4,
    PackTrophies = 5,
    PackParticles = 6,
    PackElements = 7,
    PackBackdrops = 8,
    PackCharacters = 9,
};

// A new transparent ARGB picture of w x h pixels.
cairo_surface_t* NewPicture(int w, int h);
// Saves the picture under its name inside the pack (backslashes and letter
// case exactly as the game names it, e.g. "Backdrops\Gate\gate_1.jpg"); the
// extension picks PNG (with alpha) or JPEG. Destroys the surface.
void SavePicture(cairo_surface_t* picture, ArtPack pack, const std::string& nameInPack);
// Saves a text file (font or particle description) into a pack.
void SaveText(const std::string& text, ArtPack pack, const std::string& nameInPack);

// The drawing modules; each makes every picture of its group.
void MakeLoadingScreen();
void MakeLogos();
void MakeCharacters();
void MakeTutorials();
void MakeTrophies();
void MakeBackdrops();
void MakeInterface();
void MakeElements();
void MakeParticles();
void MakeFonts();
void MakeIcon(const std::string& file); // the window icon, a PNG outside the packs
