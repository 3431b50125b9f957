#pragma once
#include "core/drawing/BitmapResources.h"
#include "core/drawing/DC.h"

#include <memory>
#include <vector>

// Loads bitmap resource nID of a module as a picture that can be copied to dc, together with
// the palette for it (the picture's 256-entry colour table; entries the picture lacks are
// black). Both outputs are emptied first; false, with both empty, when the module has no such
// bitmap or dc cannot hold a picture. The caller owns both.
//
// There are no logical palettes on a true-colour display: the palette is handed back for
// callers that want the picture's colours, the picture itself holds plain RGB pixels.
bool LoadBitmapAndPalette(const CBitmapResources& module, unsigned nID, CDC& dc,
                          std::unique_ptr<CBitmap>* bitmap, std::vector<COLORREF>* palette);
