#pragma once
#include <map>
#include <string>

// The range texts a dialog's loads last put into its fields, with the values behind each. A
// save that finds a field's text as it was shown, showing its values rounded (5-6 digits
// after a change of their display unit), takes those values instead of the rounded numbers:
// a value whose text the user did not change keeps its double. A text that shows its values
// in full reads back as it is.
class CShownRanges {
public:
    // The text shown in `field` for (from, to) of scan kind `kind`, as read back it would give:
    // a fixed kind has to = from.
    void Remember(int field, const std::string& text, double from, double to, int kind);
    // With from, to and kind read from `text`: when `text` is the text last shown in `field`
    // and the values behind it differ from those read by more than the last digits of a full
    // text, they take their place; true then.
    bool KeepShown(int field, const std::string& text, double& from, double& to, int& kind) const;
    void Clear() { m_Shown.clear(); }

private:
    struct Shown {
        std::string text;
        double from = 0.0, to = 0.0;
        int kind = 0;
    };
    std::map<int, Shown> m_Shown;
};
