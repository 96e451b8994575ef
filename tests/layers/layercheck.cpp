/*
 * Reads the declared level of each folder and the quoted includes of the sources, then checks
 * every include against those levels and looks for include cycles among folders. A folder is the
 * first component of a path below the source folder. Its level is the count of non-empty lines
 * before the line that names it. The parsed order and the file list pass as plain values from the
 * readers to the checks, which share no state, so the calls can come in any order.
 */
#include "layercheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace filter::layers {

namespace {

// With no '/' in the path, find gives npos and the whole path is returned.
std::string folderOf(const std::string& path) { return path.substr(0, path.find('/')); }

// This is true only when the second component is exactly gui. For example, "top/gui/w.cpp" is
// true, while "gui/x.h" and "top/x/gui/w.h" are false.
bool inGui(const std::string& path) {
    const auto slash = path.find('/');
    return slash != std::string::npos && path.compare(slash, 5, "/gui/") == 0;
}

}  // namespace

LayerOrder parseLayerOrder(std::istream& in) {
    LayerOrder order;
    std::string line;
    int level = 0;
    while (std::getline(in, line)) {
        // Text from '#' to the end of the line is a comment.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string folder;
        bool any = false;
        while (words >> folder) {
            any = true;
            // A repeated folder keeps its first level and adds an error.
            if (!order.levelOf.emplace(folder, level).second)
                order.errors.push_back(folder + " is declared twice");
        }
        // Blank lines and comment-only lines take no level. For example, "# c\nlow\nmid side\ntop"
        // gives low 0, mid 1, side 1 and top 2.
        if (any) ++level;
    }
    return order;
}

std::vector<SourceFile> readSources(const std::filesystem::path& srcDir) {
    // The pattern captures only double-quoted includes, so system includes in angle brackets are
    // not checked.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<SourceFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(srcDir)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        SourceFile f;
        // The path is relative with forward slashes, so folderOf works on it on every platform.
        f.path = entry.path().lexically_relative(srcDir).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include)) f.includes.push_back(m[1]);
        files.push_back(std::move(f));
    }
    // Directory iteration order is unspecified, so the sort keeps the messages in a fixed order.
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

std::vector<std::string> layerViolations(const LayerOrder& order, const std::vector<SourceFile>& files) {
    // Declaration errors from the parse come first in the output.
    std::vector<std::string> out = order.errors;
    std::set<std::string> undeclared;
    for (const SourceFile& f : files) {
        const std::string own = folderOf(f.path);
        const auto ownLevel = order.levelOf.find(own);
        if (ownLevel == order.levelOf.end()) {
            // Each undeclared folder is reported once, and the includes of its files are not
            // checked.
            if (undeclared.insert(own).second)
                out.push_back("src/" + own + "/ is not declared in src/layers.txt");
            continue;
        }
        for (const std::string& inc : f.includes) {
            const std::string where = "src/" + f.path + " includes \"" + inc + "\": ";
            if (inc.find('/') == std::string::npos) {
                out.push_back(where + "a project include names its folder");
                continue;
            }
            const std::string target = folderOf(inc);
            const auto level = order.levelOf.find(target);
            if (level == order.levelOf.end()) {
                out.push_back(where + target + " is not a declared folder of src/");
                continue;
            }
            // This check comes before the same-folder skip, so top/a.cpp including top/gui/w.h is
            // still flagged. One include can give both this message and a level message.
            if (inGui(inc) && !inGui(f.path))
                out.push_back(where + "plain C++ code includes a gui/ header");
            if (target == own) continue;
            // A higher level is an upward include. An equal level in another folder is a sideways
            // one.
            if (level->second > ownLevel->second)
                out.push_back(where + target + " lies above " + own);
            else if (level->second == ownLevel->second)
                out.push_back(where + target + " shares a level with " + own);
        }
    }
    return out;
}

std::string folderCycle(const std::vector<SourceFile>& files) {
    std::map<std::string, std::set<std::string>> edges;
    for (const SourceFile& f : files) {
        const std::string own = folderOf(f.path);
        // edges[own] adds the folder as a node even when it includes nothing outside itself.
        edges[own];
        for (const std::string& inc : f.includes)
            if (inc.find('/') != std::string::npos && folderOf(inc) != own)
                edges[own].insert(folderOf(inc));
    }
    // Depth-first search; a folder met again while still on the path closes a cycle.
    std::map<std::string, int> state;  // 0 unvisited, 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        for (const std::string& next : edges[folder]) {
            if (state[next] == 1) {
                // The cycle starts where next first entered the path. For example, path a, b, c
                // with next a gives "a -> b -> c -> a".
                auto from = std::find(path.begin(), path.end(), next);
                for (auto it = from; it != path.end(); ++it) cycle += *it + " -> ";
                cycle += next;
                return true;
            }
            if (state[next] == 0 && visit(next)) return true;
        }
        path.pop_back();
        state[folder] = 2;
        return false;
    };
    // Searches start in map order and stop at the first cycle, so at most one cycle is reported.
    for (const auto& [folder, _] : edges)
        if (state[folder] == 0 && visit(folder)) break;
    return cycle;
}

}  // namespace filter::layers
