// The source tree's floors, read from the includes of every source file: an include never goes
// up a floor, the folders' includes form no circle (so no circle of files spans two folders),
// and the library that runs without a display includes no window system.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first. A folder not named here takes the floor of its nearest named parent.
const std::vector<std::pair<std::string, int>> kFloors = {
    {"core", 0},           {"figures/data", 0},    {"figures/drawing", 0},
    {"report/data", 0},    {"report/page", 0},     {"res", 1},
    {"platform", 2},       {"platform/widgets", 3}, {"control", 3},
    {"figures/window", 4}, {"report/window", 4},   {"ui", 5},
};

int FloorOf(const std::string& folder) {
    int floor = -1;
    std::size_t best = 0;
    for (const auto& [prefix, f] : kFloors) {
        const bool inside = folder == prefix || folder.rfind(prefix + "/", 0) == 0;
        if (inside && prefix.size() > best) {
            best = prefix.size();
            floor = f;
        }
    }
    return floor;
}

struct CInclude {
    std::string file;   // the including file, relative to the source root
    std::string target; // what it includes, as written
};

std::vector<CInclude> ReadIncludes(const fs::path& root) {
    std::vector<CInclude> out;
    for (const char* top : {"core", "figures", "report", "ui", "platform", "control", "res"}) {
        if (!fs::exists(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                const auto hash = line.find_first_not_of(" \t");
                if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0)
                    continue;
                const auto open = line.find_first_of("\"<", hash + 8);
                if (open == std::string::npos)
                    continue;
                const auto close = line.find(line[open] == '"' ? '"' : '>', open + 1);
                if (close == std::string::npos)
                    continue;
                out.push_back({fs::relative(entry.path(), root).generic_string(),
                               line.substr(open + 1, close - open - 1)});
            }
        }
    }
    return out;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

class SourceLayout : public testing::Test {
protected:
    static void SetUpTestSuite() { s_includes = ReadIncludes(ZELKON_SOURCE_DIR); }
    static std::vector<CInclude> s_includes;

    // Includes of our own headers ("folder/Name.h"), folder to folder, with one example each.
    static std::map<std::string, std::map<std::string, std::string>> FolderEdges() {
        std::map<std::string, std::map<std::string, std::string>> edges;
        for (const CInclude& inc : s_includes) {
            if (inc.target.find('/') == std::string::npos ||
                !fs::exists(fs::path(ZELKON_SOURCE_DIR) / inc.target))
                continue;
            const std::string from = FolderOf(inc.file), to = FolderOf(inc.target);
            if (from != to)
                edges[from].emplace(to, inc.file + " includes " + inc.target);
        }
        return edges;
    }
};

std::vector<CInclude> SourceLayout::s_includes;

TEST_F(SourceLayout, EveryFolderHasAFloor) {
    ASSERT_FALSE(s_includes.empty()) << "no sources found under " << ZELKON_SOURCE_DIR;
    for (const CInclude& inc : s_includes)
        EXPECT_GE(FloorOf(FolderOf(inc.file)), 0) << inc.file;
}

TEST_F(SourceLayout, IncludesNeverGoUpAFloor) {
    for (const auto& [from, targets] : FolderEdges())
        for (const auto& [to, example] : targets)
            EXPECT_LE(FloorOf(to), FloorOf(from)) << example;
}

TEST_F(SourceLayout, FolderIncludesFormNoCircle) {
    const auto edges = FolderEdges();
    // Depth-first search; a folder met again while on the path closes a circle.
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> circles;
    auto visit = [&](auto&& self, const std::string& folder) -> void {
        state[folder] = 1;
        path.push_back(folder);
        if (auto it = edges.find(folder); it != edges.end()) {
            for (const auto& [to, example] : it->second) {
                if (state[to] == 1) {
                    std::string text;
                    for (auto p = std::find(path.begin(), path.end(), to); p != path.end(); ++p)
                        text += *p + " -> ";
                    circles.push_back(text + to + " (" + example + ")");
                } else if (state[to] == 0) {
                    self(self, to);
                }
            }
        }
        path.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, targets] : edges)
        if (state[folder] == 0)
            visit(visit, folder);
    for (const std::string& c : circles)
        ADD_FAILURE() << c;
}

TEST_F(SourceLayout, TheLibraryWithoutDisplayIncludesNoWindowSystem) {
    for (const CInclude& inc : s_includes) {
        if (FloorOf(FolderOf(inc.file)) != 0)
            continue;
        EXPECT_NE(inc.target.rfind("wx/", 0), 0u) << inc.file;
        EXPECT_NE(inc.target.rfind("gtk/", 0), 0u) << inc.file;
        EXPECT_NE(inc.target.rfind("gdk/", 0), 0u) << inc.file;
    }
}

} // namespace
