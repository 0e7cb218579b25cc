// simmer-services: the game's outside services on this machine, for seeing every networked feature
// work end to end (run the game with --profile local).
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "ServicesServer.h"

int main(int argc, char** argv) {
    CLI::App app{"Local services for Simmer: world time, CSV sheet, remote values, attribution, report collector"};
    int port = simmer::ServicesServer::DefaultPort;
    std::string root = ".";
    app.add_option("--port", port, "Port on 127.0.0.1")->check(CLI::Range(1, 65535));
    app.add_option("--root", root,
                   "Folder with config.csv, remote-values.json, remote-config.json, attribution.json; "
                   "posts.jsonl is written here")
        ->check(CLI::ExistingDirectory);
    double slow = 0.0;
    app.add_option("--slow", slow,
                   "Answer slowly, in turns: late, cut off half way, or held open without a body (seconds)")
        ->check(CLI::Range(0.0, 600.0));
    CLI11_PARSE(app, argc, argv);
    simmer::ServicesServer server(root);
    server.SetSlow(slow);
    std::printf("simmer-services on http://127.0.0.1:%d (root %s)\n", port, root.c_str());
    std::fflush(stdout);
    if (!server.Run(port)) {
        std::fprintf(stderr, "simmer-services: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    return 0;
}
