#pragma once
// A mail sender for tests: keeps what was sent and answers as scripted, on the next queue drain.
#include <string>
#include <vector>

#include "platform/services/ads/IMailSender.h"
#include "utilities/MainThreadQueue.h"

namespace simmer {

class FakeMailSender final : public IMailSender {
public:
    struct Sent {
        MailAccount account;
        MailMessage message;
    };
    explicit FakeMailSender(MainThreadQueue& mainThread) : _mainThread(mainThread) {}

    void Send(const MailAccount& account, MailMessage message, Callback onDone) override {
        _sent.push_back({account, message});
        _mainThread.Post([ok = succeed, error = failure, onDone = std::move(onDone)] {
            if (onDone) {
                onDone(ok, ok ? std::string() : error);
            }
        });
    }

    bool succeed = true;
    std::string failure = "Login denied";
    const std::vector<Sent>& SentMail() const { return _sent; }

private:
    MainThreadQueue& _mainThread;
    std::vector<Sent> _sent;
};

}  // namespace simmer
