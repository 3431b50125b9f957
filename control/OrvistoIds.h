#pragma once
#include "core/component/Guid.h"

#include <cstdint>

// The fixed identity of the demo-figure control: what hosts and the settings store use.
// Header only, so that a host can name the control without linking any of the module.

// Type library ORVISTOLib, version 1.0.
inline constexpr CGuid LIBID_ORVISTOLib{0x6D2C8E10, 0x4A7B, 0x4F3E,
                                        {0x9C, 0x51, 0x7E, 0x0B, 0x2A, 0x9F, 0x3C, 0x61}};
inline constexpr unsigned kOrvistoLibMajor = 1;
inline constexpr unsigned kOrvistoLibMinor = 0;
// Dispatch interface _DOrvisto.
inline constexpr CGuid DIID__DOrvisto{0x6D2C8E11, 0x4A7B, 0x4F3E,
                                      {0x9C, 0x51, 0x7E, 0x0B, 0x2A, 0x9F, 0x3C, 0x61}};
// Event interface _DOrvistoEvents.
inline constexpr CGuid DIID__DOrvistoEvents{0x6D2C8E12, 0x4A7B, 0x4F3E,
                                            {0x9C, 0x51, 0x7E, 0x0B, 0x2A, 0x9F, 0x3C, 0x61}};
// The control class (coclass Orvisto).
inline constexpr CGuid CLSID_Orvisto{0x6D2C8E13, 0x4A7B, 0x4F3E,
                                     {0x9C, 0x51, 0x7E, 0x0B, 0x2A, 0x9F, 0x3C, 0x61}};
// Its property page.
inline constexpr CGuid CLSID_OrvistoPropPage{0x6D2C8E14, 0x4A7B, 0x4F3E,
                                             {0x9C, 0x51, 0x7E, 0x0B, 0x2A, 0x9F, 0x3C, 0x61}};

inline constexpr const char* kOrvistoCtrlProgId = "ORVISTO.OrvistoCtrl.1";
inline constexpr const char* kOrvistoPropPageProgId = "ORVISTO.OrvistoPropPage.1";

// Dispatch ids of _DOrvisto (the order of declaration), and the stock ones it uses.
inline constexpr std::int32_t DISPID_ORVISTO_FIGID = 1;         // long, read and write
inline constexpr std::int32_t DISPID_ORVISTO_SAMPLEID = 2;      // long, read only
inline constexpr std::int32_t DISPID_ORVISTO_INTERNALTIMER = 3; // boolean, write only
inline constexpr std::int32_t DISPID_ORVISTO_NEWFIG = 4;        // method () -> long
inline constexpr std::int32_t DISPID_ORVISTO_NEWFIGURE = 5;     // method (long lNotThis) -> long
inline constexpr std::int32_t DISPID_ORVISTO_ABOUTBOX = -552;   // method (), modal About box

// Registration flags of the control (activate when visible, set client site first, inside
// out, cannot link inside, recompose on resize).
inline constexpr std::uint32_t kOrvistoMiscStatus = 0x20191;

// The file name of the module in a build or installation folder.
inline constexpr const char* kOrvistoModuleFile = "libOrvisto.so";
