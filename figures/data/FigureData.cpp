/*
 * Keeps what a figure shows (points, labels, axis parameters, style words, font) together with up
 * to two rendered pictures of it. The screen picture is reference-counted and shared between
 * copies; the print picture belongs to one object alone. SetStyleWord, SetLimit and the
 * automatic-limit setters drop the screen picture when a value changes, whereas SetParam,
 * SetValueLimit and SetStyleFlag do not, so their callers must call InvalidateCache where a new
 * picture is needed. Averaging updates the points in place through AddRangeToMean.
 */
#include "figures/data/FigureData.h"

#include "core/base/Archive.h"
#include "core/physics/Double2.h"
#include "core/drawing/FontConversion.h"
#include "figures/data/FigBitmap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Entries of the editable limits 0..5 in m_Params.
constexpr int kLimitEntry[6] = {0, 1, 7, 8, 12, 13};

}  // namespace

// The dimension counts arguments, not axes: 2 for a surface, and everything else is taken as 1, a
// curve. It also fixes the length of m_Params.
CFigureData::CFigureData(int figure, int dimension, int /*ignored*/)
    : m_Labels(4),
      m_nDimension(dimension == 2 ? 2 : 1),
      m_nFigure(figure),
      m_Params(dimension == 2 ? FIGURE_PARAMS_3D : FIGURE_PARAMS_2D, 0.0),
      m_Font(DefaultFigureFont()) {
    m_Params[0] = -1.1;
    m_Params[1] = 1.1;
}

// The assignment releases both caches of the new object first, so their pointers must already be
// null when the body runs.
CFigureData::CFigureData(const CFigureData& src) : CObject(src), m_Font(src.m_Font) {
    *this = src;
}

CFigureData::~CFigureData() {
    InvalidateCache();
    FreePrintCache();
}

CFigureData& CFigureData::operator=(const CFigureData& src) {
    if (&src == this)
        return *this;
    m_Re = src.m_Re;
    m_Im = src.m_Im;
    m_Labels = src.m_Labels;
    m_Style = src.m_Style;
    m_bUseBitmap = src.m_bUseBitmap;
    m_nDCKind = src.m_nDCKind;
    m_Font = src.m_Font;
    m_nDimension = src.m_nDimension;
    m_nFigure = src.m_nFigure;
    m_nAverages = src.m_nAverages;
    m_wAutoLimits = src.m_wAutoLimits;
    m_Params = src.m_Params;
    // Share the source's screen picture; the print picture is never shared.
    InvalidateCache();
    // The extra reference keeps the picture alive for both objects; when one of them changes, it
    // gives up its own reference and the other keeps its picture.
    m_pScreenCache = src.m_pScreenCache;
    if (m_pScreenCache)
        ++m_pScreenCache->m_nRefs;
    FreePrintCache();
    return *this;
}

// The base knows no style layout, so flags read as 0 and writes are ignored. GetStyleFlag and
// SetStyleFlag do the bit work for a given bit count.
unsigned CFigureData::GetFlag(unsigned, unsigned) const { return 0; }
void CFigureData::LoadDefaultStyle() {}
void CFigureData::SetFlag(unsigned, unsigned, unsigned) {}

int CFigureData::GetPointCount() const {
    // The shorter array decides, so an index below the count is valid in both.
    return static_cast<int>(std::min(m_Re.size(), m_Im.size()));
}

void CFigureData::SetPointCount(int n, bool reset) {
    size_t count = static_cast<size_t>(std::max(n, 0));
    // Room for both arrays first: when it cannot be had (std::bad_alloc), both keep their
    // points and stay of one size.
    m_Re.reserve(count);
    m_Im.reserve(count);
    m_Re.resize(count, 0.0);
    m_Im.resize(count, 0.0);
    // Without reset the existing points and the average count stay, and added points are 0.
    if (reset) {
        std::fill(m_Re.begin(), m_Re.end(), 0.0);
        std::fill(m_Im.begin(), m_Im.end(), 0.0);
        m_nAverages = 0;
    }
}

// For an index outside 0..3 out keeps its previous text, so the caller should initialise it.
void CFigureData::GetLabel(int i, std::string& out) const {
    if (i >= 0 && i < 4 && static_cast<size_t>(i) < m_Labels.size())
        out = m_Labels[static_cast<size_t>(i)];
}

