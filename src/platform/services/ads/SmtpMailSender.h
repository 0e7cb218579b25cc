#pragma once
// Mail over SMTP through libcurl on a worker thread: STARTTLS is required (the send fails rather
// than log in in clear), the server certificate and host name are checked.
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/ads/IMailSender.h"
#include "utilities/MainThreadQueue.h"

namespace simmer {

class SmtpMailSender final : public IMailSender {
public:
    explicit SmtpMailSender(MainThreadQueue& mainThread);
    // Waits for sends in flight; their callbacks are dropped.
    ~SmtpMailSender() override;
    SmtpMailSender(const SmtpMailSender&) = delete;
    SmtpMailSender& operator=(const SmtpMailSender&) = delete;

    void Send(const MailAccount& account, MailMessage message, Callback onDone) override;

    // The RFC 5322 text that is sent (headers, blank line, body with CRLF line ends).
    static std::string Compose(const MailAccount& account, const MailMessage& message);

private:
    MainThreadQueue& _mainThread;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::mutex _mutex;
    std::vector<std::thread> _workers;
};

}  // namespace simmer
