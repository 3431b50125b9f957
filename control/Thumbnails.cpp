#include "control/Thumbnails.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>

namespace {

// Colour table layout.
constexpr std::uint8_t kWhite = 0;
constexpr std::uint8_t kBlack = 1;
constexpr std::uint8_t kFrame = 2;
constexpr std::uint8_t kGrid = 3;
constexpr std::uint8_t kAmplitude = 4; // figure colours of the components
constexpr std::uint8_t kPhase = 5;
constexpr std::uint8_t kReal = 6;
constexpr std::uint8_t kImaginary = 7;
constexpr std::uint8_t kGroupBase = 8; // 8..12: topic groups 1..5
constexpr std::uint8_t kTitleText = 13;
constexpr std::uint8_t kScaleBase = 16; // 16..95: height scale of surfaces
constexpr int kScaleSize = 80;

constexpr double kPi = 3.14159265358979323846;

std::vector<COLORREF> BuildColourTable() {
    std::vector<COLORREF> t(256, RGB(0, 0, 0));
    t[kWhite] = RGB(255, 255, 255);
    t[kBlack] = RGB(0, 0, 0);
    t[kFrame] = RGB(64, 64, 64);
    t[kGrid] = RGB(208, 208, 208);
    t[kAmplitude] = RGB(200, 0, 0);
    t[kPhase] = RGB(0, 150, 0);
    t[kReal] = RGB(0, 0, 210);
    t[kImaginary] = RGB(190, 0, 190);
    // The list colours of the samples' topic groups.
    t[kGroupBase + 0] = RGB(0xFF, 0xDF, 0xDF);
    t[kGroupBase + 1] = RGB(0xFF, 0xFF, 0xDF);
    t[kGroupBase + 2] = RGB(0xDF, 0xFF, 0xDF);
    t[kGroupBase + 3] = RGB(0xDF, 0xFF, 0xFF);
    t[kGroupBase + 4] = RGB(0xEF, 0xEF, 0xFF);
    t[kTitleText] = RGB(0, 16, 0);
    t[14] = RGB(128, 128, 128);
    t[15] = RGB(255, 255, 255);
    // Blue, cyan, green, yellow, red in equal steps.
    static constexpr std::array<std::array<int, 3>, 5> stops{
        {{{40, 60, 200}}, {{0, 190, 220}}, {{40, 190, 40}}, {{240, 220, 0}}, {{220, 40, 20}}}};
    for (int k = 0; k < kScaleSize; ++k) {
        const double s = 4.0 * k / (kScaleSize - 1);
        const int i = std::min(3, static_cast<int>(s));
        const double f = s - i;
        auto mix = [&](int c) {
            return static_cast<unsigned>(std::lround(stops[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] * (1 - f) +
                                                     stops[static_cast<std::size_t>(i + 1)][static_cast<std::size_t>(c)] * f));
        };
        t[static_cast<std::size_t>(kScaleBase + k)] = RGB(mix(0), mix(1), mix(2));
    }
    // The rest: a grey ramp.
    for (int k = kScaleBase + kScaleSize; k < 256; ++k) {
        const unsigned g = static_cast<unsigned>((k - (kScaleBase + kScaleSize)) * 255 /
                                                 (255 - (kScaleBase + kScaleSize)));
        t[static_cast<std::size_t>(k)] = RGB(g, g, g);
    }
    return t;
}

// ---- a small raster toolkit over the indexed picture ----

void FillRect(CDibImage& img, int l, int t, int r, int b, std::uint8_t c) {
    for (int y = std::max(0, t); y < std::min(img.height, b); ++y)
        for (int x = std::max(0, l); x < std::min(img.width, r); ++x)
            img.Set(x, y, c);
}

// A line of the given thickness (1 or 2 pixels), Bresenham.
void Line(CDibImage& img, int x0, int y0, int x1, int y1, std::uint8_t c, int thick = 1) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        img.Set(x0, y0, c);
        if (thick > 1) {
            img.Set(x0 + 1, y0, c);
            img.Set(x0, y0 + 1, c);
            img.Set(x0 + 1, y0 + 1, c);
        }
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

struct Pt {
    double x, y;
};

// Fills a triangle: the pixels whose centres lie inside or on its edges.
void FillTriangle(CDibImage& img, Pt a, Pt b, Pt c, std::uint8_t colour) {
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-9)
        return;
    const int l = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int r = std::min(img.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int t = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int bm = std::min(img.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = t; y <= bm; ++y)
        for (int x = l; x <= r; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double w0 = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
            const double w1 = (c.x - b.x) * (py - b.y) - (c.y - b.y) * (px - b.x);
            const double w2 = (a.x - c.x) * (py - c.y) - (a.y - c.y) * (px - c.x);
            const bool inside = area > 0 ? (w0 >= 0 && w1 >= 0 && w2 >= 0)
                                         : (w0 <= 0 && w1 <= 0 && w2 <= 0);
            if (inside)
                img.Set(x, y, colour);
        }
}

// 5 x 7 capitals, digits and a little punctuation; each row's five bits, leftmost highest.
struct Glyph {
    char ch;
    std::array<std::uint8_t, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
};

constexpr int kCharAdvance = 6;

void DrawText(CDibImage& img, int x, int y, const std::string& text, std::uint8_t c) {
    for (char ch : text) {
        for (const Glyph& g : kGlyphs)
            if (g.ch == ch) {
                for (int row = 0; row < 7; ++row)
                    for (int col = 0; col < 5; ++col)
                        if (g.rows[static_cast<std::size_t>(row)] & (0x10 >> col))
                            img.Set(x + col, y + row, c);
                break;
            }
        x += kCharAdvance;
    }
}

// Splits a title into at most two lines that fit the width (in characters).
std::vector<std::string> WrapTitle(const std::string& title, std::size_t maxChars) {
    if (title.size() <= maxChars)
        return {title};
    std::size_t cut = title.rfind(' ', maxChars);
    if (cut == std::string::npos)
        cut = maxChars;
    std::string first = title.substr(0, cut);
    std::string rest = title.substr(std::min(title.size(), cut + 1));
    if (rest.size() > maxChars)
        rest.resize(maxChars);
    return {first, rest};
}

// ---- the samples ----

struct SampleInfo {
    const char* title;
    int group; // topic group 1..5
};

// The built-in samples' titles and topic groups, by sample index.
constexpr SampleInfo kSamples[24] = {
    {"Spectral Line", 1},
    {"Saturation", 1},
    {"Spectral Hole Burning", 1},
    {"Two-Photon Spectral Hole Burning", 1},
    {"Pi-Pulse", 2},
    {"Rabi Oscillations", 2},
    {"Optical Nutation and Free Induction Decay", 2},
    {"Quantum Beats", 2},
    {"Population Inversion", 2},
    {"Ramsey Fringes", 2},
    {"Sum Frequency Generation", 3},
    {"Difference Frequency Generation", 3},
    {"Stimulated Resonance Raman Effect", 3},
    {"Coherent Population Trapping", 3},
    {"Electromagnetically Induced Transparency", 3},
    {"Two-Photon Absorption", 4},
    {"Raman Scattering (Stokes)", 4},
    {"Raman Scattering (Anti-Stokes)", 4},
    {"Two-Pulse Echo", 5},
    {"Three-Pulse Echo", 5},
    {"Raman Echo", 5},
    {"Photon Echo Memory", 5},
    {"Carr-Purcell Echo Train", 5},
    {"Spectral Grating", 5},
};

// The sample a figure shows: its own number, but figure 17 is a second view of sample 13.
int SampleOfFigure(int figure) { return figure == 17 ? 13 : figure; }

using Curve = std::function<double(double)>; // x in [0, 1] along the axis
struct Component {
    std::uint8_t colour;
    Curve f;
};
using Surface = std::function<double(double, double)>; // u, v in [0, 1]

// Shapes of the echo samples: the free decay after a pulse at x0, and an echo centred at x0.
double Decay(double x, double x0, double rate) { return x < x0 ? 0.0 : std::exp(-(x - x0) * rate); }
double Pulse(double x, double x0, double width) {
    const double d = (x - x0) / width;
    return std::exp(-d * d);
}
double Lorentz(double d) { return 1.0 / (1.0 + d * d); }

// Transition probability of a two-level atom driven at Rabi frequency omega with detuning
// delta for time t (Rabi's formula).
double RabiPop(double omega, double delta, double t) {
    const double w = std::sqrt(omega * omega + delta * delta);
    const double s = std::sin(w * t / 2.0);
    return omega * omega / (w * w) * s * s;
}

// Absorption (imaginary) and dispersion (real) of the probe in a lambda system with a
// coupling field (Rabi frequency omegaC), detuning d, decay rates g13 (optical) and
// g12 (ground coherence).
std::complex<double> LambdaSusceptibility(double d, double omegaC, double g13, double g12) {
    const std::complex<double> i(0.0, 1.0);
    return i / (g13 - i * d + omegaC * omegaC / 4.0 / (g12 - i * d));
}

std::vector<Component> Curves(int figure) {
    switch (figure) {
    case 0: // Lorentzian line: dispersion and absorption of the coherence
        return {{kReal, [](double x) { const double d = (x - 0.5) * 10; return d * Lorentz(d); }},
                {kImaginary, [](double x) { return Lorentz((x - 0.5) * 10); }}};
    case 3: // Doppler profile with a narrow two-photon hole
        return {{kReal, [](double x) {
                     const double d = (x - 0.5) * 4;
                     return -std::exp(-d * d) * (1 - 0.75 * Pulse(x, 0.5, 0.035)) - 1;
                 }}};
    case 6: // nutation while the field is on, then the free decay
        return {{kAmplitude, [](double x) {
                     const double off = 0.55;
                     auto on = [](double t) { return 1 - std::exp(-4 * t) * std::cos(48 * t); };
                     return x < off ? on(x) : 1 + (on(off) - 1) * std::exp(-(x - off) * 9);
                 }}};
    case 7: // two coherences beating, decaying
        return {{kReal, [](double x) { return std::exp(-2 * x) * std::cos(24 * x) * std::cos(95 * x); }},
                {kAmplitude, [](double x) { return std::exp(-2 * x) * std::fabs(std::cos(24 * x)); }}};
    case 8: // adiabatic passage: inversion from -1 to +1
        return {{kAmplitude, [](double x) {
                     return std::tanh((x - 0.45) * 11) + 0.06 * std::sin(60 * x) * Pulse(x, 0.45, 0.2);
                 }}};
    case 9: // Ramsey fringes inside the single-pulse envelope
        return {{kAmplitude, [](double x) {
                     const double d = (x - 0.5) * 2;
                     return -1 + 1.7 * std::exp(-d * d * 5) * (0.5 + 0.5 * std::cos(52 * d));
                 }}};
    case 10: // sum frequency: a fast coherence building up
        return {{kReal, [](double x) { return x * x * std::sin(110 * x); }},
                {kAmplitude, [](double x) { return x * x; }}};
    case 11: // difference frequency: a slow beat of the generated coherence
        return {{kReal, [](double x) { return std::sin(9 * x) * std::sin(120 * x); }},
                {kAmplitude, [](double x) { return std::fabs(std::sin(9 * x)); }}};
    case 12: // a broad line with the narrow stimulated Raman resonance on it
        return {{kReal, [](double x) {
                     const double d = (x - 0.5) * 8, n = (x - 0.5) * 110;
                     return 0.6 * d * Lorentz(d) - 0.5 * n * Lorentz(n);
                 }},
                {kImaginary, [](double x) {
                     return 0.6 * Lorentz((x - 0.5) * 8) + 0.55 * Lorentz((x - 0.5) * 110);
                 }}};
    case 13: // dark resonance: the upper level empties at two-photon resonance
        return {{kAmplitude, [](double x) {
                     const double d = (x - 0.5) * 6, n = (x - 0.5) * 70;
                     return Lorentz(d) * (1 - Lorentz(n));
                 }}};
    case 14: // transparency window in the probe absorption
        return {{kReal, [](double x) { return LambdaSusceptibility((x - 0.5) * 10, 1.6, 1.0, 0.01).real(); }},
                {kImaginary, [](double x) { return LambdaSusceptibility((x - 0.5) * 10, 1.6, 1.0, 0.01).imag(); }}};
    case 16: // Stokes scattering: population moves to the final level and back
        return {{kAmplitude, [](double x) {
                     return std::cos(2 * kPi * 1.3 * x) * std::exp(-1.2 * x) + 0.12 * x * std::sin(90 * x);
                 }}};
    case 18: // two pulses, then the echo
        return {{kReal, [](double x) {
                     return (Decay(x, 0.08, 30) + 0.7 * Decay(x, 0.36, 30) + 0.45 * Pulse(x, 0.64, 0.025)) *
                            std::cos(180 * x);
                 }},
                {kAmplitude, [](double x) {
                     return Decay(x, 0.08, 30) + 0.7 * Decay(x, 0.36, 30) + 0.45 * Pulse(x, 0.64, 0.025);
                 }}};
    case 19: // three pulses: two-pulse echo and the stimulated echo
        return {{kAmplitude, [](double x) {
                     return Decay(x, 0.06, 35) + 0.6 * Decay(x, 0.22, 35) + 0.2 * Pulse(x, 0.38, 0.02) +
                            0.5 * Decay(x, 0.55, 35) + 0.4 * Pulse(x, 0.71, 0.022);
                 }}};
    case 20: // Raman echo, modulated by the beat of the two coherences
        return {{kReal, [](double x) {
                     return (Decay(x, 0.1, 25) + 0.6 * Decay(x, 0.4, 25) + 0.5 * Pulse(x, 0.7, 0.03)) *
                            std::cos(140 * x);
                 }},
                {kAmplitude, [](double x) {
                     return (Decay(x, 0.1, 25) + 0.6 * Decay(x, 0.4, 25) + 0.5 * Pulse(x, 0.7, 0.03)) *
                            (0.6 + 0.4 * std::cos(40 * x));
                 }}};
    case 21: // a reference pulse and data pulses come back time-reversed as echoes
        return {{kAmplitude, [](double x) {
                     double y = Decay(x, 0.04, 40);
                     for (double p : {0.12, 0.16, 0.22})
                         y += 0.5 * Pulse(x, p, 0.008);
                     y += 0.6 * Decay(x, 0.45, 40);
                     for (double p : {0.68, 0.74, 0.78})
                         y += 0.3 * Pulse(x, p, 0.01);
                     return y;
                 }}};
    case 22: // echoes after each refocusing pulse, decaying along the train
        return {{kAmplitude, [](double x) {
                     double y = Decay(x, 0.03, 40);
                     for (int k = 1; k <= 7; ++k)
                         y += std::exp(-2.2 * (0.03 + 0.13 * k)) * Pulse(x, 0.03 + 0.13 * k, 0.018);
                     return y;
                 }}};
    default:
        return {};
    }
}

Surface SurfaceOf(int figure) {
    switch (figure) {
    case 1: // saturation: u detuning, v intensity
        return [](double u, double v) {
            const double s = 9 * v * v, d = (u - 0.5) * 8;
            return 1 - s / (1 + s + d * d);
        };
    case 2: // a hole burnt into the inhomogeneous line: u frequency, v time
        return [](double u, double v) {
            const double d = (u - 0.5) * 3;
            return std::exp(-d * d) * (1 - 0.85 * (1 - std::exp(-4 * v)) * Pulse(u, 0.5, 0.07));
        };
    case 4: // pi-pulse: u time up to the pulse area pi, v detuning
        return [](double u, double v) { return RabiPop(kPi, (v - 0.5) * 14, u); };
    case 5: // Rabi oscillations: u time, v detuning
        return [](double u, double v) { return RabiPop(2 * kPi * 2.2, (v - 0.5) * 30, u); };
    case 15: // two-photon absorption: u time, v two-photon detuning
        return [](double u, double v) { return RabiPop(2 * kPi * 0.8, (v - 0.5) * 18, 1.3 * u); };
    case 17: // dark resonance growing narrower with time: u detuning, v time
        return [](double u, double v) {
            const double d = (u - 0.5) * 6, n = (u - 0.5) * (8 + 50 * v);
            return (1 - std::exp(-5 * v)) * Lorentz(d) * (1 - Lorentz(n));
        };
    case 23: // a population grating across the line: u frequency, v time
        return [](double u, double v) {
            const double d = (u - 0.5) * 2.5;
            return std::exp(-d * d) *
                   (1 - 0.45 * (1 + std::cos(36 * u)) * std::min(1.0, 3 * v) * std::exp(-0.6 * v));
        };
    default:
        return {};
    }
}

// Plot area of both kinds of figure.
constexpr int kPlotLeft = 14, kPlotTop = 30, kPlotRight = 192, kPlotBottom = 144;

void DrawCurves(CDibImage& img, const std::vector<Component>& comps) {
    FillRect(img, kPlotLeft, kPlotTop, kPlotRight + 1, kPlotBottom + 1, kWhite);
    const int n = kPlotRight - kPlotLeft - 3;
    std::vector<std::vector<double>> ys;
    double lo = 1e300, hi = -1e300;
    for (const Component& c : comps) {
        std::vector<double> y(static_cast<std::size_t>(n) + 1);
        for (int i = 0; i <= n; ++i) {
            y[static_cast<std::size_t>(i)] = c.f(static_cast<double>(i) / n);
            lo = std::min(lo, y[static_cast<std::size_t>(i)]);
            hi = std::max(hi, y[static_cast<std::size_t>(i)]);
        }
        ys.push_back(std::move(y));
    }
    if (!(hi > lo)) {
        hi = lo + 1;
        lo -= 1;
    }
    const double margin = 0.08 * (hi - lo);
    lo -= margin;
    hi += margin;
    const int top = kPlotTop + 2, bottom = kPlotBottom - 2;
    auto toY = [&](double v) {
        return static_cast<int>(std::lround(bottom - (v - lo) / (hi - lo) * (bottom - top)));
    };
    // Grid, the zero line, the frame and its ticks.
    for (int k = 1; k < 4; ++k) {
        const int x = kPlotLeft + (kPlotRight - kPlotLeft) * k / 4;
        Line(img, x, kPlotTop + 1, x, kPlotBottom - 1, kGrid);
    }
    if (lo < 0 && hi > 0)
        Line(img, kPlotLeft + 1, toY(0), kPlotRight - 1, toY(0), kGrid);
    Line(img, kPlotLeft, kPlotTop, kPlotRight, kPlotTop, kFrame);
    Line(img, kPlotLeft, kPlotBottom, kPlotRight, kPlotBottom, kFrame);
    Line(img, kPlotLeft, kPlotTop, kPlotLeft, kPlotBottom, kFrame);
    Line(img, kPlotRight, kPlotTop, kPlotRight, kPlotBottom, kFrame);
    for (int k = 0; k <= 8; ++k) {
        const int x = kPlotLeft + (kPlotRight - kPlotLeft) * k / 8;
        Line(img, x, kPlotBottom, x, kPlotBottom - (k % 2 ? 2 : 4), kFrame);
        const int y = kPlotTop + (kPlotBottom - kPlotTop) * k / 8;
        Line(img, kPlotLeft, y, kPlotLeft + (k % 2 ? 2 : 4), y, kFrame);
    }
    for (std::size_t c = 0; c < comps.size(); ++c) {
        const std::vector<double>& y = ys[c];
        for (int i = 1; i <= n; ++i)
            Line(img, kPlotLeft + 1 + i, toY(y[static_cast<std::size_t>(i - 1)]),
                 kPlotLeft + 2 + i, toY(y[static_cast<std::size_t>(i)]), comps[c].colour, 2);
    }
}

// A shaded surface in an oblique view, painted from the back to the front; the cells take
// their colour from the height scale.
void DrawSurface(CDibImage& img, const Surface& z) {
    constexpr int kCells = 24;
    std::vector<double> h((kCells + 1) * (kCells + 1));
    double lo = 1e300, hi = -1e300;
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            const double v = z(static_cast<double>(i) / kCells, static_cast<double>(j) / kCells);
            h[static_cast<std::size_t>(j * (kCells + 1) + i)] = v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (!(hi > lo))
        hi = lo + 1;
    auto at = [&](int i, int j) {
        return (h[static_cast<std::size_t>(j * (kCells + 1) + i)] - lo) / (hi - lo);
    };
    // u runs to the right, v into the picture (up and to the right), height up.
    auto project = [&](int i, int j) {
        const double u = static_cast<double>(i) / kCells, v = static_cast<double>(j) / kCells;
        return Pt{20 + 120 * u + 52 * v, 138 - 40 * v - 62 * at(i, j)};
    };
    // Base plane and back walls.
    const Pt b00{20, 138}, b10{140, 138}, b01{72, 98}, b11{192, 98};
    Line(img, static_cast<int>(b00.x), static_cast<int>(b00.y), static_cast<int>(b10.x), static_cast<int>(b10.y), kFrame);
    Line(img, static_cast<int>(b00.x), static_cast<int>(b00.y), static_cast<int>(b01.x), static_cast<int>(b01.y), kFrame);
    Line(img, static_cast<int>(b01.x), static_cast<int>(b01.y), static_cast<int>(b11.x), static_cast<int>(b11.y), kGrid);
    Line(img, static_cast<int>(b10.x), static_cast<int>(b10.y), static_cast<int>(b11.x), static_cast<int>(b11.y), kGrid);
    Line(img, static_cast<int>(b01.x), static_cast<int>(b01.y), static_cast<int>(b01.x), 36, kGrid);
    Line(img, static_cast<int>(b00.x), static_cast<int>(b00.y), static_cast<int>(b00.x), 76, kFrame);
    for (int j = kCells - 1; j >= 0; --j)
        for (int i = 0; i < kCells; ++i) {
            const double mean = (at(i, j) + at(i + 1, j) + at(i, j + 1) + at(i + 1, j + 1)) / 4;
            const std::uint8_t colour = static_cast<std::uint8_t>(
                kScaleBase + std::clamp(static_cast<int>(mean * kScaleSize), 0, kScaleSize - 1));
            const Pt p00 = project(i, j), p10 = project(i + 1, j);
            const Pt p01 = project(i, j + 1), p11 = project(i + 1, j + 1);
            FillTriangle(img, p00, p10, p11, colour);
            FillTriangle(img, p00, p11, p01, colour);
            auto edge = [&](Pt a, Pt b) {
                Line(img, static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                     static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)), kFrame);
            };
            edge(p00, p10);
            edge(p00, p01);
            if (i == kCells - 1)
                edge(p10, p11);
            if (j == kCells - 1)
                edge(p01, p11);
        }
}

