#pragma once
// Single-line logging with levels. One line per call; newlines inside a message are escaped so a
// log file stays one record per line.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace canopy::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// Lines below this level are dropped. Default Info; CANOPY_LOG_LEVEL=debug|info|warning|error|off.
void setLevel(Level level);
Level level();

// Replaces where lines go (default: standard error). Tests capture lines through this.
using Sink = std::function<void(Level, std::string_view line)>;
void setSink(Sink sink);
void resetSink();

void write(Level level, std::string_view message);

// While one lives, lines this thread logs are kept here instead of going out, so a worker's
// lines can be logged later on the main thread, in a frame of their own choosing.
class Capture {
  public:
    struct Line {
        Level level;
        std::string text;
    };
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::vector<Line> take();

  private:
    friend void write(Level, std::string_view);
    std::vector<Line> lines_;
    Capture* previous_;
};
// Logs captured lines (on the calling thread).
void replay(const std::vector<Capture::Line>& lines);

inline void debug(std::string_view m) {
    write(Level::Debug, m);
}
inline void info(std::string_view m) {
    write(Level::Info, m);
}
inline void warning(std::string_view m) {
    write(Level::Warning, m);
}
inline void error(std::string_view m) {
    write(Level::Error, m);
}

// Builds a message from parts: log::line("saved ", path, " in ", ms, " ms").
template <class... Parts>
std::string line(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

}  // namespace canopy::log
