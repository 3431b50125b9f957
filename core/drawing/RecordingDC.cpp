#include "core/drawing/RecordingDC.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

CRecordingDC::CRecordingDC(int width, int height, int dpi) : m_sink(&m_own) {
    m_caps[HORZRES] = width;
    m_caps[VERTRES] = height;
    m_caps[LOGPIXELSX] = dpi;
    m_caps[LOGPIXELSY] = dpi;
    m_caps[HORZSIZE] = width * 254 / (dpi * 10);
    m_caps[VERTSIZE] = height * 254 / (dpi * 10);
    m_caps[BITSPIXEL] = 24;
    m_caps[NUMCOLORS] = -1;
    m_caps[RASTERCAPS] = RC_BITBLT | RC_STRETCHBLT;
    m_caps[PHYSICALWIDTH] = width;
    m_caps[PHYSICALHEIGHT] = height;
    m_caps[PHYSICALOFFSETX] = 0;
    m_caps[PHYSICALOFFSETY] = 0;
}

CRecordingDC::CRecordingDC(std::vector<CRecordedCall>* sink, CSize size, const CRecordingDC& like)
    : m_sink(sink), m_caps(like.m_caps) {
    m_caps[HORZRES] = size.cx;
    m_caps[VERTRES] = size.cy;
}

int CRecordingDC::GetDeviceCaps(int index) const {
    auto it = m_caps.find(index);
    return it == m_caps.end() ? 0 : it->second;
}

std::unique_ptr<CBitmap> CRecordingDC::CreateCompatibleBitmap(int cx, int cy) {
    if (m_failBitmaps || cx <= 0 || cy <= 0)
        return nullptr;
    return std::make_unique<CRecordingBitmap>(CSize{cx, cy});
}

std::unique_ptr<CDC> CRecordingDC::CreateBitmapDC(CBitmap& bitmap) {
    auto* picture = dynamic_cast<CRecordingBitmap*>(&bitmap);
    if (!picture)
        return nullptr;
    return std::unique_ptr<CDC>(new CRecordingDC(&picture->calls, picture->GetSize(), *this));
}

std::vector<const CRecordedCall*> CRecordingDC::CallsOf(CRecordedCall::Op op) const {
    std::vector<const CRecordedCall*> out;
    for (const CRecordedCall& c : *m_sink)
        if (c.op == op)
            out.push_back(&c);
    return out;
}

std::vector<std::string> CRecordingDC::Texts() const {
    std::vector<std::string> out;
    for (const CRecordedCall& c : *m_sink)
        if (c.op == CRecordedCall::Op::Text)
            out.push_back(c.text.text);
    return out;
}

CRecordedCall CRecordingDC::Begin(CRecordedCall::Op op) const {
    const State& s = GetState();
    CRecordedCall c;
    c.op = op;
    c.pen = s.pen;
    c.penColour = ResolveColour(s.pen.colour);
    c.penDeviceWidth = PenWidthToDevice(s.pen.width);
    c.brush = s.brush;
    c.brushColour = ResolveColour(s.brush.colour);
    c.font = s.font;
    c.textColour = ResolveColour(s.textColour);
    c.bkColour = ResolveColour(s.bkColour);
    c.bkMode = s.bkMode;
    c.polyFillMode = s.polyFillMode;
    c.mapMode = s.mapMode;
    c.hasClip = s.hasClip;
    c.clip = s.clip;
    return c;
}

void CRecordingDC::DoPolyline(const CPoint* points, int count) {
    CRecordedCall c = Begin(CRecordedCall::Op::Polyline);
    c.points.assign(points, points + count);
    for (const CPoint& p : c.points)
        c.devicePoints.push_back(LPtoDP(p));
    m_sink->push_back(std::move(c));
}

void CRecordingDC::DoPolygon(const CPoint* points, int count) {
    CRecordedCall c = Begin(CRecordedCall::Op::Polygon);
    c.points.assign(points, points + count);
    for (const CPoint& p : c.points)
        c.devicePoints.push_back(LPtoDP(p));
    m_sink->push_back(std::move(c));
}

void CRecordingDC::DoRectangle(const CRect& r) {
    CRecordedCall c = Begin(CRecordedCall::Op::Rectangle);
    c.rect = r;
    m_sink->push_back(std::move(c));
}

void CRecordingDC::DoEllipse(const CRect& r) {
    CRecordedCall c = Begin(CRecordedCall::Op::Ellipse);
    c.rect = r;
    m_sink->push_back(std::move(c));
}

void CRecordingDC::DoFillRect(const CRect& r, COLORREF rgb) {
    CRecordedCall c = Begin(CRecordedCall::Op::FillRect);
    c.rect = r;
    c.colour = rgb;
    m_sink->push_back(std::move(c));
}

void CRecordingDC::DoSetPixel(int x, int y, COLORREF rgb) {
    CRecordedCall c = Begin(CRecordedCall::Op::Pixel);
    c.points.push_back({x, y});
    c.devicePoints.push_back(LPtoDP(CPoint{x, y}));
    c.colour = rgb;
    m_sink->push_back(std::move(c));
}

void CRecordingDC::DoText(const CTextRun& run) {
    CRecordedCall c = Begin(CRecordedCall::Op::Text);
    c.text = run;
    m_sink->push_back(std::move(c));
}

int CRecordingDC::FontHeight() const {
    const long long h = std::llabs(GetState().font.logFont.lfHeight);
    return h == 0 ? 20 : static_cast<int>(std::min<long long>(h, INT_MAX));
}

CSize CRecordingDC::DoTextExtent(const std::string& text) const {
    const int h = FontHeight();
    const long long w = static_cast<long long>(text.size()) * std::max(1, h / 2);
    return {static_cast<int>(std::min<long long>(w, INT_MAX)), h};
}

TEXTMETRIC CRecordingDC::DoTextMetrics() const {
    const int h = FontHeight();
    TEXTMETRIC tm;
    tm.tmHeight = h;
    tm.tmDescent = h / 5;
    tm.tmAscent = h - tm.tmDescent;
    tm.tmAveCharWidth = std::max(1, h / 2);
    tm.tmMaxCharWidth = h;
    return tm;
}

bool CRecordingDC::DoBlit(const CRect& deviceDest, const CBitmap& bitmap, const CRect& src) {
    CRecordedCall c = Begin(CRecordedCall::Op::Blit);
    c.rect = deviceDest;
    c.bitmap = &bitmap;
    c.source = src;
    m_sink->push_back(std::move(c));
    return true;
}
