// The desktop client against real servers started here on 127.0.0.1 (plain and TLS). This is the
// only file of the suite that includes cpp-httplib, built with its OpenSSL support.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "../storage/TempDir.h"
#include "platform/net/CurlHttpClient.h"

namespace simmer {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

// Options with one change, so the defaults of every other field stay as the client sets them.
template <typename Change>
CurlHttpClient::Options With(Change change) {
    CurlHttpClient::Options options;
    change(options);
    return options;
}

// ---- Loopback servers --------------------------------------------------------------------------

class LoopbackServer {
public:
    // Held through the base class, so the TLS tests can pass an SSLServer and share the start and
    // stop logic.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : _server(std::move(server)) {}
    // A std::thread that is still joinable when destroyed ends the process, so the server is
    // stopped even when a test leaves early.
    ~LoopbackServer() { Stop(); }

    httplib::Server& operator*() { return *_server; }
    httplib::Server* operator->() { return _server.get(); }

    // Binds an ephemeral port on 127.0.0.1 and serves on a thread until Stop().
    void Start() {
        // Binding happens before the thread starts, so the port is known to Url() as soon as
        // Start() returns.
        _port = _server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        // This call blocks until the server is stopped, hence the thread of its own.
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // Waits up to about a second for the thread to enter its serving loop.
        for (int i = 0; i < 1000 && !_server->is_running(); ++i) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(_server->is_running());
    }
    void Stop() {
        // Makes Stop() harmless before Start() and when repeated, since a joined thread is no
        // longer joinable. The server must be told to stop first, or the join would wait forever.
        if (_thread.joinable()) {
            _server->stop();
            _thread.join();
        }
    }
    // The scheme is free of the server's real type, which lets a test speak https to a plain
    // server.
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
};

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
    // The address keeps port 0, so bind lets the system choose a free port and getsockname reads
    // it back. The socket never listens and is closed, so a connection attempt is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// ---- Main-thread delivery ----------------------------------------------------------------------

// Collects answers and checks that each one arrives inside Drain() on the test's own thread.
class Delivery {
public:
    // Counts the answer as expected right away, before the request is sent. The returned callback
    // points to this object and to the output, so both must outlive the delivery.
    IHttpClient::Callback Expect(HttpResponse* out = nullptr) {
        ++_expected;
        return [this, out](const HttpResponse& r) {
            EXPECT_TRUE(_draining) << "callback ran outside MainThreadQueue::Drain";
            EXPECT_EQ(std::this_thread::get_id(), _testThread) << "callback ran on another thread";
            ++_delivered;
            if (out) {
                *out = r;
            }
        };
    }
    // Drains until every expected answer came, for at most `limit`.
    bool Wait(std::chrono::milliseconds limit = 10s) {
        // The steady clock keeps the limit independent of changes to the system time.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (_delivered < _expected && std::chrono::steady_clock::now() < end) {
            DrainOnce();
            std::this_thread::sleep_for(2ms);
        }
        // Equality also catches surplus answers: if more came than were expected, the loop ends
        // but the result is false.
        return _delivered == _expected;
    }
    void DrainOnce() {
        // The flag is up only while the queue drains, so a callback that a client ran directly,
        // even on the right thread, would be reported.
        _draining = true;
        queue.Drain();
        _draining = false;
    }
    int Delivered() const { return _delivered; }

    MainThreadQueue queue;

private:
    // Taken when the object is built, so it has to be created on the thread that drains it.
    const std::thread::id _testThread = std::this_thread::get_id();
    bool _draining = false;
    int _expected = 0;
    int _delivered = 0;
};

