#pragma once
#include "core/drawing/DC.h"

#include <memory>
#include <string>
#include <vector>

// A device that counts the points and pixels it is given instead of drawing, so that only a
// renderer's own work is measured. No pictures can be made on it; a character of text is 65 x
// 130 device pixels. The derived device says how large it is and what kind it is.
class CCountingDC : public CDC {
public:
    std::unique_ptr<CBitmap> CreateCompatibleBitmap(int, int) override { return nullptr; }
    std::unique_ptr<CDC> CreateBitmapDC(CBitmap&) override { return nullptr; }
    long long pixels = 0, points = 0;

protected:
    void DoPolyline(const CPoint*, int count) override { points += count; }
    void DoPolygon(const CPoint*, int count) override { points += count; }
    void DoRectangle(const CRect&) override {}
    void DoEllipse(const CRect&) override {}
    void DoFillRect(const CRect&, COLORREF) override {}
    void DoSetPixel(int, int, COLORREF) override { ++pixels; }
    void DoText(const CTextRun&) override {}
    CSize DoTextExtent(const std::string& text) const override {
        return {static_cast<int>(text.size()) * 65, 130};
    }
    TEXTMETRIC DoTextMetrics() const override {
        TEXTMETRIC tm;
        tm.tmHeight = 130;
        tm.tmMaxCharWidth = 130;
        tm.tmAveCharWidth = 65;
        return tm;
    }
    bool DoBlit(const CRect&, const CBitmap&, const CRect&) override { return true; }
};

// The eleven figure colours at their factory values.
inline const std::vector<COLORREF> kBenchFigureColours = {
    0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0x404040, 0,
    0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0x00FFFF, 0x808000};
