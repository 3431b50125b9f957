#pragma once
#include "core/drawing/BitmapResources.h"
#include "core/editing/DialogTemplate.h"

#include <string>

// The resources of the control module, compiled into it.

// Strings.
constexpr unsigned IDS_ORVISTO = 1;          // user type name of the control
constexpr unsigned IDS_ORVISTO_PPG = 2;      // type name of the property page
constexpr unsigned IDS_ORVISTO_PPG_CAPTION = 200;
// Bitmaps and icons.
constexpr unsigned IDB_ORVISTO = 1;          // toolbox picture, 16 x 15
constexpr unsigned IDI_ABOUTDLL = 1;         // icon of the About box, 32 x 32
constexpr unsigned kFirstFigureBitmap = 201; // figures 0..23 are bitmaps 201..224
// Dialogs.
constexpr unsigned IDD_ABOUTBOX_ORVISTO = 1;
constexpr unsigned IDD_PROPPAGE_ORVISTO = 200;
// The icon control of the About box.
constexpr int IDC_ABOUT_ICON = 100;
// The text of the property page.
constexpr int IDC_PPG_TEXT = 101;

// The string of an id; empty for an unknown one.
std::string OrvistoString(unsigned id);
// The bitmaps (toolbox picture and figures) and, apart, the icons of the module.
const CBitmapResources& OrvistoBitmaps();
const CBitmapResources& OrvistoIcons();
// Dialog templates 1 (About box) and 200 (property page); an empty template otherwise.
CDialogTemplate OrvistoDialog(unsigned id);

// Version of the module.
inline constexpr const char* kOrvistoFileVersion = "1.0.0.1";
inline constexpr const char* kOrvistoDescription = "Orvisto ActiveX Control Module";