// The server and the queue belong to the fixture while the clients are locals of the test bodies,
// so a client is gone before the things it uses.
class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server->Get("/ok",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server->Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            // Written on a server thread. The test reads these strings only after the answer has
            // been delivered, when the handler has already filled them in.
            received = req.body;
            receivedType = req.get_header_value("Content-Type");
            receivedCustom = req.get_header_value("X-Simmer-Test");
            res.status = 201;
            res.set_content("got " + std::to_string(req.body.size()), "text/plain");
        });
        server->Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(slowMillis.load()));
            res.set_content("late", "text/plain");
        });
        // Reaching the end from /hop/n takes exactly n redirects, so the number in the path is the
        // number to compare with the limit.
        server->Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int n = std::stoi(req.matches[1]);
            if (n == 0) {
                res.set_content("landed", "text/plain");
            } else {
                res.set_redirect("/hop/" + std::to_string(n - 1));
            }
        });
        // The full 4096 bytes are set at once, so the response announces its length up front.
        server->Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'b'), "text/plain");
        });
        server->Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Sends the same amount without announcing a length: the provider is called again with
            // the bytes sent so far as the offset, and adds 512 at a time, eight pieces in all.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 4096) {
                    sink.done();
                    return true;
                }
                const std::string part(512, 'c');
                return sink.write(part.data(), part.size());
            });
        });
        server.Start();
    }

    // Turns the asynchronous call into a blocking one by draining the queue on the test's thread
    // until the answer is there.
    HttpResponse Run(HttpRequest request, CurlHttpClient& client) {
        HttpResponse out;
        client.Send(std::move(request), delivery.Expect(&out));
        EXPECT_TRUE(delivery.Wait());
        return out;
    }
    HttpResponse Get(const std::string& url, CurlHttpClient& client, double timeout = 10.0) {
        HttpRequest r;
        r.url = url;
        r.timeoutSeconds = timeout;
        return Run(std::move(r), client);
    }

    LoopbackServer server;
    Delivery delivery;
    std::string received, receivedType, receivedCustom;
    // Atomic because the test sets it while the handler reads it on a server thread.
    std::atomic<int> slowMillis{1000};
};

TEST_F(CurlHttpClientTest, AnswersCarryCodeAndBody) {
    CurlHttpClient client(delivery.queue);
    const HttpResponse ok = Get(server.Url("/ok"), client);
    EXPECT_TRUE(ok.Ok());
    EXPECT_EQ(ok.code, 200);
    EXPECT_EQ(ok.body, "hello");
    EXPECT_EQ(ok.error, "");

    // An HTTP error status is still an answer: the code and body come through and the error text
    // stays empty. Only Ok() tells it from a success.
    const HttpResponse missing = Get(server.Url("/missing"), client);
    EXPECT_FALSE(missing.Ok());
    EXPECT_EQ(missing.code, 404);
    EXPECT_EQ(missing.body, "no such page");
    EXPECT_EQ(missing.error, "");
}

TEST_F(CurlHttpClientTest, PostSendsBodyContentTypeAndHeaders) {
    CurlHttpClient client(delivery.queue);
    HttpRequest r;
    r.method = "POST";
    r.url = server.Url("/echo");
    r.body = R"({"event":"level_complete","level":3})";
    r.contentType = "application/json";
    r.headers["X-Simmer-Test"] = "yes";
    const HttpResponse answer = Run(r, client);
    EXPECT_EQ(answer.code, 201);
    EXPECT_EQ(answer.body, "got " + std::to_string(r.body.size()));
    EXPECT_EQ(received, r.body);
    EXPECT_EQ(receivedType, "application/json");
    EXPECT_EQ(receivedCustom, "yes");
}

// Code 0 means that no usable HTTP answer came, and the error text then says why. Three stages are
// made to fail: waiting for the answer, connecting, and the TLS handshake.
TEST_F(CurlHttpClientTest, TransportFailuresArriveWithCodeZeroAndAnError) {
    CurlHttpClient client(delivery.queue);
    // The client gives up after 0.2 s, well before the handler's default delay of 1000 ms is over.
    const HttpResponse timeout = Get(server.Url("/slow"), client, 0.2);
    EXPECT_EQ(timeout.code, 0);
    EXPECT_FALSE(timeout.Ok());
    EXPECT_NE(timeout.error.find("Timeout"), std::string::npos) << timeout.error;

    const HttpResponse refused = Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", client);
    EXPECT_EQ(refused.code, 0);
    EXPECT_NE(refused.error.find("connect"), std::string::npos) << refused.error;

    // TLS spoken to a plain server fails the handshake.
    const HttpResponse tls = Get(server.Url("/ok", "https"), client);
    EXPECT_EQ(tls.code, 0);
    EXPECT_FALSE(tls.error.empty());
}

