#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// The help book's topics, read from its pages. A page answers a help context by carrying an
// anchor named "h" and the context in upper-case hex (<a name="h2012C">, or id="h2012C"): at
// its top for the topic of a window or sample, at a field for the context of a control or
// command. A context is looked up on the page of its owner first (the dialog or pane the
// control belongs to), so that one control id may mean different things in two windows.
class CHelpTopicIndex {
public:
    // Reads every *.html page of the folder; false when the folder has none.
    bool Load(const std::filesystem::path& folder);
    bool Empty() const { return m_pages.empty(); }
    const std::filesystem::path& Folder() const { return m_folder; }

    // "page.html" for a context that opens at the top of its page, "page.html#hXXXXX" for one
    // that opens at a field; empty when no page carries it. ownerContext (0 for none) names the
    // window whose page is looked at first.
    std::string Resolve(unsigned context, unsigned ownerContext = 0) const;
    // The page whose first topic anchor is the context (the window's own page); empty if none.
    std::string PageOf(unsigned context) const;
    // The page that carries the context: its own page, else the first (by name) with its anchor.
    std::string PageWith(unsigned context) const;

    // Every page file name, and the anchors (all names and ids) and links of one page.
    std::vector<std::string> Pages() const;
    const std::set<std::string>& Anchors(const std::string& page) const;
    const std::vector<std::string>& Links(const std::string& page) const;
    // The text of the page's <title>.
    std::string Title(const std::string& page) const;

    // Links that do not resolve: "page: link" for a missing page or anchor (external links,
    // mailto and javascript are not allowed either).
    std::vector<std::string> BrokenLinks() const;

    static std::string AnchorName(unsigned context);

private:
    struct Page {
        std::set<std::string> anchors;
        std::vector<std::string> links;
        std::vector<unsigned> topics; // in page order
        std::string title;
    };
    std::filesystem::path m_folder;
    std::map<std::string, Page> m_pages;
    std::map<unsigned, std::vector<std::string>> m_topicPages; // context -> pages (name order)
};
