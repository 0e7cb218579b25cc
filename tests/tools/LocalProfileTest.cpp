// The local profile end to end: simmer-services runs as its own process on a free loopback port
// with the checked-in sample files, and the whole game, booted with its real HTTP client pointed
// there, ends up with the sheet's values, the campaign's interstitial timer and the channel.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "MobileTools/Utilities/Keys.h"
#include "harness/GameHarness.h"
#include "platform/core/Services.h"
#include "platform/net/CurlHttpClient.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;

// A port nobody listens on right now (the kernel's pick for a socket bound to port 0).
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// simmer-services as a child process, stopped when this goes.
class ServicesProcess {
public:
    ServicesProcess(const fs::path& root, int port) {
        const std::string tool = std::string(SIMMER_TEST_BINARY_DIR) + "/simmer-services";
        const std::string portText = std::to_string(port);
        const std::string rootText = root.string();
        _pid = ::fork();
        if (_pid == 0) {
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, STDOUT_FILENO);
            ::execl(tool.c_str(), tool.c_str(), "--port", portText.c_str(), "--root", rootText.c_str(), nullptr);
            ::_exit(127);
        }
        for (int i = 0; i < 200 && _pid > 0 && !Accepts(port); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        _ready = _pid > 0 && Accepts(port);
    }
    ~ServicesProcess() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    bool Ready() const { return _ready; }

private:
    pid_t _pid = -1;
    bool _ready = false;
};

TEST(LocalProfileTest, TheGameTakesTheSheetCampaignTimerAndChannelFromTheLocalServices) {
    const fs::path root = fs::temp_directory_path() / ("simmer-local-profile-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // A copy: the server writes what the game posts next to the files it serves.
    fs::copy(fs::path(SIMMER_SOURCE_ASSETS_DIR) / ".." / "tools" / "simmer-services" / "sample", root);
    const int port = FreeLoopbackPort();
    ASSERT_GT(port, 0);
    ServicesProcess services(root, port);
    ASSERT_TRUE(services.Ready()) << "simmer-services did not start; build it with the tests";

    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    std::unique_ptr<CurlHttpClient> http;
    GameHarness::Options options;
    options.settings = {{"csvURL", base + "/config.csv"},
                        {"remoteValuesUrl", base + "/remote-values"},
                        {"remoteConfigUrl", base + "/remote-config"},
                        {"attributionUrl", base + "/attribution"}};
    options.customizeServices = [&http](PlatformServices& s) {
        http = std::make_unique<CurlHttpClient>(*s.mainThread);
        s.http = http.get();
    };
    {
        GameHarness harness(options);
        ASSERT_TRUE(harness.Boot()) << harness.LastError();
        // Real answers arrive in real time: a frame, then a moment for the network. The bound is
        // generous for a sanitizer build on a busy machine; a healthy run leaves the loop early.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline &&
               !(Keys::UserChannel() == "non_incent" && Keys::InterTimer() == 90.0f)) {
            harness.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(Keys::ForceInter()) << "the sheet's force_inter";
        EXPECT_EQ(Keys::InterEveryLevel(), 3);
        EXPECT_FLOAT_EQ(Keys::InterTimerInsent(), 150.0f);
        EXPECT_FLOAT_EQ(Keys::InterTimer(), 90.0f) << "the attribution campaign's remote value";
        EXPECT_EQ(Keys::UserChannel(), "non_incent");
        harness.Shutdown();
    }
    http.reset();
    fs::remove_all(root);
}

}  // namespace
}  // namespace simmer