TEST_F(CurlHttpClientTest, RedirectsAreFollowedUpToTheLimit) {
    CurlHttpClient client(delivery.queue, With([](auto& o) { o.maxRedirects = 3; }));
    const HttpResponse followed = Get(server.Url("/hop/3"), client);
    EXPECT_EQ(followed.code, 200);
    EXPECT_EQ(followed.body, "landed");

    // One hop more than the limit of 3. The client reports a failure instead of handing over the
    // last redirect response.
    const HttpResponse tooMany = Get(server.Url("/hop/4"), client);
    EXPECT_EQ(tooMany.code, 0);
    EXPECT_NE(tooMany.error.find("redirect"), std::string::npos) << tooMany.error;
}

// Both bodies are four times the cap. An announced length can be judged before the body arrives,
// whereas the chunked one is only known to be too long once more than 1024 bytes have come in.
// Neither leaves a partial body in the answer.
TEST_F(CurlHttpClientTest, AnswersOverTheBodyCapFail) {
    CurlHttpClient client(delivery.queue, With([](auto& o) { o.maxBodyBytes = 1024; }));
    for (const char* path : {"/big", "/big-chunked"}) {  // with and without a announced length
        const HttpResponse r = Get(server.Url(path), client);
        EXPECT_EQ(r.code, 0) << path;
        EXPECT_EQ(r.body, "") << path;
        EXPECT_NE(r.error.find("larger than 1024 bytes"), std::string::npos) << path << ": " << r.error;
    }
    EXPECT_EQ(Get(server.Url("/ok"), client).body, "hello");  // the handle is fine afterwards
}

// Refused requests still get their one callback, with code 0 and an error, so a caller needs no
// separate path for them.
TEST_F(CurlHttpClientTest, RequestsThatMustNotBeSentFailWithoutReachingTheNetwork) {
    std::atomic<int> hits{0};
    server->Get("/count", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("x", "text/plain");
    });
    CurlHttpClient client(delivery.queue);
    HttpRequest injected;
    injected.url = server.Url("/count");
    // The line break would end this header and begin a second one if the value were written out as
    // it is.
    injected.headers["X-Bad"] = "a\r\nX-Injected: 1";
    HttpRequest fileUrl;
    // A scheme other than http or https. The hit counter could not notice this one being carried
    // out, so the empty body is what shows that no file was read.
    fileUrl.url = "file:///etc/passwd";
    HttpRequest badMethod;
    // The space would break up the request line, where the method is the first word and the target
    // the second.
    badMethod.method = "get /x";
    badMethod.url = server.Url("/count");
    for (const HttpRequest& r : {injected, fileUrl, badMethod}) {
        const HttpResponse answer = Run(r, client);
        EXPECT_EQ(answer.code, 0) << r.url;
        EXPECT_FALSE(answer.error.empty()) << r.url;
        EXPECT_EQ(answer.body, "") << r.url;
    }
    EXPECT_EQ(hits.load(), 0);
}

TEST_F(CurlHttpClientTest, ManyRequestsAreEachAnsweredOnce) {
    CurlHttpClient client(delivery.queue, With([](auto& o) { o.workerCount = 3; }));
    // Sized up front because each callback keeps a pointer to its element; growing the vector
    // later would move the elements away.
    std::vector<HttpResponse> answers(12);
    for (auto& a : answers) {
        client.Get(server.Url("/ok"), delivery.Expect(&a));
    }
    ASSERT_TRUE(delivery.Wait());
    for (const auto& a : answers) {
        EXPECT_EQ(a.body, "hello");
    }
    // One more drain after all twelve have come gives a duplicate answer the chance to show up in
    // the count.
    delivery.DrainOnce();
    EXPECT_EQ(delivery.Delivered(), 12);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientDropsUndeliveredAnswers) {
    bool called = false;
    {
        CurlHttpClient client(delivery.queue);
        // A plain callback instead of Expect(), since this answer must not be counted as due.
        client.Get(server.Url("/ok"), [&](const HttpResponse&) { called = true; });
        // Polls for up to about 5 s without draining, so the finished answer stays in the queue
        // while the client is destroyed.
        for (int i = 0; i < 5000 && delivery.queue.Empty(); ++i) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_FALSE(delivery.queue.Empty());  // the answer waits on the main thread
    }
    // The queue outlives the client and is drained now. An answer that belongs to the destroyed
    // client must not run its callback.
    delivery.DrainOnce();
    EXPECT_FALSE(called);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientCancelsTransfersInFlight) {
    // Longer than the 50 ms pause below, so the slow request is still unanswered when the client
    // goes away.
    slowMillis = 1500;
    bool called = false;
    {
        CurlHttpClient client(delivery.queue);
        HttpRequest r;
        r.url = server.Url("/slow");
        r.timeoutSeconds = 30;
        client.Send(r, [&](const HttpResponse&) { called = true; });
        // This one may well be finished by then. As the queue is not drained before the client is
        // gone, its answer has to be dropped too.
        client.Get(server.Url("/ok"), [&](const HttpResponse&) { called = true; });
        std::this_thread::sleep_for(50ms);
    }  // must return without waiting out the 30 s timeout
    delivery.DrainOnce();
    EXPECT_FALSE(called);
}

