// The include rules of src/: the folder order of src/layers.txt, read and
// checked against the quoted includes of every source file.
#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace filter::layers {

// The declared order: one level per line, lowest first; folders on one
// line are independent.
struct LayerOrder {
    std::map<std::string, int> levelOf;  // folder -> line number among the levels
    std::vector<std::string> errors;     // folders declared twice
};
LayerOrder parseLayerOrder(std::istream& in);

// One source file: its path below src/ ("model/sweep.cpp") and the paths of
// its quoted includes ("model/circuitmodel.h").
struct SourceFile {
    std::string path;
    std::vector<std::string> includes;
};
std::vector<SourceFile> readSources(const std::filesystem::path& srcDir);

// Every include that breaks the order: a folder that is not declared, an
// include of a folder above or beside the file's own, an include outside
// the folders of src/, a plain C++ file including a gui/ header.
std::vector<std::string> layerViolations(const LayerOrder& order, const std::vector<SourceFile>& files);

// A cycle among the folders as "a -> b -> a", or "" when the folders
// include one another without one.
std::string folderCycle(const std::vector<SourceFile>& files);

}  // namespace filter::layers
