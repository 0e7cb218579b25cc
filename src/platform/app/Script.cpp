/*
 * Turns a text script into a list of commands and plays them against an IScriptTarget. Parse
 * checks the whole text before anything runs, so a mistake in the last line stops the script from
 * starting at all. Run then carries out the commands in order and keeps its position in the
 * Script, which lets a later call go on with another target after a restart. Errors from both
 * stages carry the line number and the text of the line.
 */
#include "platform/app/Script.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace simmer {

namespace {

// Splits at spaces and tabs, and runs of them count as one. There is no quoting, so a file name
// with a space becomes two words and fails the argument count of its command.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::string current;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!current.empty()) {
                words.push_back(std::move(current));
                // A moved-from string has no promised content; clearing it makes the next word
                // start empty.
                current.clear();
            }
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) {
        words.push_back(std::move(current));
    }
    return words;
}

// The whole text must be a number: "1.5" passes, "1.5s" and an empty text do not. from_chars
// refuses a leading plus, so it is skipped first and "+3600" reads as 3600.
bool ParseNumber(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// Accepts a minus but no plus and no fraction, so "3.0" fails, as does a value too large for int.
// Callers that need a non-negative number check that themselves.
bool ParseInt(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::optional<Script> Script::Parse(std::string_view text, std::string& error) {
    Script script;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        // getline leaves the carriage return of Windows line ends in place, and it would otherwise
        // stick to the last word.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        const auto words = SplitWords(raw);
        // Blank and comment lines are skipped after being counted, so reported numbers match the
        // file. Only a line whose first word starts with # is a comment: in "tap 540 960 # middle"
        // the tail counts as extra arguments and the line is refused.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        ScriptCommand cmd;
        cmd.line = lineNumber;
        cmd.text = raw;
        const std::string& verb = words[0];
        const std::size_t argc = words.size() - 1;
        auto bad = [&](std::string_view why) {
            error = fmt::format("script line {}: {} ({})", lineNumber, why, raw);
            return std::nullopt;
        };
        if (verb == "frames") {
            int n = 0;
            // The count is tested first because words[1] exists only when it matches; the other
            // branches rely on the same order. Zero frames is accepted.
            if (argc != 1 || !ParseInt(words[1], n) || n < 0) {
                return bad("expected: frames N");
            }
            cmd.kind = ScriptCommand::Kind::Frames;
            cmd.number = n;
        } else if (verb == "wait") {
            if (argc != 1 || !ParseNumber(words[1], cmd.number) || cmd.number < 0) {
                return bad("expected: wait SECONDS");
            }
            cmd.kind = ScriptCommand::Kind::Wait;
        } else if (verb == "tap") {
            if (argc != 2 || !ParseNumber(words[1], cmd.x) || !ParseNumber(words[2], cmd.y)) {
                return bad("expected: tap X Y");
            }
            cmd.kind = ScriptCommand::Kind::Tap;
        } else if (verb == "tap-ui") {
            if (argc != 1) {
                return bad("expected: tap-ui NAME");
            }
            cmd.kind = ScriptCommand::Kind::TapUI;
            cmd.argument = words[1];
        } else if (verb == "tap-tile") {
            int x = 0, y = 0;
            // Negative coordinates and layers pass here; whether such a tile exists is for the
            // target to answer when the command runs.
            if (argc != 3 || !ParseInt(words[1], x) || !ParseInt(words[2], y) || !ParseInt(words[3], cmd.layer)) {
                return bad("expected: tap-tile X Y LAYER");
            }
            cmd.kind = ScriptCommand::Kind::TapTile;
            cmd.x = x;
            cmd.y = y;
        } else if (verb == "clock") {
            // The sign is required so that the value reads as a jump and not as a time of day:
            // "clock +60" gives 60, "clock -60" gives -60 and "clock 60" is refused.
            if (argc != 1 || (words[1][0] != '+' && words[1][0] != '-') || !ParseNumber(words[1], cmd.number)) {
                return bad("expected: clock +SECONDS or clock -SECONDS");
            }
            cmd.kind = ScriptCommand::Kind::Clock;
        } else if (verb == "screenshot") {
            if (argc != 1) {
                return bad("expected: screenshot FILE");
            }
            cmd.kind = ScriptCommand::Kind::Screenshot;
            cmd.argument = words[1];
        } else if (verb == "dump-board") {
            if (argc != 1) {
                return bad("expected: dump-board FILE");
            }
            cmd.kind = ScriptCommand::Kind::DumpBoard;
            cmd.argument = words[1];
        } else if (verb == "focus") {
            if (argc != 1 || (words[1] != "lost" && words[1] != "gained")) {
                return bad("expected: focus lost or focus gained");
            }
            cmd.kind = ScriptCommand::Kind::Focus;
            cmd.number = words[1] == "gained" ? 1.0 : 0.0;
        } else if (verb == "check") {
            if (argc != 0) {
                return bad("expected: check");
            }
            cmd.kind = ScriptCommand::Kind::Extension;
            // Extension commands pass on all their words, the verb included, and the target
            // interprets them.
            cmd.words = words;
        } else if (verb == "tap-nth") {
            int n = 0;
            // The number is parsed only to refuse bad input early; the target receives it as text
            // in the words.
            if (argc != 1 || !ParseInt(words[1], n) || n < 0) {
                return bad("expected: tap-nth N");
            }
            cmd.kind = ScriptCommand::Kind::Extension;
            cmd.words = words;
        } else if (verb == "kill" && argc == 0) {
            // With the count in the condition, "kill now" falls through to "unknown command". The
            // same goes for restart and quit.
            cmd.kind = ScriptCommand::Kind::Kill;
        } else if (verb == "restart" && argc == 0) {
            cmd.kind = ScriptCommand::Kind::Restart;
        } else if (verb == "quit" && argc == 0) {
            cmd.kind = ScriptCommand::Kind::Quit;
        } else {
            return bad("unknown command");
        }
        script._commands.push_back(std::move(cmd));
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    // Binary mode hands the bytes to Parse unchanged on every platform; Parse deals with the line
    // ends.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = fmt::format("cannot read script \"{}\": check that the file exists and is readable", path);
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    return Parse(buffer.str(), error);
}

// Looks only at commands not yet taken by Run, so a kill that was already carried out no longer
// counts.
bool Script::KillsAhead() const {
    return std::any_of(_commands.begin() + static_cast<std::ptrdiff_t>(_next), _commands.end(),
                       [](const ScriptCommand& c) { return c.kind == ScriptCommand::Kind::Kill; });
}

// Returns Done at the end of the list, or earlier when a command or a stop request ends the run.
// Restart, Kill and Quit never reach the target; the caller has to act on the result.
Script::StepResult Script::Run(IScriptTarget& target, std::string& error) {
    while (_next < _commands.size()) {
        if (target.StopRequested()) {
            return StepResult::Quit;
        }
        // The position moves on before the command runs. After a restart the next call therefore
        // begins with the following command instead of meeting the same restart again.
        const ScriptCommand& cmd = _commands[_next++];
        std::string why;
        bool ok = true;
        switch (cmd.kind) {
            case ScriptCommand::Kind::Frames:
                ok = target.RunFrames(static_cast<int>(cmd.number), why);
                break;
            case ScriptCommand::Kind::Wait:
                ok = target.RunSeconds(cmd.number, why);
                break;
            case ScriptCommand::Kind::Tap:
                ok = target.TapReference(cmd.x, cmd.y, why);
                break;
            case ScriptCommand::Kind::TapUI:
                ok = target.TapUI(cmd.argument, why);
                break;
            case ScriptCommand::Kind::TapTile:
                ok = target.TapTile(static_cast<int>(cmd.x), static_cast<int>(cmd.y), cmd.layer, why);
                break;
            case ScriptCommand::Kind::Clock:
                ok = target.JumpClock(cmd.number, why);
                break;
            case ScriptCommand::Kind::Screenshot:
                ok = target.Screenshot(cmd.argument, why);
                break;
            case ScriptCommand::Kind::DumpBoard:
                ok = target.DumpBoard(cmd.argument, why);
                break;
            case ScriptCommand::Kind::Focus:
                ok = target.Focus(cmd.number > 0.5, why);
                break;
            case ScriptCommand::Kind::Extension:
                ok = target.Extension(cmd.words, why);
                break;
            case ScriptCommand::Kind::Restart:
                return StepResult::Restart;
            case ScriptCommand::Kind::Kill:
                return StepResult::Kill;
            case ScriptCommand::Kind::Quit:
                return StepResult::Quit;
        }
        // A command cut short by a stop request is not reported as a script failure. The loop then
        // ends with Quit if commands remain, or with Done if this was the last one.
        if (!ok && !target.StopRequested()) {
            error = fmt::format("script line {}: {}: {}", cmd.line, cmd.text, why);
            return StepResult::Failed;
        }
    }
    return StepResult::Done;
}

}  // namespace simmer
