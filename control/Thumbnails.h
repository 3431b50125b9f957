#pragma once
#include "core/drawing/DibImage.h"

#include <string>
#include <vector>

// The pictures of the 24 figures the control shows: a small 2D curve or 3D surface of each
// built-in sample, computed from a description of its characteristic result, with the
// sample's title above it. 200 x 150 pixels, 8 bits per pixel, all with one colour table.
constexpr int kThumbnailWidth = 200;
constexpr int kThumbnailHeight = 150;
constexpr int kThumbnailCount = 24;

// The colour table shared by all thumbnails (256 plain RGB entries).
const std::vector<COLORREF>& ThumbnailColourTable();

// Figure 0..23; an empty picture for any other number.
CDibImage MakeThumbnail(int figure);

// The title shown on a figure (the title of the sample it shows, in capitals).
std::string ThumbnailTitle(int figure);
