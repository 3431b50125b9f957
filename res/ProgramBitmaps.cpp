/*
 * Paints the start screen's title and bottom strips in code. Each Make function fills a Canvas of
 * floating-point RGB pixels with a background, lays anti-aliased strokes and stroke-font text over
 * it, and ends in ToDib, which turns the pixels into palette indices. The order of drawing
 * matters, because each stroke blends into what is already there. Build enters the painters under
 * their resource ids, and ProgramBitmaps hands out the one table made from them.
 */
#include "res/ProgramBitmaps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

// The pictures are painted into an RGB canvas with anti-aliased strokes and then reduced to
// the 256 colours they use most (nearest colour for the rest).
namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// t = 0 gives a and t = 1 gives b; t is not clamped here, so callers keep it in range. Halfway
// between the title's {10, 28, 72} and {18, 84, 118} lies {14, 56, 95}.
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

class Canvas {
public:
    Canvas(int w, int h) : m_w(w), m_h(h), m_px(static_cast<std::size_t>(w * h)) {}
    int Width() const { return m_w; }
    int Height() const { return m_h; }

    void Set(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < m_w && y < m_h)
            m_px[static_cast<std::size_t>(y * m_w + x)] = c;
    }
    void Blend(int x, int y, Rgb c, float alpha) {
        // Off-canvas pixels are dropped here, which lets Line walk its whole box without clipping
        // it to the picture first.
        if (x < 0 || y < 0 || x >= m_w || y >= m_h || alpha <= 0)
            return;
        Rgb& p = m_px[static_cast<std::size_t>(y * m_w + x)];
        p = Mix(p, c, std::min(alpha, 1.0f));
    }
    // A straight stroke of half-width r (pixels) between two points, round ends; edge
    // coverage from the distance to the segment.
    void Line(float x0, float y0, float x1, float y1, float r, Rgb c) {
        // The box reaches one pixel past the stroke's half-width because the soft edge extends to
        // r + 0.5.
        const int left = static_cast<int>(std::floor(std::min(x0, x1) - r - 1));
        const int right = static_cast<int>(std::ceil(std::max(x0, x1) + r + 1));
        const int top = static_cast<int>(std::floor(std::min(y0, y1) - r - 1));
        const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + r + 1));
        const float dx = x1 - x0, dy = y1 - y0;
        const float len2 = dx * dx + dy * dy;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Projects the pixel centre on the segment: 0 is the first end, 1 the second. Two
                // equal end points would divide by zero, so t stays 0 and the stroke becomes a
                // round dot.
                float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0f;
                t = std::clamp(t, 0.0f, 1.0f);
                const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
                const float d = std::sqrt(ex * ex + ey * ey);
                // Coverage falls from 1 to 0 over one pixel around the edge. With r = 1.1 it is
                // full up to d = 0.6, half at 1.1 and gone at 1.6.
                const float cover = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
                if (cover > 0)
                    Blend(x, y, c, cover);
            }
    }
    CDibImage ToDib() const;

private:
    int m_w, m_h;
    std::vector<Rgb> m_px;
};

// Each channel is clamped before shifting, so a value above 255 can't spill into its neighbour.
// {255, 214, 110} packs to 0x6ED6FF.
std::uint32_t Pack(const Rgb& c) {
    auto q = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
    };
    return q(c.r) | (q(c.g) << 8) | (q(c.b) << 16); // COLORREF order 0x00BBGGRR
}

