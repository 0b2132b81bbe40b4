// The painters of the cell kinds. Each draws one frame of a cell row into a
// context already translated to the frame's top-left corner and clipped to
// it; it returns false when the kind is not its own.
#pragma once

#include <cairo.h>

#include "tools/assetgen/CellTable.h"

namespace assetgen {

bool paintCardArt(cairo_t* cr, const Cell& cell, int frame);
bool paintTableArt(cairo_t* cr, const Cell& cell, int frame);
bool paintMenuArt(cairo_t* cr, const Cell& cell, int frame);
bool paintEffectArt(cairo_t* cr, const Cell& cell, int frame);

// One card face (picture 0..50) at the origin, 98 x 144.
void paintCardFace(cairo_t* cr, int picture);

// One of the rules pages after the first (frame 0..3), 484 x 724.
void paintHelpPage(cairo_t* cr, int frame);

// Dispatches to the painter of the cell's kind.
bool paintFrame(cairo_t* cr, const Cell& cell, int frame);

}  // namespace assetgen