std::string Upper(const char* s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace

const std::vector<COLORREF>& ThumbnailColourTable() {
    static const std::vector<COLORREF> table = BuildColourTable();
    return table;
}

std::string ThumbnailTitle(int figure) {
    if (figure < 0 || figure >= kThumbnailCount)
        return {};
    return Upper(kSamples[SampleOfFigure(figure)].title);
}

CDibImage MakeThumbnail(int figure) {
    if (figure < 0 || figure >= kThumbnailCount)
        return {};
    CDibImage img(kThumbnailWidth, kThumbnailHeight, ThumbnailColourTable(), kWhite);
    const SampleInfo& sample = kSamples[SampleOfFigure(figure)];
    // Title band in the colour of the sample's topic group.
    const std::uint8_t band = static_cast<std::uint8_t>(kGroupBase + sample.group - 1);
    FillRect(img, 0, 0, kThumbnailWidth, 24, band);
    Line(img, 0, 24, kThumbnailWidth - 1, 24, kGrid);
    const std::vector<std::string> lines =
        WrapTitle(ThumbnailTitle(figure), (kThumbnailWidth - 8) / kCharAdvance);
    const int firstY = lines.size() == 1 ? 8 : 3;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int w = static_cast<int>(lines[k].size()) * kCharAdvance - 1;
        DrawText(img, (kThumbnailWidth - w) / 2, firstY + 10 * static_cast<int>(k), lines[k],
                 kTitleText);
    }
    if (Surface s = SurfaceOf(figure))
        DrawSurface(img, s);
    else
        DrawCurves(img, Curves(figure));
    // Outline of the whole picture.
    Line(img, 0, 0, kThumbnailWidth - 1, 0, kFrame);
    Line(img, 0, kThumbnailHeight - 1, kThumbnailWidth - 1, kThumbnailHeight - 1, kFrame);
    Line(img, 0, 0, 0, kThumbnailHeight - 1, kFrame);
    Line(img, kThumbnailWidth - 1, 0, kThumbnailWidth - 1, kThumbnailHeight - 1, kFrame);
    return img;
}
