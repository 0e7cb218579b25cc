#pragma once
// The level history popup: a scrolling list of completed levels with their times, or a short note
// while the list is empty.
#include <string>
#include <vector>

#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class Label;
class ScrollView;

class LevelsHistoryUI final : public PopupUI {
public:
    static constexpr const char* ObjectName = "LevelsHistoryUI";
    static constexpr const char* EmptyText = "No level completed yet";

    LevelsHistoryUI();
    // One line per entry, in order; the list scrolls back to its top.
    void SetLines(const std::vector<std::string>& lines);
    const Label& Lines() const { return *_lines; }

private:
    ScrollView* _scroll = nullptr;
    Label* _lines = nullptr;
    Label* _empty = nullptr;
};

}  // namespace simmer
