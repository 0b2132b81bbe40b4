// Writes the asset folder from the cell table, and the two review pictures
// (contact sheet, card strip).
#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/CellTable.h"

namespace assetgen {

// Draws every cell of the sheet; the caller destroys the surface.
cairo_surface_t* renderSheet(const Sheet& sheet);

bool writeSheet(const Sheet& sheet, const std::string& outDir);
bool writeSound(const Sound& sound, const std::string& outDir);
bool copyFont(const std::string& fontFile, const std::string& outDir);

// Every sheet with its cells outlined and labelled.
bool writeContactSheet(const std::string& path);
// The 51 faces, the back and the marks at the game's scales on the table.
bool writeCardStrip(const std::string& path);
// The web page's square icon, `size` pixels a side.
bool writePageIcon(int size, const std::string& path);

}  // namespace assetgen
