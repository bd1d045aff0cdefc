// Test support: a private temporary directory, removed with its contents afterwards,
// and whole-file reads and writes inside it.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pentad::test {

// Gives a test a uniquely named directory that lives as long as the object, with helpers that take
// names relative to it. Tests can run programs inside path and read back what they wrote.
struct TempDir {
    std::string path;
    TempDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "pentad-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so templ then holds the real name.
        if (::mkdtemp(templ.data())) path = templ;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form reports failure without throwing out of the destructor.
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    // A copy would remove the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& content) const {
        // The temporary stream closes at the end of the statement, so the content is written out
        // before a program reads it.
        std::ofstream(file(name), std::ios::binary) << content;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
    std::string read(const std::string& name) const {
        // A missing file reads as an empty string.
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Names of the entries in the directory, sorted.
    std::string listing() const {
        std::string names;
        std::vector<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(path)) all.push_back(entry.path().filename());
        std::sort(all.begin(), all.end());
        for (const auto& n : all) names += n + " ";
        return names;
    }
};

}  // namespace pentad::test
