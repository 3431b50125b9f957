/*
 * Shows the points of a 2D figure as a virtual list on a panel whose top strip can be dragged. A
 * refill builds the columns from a tab-separated header text, stores the argument strings and sets
 * the row count; the other cells are formatted from the owner's current data whenever the list
 * asks for them. A selected row is reported to the figure window, and that window can select a row
 * here, so the echo is stopped there by comparing point numbers. A refill happens only while
 * m_bFilled is false.
 */
#include "figures/window/FigDataListWnd.h"

#include "figures/data/Figure2DRules.h"
#include "figures/window/Figure2DWnd.h"
#include "figures/data/FigureData2D.h"
#include "figures/data/TextExport.h"
#include "platform/services/Text1252.h"
#include "platform/dialogs/Dialog.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

// With wxLC_VIRTUAL the control keeps a row count and no texts, and calls OnGetItemText for the
// cells it needs. The table is held by reference, so it has to exist whenever the list may draw.
CFigDataListView::CFigDataListView(wxWindow* parent, CFigDataList& table)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES |
                     wxBORDER_SUNKEN),
      m_table(table) {
    UseClassicScrollBars(this);
}

wxString CFigDataListView::OnGetItemText(long item, long column) const {
    return FromCp1252(m_table.CellText(item, column));
}

CFigDataList::CFigDataList(CFigure2DWnd* owner)
    : wxPanel(owner, IDC_FIGURE_DATA_LIST, wxDefaultPosition, wxDefaultSize, wxBORDER_RAISED),
      m_pOwner(owner) {
    m_pList = new CFigDataListView(this, *this);
    Bind(wxEVT_SIZE, &CFigDataList::OnSize, this);
    Bind(wxEVT_PAINT, &CFigDataList::OnPaintEdge, this);
    Bind(wxEVT_LEFT_DOWN, &CFigDataList::OnEdgeMouse, this);
    Bind(wxEVT_LEFT_UP, &CFigDataList::OnEdgeMouse, this);
    Bind(wxEVT_MOTION, &CFigDataList::OnEdgeMouse, this);
    m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, &CFigDataList::OnItemSelected, this);
    m_pList->Bind(wxEVT_LIST_ITEM_FOCUSED, &CFigDataList::OnItemSelected, this);
    // The list covers everything below the top strip, so the sizing cursor shows on the strip
    // alone. The list gets the standard cursor so that it does not take over the panel's.
    SetCursor(wxCursor(wxCURSOR_SIZENS));
    m_pList->SetCursor(*wxSTANDARD_CURSOR);
}

CFigDataList::~CFigDataList() {
    // The list goes after this object (with the base window): it must not call back into a
    // table or an owner that is already gone.
    m_pOwner = nullptr;
    m_pList->Unbind(wxEVT_LIST_ITEM_SELECTED, &CFigDataList::OnItemSelected, this);
    m_pList->Unbind(wxEVT_LIST_ITEM_FOCUSED, &CFigDataList::OnItemSelected, this);
    Unbind(wxEVT_SIZE, &CFigDataList::OnSize, this);
    Unbind(wxEVT_PAINT, &CFigDataList::OnPaintEdge, this);
    Unbind(wxEVT_LEFT_DOWN, &CFigDataList::OnEdgeMouse, this);
    Unbind(wxEVT_LEFT_UP, &CFigDataList::OnEdgeMouse, this);
    Unbind(wxEVT_MOTION, &CFigDataList::OnEdgeMouse, this);
}

// Asked from the owner on each call and not kept, so the cells use whatever data object the figure
// has at that moment.
const CFigureData* CFigDataList::Data() const { return m_pOwner ? m_pOwner->GetFigureData() : nullptr; }

// Column 0 comes from the strings of the last refill and can be older than the other cells. A
// column without an entry in m_ColumnFlags gives an empty text, which also covers the time after
// DeleteAllColumns.
std::string CFigDataList::CellText(long row, long column) const {
    if (column == 0)
        return row >= 0 && row < static_cast<long>(m_Arguments.size())
                   ? m_Arguments[static_cast<size_t>(row)]
                   : std::string();
    if (column < 0 || column >= static_cast<long>(m_ColumnFlags.size()))
        return {};
    std::string out;
    FormatDataRow2D(Data(), static_cast<int>(row), m_ColumnFlags[static_cast<size_t>(column)], out);
    return out;
}

