/*
 * Puts the page template inside a larger dialog built on the fly and runs that modally. RunFrame
 * needs no page object; RunModal is the same call reached through the interface. A page object
 * counts as a live object of the module until its last Release deletes it.
 */
#include "control/OrvistoPropPage.h"

#include "control/OrvistoApp.h"
#include "control/OrvistoResources.h"
#include "platform/dialogs/Dialog.h"

namespace {

// The frame around the page: the page's controls below a group named by the page caption,
// then the frame's buttons.
CDialogTemplate FrameTemplate() {
    const CDialogTemplate page = OrvistoDialog(IDD_PROPPAGE_ORVISTO);
    constexpr int kInset = 7;
    CDialogTemplate frame;
    frame.id = page.id;
    frame.caption = OrvistoString(IDS_ORVISTO) + " Properties";
    // The 250 x 62 page gives a 264 x 98 frame: an inset of 7 on each side plus 22 units below for
    // the button row.
    frame.cx = page.cx + 2 * kInset;
    frame.cy = page.cy + 2 * kInset + 22;
    frame.items.push_back({IDC_STATIC, CDialogItemKind::GroupBox, kInset - 3, kInset - 5,
                           page.cx + 6, page.cy + 8, page.caption, false, false, false});
    for (CDialogItem item : page.items) {
        item.x += kInset;
        item.y += kInset;
        frame.items.push_back(item);
    }
    // For that page the buttons start at y 78 and end at 92; OK spans x 154 to 204 and Cancel 207
    // to 257.
    const int y = page.cy + 2 * kInset + 2;
    frame.items.push_back({IDOK, CDialogItemKind::DefPushButton, frame.cx - 2 * 50 - 2 * kInset + 4,
                           y, 50, 14, "OK", true, false, false});
    frame.items.push_back({IDCANCEL, CDialogItemKind::PushButton, frame.cx - 50 - kInset, y, 50, 14,
                           "Cancel", false, false, false});
    return frame;
}

} // namespace

ComResult COrvistoPropPage::CreateObject(const CGuid& iid, void** object) {
    // The new page already holds one reference. A successful query makes it two and the Release
    // leaves the caller's one; after a failed query the same Release deletes the page.
    auto* page = new COrvistoPropPage();
    const ComResult r = page->QueryInterface(iid, object);
    page->Release();
    return r;
}

int COrvistoPropPage::RunFrame(wxWindow* parent) {
    CDialog frame(FrameTemplate(), parent);
    return frame.DoModal();
}

COrvistoPropPage::COrvistoPropPage() { COrvistoApp::Instance().ObjectCreated(); }

COrvistoPropPage::~COrvistoPropPage() { COrvistoApp::Instance().ObjectDestroyed(); }

ComResult COrvistoPropPage::QueryInterface(const CGuid& iid, void** object) {
    if (!object)
        return COM_E_POINTER;
    if (iid == IID_IComponent || iid == IID_IPropertyPage) {
        *object = static_cast<IPropertyPage*>(this);
        AddRef();
        return COM_OK;
    }
    *object = nullptr;
    return COM_E_NOINTERFACE;
}

std::uint32_t COrvistoPropPage::AddRef() { return ++m_refs; }

std::uint32_t COrvistoPropPage::Release() {
    const std::uint32_t left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

ComResult COrvistoPropPage::RunModal(wxWindow* parent) {
    RunFrame(parent);
    return COM_OK;
}
