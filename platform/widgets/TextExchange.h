#pragma once
#include <string>

class CDataExchange;

// The framework's plain field exchange: loading writes the value into the control, saving
// reads it back. A refused text shows the framework's prompt in a message box (exclamation
// icon) and fails the exchange with the focus on the control; the value is then kept.

// Text; loading also limits the control to maxChars characters (0: no limit).
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value, int maxChars = 0);
// Saving only: "Please enter no more than %1 characters." when value is longer.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars);
// A double written with 15 significant digits; "Please enter a number." when unreadable.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// An integer; "Please enter an integer." when unreadable.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// Saving only: "Please enter an integer between %1 and %2." unless min <= value <= max.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int min, int max);
// A check box (checked or clear).
void DDX_Check(CDataExchange* pDX, int nIDC, bool& value);