CDibImage Canvas::ToDib() const {
    // The 256 most frequent colours at 5 bits per channel, padded with black.
    std::map<std::uint32_t, int> counts;
    std::vector<std::uint32_t> packed(m_px.size());
    for (std::size_t i = 0; i < m_px.size(); ++i) {
        packed[i] = Pack(m_px[i]);
        // Dropping the low three bits counts near-equal shades together; 214 (0xD6) is counted as
        // 0xD0 and its palette entry becomes 0xD4.
        ++counts[packed[i] & 0xF8F8F8u];
    }
    // Counts are negated so that the ascending sort puts the most frequent first; equal counts
    // fall back to the colour value, so the palette comes out the same on each run.
    std::vector<std::pair<int, std::uint32_t>> byCount;
    for (const auto& [c, n] : counts)
        byCount.push_back({-n, c});
    std::sort(byCount.begin(), byCount.end());
    std::vector<COLORREF> table;
    for (const auto& [n, c] : byCount) {
        if (table.size() == 256)
            break;
        (void)n;
        table.push_back(c | 0x040404u); // the middle of the 5-bit cell
    }
    while (table.size() < 256)
        table.push_back(0);
    CDibImage img(m_w, m_h, table, 0);
    // Remembers the answer per exact colour, so the 256-entry search runs once for each distinct
    // colour and not for each pixel.
    std::map<std::uint32_t, std::uint8_t> nearest;
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            const std::uint32_t c = packed[static_cast<std::size_t>(y * m_w + x)];
            auto it = nearest.find(c);
            if (it == nearest.end()) {
                int best = 0;
                long bestDist = -1;
                for (int k = 0; k < 256; ++k) {
                    const COLORREF t = table[static_cast<std::size_t>(k)];
                    const long dr = static_cast<long>(c & 0xFF) - static_cast<long>(t & 0xFF);
                    const long dg = static_cast<long>((c >> 8) & 0xFF) - static_cast<long>((t >> 8) & 0xFF);
                    const long db = static_cast<long>((c >> 16) & 0xFF) - static_cast<long>((t >> 16) & 0xFF);
                    const long d = dr * dr + dg * dg + db * db;
                    // A negative bestDist means nothing has been tried yet. The strict comparison
                    // keeps the lower index on a tie, which favours the more frequent colour.
                    if (bestDist < 0 || d < bestDist) {
                        bestDist = d;
                        best = k;
                    }
                }
                it = nearest.emplace(c, static_cast<std::uint8_t>(best)).first;
            }
            img.Set(x, y, it->second);
        }
    return img;
}

// ---- a stroke font of capitals, digits and a few signs, on a grid 4 wide and 6 high ----

struct Glyph {
    char ch;
    float width;
    // y grows downwards, and strokes may leave the 6-high grid, as the comma does down to 7. Each
    // point needs exactly one space between its numbers, because the number reading in DrawText
    // doesn't skip blanks.
    std::string_view strokes; // polylines "x y,x y,...", separated by ';'
};

constexpr Glyph kGlyphs[] = {
    {'A', 4, "0 6,2 0,4 6;0.7 4,3.3 4"},
    {'B', 4, "0 6,0 0,3 0,4 0.8,4 2.2,3 3,0 3;3 3,4 3.8,4 5.2,3 6,0 6"},
    {'C', 4, "4 0.8,3 0,1 0,0 1,0 5,1 6,3 6,4 5.2"},
    {'D', 4, "0 0,0 6,2.5 6,4 4.5,4 1.5,2.5 0,0 0"},
    {'E', 4, "4 0,0 0,0 6,4 6;0 3,3 3"},
    {'F', 4, "4 0,0 0,0 6;0 3,3 3"},
    {'G', 4, "4 0.8,3 0,1 0,0 1,0 5,1 6,3 6,4 5,4 3.5,2.5 3.5"},
    {'H', 4, "0 0,0 6;4 0,4 6;0 3,4 3"},
    {'I', 2, "1 0,1 6;0 0,2 0;0 6,2 6"},
    {'J', 4, "4 0,4 5,3 6,1 6,0 5"},
    {'K', 4, "0 0,0 6;4 0,0 4;1.3 3,4 6"},
    {'L', 4, "0 0,0 6,4 6"},
    {'M', 4.6f, "0 6,0 0,2.3 3.5,4.6 0,4.6 6"},
    {'N', 4, "0 6,0 0,4 6,4 0"},
    {'O', 4, "1 0,3 0,4 1,4 5,3 6,1 6,0 5,0 1,1 0"},
    {'P', 4, "0 6,0 0,3 0,4 1,4 2,3 3,0 3"},
    {'Q', 4, "1 0,3 0,4 1,4 5,3 6,1 6,0 5,0 1,1 0;2.5 4.5,4 6.3"},
    {'R', 4, "0 6,0 0,3 0,4 1,4 2,3 3,0 3;2 3,4 6"},
    {'S', 4, "4 0.8,3 0,1 0,0 1,0 2,1 3,3 3,4 4,4 5,3 6,1 6,0 5.2"},
    {'T', 4, "0 0,4 0;2 0,2 6"},
    {'U', 4, "0 0,0 5,1 6,3 6,4 5,4 0"},
    {'V', 4, "0 0,2 6,4 0"},
    {'W', 4.6f, "0 0,1.1 6,2.3 2.5,3.5 6,4.6 0"},
    {'X', 4, "0 0,4 6;4 0,0 6"},
    {'Y', 4, "0 0,2 3,4 0;2 3,2 6"},
    {'Z', 4, "0 0,4 0,0 6,4 6"},
    {'0', 4, "1 0,3 0,4 1,4 5,3 6,1 6,0 5,0 1,1 0"},
    {'1', 3, "0 1,1.5 0,1.5 6;0 6,3 6"},
    {'2', 4, "0 1,1 0,3 0,4 1,4 2,0 6,4 6"},
    {'3', 4, "0 0.8,1 0,3 0,4 1,4 2,3 3,1.5 3;3 3,4 4,4 5,3 6,1 6,0 5.2"},
    {'4', 4, "3 6,3 0,0 4,4 4"},
    {'5', 4, "4 0,0 0,0 3,3 3,4 4,4 5,3 6,0 6"},
    {'6', 4, "4 0.8,3 0,1 0,0 1,0 5,1 6,3 6,4 5,4 4,3 3,0 3"},
    {'7', 4, "0 0,4 0,1.5 6"},
    {'8', 4, "1 0,3 0,4 1,4 2,3 3,1 3,0 2,0 1,1 0;1 3,0 4,0 5,1 6,3 6,4 5,4 4,3 3"},
    {'9', 4, "0 5.2,1 6,3 6,4 5,4 1,3 0,1 0,0 1,0 2,1 3,4 3"},
    {'.', 1, "0.5 5.9,0.5 6"},
    {',', 1, "0.6 5.6,0 7"},
    {':', 1, "0.5 1.9,0.5 2;0.5 5.9,0.5 6"},
    {'-', 3, "0.3 3.5,2.7 3.5"},
    {'/', 3, "0 6,3 0"},
    {'?', 4, "0 1,1 0,3 0,4 1,4 2,2 3.2,2 4.3;2 5.9,2 6"},
    {' ', 2.4f, ""},
};