void CFigureData::SetLabel(int i, const std::string& text) {
    if (i < 0 || i >= 4)
        return;
    if (m_Labels.size() < 4)
        m_Labels.resize(4);
    m_Labels[static_cast<size_t>(i)] = text;
}

DWORD CFigureData::GetStyleWord(unsigned i) const {
    return i < m_Style.size() ? m_Style[i] : 0;
}

void CFigureData::SetStyleWord(unsigned i, DWORD w) {
    // Writing the same word again keeps the cached picture. An index beyond the array is ignored
    // here, while SetStyleFlag enlarges the array.
    if (i >= m_Style.size() || m_Style[i] == w)
        return;
    m_Style[i] = w;
    InvalidateCache();
}

int CFigureData::ParamIndex(int code) const {
    // A code with both argument bits, or with neither, means the first argument. AXP_STEP with
    // AXP_ARG2 alone gives entry 11 in 3D data and -1 in 2D data.
    bool second = (code & AXP_ARG2) && !(code & AXP_ARG1);
    int index = -1;
    switch (code & ~(AXP_ARG1 | AXP_ARG2)) {
    case AXP_START: index = second ? 10 : 5; break;
    case AXP_STEP: index = second ? 11 : 6; break;
    case AXP_VIEW_MIN: index = second ? 12 : 7; break;
    case AXP_VIEW_MAX: index = second ? 13 : 8; break;
    case AXP_UNUSED: index = second ? 14 : 9; break;
    case AXP_COUNT: index = 15; break;
    default: return -1;
    }
    // Second-argument codes and the count have no entry in 2D data.
    return index < static_cast<int>(m_Params.size()) ? index : -1;
}

double CFigureData::GetParam(int code) const {
    int i = ParamIndex(code);
    return i < 0 ? 0.0 : m_Params[static_cast<size_t>(i)];
}

void CFigureData::SetParam(int code, double v) {
    int i = ParamIndex(code);
    if (i >= 0)
        m_Params[static_cast<size_t>(i)] = v;
}

double CFigureData::GetValueLimit(int code) const {
    if (code == AXP_VALUE_MIN && !m_Params.empty())
        return m_Params[0];
    if (code == AXP_VALUE_MAX && m_Params.size() > 1)
        return m_Params[1];
    return 0.0;
}

// Writes the same entries as SetLimit with 0 and 1, but without dropping the cached picture.
void CFigureData::SetValueLimit(int code, double v) {
    if (code == AXP_VALUE_MIN && !m_Params.empty())
        m_Params[0] = v;
    else if (code == AXP_VALUE_MAX && m_Params.size() > 1)
        m_Params[1] = v;
}

double CFigureData::GetLimit(int i) const {
    if (i < 0 || i > 5)
        return 0.0;
    // Limits 0 and 1 are the value range, 2 and 3 the first argument's view range, 4 and 5 the
    // second's. The last two have no entry in 2D data, hence the size check.
    size_t e = static_cast<size_t>(kLimitEntry[i]);
    return e < m_Params.size() ? m_Params[e] : 0.0;
}

void CFigureData::SetLimit(int i, double v) {
    if (i < 0 || i > 5)
        return;
    size_t e = static_cast<size_t>(kLimitEntry[i]);
    if (e >= m_Params.size())
        return;
    // A NaN never equals itself, so storing one always counts as a change.
    if (m_Params[e] == v)
        return;
    m_Params[e] = v;
    InvalidateCache();
}

WORD CFigureData::GetAutoBit(int i) const {
    return static_cast<WORD>(GetBit16(&m_wAutoLimits, i));
}

void CFigureData::SetAutoBit(int i, int v) {
    if (v != 0 && v != 1)
        return;
    // The bit is set in a copy so that SetAutoBits can still see the old word, notice the change
    // and drop the picture.
    WORD w = m_wAutoLimits;
    SetBit16(&w, i, v);
    SetAutoBits(w);
}

void CFigureData::SetAutoBits(WORD w) {
    if (m_wAutoLimits == w)
        return;
    m_wAutoLimits = w;
    InvalidateCache();
}

