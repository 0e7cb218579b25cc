// Outside text in log lines: quoted so it can neither end a line nor pass for a line of its own.
#include <gtest/gtest.h>

#include "utilities/Log.h"

namespace simmer {
namespace {

TEST(LogTest, QuotedTextEscapesQuotesBackslashesAndControlCharacters) {
    struct Case {
        std::string text;
        const char* quoted;
    };
    const std::vector<Case> cases = {
        {"", R"("")"},
        {"plain text, ünïcode kept", R"("plain text, ünïcode kept")"},
        {"x\n[error] forged line", R"("x\n[error] forged line")"},
        {"a\r\tb", R"("a\r\tb")"},
        {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
        {std::string("nul\0bell\a esc\x1b del\x7f", 19), R"("nul\x00bell\x07 esc\x1b del\x7f")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::Quote(c.text), c.quoted);
    }
}

}  // namespace
}  // namespace simmer
