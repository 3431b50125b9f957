/*
 * Indexes a folder of HTML help pages and answers which page, and which place on it, explains a
 * numeric context. Load scans the page text for tags and fills m_pages, keyed by file name, with
 * anchors, links, topics and title; it then inverts the topics into m_topicPages. The lookups read
 * those two maps, so Load has to run first, and a second Load replaces what the first one found.
 * An anchor made of "h" and upper-case hex digits ties a place in a page to a context number.
 */
#include "core/base/HelpTopicIndex.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Changes bytes one for one, so an offset found in the lowered text is valid in the original too;
// AttributeValue and the title search depend on this. The unsigned char cast is needed because
// tolower is undefined for negative values.
std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value of attribute `name` in the tag text (lower-cased names, quoted or bare values).
bool AttributeValue(const std::string& tag, const std::string& lowerTag, const char* name,
                    std::string& value) {
    // The equals sign is part of the search key, so it must follow the name directly. In the tag
    // text div id="h1F" the key id= is found at 4, the value starts at 7, and the result is h1F.
    const std::string key = std::string(name) + "=";
    std::size_t at = 0;
    while ((at = lowerTag.find(key, at)) != std::string::npos) {
        // The name must stand alone (not the end of another attribute's name).
        if (at > 0 && !std::isspace(static_cast<unsigned char>(lowerTag[at - 1]))) {
            // Skips matches such as the id= inside data-id= and looks further along the tag.
            at += key.size();
            continue;
        }
        std::size_t v = at + key.size();
        if (v < tag.size() && (tag[v] == '"' || tag[v] == '\'')) {
            const char quote = tag[v];
            const std::size_t end = tag.find(quote, v + 1);
            // With no closing quote, the value runs to the end of the tag text.
            value = tag.substr(v + 1, end == std::string::npos ? std::string::npos : end - v - 1);
        } else {
            std::size_t end = v;
            while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) &&
                   tag[end] != '>')
                ++end;
            value = tag.substr(v, end - v);
        }
        return true;
    }
    return false;
}

// Accepts "h" and one to eight upper-case hex digits, the form AnchorName produces; eight digits
// still fit a 32-bit unsigned. "h1F" gives 1, then 1 * 16 + 15 = 31. A name like "help" fails at
// its first lower-case letter, and context is left unchanged on failure.
bool TopicOfAnchor(const std::string& name, unsigned& context) {
    if (name.size() < 2 || name.size() > 9 || name[0] != 'h')
        return false;
    unsigned v = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * 16 + static_cast<unsigned>(d);
    }
    context = v;
    return true;
}

} // namespace

std::string CHelpTopicIndex::AnchorName(unsigned context) {
    // Large enough for "h", eight hex digits and the terminator. %X writes upper case without
    // leading zeros.
    char name[16];
    std::snprintf(name, sizeof name, "h%X", context);
    return name;
}

bool CHelpTopicIndex::Load(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    m_folder = folder;
    m_pages.clear();
    m_topicPages.clear();
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing: the loop ends,
    // and pages read before the error are kept.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".html")
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        Page page;
        // Tags: anchors (a name, any id), links (a href, img src) and the title.
        std::size_t at = 0;
        while ((at = text.find('<', at)) != std::string::npos) {
            const std::size_t end = text.find('>', at);
            if (end == std::string::npos)
                break;
            const std::string tag = text.substr(at + 1, end - at - 1);
            const std::string lower = Lower(tag);
            std::string value;
            // One tag yields at most one anchor: an id on any element, or failing that the name of
            // an a element.
            if (AttributeValue(tag, lower, "id", value) ||
                (lower.rfind("a ", 0) == 0 && AttributeValue(tag, lower, "name", value))) {
                page.anchors.insert(value);
                unsigned context = 0;
                // Topics are kept in the order they appear in the page. That order matters,
                // because PageOf takes the first one as the page's own topic.
                if (TopicOfAnchor(value, context))
                    page.topics.push_back(context);
            }
            if ((lower.rfind("a ", 0) == 0 && AttributeValue(tag, lower, "href", value)) ||
                (lower.rfind("img ", 0) == 0 && AttributeValue(tag, lower, "src", value)))
                page.links.push_back(value);
            if (lower == "title") {
                // The search is done in lowered text so that a closing tag in any case matches,
                // while the title itself is cut from the original text.
                const std::size_t close = Lower(text).find("</title>", end);
                if (close != std::string::npos)
                    page.title = text.substr(end + 1, close - end - 1);
            }
            at = end + 1;
        }
        m_pages[it->path().filename().string()] = std::move(page);
    }
    for (const auto& [name, page] : m_pages)
        for (unsigned context : page.topics) {
            auto& pages = m_topicPages[context];
            // A page may carry the same topic anchor more than once but is listed only once for
            // that topic.
            if (std::find(pages.begin(), pages.end(), name) == pages.end())
                pages.push_back(name);
        }
    // False when the folder could not be read or holds no .html file.
    return !m_pages.empty();
}

