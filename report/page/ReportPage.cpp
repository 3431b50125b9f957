/*
 * Edits the report's draw objects: selection, hit testing, dragging, undo and the division into
 * pages. The document owns the objects in one list whose head is topmost; the page keeps a raw
 * pointer to the active one and sends repaint requests to its host. A drag starts with BeginUndo,
 * which swaps clones into the list, then changes the clones, and ends by storing the record or
 * cancelling it. A pointer held across BeginUndo or ApplyUndo may therefore refer to an object
 * that has left the document.
 */
#include "report/page/ReportPage.h"

#include "core/document/QRTDoc.h"
#include "core/drawing/RecordingDC.h"
#include "report/data/Draw_Objct.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One do-nothing host shared by pages that were given none, so m_pHost is never null and callers
// need no check.
CReportPageHost& NullHost() {
    static CReportPageHost host;
    return host;
}

// y grows upward, so the larger value becomes the top: top -300 and bottom -100 turn into top -100
// and bottom -300.
CRect Normalised(const CRect& r) {
    return CRect{std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
                 std::min(r.top, r.bottom)};
}

// More page starts than any printable report has; a damaged file's far-off rectangle must
// not make the page list grow without bound.
constexpr std::size_t kMaxPageStarts = 100000;

}  // namespace

int RoundNearest(double v) {
    // Only NaN differs from itself. It must leave here because converting it to int is undefined.
    if (!(v == v))
        return 0;
    // Keeps the casts below within the range of int; at either limit the fraction is 0, so no step
    // is added.
    v = std::clamp(v, -2147483647.0, 2147483647.0);
    const double t = std::trunc(v);
    const double f = v - t;
    // The strict comparison leaves halves at the truncated value: 2.5 gives 2, 2.6 gives 3 and
    // -2.5 gives -2.
    if (f > 0.5)
        return static_cast<int>(t) + 1;
    if (f < -0.5)
        return static_cast<int>(t) - 1;
    return static_cast<int>(t);
}

CReportPage::CReportPage(CQRTDoc& doc, CReportPageHost* host)
    : m_doc(doc), m_pHost(host ? host : &NullHost()) {}

// Defined here because the header only forward-declares CRecordingDC, and its unique_ptr needs the
// complete type to delete it.
CReportPage::~CReportPage() = default;

void CReportPage::SetHost(CReportPageHost* host) { m_pHost = host ? host : &NullHost(); }

// ---- selection ----

void CReportPage::SetActiveObject(CDraw_Objct* obj) {
    if (obj == m_pActive)
        return;
    if (m_pActive)
        m_pHost->Invalidate(REPORT_HINT_FRAME, m_pActive);
    m_pActive = obj;
    if (!obj)
        return;
    obj->Select(true);
    m_doc.MoveDrawObjectToHead(obj);
    m_pHost->Invalidate(REPORT_HINT_FRAME, obj);
}

void CReportPage::SelectAllObjects(bool select, const CDraw_Objct* skip) {
    for (const auto& o : m_doc.GetDrawObjects()) {
        if (o.get() == skip)
            continue;
        const bool before = o->IsSelected();
        o->Select(select);
        if (o->IsSelected() != before)
            m_pHost->Invalidate(REPORT_HINT_FRAME, o.get());
    }
    // Applies even when skip was the active object. SelectAt depends on this: its later
    // SetActiveObject call then does not return early, and the object still moves to the head.
    if (!select)
        m_pActive = nullptr;
}

bool CReportPage::HasSelection() const { return m_doc.IsAnyDrawObjectSelected(); }

CDraw_Objct* CReportPage::HitTestObject(CPoint pt, int handleSize, int* hit) const {
    const long long h = std::abs(handleSize);
    // Runs from the head, so an object in front wins over handles of an active object lying behind
    // it.
    for (const auto& o : m_doc.GetDrawObjects()) {
        const CRect r = Normalised(o->m_rect);
        if (o.get() == m_pActive) {
            // The sum is widened because two large int coordinates could overflow before the
            // division.
            const long long cx = (static_cast<long long>(r.left) + r.right) / 2;
            const long long cy = (static_cast<long long>(r.top) + r.bottom) / 2;
            const long long handles[8][2] = {{r.left, r.top},    {r.right, r.top},
                                             {r.right, r.bottom}, {r.left, r.bottom},
                                             {cx, r.top},         {r.right, cy},
                                             {cx, r.bottom},      {r.left, cy}};
            // The index is the hit code. Corners come first, so where handles overlap on a small
            // object a corner is reported rather than a side.
            for (int k = 0; k < 8; ++k)
                if (std::llabs(pt.x - handles[k][0]) <= h && std::llabs(pt.y - handles[k][1]) <= h) {
                    if (hit)
                        *hit = k;
                    return o.get();
                }
        }
        if (pt.x >= r.left && pt.x <= r.right && pt.y <= r.top && pt.y >= r.bottom) {
            if (hit)
                *hit = HIT_INSIDE;
            return o.get();
        }
    }
    if (hit)
        *hit = HIT_NOTHING;
    return nullptr;
}

