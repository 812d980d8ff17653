#pragma once
// Runs the built canopy-sim as a child process on a script, in a data folder of the test's own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "unique_folder.h"

namespace canopy::e2e {

struct SimRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    bool has(const std::string& text) const { return out.find(text) != std::string::npos; }
};

// A fresh, empty folder under the test temp folder, removed at the end of the test.
class DataDir {
  public:
    explicit DataDir(const std::string& suffix = "") {
        path_ = uniqueTestFolder("canopy_e2e_", suffix);
    }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The driver's content folder for tests of the driver itself: a tiny scene of plain objects.
inline std::string fixtureContent() {
    return std::string(CANOPY_SOURCE_DIR) + "/tests/e2e/fixture";
}
inline std::string gameContent() {
    return std::string(CANOPY_SOURCE_DIR) + "/content";
}
inline bool gameScenesExist() {
    return std::filesystem::exists(gameContent() + "/scenes/build.json");
}

// Runs canopy-sim with `args`, the script given on standard input when not empty.
inline SimRun runSim(const DataDir& dir, const std::vector<std::string>& args,
                     const std::string& script = "") {
    // Kept beside the data folder, so the game sees only its own files there.
    const std::filesystem::path base = dir.path().string() + ".run";
    std::filesystem::create_directories(base);
    const auto scriptFile = base / "script.txt", outFile = base / "out.txt",
               errFile = base / "err.txt";
    std::string cmd = quoted(CANOPY_SIM_PATH);
    for (const auto& a : args) cmd += " " + quoted(a);
    if (!script.empty()) {
        std::ofstream(scriptFile) << script;
        cmd += " --script - < " + quoted(scriptFile.string());
    }
    cmd += " > " + quoted(outFile.string()) + " 2> " + quoted(errFile.string());
    SimRun run;
    int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(outFile);
    run.err = slurp(errFile);
    std::filesystem::remove_all(base);
    return run;
}

// The usual arguments: this folder, a fixed seed, and a content folder.
inline std::vector<std::string> baseArgs(const DataDir& dir, const std::string& content,
                                         std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--data-dir", dir.path().string(), "--content", content, "--seed",
                                  "7"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace canopy::e2e
