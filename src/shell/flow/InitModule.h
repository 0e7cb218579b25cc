#pragma once
// One start-up module: a named piece that the initialiser creates once per run, in the authored
// order of the project's module lists.
#include <memory>
#include <string>
#include <vector>

namespace simmer {

class Initialiser;

class InitModule {
public:
    explicit InitModule(std::string name) : moduleName(std::move(name)) {}
    virtual ~InitModule() = default;
    InitModule(const InitModule&) = delete;
    InitModule& operator=(const InitModule&) = delete;

    std::string moduleName;

    // Creates what the module brings (a store, a screen, a service) on the initialiser.
    virtual void CreateComponent(Initialiser& initialiser) = 0;
    // True for what the first frame shows (the loading screen and its animation). The leading run
    // of such modules is created before that frame, every other module right after it, still in
    // the authored order: the player sees the loading screen without waiting for them.
    virtual bool ShownInFirstFrame() const { return false; }
};

using InitModuleList = std::vector<std::unique_ptr<InitModule>>;

}  // namespace simmer