// ---- TLS ---------------------------------------------------------------------------------------

// Writes a self-signed certificate (usable as its own trust anchor) and its key as PEM files.
void WriteSelfSignedCertificate(const std::string& subjectAltName, const std::string& certPath,
                                const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    ASSERT_NE(key, nullptr);
    X509* cert = X509_new();
    // The version field counts from zero, so 2 stands for X.509 v3, the version that allows the
    // extensions added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Offsets in seconds from now: valid since a minute ago, which tolerates a small clock
    // difference, and for one more hour.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Simmer test"), -1, -1,
                               0);
    // Issuer and subject are the same name, and the certificate is signed with its own key below.
    // That is what makes it self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    // The extension values are given as plain strings, so no configuration database is needed. The
    // certificate is passed as both issuer and subject of the context.
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // The first extension lets the certificate act as an authority, and thus as a trust anchor.
    // The second carries the name or address that the client compares with the host in the URL.
    for (const auto& [nid, value] : {std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")},
                                     std::pair{NID_subject_alt_name, subjectAltName}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        ASSERT_NE(ext, nullptr);
        X509_add_ext(cert, ext, -1);
        // Adding stores a copy, so the local extension is still owned here and has to be freed.
        X509_EXTENSION_free(ext);
    }
    // Signing comes after every field and extension is set, because the signature covers them all
    // and a later change would invalidate it.
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
    FILE* c = std::fopen(certPath.c_str(), "w");
    FILE* k = std::fopen(keyPath.c_str(), "w");
    ASSERT_TRUE(c && k);
    PEM_write_X509(c, cert);
    // No cipher and no passphrase are given, so the key is written unencrypted and the server can
    // load it without asking.
    PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(c);
    std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
}

TEST(CurlHttpClientTls, PeerAndHostNameAreVerified) {
    TempDir dir;
    WriteSelfSignedCertificate("IP:127.0.0.1", dir / "good.pem", dir / "good.key");
    WriteSelfSignedCertificate("DNS:elsewhere.test", dir / "other.pem", dir / "other.key");

    struct Case {
        const char* what;
        std::string serverCert;
        std::string serverKey;
        std::string trusted;  // the client's extra trust anchors
        bool succeeds;
    };
    const std::vector<Case> cases = {
        {"untrusted self-signed certificate", dir / "good.pem", dir / "good.key", "", false},
        {"trusted certificate for this address", dir / "good.pem", dir / "good.key", dir / "good.pem", true},
        {"trusted certificate for another host", dir / "other.pem", dir / "other.key", dir / "other.pem", false},
    };
    for (const Case& c : cases) {
        // The certificate is fixed when the server is built, so each case gets its own server and
        // port.
        LoopbackServer server(std::make_unique<httplib::SSLServer>(c.serverCert.c_str(), c.serverKey.c_str()));
        server->Get("/ok",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
        server.Start();

        // Declared after the server and before the client, so the client is destroyed first, then
        // the queue it delivers to, then the server.
        Delivery delivery;
        CurlHttpClient client(delivery.queue, With([&](auto& o) { o.caInfoPath = c.trusted; }));
        HttpResponse answer;
        client.Get(server.Url("/ok", "https"), delivery.Expect(&answer));
        ASSERT_TRUE(delivery.Wait()) << c.what;
        if (c.succeeds) {
            EXPECT_EQ(answer.code, 200) << c.what << ": " << answer.error;
            EXPECT_EQ(answer.body, "secure") << c.what;
        } else {
            // A failed check looks like any other transport failure: no status code, only an error
            // text.
            EXPECT_EQ(answer.code, 0) << c.what;
            EXPECT_FALSE(answer.error.empty()) << c.what;
        }
    }
}

}  // namespace
}  // namespace simmer