int CReportPage::SelectAt(bool shiftOrControl, CPoint pt, int handleSize) {
    int hit = HIT_NOTHING;
    CDraw_Objct* obj = HitTestObject(pt, handleSize, &hit);
    if (!obj) {
        SelectAllObjects(false);
        SetActiveObject(nullptr);
        return HIT_NOTHING;
    }
    // With shift or control the other objects stay selected and only the active one changes.
    if (!shiftOrControl)
        SelectAllObjects(false, obj);
    obj->Select(true);
    SetActiveObject(obj);
    return hit;
}

bool CReportPage::TrackChange(const CRect& r, int hit) {
    if (!m_pActive)
        return false;
    const bool move = hit == HIT_INSIDE;
    // Measured before SetPosition overwrites the old rectangle; the other selected objects move by
    // the same offset.
    const CSize d{static_cast<int>(static_cast<long long>(r.left) - m_pActive->m_rect.left),
                  static_cast<int>(static_cast<long long>(r.top) - m_pActive->m_rect.top)};
    // Keeps a slightly shaky click from counting as a move: 50 units each way is ignored, 51 in
    // either direction is not. Resizing has no such threshold.
    if (move && std::abs(d.cx) <= 50 && std::abs(d.cy) <= 50)
        return false;
    const CDraw_Objct* before = m_pActive;
    // Passing &m_pActive makes the active pointer follow to the clone, so the changes below leave
    // the original untouched in the record.
    std::unique_ptr<CReportUndo> record = BeginUndo(move ? UNDO_SHIFT : UNDO_RESHAPE, &m_pActive);
    if (m_pActive && m_pActive != before)
        m_doc.MoveDrawObjectToHead(m_pActive);
    bool rejected = false;
    if (m_pActive && r.right > r.left) {
        // Invalidated before and after the change, so that both the old and the new area are
        // repainted.
        m_pHost->Invalidate(REPORT_HINT_OBJECT, m_pActive);
        m_pActive->SetPosition(r, move, true, false);
        m_pHost->Invalidate(REPORT_HINT_OBJECT, m_pActive);
        m_doc.SetModifiedFlag();
        // The page begins at x = 0 and y = 0 with y negative downward, so a negative left or a
        // positive top lies outside it.
        rejected = r.left < 0 || r.top > 0;
    }
    if (move && !rejected) {
        for (const auto& o : m_doc.GetDrawObjects()) {
            if (o.get() == m_pActive || !o->IsSelected())
                continue;
            m_pHost->Invalidate(REPORT_HINT_OBJECT, o.get());
            const CRect& q = o->m_rect;
            o->SetPosition(CRect{q.left + d.cx, q.top + d.cy, q.right + d.cx, q.bottom + d.cy},
                           true, true, false);
            m_pHost->Invalidate(REPORT_HINT_OBJECT, o.get());
            if (o->m_rect.left < 0 || o->m_rect.top > 0)
                rejected = true;
        }
        m_doc.SetModifiedFlag();
    }
    // Cancelling puts the originals back and leaves the earlier undo record in place; only a kept
    // edit replaces it.
    if (rejected)
        CancelUndo(std::move(record));
    else
        SetUndoRecord(std::move(record));
    CRect none{};
    UpdateExtent(none, false);
    return !rejected;
}

void CReportPage::OnAllObjectsDeleted() {
    m_pActive = nullptr;
    m_pUndo.reset();
}

// Clears references without deleting anything; the caller still owns the object, which must be
// alive because the undo record is asked about it.
void CReportPage::ForgetObject(const CDraw_Objct* obj) {
    if (m_pActive == obj)
        m_pActive = nullptr;
    if (m_pUndo)
        m_pUndo->ForgetObject(obj);
    if (m_pGenerated)
        std::erase(*m_pGenerated, obj);
}

