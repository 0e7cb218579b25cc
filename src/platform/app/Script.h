#pragma once
// Scripts that drive the game one command a line (`simmer --script FILE` and the test harness):
//
//   frames N          run N frames
//   wait SECONDS      run frames until that much game time has passed
//   tap X Y           tap at a point in reference coordinates (1080 x 1920, origin top-left)
//   tap-ui NAME       tap the UI element with that name (or path)
//   tap-tile X Y L    tap the board tile at column X, row Y of layer L
//   clock +SECONDS    jump the fake wall clock (negative jumps back)
//   screenshot FILE   write a PNG of the current frame
//   restart           quit and start again on the same data folder
//   quit              stop here
//   # comment
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simmer {

struct ScriptCommand {
    enum class Kind { Frames, Wait, Tap, TapUI, TapTile, Clock, Screenshot, Restart, Quit };
    Kind kind = Kind::Frames;
    int line = 0;
    std::string text;         // the line as written, for messages
    double number = 0.0;      // frames, seconds
    double x = 0.0, y = 0.0;  // tap point, or tile column and row
    int layer = 0;
    std::string argument;  // element name or file
};

// The game side a script talks to. Each operation returns false with `error` set when it cannot be
// carried out (no such element, tile not on the board ...).
class IScriptTarget {
public:
    virtual ~IScriptTarget() = default;
    virtual bool RunFrames(int count, std::string& error) = 0;
    virtual bool RunSeconds(double seconds, std::string& error) = 0;
    virtual bool TapReference(double x, double y, std::string& error) = 0;
    virtual bool TapUI(const std::string& name, std::string& error) = 0;
    virtual bool TapTile(int x, int y, int layer, std::string& error) = 0;
    virtual bool JumpClock(double seconds, std::string& error) = 0;
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

class Script {
public:
    // Parses the whole text; on the first bad line returns nullopt with `error` naming the line.
    static std::optional<Script> Parse(std::string_view text, std::string& error);
    static std::optional<Script> Load(const std::string& path, std::string& error);

    enum class StepResult { Continue, Restart, Quit, Done, Failed };

    // Runs commands until the script ends, quits, fails or asks for a restart. A restart returns
    // with the cursor after the restart line, so the caller starts a new game and calls Run again.
    StepResult Run(IScriptTarget& target, std::string& error);
    bool Finished() const { return _next >= _commands.size(); }
    const std::vector<ScriptCommand>& Commands() const { return _commands; }

private:
    std::vector<ScriptCommand> _commands;
    std::size_t _next = 0;
};

}  // namespace simmer
