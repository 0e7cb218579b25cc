#pragma once
// A small canvas that shows the toolkit at work in the binary's demo scene: a title with an emoji
// picture, counters in a top bar, and a card with a button ("DemoButton") that counts meals and
// fills a progress bar ("DemoProgress"), and a toggle ("DemoToggle").
namespace simmer {

class UIRoot;

void BuildUIDemo(UIRoot& ui);

}  // namespace simmer
