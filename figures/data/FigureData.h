#pragma once
#include "core/numbers/BitFields.h"
#include "core/drawing/DeviceColour.h"
#include "core/records/FontRecords.h"
#include "core/base/Object.h"
#include "core/base/Types.h"

#include <string>
#include <vector>

class CArchive;
class CFigBitmap;

// Axis-parameter codes: a kind plus the argument it belongs to.
constexpr int AXP_ARG1 = 1;  // first argument (also taken when neither flag is set)
constexpr int AXP_ARG2 = 2;  // second argument (3D only)
constexpr int AXP_START = 4;     // argument value of the first point
constexpr int AXP_STEP = 8;      // argument increment from one point to the next
constexpr int AXP_VIEW_MIN = 16; // lower end of the shown argument range
constexpr int AXP_VIEW_MAX = 32; // upper end of the shown argument range
constexpr int AXP_UNUSED = 64;   // entries nothing reads or writes
constexpr int AXP_COUNT = 128;   // points along the first argument (3D)
constexpr int AXP_VALUE_MIN = 256;  // lower end of the value axis
constexpr int AXP_VALUE_MAX = 512;  // upper end of the value axis

// Kind argument of GetFlag/SetFlag that addresses the 4-bit field holding a bit.
constexpr unsigned FLAG_NIBBLE = 15;


// Number of axis parameters of 2D and 3D figure data.
constexpr int FIGURE_PARAMS_2D = 10;
constexpr int FIGURE_PARAMS_3D = 16;

// Everything one figure knows apart from its window: the complex values of one output
// function, the axis parameters, value limits with their "automatic" bits, four labels, the
// figure font, the style words and the picture caches.
//
// Point k is (m_Re[k], m_Im[k]). In 2D data point k belongs to the argument start + k * step;
// in 3D data the points form a grid with the first-argument index varying fastest.
class CFigureData : public CObject {
public:
    // dimension 2 gives 3D data (16 parameters), anything else 2D data (10 parameters).
    explicit CFigureData(int figure = 0, int dimension = 1, int ignored = 1);
    CFigureData(const CFigureData& src);
    CFigureData& operator=(const CFigureData& src);
    ~CFigureData() override;

    std::string_view GetClassName() const override { return "CFigureData"; }
    void Serialize(CArchive& ar) override;

    // Style access by bit number; kind FLAG_NIBBLE addresses the 4-bit field that holds the
    // bit, any other kind the single bit. The base has no style bits.
    virtual unsigned GetFlag(unsigned bit, unsigned kind) const;
    virtual void LoadDefaultStyle();
    virtual void SetFlag(unsigned bit, unsigned value, unsigned kind);

    int GetDimension() const { return m_nDimension; }
    int GetPointCount() const;
    // Sizes both value arrays to max(n, 0) points (new points 0); with reset every value
    // becomes 0 and the averaging count 0.
    void SetPointCount(int n, bool reset);

    void GetLabel(int i, std::string& out) const;
    void SetLabel(int i, const std::string& text);

    DWORD GetStyleWord(unsigned i) const;
    void SetStyleWord(unsigned i, DWORD w);  // drops the screen picture on change
    unsigned StyleWordCount() const { return static_cast<unsigned>(m_Style.size()); }

    double GetParam(int code) const;
    void SetParam(int code, double v);  // does not drop the picture
    double GetValueLimit(int code) const;
    void SetValueLimit(int code, double v);

    // Editable limits 0..5: value min, value max, first argument shown min/max, second
    // argument shown min/max (3D).
    double GetLimit(int i) const;
    void SetLimit(int i, double v);
    WORD GetAutoBit(int i) const;
    void SetAutoBit(int i, int v);  // 0 clears, 1 sets, anything else changes nothing
    void SetAutoBits(WORD w);
    WORD GetAutoBits() const { return m_wAutoLimits; }

    int GetFigureNumber() const { return m_nFigure; }
    void SetFigureNumber(int n) { m_nFigure = n; }
    int GetAverages() const { return m_nAverages; }

    LOGFONT* GetLogFont() { return &m_Font; }
    const LOGFONT* GetLogFont() const { return &m_Font; }
    void SetLogFont(const LOGFONT* f) { m_Font = *f; }

    // Labels 1 and 2 and the starts and steps of the arguments (both arguments for 3D).
    void CopyAxes(const CFigureData* src);

    // The 3D plot rectangle (y-up, 0.001 inch) for the plot size 0..10 of the 3D style.
    static CRect PlotRectForSize(const CRect& r, int size);

    // Picture caches (the drawing side creates them).
    void InvalidateCache();  // releases this object's use of the screen picture
    void FreePrintCache();
    bool IsScreenCacheValid();
    bool IsPrintCacheValid();
    CFigBitmap* GetScreenCache() const { return m_pScreenCache; }
    CFigBitmap* GetPrintCache() const { return m_pPrintCache; }
    // Takes a freshly made screen picture (use count 1) or print picture.
    void SetScreenCache(CFigBitmap* bitmap);
    void SetPrintCache(CFigBitmap* bitmap);

    // Point i (in range) takes one more value into its running mean over `divisor` values;
    // the screen picture no longer shows the data.
    void AddToMean(std::size_t i, double re, double im, double divisor) {
        double& r = m_Re[i];
        double& m = m_Im[i];
        r += (re - r) / divisor;
        m += (im - m) / divisor;
        if (m_pScreenCache)
            InvalidateCache();
    }

    // Points first .. first + n - 1 (in range) take one more value each (re[j], im[j]) into
    // their running means over `divisor` values, exactly as AddToMean point by point.
    void AddRangeToMean(std::size_t first, const double* re, const double* im, std::size_t n,
                        double divisor);

    // Value of component c of point (re, im): 0 amplitude, 1 phase in degrees (-180..180),
    // 2 real part, 3 imaginary part; 0 for any other c.
    static double Component(double re, double im, int c);

    std::vector<double> m_Re;
    std::vector<double> m_Im;
    std::vector<std::string> m_Labels;  // 0 title, 1 first argument, 2 second argument, 3 unused
    int m_nDimension = 1;  // 1: curves over one argument, 2: surface over two
    int m_nFigure = 0;     // 0..9 element figure, 1000 + i output function i
    int m_nAverages = 0;   // runs already in the running mean
    WORD m_wAutoLimits = 255;  // bit i: editable limit i is chosen by the renderer
    std::vector<double> m_Params;  // axis parameters by AXP code
    bool m_bUseBitmap = false;  // the current drawing goes through a picture
    int m_nDCKind = DCK_SCREEN;
    LOGFONT m_Font;
    std::vector<DWORD> m_Style;

protected:
    // The parameter entry an AXP code addresses, or -1.
    int ParamIndex(int code) const;
    // Style bits of m_Style: bit b is bit b % 32 of word b / 32.
    unsigned GetStyleFlag(unsigned bit, unsigned kind, unsigned bitCount) const;
    void SetStyleFlag(unsigned bit, unsigned value, unsigned kind, unsigned bitCount);
    // Parameter count that the class's dimension gives.
    int ParamCountForDimension() const;

private:
    CFigBitmap* m_pScreenCache = nullptr;  // shared by use count
    CFigBitmap* m_pPrintCache = nullptr;   // owned
};

// The figure font of new figures: preference font 0 as a logical font.
LOGFONT DefaultFigureFont();
