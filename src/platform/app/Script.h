#pragma once
// Scripts that drive the game one command a line (`simmer --script FILE` and the test harness):
//
//   frames N          run N frames
//   wait SECONDS      run frames until that much game time has passed
//   tap X Y           tap at a point in reference coordinates (1080 wide on a phone, origin top-left)
//   tap-ui NAME       tap the UI element with that name (or path)
//   tap-tile X Y L    tap the board tile at column X, row Y of layer L
//   clock +SECONDS    jump the fake wall clock (negative jumps back)
//   screenshot FILE   write a PNG of the current frame
//   dump-board FILE   write the board, the dock and the effects as JSON
//   focus lost|gained the window loses or regains focus (a phone's app going to the background)
//   check             the game's own checks of its state (lives, currencies, board ...) pass
//   tap-nth N         tap the Nth (modulo their count) of the things on screen a tap would take
//   restart           quit and start again on the same data folder, the clock where it stands
//   kill              end at once without any write (SIGKILL), then start again like a restart
//   quit              stop here
//   # comment
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simmer {

struct ScriptCommand {
    enum class Kind {
        Frames,
        Wait,
        Tap,
        TapUI,
        TapTile,
        Clock,
        Screenshot,
        DumpBoard,
        Focus,
        Extension,
        Restart,
        Kill,
        Quit
    };
    Kind kind = Kind::Frames;
    int line = 0;
    std::string text;         // the line as written, for messages
    double number = 0.0;      // frames, seconds
    double x = 0.0, y = 0.0;  // tap point, or tile column and row
    int layer = 0;
    std::string argument;  // element name or file
    std::vector<std::string> words;  // an extension command's verb and arguments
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
    virtual bool DumpBoard(const std::string& path, std::string& error) = 0;
    virtual bool Focus(bool focused, std::string& error) = 0;
    // Commands the game adds (check, tap-nth): words[0] is the verb.
    virtual bool Extension(const std::vector<std::string>& words, std::string& error) = 0;
    // True once the run was told to stop (a signal): the script ends as after "quit".
    virtual bool StopRequested() const { return false; }
};

class Script {
public:
    // Parses the whole text; on the first bad line returns nullopt with `error` naming the line.
    static std::optional<Script> Parse(std::string_view text, std::string& error);
    static std::optional<Script> Load(const std::string& path, std::string& error);

    enum class StepResult { Continue, Restart, Kill, Quit, Done, Failed };

    // Runs commands until the script ends, quits, fails or asks for a restart or a kill. Those
    // return with the cursor after their line, so the caller starts a new game and calls Run again.
    StepResult Run(IScriptTarget& target, std::string& error);
    bool Finished() const { return _next >= _commands.size(); }
    std::size_t Cursor() const { return _next; }
    void SetCursor(std::size_t next) { _next = std::min(next, _commands.size()); }
    // True when a kill line lies at or after the cursor.
    bool KillsAhead() const;
    const std::vector<ScriptCommand>& Commands() const { return _commands; }

private:
    std::vector<ScriptCommand> _commands;
    std::size_t _next = 0;
};

}  // namespace simmer