const Glyph* FindGlyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.ch == c)
            return &g;
    return nullptr;
}

constexpr float kLetterGap = 1.6f; // grid units between letters

// Adds the same advance per glyph as DrawText, then takes off the gap after the last one. ZELKONIA
// has 30 units of glyphs and 7 gaps of 1.6, so 41.2 units, or 288.4 pixels at scale 7.
float TextWidth(std::string_view text, float scale) {
    float w = 0;
    for (char c : text)
        if (const Glyph* g = FindGlyph(c))
            w += (g->width + kLetterGap) * scale;
    return text.empty() ? 0 : w - kLetterGap * scale;
}

// Text with its top-left corner at (x, y); scale pixels per grid unit, r the stroke
// half-width in pixels.
void DrawText(Canvas& cv, std::string_view text, float x, float y, float scale, float r, Rgb c) {
    for (char ch : text) {
        const Glyph* g = FindGlyph(ch);
        if (!g)
            continue;
        std::string_view rest = g->strokes;
        while (!rest.empty()) {
            // find gives npos when no separator is left; min turns that into the remaining length,
            // so the last polyline is taken whole and remove_prefix stays in bounds.
            const std::size_t end = std::min(rest.find(';'), rest.size());
            std::string_view line = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            std::vector<std::pair<float, float>> pts;
            while (!line.empty()) {
                const std::size_t comma = std::min(line.find(','), line.size());
                const std::string_view pt = line.substr(0, comma);
                line.remove_prefix(std::min(comma + 1, line.size()));
                const std::size_t sp = pt.find(' ');
                float px = 0, py = 0;
                std::from_chars(pt.data(), pt.data() + sp, px);
                std::from_chars(pt.data() + sp + 1, pt.data() + pt.size(), py);
                pts.push_back({px, py});
            }
            // A polyline needs two points to leave a mark, so the full stop is stored as a very
            // short stroke.
            for (std::size_t k = 0; k + 1 < pts.size(); ++k)
                cv.Line(x + pts[k].first * scale, y + pts[k].second * scale,
                        x + pts[k + 1].first * scale, y + pts[k + 1].second * scale, r, c);
        }
        x += (g->width + kLetterGap) * scale;
    }
}

// The tip is at y1; dir leads from the tip back towards the tail, so the barbs open the right way
// for both directions. From 86 up to 25, dir is 1 and the barbs end at y = 32.
void Arrow(Canvas& cv, float x, float y0, float y1, float r, Rgb c) {
    cv.Line(x, y0, x, y1, r, c);
    const float dir = y1 > y0 ? -1.0f : 1.0f;
    cv.Line(x, y1, x - 4, y1 + dir * 7, r, c);
    cv.Line(x, y1, x + 4, y1 + dir * 7, r, c);
}