void CReportPage::DeleteObject(CDraw_Objct* obj) {
    if (m_pActive == obj)
        m_pActive = nullptr;
    // Ownership moves to this function, so the object survives the repaint and ForgetObject calls
    // and is destroyed on return. Null means it was not in the document.
    std::unique_ptr<CDraw_Objct> owned = m_doc.RemoveDrawObject(obj);
    if (!owned)
        return;
    owned->Show(false);
    m_pHost->Invalidate(REPORT_HINT_OBJECT, owned.get());
    ForgetObject(owned.get());
}

// ---- undo ----

std::unique_ptr<CReportUndo> CReportPage::BeginUndo(int action, CDraw_Objct** pActive) {
    std::unique_ptr<CReportUndo> record;
    try {
        record = std::make_unique<CReportUndo>(action);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    CDraw_Objct* activeClone = nullptr;
    // Copied first because pActive may point to m_pActive, which the loop rewrites.
    const CDraw_Objct* active = pActive ? *pActive : nullptr;
    for (CQRTDoc::DrawPos pos = m_doc.GetFirstDrawObjectPosition(); pos;) {
        // GetNextDrawObject advances pos, so the object's own position is kept for putting the
        // clone in the same place in the list.
        CQRTDoc::DrawPos here = pos;
        CDraw_Objct* obj = m_doc.GetNextDrawObject(pos);
        if (!obj->IsSelected())
            continue;
        std::unique_ptr<CDraw_Objct> clone = obj->Clone();
        obj->Show(false);
        // A failed clone abandons the whole edit: this object is shown again and those already
        // replaced are restored through the partial record.
        if (!clone) {
            obj->Show(true);
            CancelUndo(std::move(record));
            return nullptr;
        }
        CDraw_Objct* raw = clone.get();
        record->AddOldObject(m_doc.SetDrawObjectAt(here, std::move(clone)));
        record->AddNewObject(raw);
        if (obj == active)
            activeClone = raw;
        if (m_pActive == obj)
            m_pActive = raw;  // the view's own pointer never refers to a replaced object
    }
    // Stays null when the active object was not selected, since only selected objects are cloned.
    if (pActive)
        *pActive = activeClone;
    return record;
}

void CReportPage::CancelUndo(std::unique_ptr<CReportUndo> record) {
    if (!record)
        return;
    ApplyUndo(record.get());
}

void CReportPage::ApplyUndo(CReportUndo* record) {
    if (!record)
        return;
    // The active object may be among those about to be taken out.
    SetActiveObject(nullptr);
    std::vector<std::unique_ptr<CDraw_Objct>> putBack;
    std::vector<CDraw_Objct*> takeOut;
    record->SwapLists(putBack, takeOut);
    for (CDraw_Objct* obj : takeOut) {
        std::unique_ptr<CDraw_Objct> owned = m_doc.RemoveDrawObject(obj);
        if (!owned)
            continue;  // no longer in the document
        owned->Show(false);
        m_pHost->Invalidate(REPORT_HINT_OBJECT, owned.get());
        if (m_pGenerated)
            std::erase(*m_pGenerated, owned.get());
        // The record is refilled with the roles exchanged: removed objects become its old ones and
        // restored objects its new ones. Applying it again reverses the step.
        record->AddOldObject(std::move(owned));
    }
    for (auto& owned : putBack) {
        // Fetched before the move, which leaves owned empty.
        CDraw_Objct* obj = owned.get();
        m_doc.AddDrawObject(std::move(owned), false);
        obj->Select(false);
        obj->Show(true);
        m_pHost->Invalidate(REPORT_HINT_OBJECT, obj);
        record->AddNewObject(obj);
    }
    CRect none{};
    UpdateExtent(none, false);
}

void CReportPage::SetUndoRecord(std::unique_ptr<CReportUndo> record) { m_pUndo = std::move(record); }

bool CReportPage::GetUndoMenuText(std::string& out) const {
    if (!m_pUndo) {
        out.clear();
        return false;
    }
    return m_pUndo->GetMenuText(out);
}

bool CReportPage::GetUndoText(std::string& out) const {
    // Asks in the same order as OnEditUndo acts, so the menu text names what the command will
    // undo.
    if (m_pActive && m_pActive->IsTextBox() &&
        m_pActive->EditCommand(EDITCMD_QUERY | EDITCMD_UNDO)) {
        out = UndoMenuString(UNDO_EDIT_TEXTBOX);
        return true;
    }
    if (GetUndoMenuText(out))
        return true;
    out = UndoMenuString(UNDO_NONE);
    return false;
}

void CReportPage::OnEditUndo() {
    if (m_pActive && m_pActive->IsTextBox() && m_pActive->EditCommand(EDITCMD_UNDO))
        return;
    // The record stays in m_pUndo, so the next call redoes. ApplyUndo accepts null.
    ApplyUndo(m_pUndo.get());
}

// ---- extent and pages ----

void CReportPage::UpdateExtent(CRect& r, bool force) {
    const bool changed = m_doc.UpdateReportExtent(r, !force);
    // A grown extent can drop page breaks below it.
    if (m_pActive && !m_doc.FindDrawObject(m_pActive))
        m_pActive = nullptr;
    if (changed || force)
        m_pHost->UpdateScrollSizes();
}

bool CReportPage::CollectPageBreaks(std::vector<std::uint32_t>& out) const {
    out.clear();
    for (const auto& o : m_doc.GetDrawObjects()) {
        if (!o->IsPageBreak())
            continue;
        const long long centre = (static_cast<long long>(o->m_rect.top) + o->m_rect.bottom) / 2;
        const std::uint32_t c = static_cast<std::uint32_t>(std::min(std::llabs(centre), 0xFFFFFFFFLL));
        // Inserting at the upper bound keeps the list ascending. A break with top -4990 and bottom
        // -5010 gives 5000.
        out.insert(std::upper_bound(out.begin(), out.end(), c), c);
    }
    return !out.empty();
}

int CReportPage::ComputePageStarts(int page, int h, bool store) {
    const long long H = h <= 0 ? 9000 : h;
    const CRect e = m_doc.GetDrawObjectsExtent();
    // Depth of the farthest edge from the top, used to decide when enough page starts are stored.
    const long long D = std::max(std::llabs(e.top), std::llabs(e.bottom));
    if (store)
        m_PageStarts.assign(1, 0);
    std::vector<std::uint32_t> breaks;
    long long s = 0;
    if (CollectPageBreaks(breaks)) {
        std::size_t j = 0;
        for (long long i = 1;; ++i) {
            if (i > page && !store)
                break;
            // A break ends the page only if it lies within H below the page's start; otherwise the
            // page has full height. With H 9000 and breaks at 5000 and 20000, the ends are 5000,
            // 14000, 20000 and 29000.
            if (j < breaks.size() && breaks[j] - s > 0 && breaks[j] - s <= H) {
                s = breaks[j];
                ++j;
            } else {
                s += H;
            }
            if (store) {
                m_PageStarts.push_back(static_cast<std::uint32_t>(std::min(s, 0xFFFFFFFFLL)));
                // Storing goes on until an end lies below the deepest object, whatever page is, or
                // the cap is reached.
                if (s > D || m_PageStarts.size() >= kMaxPageStarts)
                    break;
            }
        }
        return static_cast<int>(std::max(-s, -2147483647LL));
    }
    if (store)
        for (long long k = 1; m_PageStarts.size() < kMaxPageStarts; ++k) {
            // Without breaks the ends are multiples of H: for H 9000 and depth 20000 the list is
            // 0, 9000, 18000, 27000.
            m_PageStarts.push_back(static_cast<std::uint32_t>(std::min(k * H, 0xFFFFFFFFLL)));
            if (k * H > D)
                break;
        }
    return static_cast<int>(std::max(-static_cast<long long>(page) * H, -2147483647LL));
}

int CReportPage::PlacementWidth() {
    int width = 0, height = 0;
    if (!m_pHost->GetPrinterSheet(width, height))
        return 6500;
    int margins[4];
    m_pHost->GetPageMargins(margins);
    // Entries 0 and 2 are the left and right margins; a sheet of 8500 with 1000 on each side
    // leaves 6500.
    const long long w = static_cast<long long>(width) - margins[0] - margins[2];
    return static_cast<int>(std::clamp<long long>(w, 1000, 2147483647LL));
}

CDC& CReportPage::MeasuringDC() {
    if (CDC* dc = m_pHost->GetMeasuringDC())
        return *dc;
    // Created on first need and then reused, so the returned reference stays valid for the page's
    // lifetime.
    if (!m_pMeasure)
        m_pMeasure = std::make_unique<CRecordingDC>(1000, 1000, 96);
    return *m_pMeasure;
}