int CFigDataList::GetRowCount() const { return static_cast<int>(m_pList->GetItemCount()); }
int CFigDataList::GetColumnCount() const { return m_pList->GetColumnCount(); }

std::string CFigDataList::GetColumnTitle(int column) const {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    if (!m_pList->GetColumn(column, item))
        return {};
    return ToCp1252(item.GetText());
}

int CFigDataList::GetSelectedRow() const {
    // The search starts before the first row; the result is -1 when no row is selected.
    return static_cast<int>(m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CFigDataList::SelectRow(int row) {
    if (row < 0 || row >= GetRowCount())
        return;
    m_pList->EnsureVisible(row);
    // Setting the state can raise the selected and focused events, which go through OnItemSelected
    // to the owner.
    m_pList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CFigDataList::RenameFirstColumn(const std::string& title) {
    if (GetColumnCount() < 1)
        return;
    wxListItem item;
    // Only the text is in the mask, so the column keeps the width computed at the refill.
    item.SetMask(wxLIST_MASK_TEXT);
    item.SetText(FromCp1252(title));
    m_pList->SetColumn(0, item);
}

void CFigDataList::DeleteAllColumns(bool deleteItems) {
    if (deleteItems) {
        // The count drops to zero before the strings go, so the list has no rows left to ask texts
        // for.
        m_pList->SetItemCount(0);
        m_Arguments.clear();
    }
    // Deleting from the end leaves the indices of the remaining columns unchanged.
    for (int c = GetColumnCount() - 1; c >= 0; --c)
        m_pList->DeleteColumn(c);
    m_ColumnFlags.clear();
}

void CFigDataList::Refresh(int point, bool invalidate) {
    // This return comes before point is looked at, so a filled table keeps its selection too.
    if (m_bFilled)
        return;  // the rows hold the current data
    wxBusyCursor wait;
    const CFigureData* data = Data();
    const int n = data ? data->GetPointCount() : 0;
    // Columns are built only when there are none; a later refill keeps their titles, widths and
    // flags.
    if (GetColumnCount() == 0 && data) {
        std::string header;
        FormatDataHeader2D(data, header, 15);
        std::vector<std::string> titles;
        std::string cur;
        // A tab or a newline closes a title, so "A\tB\n" gives two titles, and text after the last
        // separator is not used.
        for (char ch : header) {
            if (ch == '\t' || ch == '\n') {
                titles.push_back(cur);
                cur.clear();
            } else {
                cur.push_back(ch);
            }
        }
        m_ColumnFlags.assign(titles.size(), 0);
        for (size_t k = 0; k < titles.size(); ++k) {
            m_pList->InsertColumn(static_cast<long>(k), FromCp1252(titles[k]), wxLIST_FORMAT_LEFT);
            // Column 0 is the argument; after it each column has one bit, so columns 1, 2, 3 and 4
            // get 1, 2, 4 and 8.
            m_ColumnFlags[k] = k == 0 ? EXPORT_ARGUMENT : (1u << (k - 1));
        }
        // The argument column fits the first and the last argument and "OO".
        std::string first, last;
        FormatDataRow2D(data, 0, EXPORT_ARGUMENT, first);
        // With no points the index stays 0 instead of becoming -1.
        FormatDataRow2D(data, std::max(n - 1, 0), EXPORT_ARGUMENT, last);
        wxClientDC dc(m_pList);
        dc.SetFont(m_pList->GetFont());
        const int margin = dc.GetTextExtent("OO").x;
        auto extent = [&dc](const std::string& text) {
            return dc.GetTextExtent(FromCp1252(text)).x;
        };
        // No column is narrower than its title or its numbers: the table scrolls sideways
        // instead of cutting them.
        const std::string firstTitle = titles.empty() ? std::string() : titles[0];
        const int w0 = std::max({extent(first), extent(last), extent(firstTitle)}) + margin;
        m_pList->SetColumnWidth(0, w0);
        const int columns = static_cast<int>(titles.size());
        const int w = DataListColumnWidth(m_pList->GetClientSize().x, w0, columns);
        const int numbers = extent("-8.888888e+888");
        // With w = 70, a title of 50, numbers of 84 and a margin of 16 pixels the column becomes
        // max(70, 84 + 16) = 100 wide.
        for (int k = 1; k < columns; ++k)
            m_pList->SetColumnWidth(
                k, std::max(w, std::max(extent(titles[static_cast<size_t>(k)]), numbers) + margin));
    }
    if (n < 1) {
        // Without points the columns go as well and m_bFilled stays false, so the next call starts
        // again from the header.
        DeleteAllColumns(true);
        return;
    }
    // Rows are virtual: the list holds their count; the argument texts are taken now.
    m_Arguments.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // resize keeps the strings of an earlier refill, so each one is emptied before it is
        // formatted anew.
        m_Arguments[static_cast<size_t>(i)].clear();
        FormatDataRow2D(data, i, EXPORT_ARGUMENT, m_Arguments[static_cast<size_t>(i)]);
    }
    m_pList->SetItemCount(n);
    // A point past the end selects the last row: point 12 in a table of 10 rows selects row 9. A
    // negative point leaves the selection alone.
    if (point >= 0)
        SelectRow(std::min(point, n - 1));
    if (invalidate)
        m_pList->Refresh(true);
    m_pList->Update();
    m_bFilled = true;
}

void CFigDataList::OnSize(wxSizeEvent& e) {
    const wxSize s = GetClientSize();
    // The list starts below the strip: a client height of 120 gives it 115 pixels, and a height
    // under kEdge gives it 0 instead of a negative size.
    m_pList->SetSize(0, kEdge, s.x, std::max(s.y - kEdge, 0));
    // During a drag the new distance from the bottom is not recorded until the button is released.
    // LayoutDataList(false) does not resize the table, so this handler does not set itself off
    // again.
    if (m_pOwner && !m_dragging) {
        m_pOwner->LayoutDataList(false);
        m_pOwner->InvalidatePlot();
    }
    e.Skip();
}

// Bound to both the selected and the focused event, so one step can arrive twice for the same row;
// the owner ignores a row that is already its selected point.
void CFigDataList::OnItemSelected(wxListEvent& e) {
    if (m_pOwner)
        m_pOwner->OnDataListItemChanged(static_cast<int>(e.GetIndex()));
    e.Skip();
}

void CFigDataList::OnPaintEdge(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, GetClientSize().x, kEdge);
}

void CFigDataList::OnEdgeMouse(wxMouseEvent& e) {
    if (e.LeftDown()) {
        m_dragging = true;
        // Screen coordinates are used because the panel moves under the pointer during the drag,
        // which would shift client coordinates.
        m_dragStartY = ClientToScreen(e.GetPosition()).y;
        m_dragStartRect = GetRect();
        // The capture keeps motion and release coming here after the pointer leaves the narrow
        // strip.
        CaptureMouse();
    } else if (e.LeftUp() && m_dragging) {
        m_dragging = false;
        if (HasCapture())
            ReleaseMouse();
        if (m_pOwner) {
            m_pOwner->LayoutDataList(false);
            m_pOwner->InvalidatePlot();
        }
    } else if (e.Dragging() && m_dragging) {
        const int dy = ClientToScreen(e.GetPosition()).y - m_dragStartY;
        wxRect r = m_dragStartRect;
        // GetBottom is the last row of pixels inside, hence the + 1. With y = 200 and height =
        // 100, bottom is 300: dy = -50 gives y = 150 and height 150, while dy = 80 is held at y =
        // 260 and height 40. The bottom edge stays in place.
        const int bottom = r.GetBottom() + 1;
        r.y = std::clamp(r.y + dy, 0, bottom - 40);
        r.height = bottom - r.y;
        SetSize(r);
        if (m_pOwner)
            m_pOwner->InvalidatePlot();
    }
}