// The title: the product's name over a night-blue gradient, a three-level atom at the left and
// a light wave along the bottom. The flash shows the name and the light brighter. What matters
// lies within the left 474 pixels, the width of the title button.
CDibImage MakeTitle(unsigned id) {
    const bool flash = id == IDB_WELCOME_TITLE_PUSHED;
    Canvas cv(500, 125);
    const Rgb top{10, 28, 72}, bottom{18, 84, 118};
    for (int y = 0; y < cv.Height(); ++y)
        for (int x = 0; x < cv.Width(); ++x)
            cv.Set(x, y, Mix(top, bottom, static_cast<float>(y) / static_cast<float>(cv.Height() - 1)));
    // The light field: a wave across the picture.
    const Rgb light = flash ? Rgb{255, 214, 110} : Rgb{240, 150, 60};
    // One-pixel steps follow the sine; at 0.105 radians per pixel a period is about 60 pixels, and
    // y swings between 102 and 114.
    for (int x = 0; x < 474; ++x) {
        const float a = static_cast<float>(x) * 0.105f, b = static_cast<float>(x + 1) * 0.105f;
        cv.Line(static_cast<float>(x), 108 + 6 * std::sin(a), static_cast<float>(x + 1),
                108 + 6 * std::sin(b), flash ? 1.6f : 1.1f, light);
    }
    // Three levels with the pump and the decay.
    const Rgb level{200, 225, 240};
    for (float y : {22.0f, 52.0f, 88.0f})
        cv.Line(22, y, 76, y, 1.2f, level);
    // Both arrows stop two or three pixels short of the level lines at 22, 52 and 88.
    Arrow(cv, 36, 86, 25, 1.3f, light);
    Arrow(cv, 62, 25, 49, 1.1f, Rgb{120, 220, 230});
    // The name and a line under it.
    const Rgb name = flash ? Rgb{255, 236, 160} : Rgb{236, 244, 252};
    const float scale = 7.0f;
    const float w = TextWidth("ZELKONIA", scale);
    const float cx = 275;
    DrawText(cv, "ZELKONIA", cx - w / 2, 18, scale, 3.0f, name);
    const char* sub = "COHERENT LIGHT AND ATOMS";
    const float ws = TextWidth(sub, 1.9f);
    DrawText(cv, sub, cx - ws / 2, 74, 1.9f, 0.8f, Rgb{170, 210, 230});
    return cv.ToDib();
}

// The bottom strips on the white dialog: a thin teal line over a pale band; the left one says
// where help starts, the right one whose program it is.
void StripBackground(Canvas& cv, bool fadeLeft) {
    const Rgb white{255, 255, 255}, pale{214, 234, 240}, line{40, 120, 140};
    for (int y = 0; y < cv.Height(); ++y)
        for (int x = 0; x < cv.Width(); ++x) {
            const float t = static_cast<float>(x) / static_cast<float>(cv.Width() - 1);
            cv.Set(x, y, y == 0 ? line : Mix(white, pale, fadeLeft ? t : 1 - t));
        }
}

CDibImage MakeLeftStrip(unsigned) {
    Canvas cv(800, 25);
    StripBackground(cv, false);
    const Rgb ink{20, 80, 100};
    // A round help mark, then the words.
    for (int k = 0; k < 40; ++k) {
        const float a0 = static_cast<float>(k) * 6.2832f / 40, a1 = static_cast<float>(k + 1) * 6.2832f / 40;
        cv.Line(12 + 7 * std::cos(a0), 13 + 7 * std::sin(a0), 12 + 7 * std::cos(a1),
                13 + 7 * std::sin(a1), 0.7f, ink);
    }
    DrawText(cv, "?", 10, 9, 1.2f, 0.6f, ink);
    DrawText(cv, "GETTING STARTED", 24, 8, 1.5f, 0.65f, ink);
    return cv.ToDib();
}

CDibImage MakeRightStrip(unsigned) {
    Canvas cv(320, 25);
    StripBackground(cv, true);
    const char* text = "TESSALY  -  ZELKONIA VERSION 2.2";
    const float w = TextWidth(text, 1.5f);
    DrawText(cv, text, 310 - w, 8, 1.5f, 0.65f, Rgb{20, 80, 100});
    return cv.ToDib();
}

CBitmapResources Build() {
    CBitmapResources r;
    r.Add(IDB_WELCOME_STRIP_LEFT, &MakeLeftStrip);
    r.Add(IDB_WELCOME_TITLE, &MakeTitle);
    // Both title ids share MakeTitle, which reads its id to pick the flash colours; the strip
    // painters ignore theirs.
    r.Add(IDB_WELCOME_TITLE_PUSHED, &MakeTitle);
    r.Add(IDB_WELCOME_STRIP_RIGHT, &MakeRightStrip);
    return r;
}

} // namespace

// The table is built on the first call, and C++ guarantees that this happens once even with
// several threads; later calls return the same object.
const CBitmapResources& ProgramBitmaps() {
    static const CBitmapResources bitmaps = Build();
    return bitmaps;
}
