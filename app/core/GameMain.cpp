#include "core/GameMain.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "core/CommandLine.h"
#include "core/DataDump.h"
#include "core/GameFactory.h"
#include "platform/app/Application.h"
#include "platform/app/Script.h"

namespace simmer {

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "simmer: %s\n", message.c_str());
    return 1;
}

}  // namespace

int RunMain(int argc, char** argv) {
    CommandLine cl = ParseCommandLine(argc, argv);
    if (cl.action == CommandLine::Action::Exit) {
        return cl.exitCode;
    }
    if (!cl.fakeClockText.empty()) {
        std::string error;
        cl.config.fakeClockStart = ParseClockText(cl.fakeClockText, error);
        if (!cl.config.fakeClockStart) {
            return Fail(error);
        }
    }
    if (cl.action == CommandLine::Action::DataDump) {
        return RunDataDump(cl.config, cl.decrypt);
    }

    // Nobody is there to read the licence or follow the lessons while the bot plays levels; the run
    // skips them without recording anything, so the player still gets them on their next start.
    if (cl.config.autoplayLevels >= 0) {
        for (const char* name : {"eulaAccepted", "showTutorial", "showKitchenTutorial"}) {
            const bool given = std::any_of(cl.config.settingOverrides.begin(), cl.config.settingOverrides.end(),
                                           [name](const auto& o) { return o.first == name; });
            if (!given) {
                cl.config.settingOverrides.emplace_back(name,
                                                        name == std::string_view("eulaAccepted") ? "true" : "false");
            }
        }
    }

    std::optional<Script> script;
    if (!cl.config.script.empty()) {
        std::string error;
        script = Script::Load(cl.config.script, error);
        if (!script) {
            return Fail(error);
        }
    }

    // A script's "restart" ends this run and starts a new one on the same data folder.
    while (true) {
        Application app(cl.config);
        std::string error;
        if (!app.Start(MakeGame(cl.config), error)) {
            app.Shutdown();
            return Fail(error);
        }
        if (!script) {
            const int code = app.Run();
            app.Shutdown();
            return code;
        }
        const Script::StepResult result = script->Run(app, error);
        if (result == Script::StepResult::Failed) {
            app.Shutdown();
            return Fail(error);
        }
        if (result == Script::StepResult::Restart) {
            app.Shutdown();
            continue;
        }
        int code = 0;
        if (!cl.config.screenshot.empty() && !app.SaveScreenshot(cl.config.screenshot, error)) {
            code = Fail(error);
        }
        app.Shutdown();
        return code;
    }
}

}  // namespace simmer
