/*
 * Builds the module's strings, pictures and dialog templates in code. Bitmaps and icons are tables
 * that pair an id with a maker function, set up on the first request and kept until the program
 * ends; the makers draw in the palette shared with the thumbnails. Strings and dialog templates
 * are made afresh on each call.
 */
#include "control/OrvistoResources.h"

#include "control/Thumbnails.h"

#include <cstdint>

namespace {

// The toolbox picture: a small figure frame with a curve, in the thumbnails' colours.
CDibImage MakeToolboxBitmap(unsigned) {
    CDibImage img(16, 15, ThumbnailColourTable(), 0);
    for (int x = 0; x < 16; ++x) {
        img.Set(x, 0, 2);
        img.Set(x, 14, 2);
    }
    for (int y = 0; y < 15; ++y) {
        img.Set(0, y, 2);
        img.Set(15, y, 2);
    }
    // A damped oscillation, precomputed row per column.
    static constexpr int kCurve[14] = {3, 2, 4, 8, 11, 10, 7, 5, 6, 8, 9, 8, 7, 7};
    // The values are rows 2 to 11 and the columns run from 1 to 14, so the curve stays clear of
    // the frame.
    for (int x = 0; x < 14; ++x)
        img.Set(x + 1, kCurve[x], 4);
    return img;
}

// The About box icon: a thumbnail frame with a coloured surface band.
CDibImage MakeAboutIcon(unsigned) {
    CDibImage img(32, 32, ThumbnailColourTable(), 0);
    for (int y = 4; y < 28; ++y)
        for (int x = 2; x < 30; ++x) {
            const bool edge = y == 4 || y == 27 || x == 2 || x == 29;
            // Maps columns 2 to 29 onto indices 16 to 95, the height scale of the surfaces: column
            // 15 gives 16 + 1027 / 27 = 54. Below, x % 9 makes the upper edge a sawtooth, starting
            // at row 19 for column 9 and at row 11 for column 8.
            const int band = 16 + (x - 2) * 79 / 27;
            img.Set(x, y, edge ? 1 : (y > 18 - (x % 9) ? static_cast<std::uint8_t>(band) : 0));
        }
    return img;
}

// Bitmap 201 is figure 0 and 224 is figure 23. Subtracting as int turns a lower id into a negative
// figure, for which MakeThumbnail returns an empty image.
CDibImage MakeFigure(unsigned id) { return MakeThumbnail(static_cast<int>(id) - static_cast<int>(kFirstFigureBitmap)); }

CBitmapResources BuildBitmaps() {
    CBitmapResources r;
    r.Add(IDB_ORVISTO, &MakeToolboxBitmap);
    for (unsigned i = 0; i < static_cast<unsigned>(kThumbnailCount); ++i)
        r.Add(kFirstFigureBitmap + i, &MakeFigure);
    return r;
}

// Kept apart from the bitmaps because IDI_ABOUTDLL and IDB_ORVISTO are both 1 and would share an
// id in one table.
CBitmapResources BuildIcons() {
    CBitmapResources r;
    r.Add(IDI_ABOUTDLL, &MakeAboutIcon);
    return r;
}

} // namespace

std::string OrvistoString(unsigned id) {
    switch (id) {
    case IDS_ORVISTO:
        return "Orvisto Control 2.0";
    case IDS_ORVISTO_PPG:
        return "Orvisto Property Page";
    case IDS_ORVISTO_PPG_CAPTION:
        return "General";
    default:
        return {};
    }
}

const CBitmapResources& OrvistoBitmaps() {
    static const CBitmapResources bitmaps = BuildBitmaps();
    return bitmaps;
}

const CBitmapResources& OrvistoIcons() {
    static const CBitmapResources icons = BuildIcons();
    return icons;
}

CDialogTemplate OrvistoDialog(unsigned id) {
    CDialogTemplate t;
    if (id == IDD_ABOUTBOX_ORVISTO) {
        t.id = static_cast<int>(id);
        t.caption = "About Orvisto Control";
        t.cx = 260;
        t.cy = 55;
        t.items = {
            {IDC_ABOUT_ICON, CDialogItemKind::Icon, 10, 10, 20, 20, "", false, false, false},
            {IDC_STATIC, CDialogItemKind::Static, 40, 10, 170, 8, "Orvisto Control, Version 1.0",
             false, false, false},
            {IDOK, CDialogItemKind::DefPushButton, 221, 7, 32, 14, "OK", true, false, false},
        };
    } else if (id == IDD_PROPPAGE_ORVISTO) {
        t.id = static_cast<int>(id);
        // The property frame uses this caption as the title of the group box around the page.
        t.caption = OrvistoString(IDS_ORVISTO_PPG_CAPTION);
        t.cx = 250;
        t.cy = 62;
        t.items = {
            {IDC_PPG_TEXT, CDialogItemKind::Static, 7, 25, 229, 16,
             "The Orvisto Control has no properties to set here.", false, false, false},
        };
    }
    return t;
}