// Takes over argument labels, starts and steps only; value limits and view ranges stay. A source
// without a second argument supplies 0 for its start and step.
void CFigureData::CopyAxes(const CFigureData* src) {
    if (!src || src == this)
        return;
    for (int i = 1; i <= 2; ++i) {
        std::string s;
        src->GetLabel(i, s);
        SetLabel(i, s);
    }
    SetParam(AXP_START | AXP_ARG1, src->GetParam(AXP_START | AXP_ARG1));
    SetParam(AXP_STEP | AXP_ARG1, src->GetParam(AXP_STEP | AXP_ARG1));
    if (m_nDimension == 2) {
        SetParam(AXP_START | AXP_ARG2, src->GetParam(AXP_START | AXP_ARG2));
        SetParam(AXP_STEP | AXP_ARG2, src->GetParam(AXP_STEP | AXP_ARG2));
    }
}

CRect CFigureData::PlotRectForSize(const CRect& r, int size) {
    // Each step below 10 takes 100 units off every side: size 8 turns left 0, top 1000, right
    // 1000, bottom 0 into 200, 800, 800, 200. Top exceeds bottom here because y points up.
    int d = (10 - size) * 100;
    CRect out{r.left + d, r.top - d, r.right - d, r.bottom + d};
    // Both extents must be below 50 to give the empty rectangle; a plot too small in just one
    // direction is returned as computed.
    if (out.right - out.left < 50 && out.top - out.bottom < 50)
        return CRect{};
    return out;
}

void CFigureData::InvalidateCache() {
    // Gives up this object's reference, and the last holder deletes the picture. The pointer is
    // cleared in either case so that the reference cannot be released twice.
    if (m_pScreenCache && --m_pScreenCache->m_nRefs < 1)
        delete m_pScreenCache;
    m_pScreenCache = nullptr;
}

void CFigureData::FreePrintCache() {
    delete m_pPrintCache;
    m_pPrintCache = nullptr;
}

bool CFigureData::IsScreenCacheValid() {
    if (!m_pScreenCache)
        return false;
    // A cache object without a bitmap is released on the spot, which is why this query is not
    // const.
    if (!m_pScreenCache->HasBitmap()) {
        InvalidateCache();
        return false;
    }
    return true;
}

bool CFigureData::IsPrintCacheValid() {
    if (!m_pPrintCache)
        return false;
    if (!m_pPrintCache->HasBitmap()) {
        FreePrintCache();
        return false;
    }
    return true;
}

void CFigureData::SetScreenCache(CFigBitmap* bitmap) {
    // Setting the same picture again must stop here, or releasing the last reference would delete
    // the very object about to be stored.
    if (bitmap == m_pScreenCache)
        return;
    InvalidateCache();
    m_pScreenCache = bitmap;
    if (bitmap)
        ++bitmap->m_nRefs;
}

void CFigureData::SetPrintCache(CFigBitmap* bitmap) {
    if (bitmap == m_pPrintCache)
        return;
    FreePrintCache();
    // The object takes ownership without counting, so the bitmap must not be handed to a second
    // owner.
    m_pPrintCache = bitmap;
}

double CFigureData::Component(double re, double im, int c) {
    switch (c) {
    case 0: return std::sqrt(re * re + im * im);
    // The phase is in degrees from -180 to 180: 3 + 4i has amplitude 5 and phase about 53.13.
    case 1: return std::atan2(im, re) * kDegreesPerRadian;
    case 2: return re;
    case 3: return im;
    default: return 0.0;
    }
}

int CFigureData::ParamCountForDimension() const {
    return m_nDimension == 2 ? FIGURE_PARAMS_3D : FIGURE_PARAMS_2D;
}

unsigned CFigureData::GetStyleFlag(unsigned bit, unsigned kind, unsigned bitCount) const {
    if (bit >= bitCount)
        return 0;
    // Bit 36 lies in word 1 at bit 4, and as a nibble it is nibble 1 of that word. A word that is
    // not stored reads as 0.
    DWORD w = GetStyleWord(bit / 32);
    int inWord = static_cast<int>(bit % 32);
    if (kind == FLAG_NIBBLE)
        return static_cast<unsigned>(GetNibble(&w, inWord / 4));
    return static_cast<unsigned>(GetBit(&w, inWord));
}

