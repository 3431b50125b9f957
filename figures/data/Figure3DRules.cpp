/*
 * Holds the arithmetic of turning a surface with keys or mouse, and the translation between the
 * two style words and the dialog's fields. Both turn functions take their left and right sense
 * from TurnSense. Load and Store treat the words as one 64-bit value, word 0 being the low half,
 * so a field is addressed by a single bit number.
 */
#include "figures/data/Figure3DRules.h"

#include "figures/data/FigureData3D.h"

#include <cmath>
#include <cstdlib>

int TurnSense(int angleB) { return std::abs(angleB) <= 90 ? 1 : -1; }

void ArrowKeyTurn(CArrowKey key, int angleB, int* dA, int* dB) {
    // Only angle A depends on the sense: with B at 120 the left key gives +15 instead of -15,
    // while up and down act alike on both sides.
    const int s = TurnSense(angleB);
    *dA = *dB = 0;
    switch (key) {
    case CArrowKey::left:
        *dA = -15 * s;
        break;
    case CArrowKey::right:
        *dA = 15 * s;
        break;
    case CArrowKey::up:
        *dB = -15;
        break;
    case CArrowKey::down:
        *dB = 15;
        break;
    }
}

bool DragTurn(CPoint down, CPoint up, CSize client, int angleB, int* dA, int* dB) {
    *dA = *dB = 0;
    const int dx = up.x - down.x, dy = up.y - down.y;
    if (std::abs(dx) <= 4 && std::abs(dy) <= 4)
        return false;
    // The lower bound of 10 keeps a collapsed window from dividing by zero. Moving 50 pixels right
    // in a width of 400 gives 90 * 50 / 400 = 11.25, hence 11 degrees.
    const long long width = client.cx < 10 ? 10 : client.cx;
    const long long height = client.cy < 10 ? 10 : client.cy;
    // Integer division truncates toward zero.
    *dA = TurnSense(angleB) * static_cast<int>(90LL * dx / width);
    *dB = static_cast<int>(90LL * dy / height);
    return true;
}

namespace {

std::uint64_t Joined(const DWORD words[2]) {
    return static_cast<std::uint64_t>(words[0]) | (static_cast<std::uint64_t>(words[1]) << 32);
}

int Field(std::uint64_t v, unsigned bit, unsigned width) {
    // The mask is built by a 32-bit shift, so width must stay below 32.
    return static_cast<int>((v >> bit) & ((1u << width) - 1u));
}

void Put(std::uint64_t& v, unsigned bit, unsigned width, int value) {
    const std::uint64_t mask = (1u << width) - 1u;
    // Bits are only added, never cleared, so the field must still be 0 in v; StoreEditFig3DFields
    // therefore starts from 0.
    v |= (static_cast<std::uint64_t>(value) & mask) << bit;
}

} // namespace

CEditFig3DFields LoadEditFig3DFields(const DWORD words[2]) {
    const std::uint64_t v = Joined(words);
    CEditFig3DFields f;
    f.component = Field(v, FIG3D_COMPONENT, 2);
    f.plotStyle = Field(v, FIG3D_PLOT_STYLE, 2);
    if (f.plotStyle > 2)
        f.plotStyle = 0;
    f.step1 = Field(v, FIG3D_SKETCH_STEP1, 4);
    f.step2 = Field(v, FIG3D_SKETCH_STEP2, 4);
    f.axisLine = Field(v, FIG3D_AXES_STYLE, 4);
    f.scale = Field(v, FIG3D_SCALE, 1) != 0;
    f.labels = Field(v, FIG3D_LABELS, 1) != 0;
    f.plotSize = Field(v, FIG3D_PLOT_SIZE, 4);
    f.colourScale = Field(v, FIG3D_COLOR_SCALE, 4);
    f.tickSize = Field(v, FIG3D_TICK_SIZE, 4);
    f.sketch = Field(v, FIG3D_SKETCH_MODE, 1) != 0;
    // The whole nibble is read, so a set fourth bit also ends up as 0 below, while storing writes
    // three bits, enough for 0..4.
    f.surfaceStyle = Field(v, FIG3D_SURFACE_STYLE, 4);
    if (f.surfaceStyle > 4)
        f.surfaceStyle = 0;
    f.meshLine = Field(v, FIG3D_MESH_STYLE, 4);
    return f;
}

void StoreEditFig3DFields(const CEditFig3DFields& f, DWORD words[2]) {
    std::uint64_t v = 0;
    Put(v, FIG3D_COMPONENT, 2, f.component);
    Put(v, FIG3D_PLOT_STYLE, 2, f.plotStyle);
    Put(v, FIG3D_SKETCH_STEP1, 4, f.step1);
    Put(v, FIG3D_SKETCH_STEP2, 4, f.step2);
    Put(v, FIG3D_AXES_STYLE, 4, f.axisLine);
    Put(v, FIG3D_SCALE, 1, f.scale ? 1 : 0);
    Put(v, FIG3D_LABELS, 1, f.labels ? 1 : 0);
    Put(v, FIG3D_PLOT_SIZE, 4, f.plotSize);
    Put(v, FIG3D_COLOR_SCALE, 4, f.colourScale);
    Put(v, FIG3D_TICK_SIZE, 4, f.tickSize);
    Put(v, FIG3D_SKETCH_MODE, 1, f.sketch ? 1 : 0);
    Put(v, FIG3D_SURFACE_STYLE, 3, f.surfaceStyle);
    Put(v, FIG3D_MESH_STYLE, 4, f.meshLine);
    words[0] = static_cast<DWORD>(v & 0xFFFFFFFFu);
    words[1] = static_cast<DWORD>(v >> 32);
}

void FixEqualValueLimits(CFigureData3D& data) {
    // One automatic limit is enough to leave both alone.
    if (data.GetAutoBit(0) || data.GetAutoBit(1))
        return;
    // A NaN limit makes this comparison false and is left as it is.
    if (std::fabs(data.GetLimit(0) - data.GetLimit(1)) < 1e-300) {
        data.SetLimit(0, -1.0);
        data.SetLimit(1, 1.0);
        data.SetAutoBit(0, 1);
        data.SetAutoBit(1, 1);
    }
}

std::string AngleLabel(int degrees) { return std::to_string(degrees) + " deg"; }
