#pragma once
#include "platform/component/ComponentInterfaces.h"

class wxWindow;

// The control's property page (dialog 200, caption "General"). It edits no property: the
// page shows one line of text in the modal property frame, with OK and Cancel.
class COrvistoPropPage final : public IPropertyPage {
public:
    // Factory entry: a new page object, interface iid handed out with one reference.
    static ComResult CreateObject(const CGuid& iid, void** object);
    // Shows the page in its frame over parent (nullptr: no parent); returns IDOK or IDCANCEL.
    static int RunFrame(wxWindow* parent);

    ComResult QueryInterface(const CGuid& iid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    ComResult RunModal(wxWindow* parent) override;

private:
    COrvistoPropPage();
    ~COrvistoPropPage();

    std::uint32_t m_refs = 1;
};