void CFigureData::SetStyleFlag(unsigned bit, unsigned value, unsigned kind, unsigned bitCount) {
    if (bit >= bitCount)
        return;
    unsigned word = bit / 32;
    if (word >= m_Style.size())
        m_Style.resize(word + 1, 0);
    int inWord = static_cast<int>(bit % 32);
    // The value is cut to the field's size, so 17 stored as a nibble becomes 1.
    if (kind == FLAG_NIBBLE)
        SetNibble(&m_Style[word], inWord / 4, static_cast<int>(value & 15u));
    else
        SetBit(&m_Style[word], inWord, static_cast<int>(value & 1u));
}

void CFigureData::Serialize(CArchive& ar) {
    // Reading must follow exactly this order of arrays, as must the order of the four numbers in
    // the info array.
    if (ar.IsStoring()) {
        ar.WriteDoubleArray(m_Re);
        ar.WriteDoubleArray(m_Im);
        ar.WriteStringArray(m_Labels);
        ar.WriteDoubleArray(m_Params);
        SerializeLogFont(ar, m_Font);
        ar.WriteDWordArray({static_cast<DWORD>(m_nDimension), static_cast<DWORD>(m_nFigure),
                            static_cast<DWORD>(m_nAverages), static_cast<DWORD>(m_wAutoLimits)});
        ar.WriteDWordArray(m_Style);
        return;
    }
    // The class decides the dimension and with it the number of parameters; whatever a file
    // says about them is only taken where it fits.
    const int classDimension = m_nDimension;
    m_Re = ar.ReadDoubleArray();
    m_Im = ar.ReadDoubleArray();
    // The real part sets the number of points; a shorter imaginary part is filled with 0 and a
    // longer one cut, as AddRangeToMean relies on equal lengths.
    m_Im.resize(m_Re.size(), 0.0);
    m_Labels = ar.ReadStringArray();
    m_Labels.resize(4);
    m_Params = ar.ReadDoubleArray();
    m_Params.resize(static_cast<size_t>(ParamCountForDimension()), 0.0);
    SerializeLogFont(ar, m_Font);
    std::vector<DWORD> info = ar.ReadDWordArray();
    m_nDimension = classDimension;
    // A shorter info array is accepted, and the values it lacks become 0.
    m_nFigure = info.size() >= 2 ? static_cast<int>(info[1]) : 0;
    m_nAverages = info.size() >= 3 ? static_cast<int>(info[2]) : 0;
    m_wAutoLimits = info.size() >= 4 ? static_cast<WORD>(info[3] & 0xFFFFu) : 0;
    // A negative count cannot come from a run; it would turn the running mean upside down.
    if (m_nAverages < 0)
        m_nAverages = 0;
    m_Style = ar.ReadDWordArray();
    // A loaded figure renders anew.
    InvalidateCache();
    FreePrintCache();
}

void CFigureData::AddRangeToMean(std::size_t first, const double* re, const double* im,
                                 std::size_t n, double divisor) {
    // The points are independent: two at a time in one register, the same operations per
    // lane as one at a time.
    double* r = m_Re.data() + first;
    double* m = m_Im.data() + first;
    const Double2 d = {divisor, divisor};
    std::size_t j = 0;
    for (; j + 2 <= n; j += 2) {
        const Double2 r0 = Load2(r + j);
        const Double2 m0 = Load2(m + j);
        // Moves the mean by its share of the difference: mean 2, new value 5 and divisor 3 give 2
        // + 3 / 3 = 3.
        const Double2 r1 = r0 + (Load2(re + j) - r0) / d;
        const Double2 m1 = m0 + (Load2(im + j) - m0) / d;
        // Copying bytes asks for no alignment of the target, which matters since first may be odd.
        __builtin_memcpy(r + j, &r1, sizeof r1);
        __builtin_memcpy(m + j, &m1, sizeof m1);
    }
    // Handles the last point when n is odd, with the same formula.
    for (; j < n; ++j) {
        r[j] += (re[j] - r[j]) / divisor;
        m[j] += (im[j] - m[j]) / divisor;
    }
    if (m_pScreenCache)
        InvalidateCache();
}
