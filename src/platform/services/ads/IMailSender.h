#pragma once
// Sends one mail to a developer mailbox. The result arrives on the main thread at a later frame.
#include <functional>
#include <string>

namespace simmer {

struct MailAccount {
    std::string host;  // the SMTP server; the connection is upgraded to TLS before logging in
    int port = 587;
    std::string username;
    std::string password;  // never logged
    std::string from;
    std::string to;

    bool IsComplete() const { return !host.empty() && !from.empty() && !to.empty(); }
};

struct MailMessage {
    std::string subject;
    std::string body;
};

class IMailSender {
public:
    using Callback = std::function<void(bool ok, const std::string& error)>;
    virtual ~IMailSender() = default;
    virtual void Send(const MailAccount& account, MailMessage message, Callback onDone) = 0;
};

}  // namespace simmer
