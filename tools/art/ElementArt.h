// The board's elements as the board atlas ("Elements\elements.png") draws
// them, for the other pictures that show them (the tutorials).
#pragma once

#include <cairo.h>

// The three element sets: Ice crystals, Air orbs, Earth stones.
enum class ElementLook { Ice, Air, Earth };

// Draws one picture of the atlas centred at (cx, cy), scaled from the
// atlas's 64-unit cell to size and clipped to that cell, as the atlas holds
// it. Codes: '1'-'6' the set's colours (blue, yellow, orange, red, green,
// purple), 'R' rock and 'B' bomb in the set's style, 'C' ice cube, 'T' tree
// branch, 'L' cloud, 'I' ice ball, 'F' fire book, 'W' water drop, 'S'
// Sophie's token; the cell pictures 'c' empty cell, 'g' background tile, 'f'
// frost. Any other code draws nothing and gives false.
bool DrawElement(cairo_t* cr, char code, ElementLook look, double cx, double cy, double size);