// A page belongs to a context only if that is its first topic. A context that merely appears
// further down does not count here; PageWith handles that case.
std::string CHelpTopicIndex::PageOf(unsigned context) const {
    for (const auto& [name, page] : m_pages)
        if (!page.topics.empty() && page.topics.front() == context)
            return name;
    return {};
}

std::string CHelpTopicIndex::PageWith(unsigned context) const {
    if (std::string own = PageOf(context); !own.empty())
        return own;
    const auto it = m_topicPages.find(context);
    return it == m_topicPages.end() || it->second.empty() ? std::string() : it->second.front();
}

// Tries the most specific answer first. For context 0x1F, a page that starts with h1F is returned
// by name alone; next comes the owner's page, as in "owner.html#h1F", if it has that anchor; last,
// a page listing the topic. An ownerContext of 0 means no owner, and an unknown context gives an
// empty string.
std::string CHelpTopicIndex::Resolve(unsigned context, unsigned ownerContext) const {
    const std::string anchor = AnchorName(context);
    // A window's own page opens at its top.
    if (const std::string own = PageOf(context); !own.empty())
        return own;
    if (ownerContext != 0)
        if (const std::string owner = PageWith(ownerContext); !owner.empty())
            if (m_pages.at(owner).anchors.count(anchor))
                return owner + "#" + anchor;
    const std::string page = PageWith(context);
    return page.empty() ? page : page + "#" + anchor;
}

std::vector<std::string> CHelpTopicIndex::Pages() const {
    std::vector<std::string> names;
    for (const auto& entry : m_pages)
        names.push_back(entry.first);
    return names;
}

// An unknown page gets a shared empty set, so a reference can be returned in both cases. A
// reference to a real page's set is good only until the next Load clears m_pages. Links works the
// same way.
const std::set<std::string>& CHelpTopicIndex::Anchors(const std::string& page) const {
    static const std::set<std::string> none;
    const auto it = m_pages.find(page);
    return it == m_pages.end() ? none : it->second.anchors;
}

const std::vector<std::string>& CHelpTopicIndex::Links(const std::string& page) const {
    static const std::vector<std::string> none;
    const auto it = m_pages.find(page);
    return it == m_pages.end() ? none : it->second.links;
}

std::string CHelpTopicIndex::Title(const std::string& page) const {
    const auto it = m_pages.find(page);
    return it == m_pages.end() ? std::string() : it->second.title;
}

std::vector<std::string> CHelpTopicIndex::BrokenLinks() const {
    namespace fs = std::filesystem;
    std::vector<std::string> broken;
    for (const auto& [name, page] : m_pages)
        for (const std::string& link : page.links) {
            // Splits "a.html#h1F" into the file "a.html" and the anchor "h1F". A link such as
            // "#h1F" leaves the file empty and is looked up in the page that holds it; a bare "#"
            // or an empty link counts as broken.
            const std::size_t hash = link.find('#');
            const std::string file = hash == std::string::npos ? link : link.substr(0, hash);
            const std::string anchor = hash == std::string::npos ? "" : link.substr(hash + 1);
            bool ok;
            // Only the file part is tested. The colon catches links with a scheme such as http: or
            // mailto:, the slash anything in another folder.
            if (file.find(':') != std::string::npos || file.find('/') != std::string::npos ||
                file.find("..") != std::string::npos)
                ok = false; // the book links only to itself
            else if (file.empty())
                ok = !anchor.empty() && page.anchors.count(anchor);
            else if (const auto target = m_pages.find(file); target != m_pages.end())
                ok = anchor.empty() || target->second.anchors.count(anchor);
            else {
                // Files that are not indexed pages, such as images, only have to exist in the
                // folder, and an anchor into one is broken. With ec, a file system error counts as
                // not found instead of throwing.
                std::error_code ec;
                ok = anchor.empty() && fs::is_regular_file(m_folder / file, ec);
            }
            if (!ok)
                broken.push_back(name + ": " + link);
        }
    return broken;
}
