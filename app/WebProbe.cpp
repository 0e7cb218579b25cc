// What the browser test asks the running page, so that it can play by touch as a player would:
// where a button is, where the lesson's pointer points, which tile the built-in player would pick,
// how many tiles the board holds, whether a text is on screen, and how long the latest frames took;
// and it sends a web request through the game's own HTTP client and reports its answer. Points are canvas pixels; the test turns them into touches.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/net/IHttpClient.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/tutorial/TutorialCanvasController.h"
#include "puzzle/view/AutoplayBot.h"
#include "shell/flow/GameScene.h"
#include "shell/flow/SimmerGame.h"
#include "shell/tutorial/FirstLevelTutorialSetup.h"

namespace simmer {
// These two are defined in app/WebMain.cpp; the declarations here must match them.
Application* WebApplication();
std::vector<float> WebFrameTimes();
}

namespace {

using namespace simmer;

// Doubled braces are literal ones to fmt, and coordinates keep one decimal: (12.34, 5) becomes
// {"x":12.3,"y":5.0}.
std::string Point(Vec2 p) {
    return fmt::format(R"({{"x":{:.1f},"y":{:.1f}}})", p.x, p.y);
}

std::string Failure(const std::string& why) {
    return fmt::format(R"({{"error":"{}"}})", why);
}

// Several elements may share a name, on one canvas or on several. The first for which
// WhyNotTappable gives an empty reason wins; one with a reason against it is passed over.
std::string LocateUI(Application& app, const std::string& name) {
    UIRoot& ui = app.UI();
    for (const auto& canvas : ui.Canvases()) {
        for (UIElement* e : FindAllByName(*canvas, name)) {
            if (ui.WhyNotTappable(*e).empty()) {
                return Point(e->PixelCenter());
            }
        }
    }
    return Failure("nothing tappable is named " + name);
}

// The whole text must match, so "Play" does not find a label reading "Play again", and a label
// that is inactive in its hierarchy does not count.
bool TextShown(Application& app, const std::string& text) {
    for (const auto& canvas : app.UI().Canvases()) {
        const bool found = WalkTree(*canvas, true, [&](const UIElement& e) {
            const auto* label = dynamic_cast<const Label*>(&e);
            return label != nullptr && label->Text() == text && label->IsActiveInHierarchy();
        });
        if (found) {
            return true;
        }
    }
    return false;
}

// Null when the running game is not a SimmerGame or has no scene; callers must check before use.
GameScene* SceneOf(Application& app) {
    auto* game = dynamic_cast<SimmerGame*>(app.Game());
    return game != nullptr ? game->Scene() : nullptr;
}

std::string LessonPointer(Application& app) {
    GameScene* scene = SceneOf(app);
    // Each step passes a null on, so a game without a scene, lesson or pointer ends in the one
    // failure below.
    FirstLevelTutorialSetup* lesson = scene != nullptr ? scene->Tutorial() : nullptr;
    TutorialCanvasController* pointer = lesson != nullptr ? lesson->Pointer() : nullptr;
    if (pointer == nullptr || !pointer->IsPointerShown()) {
        return Failure("no pointer shown");
    }
    return Point(pointer->PointerPixel());
}

std::string BotTile(Application& app) {
    GameScene* scene = SceneOf(app);
    LevelController* level = scene != nullptr ? scene->Level() : nullptr;
    if (level == nullptr) {
        return Failure("no board");
    }
    // The bot is made anew for this question and asked only for its choice and the tile's tap
    // point; the tap itself is left to the test.
    AutoplayBot bot(app, *level, 0, nullptr);
    const TileBehavior* tile = bot.ChooseTile();
    float x = 0.0f, y = 0.0f;
    if (tile == nullptr || !AutoplayBot::TapPoint(app, *tile, x, y)) {
        return Failure("no tile to pick");
    }
    return Point({x, y});
}

// Outlives the request, so "http-answer" can be asked again until the reply is in: pending false
// before the first request, pending true while waiting, then code, bytes and error.
std::string httpAnswer = R"({"pending":false})";

std::string SendHttp(const std::string& url) {
    httpAnswer = R"({"pending":true})";
    // Get's callback captures nothing and writes only the variable above, so it can run after this
    // function has returned. The caller learns here just that the request was sent.
    Services().http->Get(url, [](const HttpResponse& r) {
        httpAnswer = nlohmann::json{{"code", r.code}, {"bytes", r.body.size()}, {"error", r.error}}.dump();
    });
    return R"({"sent":true})";
}

}  // namespace

// The returned pointer leads into the static string, which the next question overwrites, so the
// caller must copy the text before asking again. A null question counts as an empty one and ends
// as unknown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* simmer_probe(const char* question) {
    static std::string answer;
    Application* app = WebApplication();
    const std::string q = question != nullptr ? question : "";
    if (app == nullptr) {
        answer = Failure("the game is not running");
    } else if (q.rfind("ui:", 0) == 0) {
        answer = LocateUI(*app, q.substr(3));
    } else if (q.rfind("text:", 0) == 0) {
        answer = TextShown(*app, q.substr(5)) ? R"({"shown":true})" : R"({"shown":false})";
    } else if (q == "pointer") {
        answer = LessonPointer(*app);
    } else if (q == "tile") {
        answer = BotTile(*app);
    } else if (q == "board") {
        GameScene* scene = SceneOf(*app);
        LevelController* level = scene != nullptr ? scene->Level() : nullptr;
        // Without a scene, a level or a level representation the count is 0, so "no board" and "an
        // empty board" give the same answer.
        const bool open = level != nullptr && level->GetLevelRepresentation() != nullptr;
        answer = fmt::format(R"({{"tiles":{}}})", open ? level->BoardTiles().size() : 0);
    } else if (q.rfind("http:", 0) == 0) {
        answer = SendHttp(q.substr(5));
    } else if (q == "http-answer") {
        answer = httpAnswer;
    } else if (q == "frame-times") {
        // The number format applies to each joined value: 16.6667 and 8.1 give
        // {"ms":[16.667,8.100]}, and no frames give an empty list.
        answer = fmt::format(R"({{"ms":[{:.3f}]}})", fmt::join(WebFrameTimes(), ","));
    } else if (q == "frame") {
        answer = fmt::format(R"({{"frame":{},"time":{:.3f}}})", app->FrameCount(), Services().time->time);
    } else {
        answer = Failure("unknown question");
    }
    return answer.c_str();
}
