/*
 * Composes a mail as one text and hands it to libcurl, which pulls it in pieces through
 * ReadPayload. With threads, each Send starts its own worker that blocks in Transfer and posts the
 * result to the main-thread queue; without them Transfer runs inside Send and only the callback is
 * posted. Transfer reports success as an empty string, and the callback's ok flag is derived from
 * that. The queue is held by reference, so it must outlive the sender.
 */
#include "platform/services/ads/SmtpMailSender.h"

#include <cstring>

#include <fmt/format.h>

#include "platform/core/Threads.h"
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include "platform/net/CurlTransfer.h"
#endif

namespace simmer {

namespace {

#ifndef __EMSCRIPTEN__
struct Payload {
    std::string text;
    std::size_t offset = 0;
};

// libcurl calls this repeatedly until it returns 0, which marks the end of the mail. A 10-byte
// text read with room for 4 gives 4, 4, 2 and then 0.
std::size_t ReadPayload(char* buffer, std::size_t size, std::size_t count, void* userData) {
    auto* payload = static_cast<Payload*>(userData);
    const std::size_t room = size * count;
    const std::size_t left = payload->text.size() - payload->offset;
    const std::size_t n = left < room ? left : room;
    std::memcpy(buffer, payload->text.data() + payload->offset, n);
    payload->offset += n;
    return n;
}
#endif

// Header values must not carry line breaks (they would start new headers).
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

#ifdef __EMSCRIPTEN__
// A page has no way to speak SMTP.
std::string Transfer(const MailAccount&, const std::string&) {
    return "mail cannot be sent from a browser page";
}
#else
std::string Transfer(const MailAccount& account, const std::string& text) {
    CurlTransfer::GlobalInit();
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return "cannot start libcurl";
    }
    Payload payload{text, 0};
    const std::string url = fmt::format("smtp://{}:{}", account.host, account.port);
    const std::string from = fmt::format("<{}>", OneLine(account.from));
    const std::string to = fmt::format("<{}>", OneLine(account.to));
    curl_slist* recipients = curl_slist_append(nullptr, to.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!account.username.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, account.username.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, account.password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadPayload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &payload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    // Keeps libcurl from using signals for its timeouts, which do not mix well with transfers on
    // worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    const CURLcode result = curl_easy_perform(curl);
    // The recipient option stores only a pointer to the list, so it may be freed only once the
    // transfer is over.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    // libcurl's messages name the step that failed and never include the password.
    return result == CURLE_OK ? std::string() : std::string(curl_easy_strerror(result));
}
#endif

}  // namespace

SmtpMailSender::SmtpMailSender(MainThreadQueue& mainThread) : _mainThread(mainThread) {}

SmtpMailSender::~SmtpMailSender() {
    // Expires the weak pointers first: a worker that checks from now on posts nothing, and a
    // result already queued skips its callback.
    _alive.reset();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(_mutex);
        workers.swap(_workers);
    }
    for (auto& t : workers) {
        t.join();
    }
}

std::string SmtpMailSender::Compose(const MailAccount& account, const MailMessage& message) {
    std::string body;
    body.reserve(message.body.size() + 64);
    for (std::size_t i = 0; i < message.body.size(); ++i) {
        const char c = message.body[i];
        // Only a bare line feed gains a carriage return: "a\nb" becomes "a\r\nb", while an
        // existing pair stays as it is.
        if (c == '\n' && (i == 0 || message.body[i - 1] != '\r')) {
            body += "\r\n";
        } else {
            body += c;
        }
    }
    // libcurl escapes lines that start with a dot itself.
    return fmt::format("From: <{}>\r\nTo: <{}>\r\nSubject: {}\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n{}\r\n",
                       OneLine(account.from), OneLine(account.to), OneLine(message.subject), body);
}

void SmtpMailSender::Send(const MailAccount& account, MailMessage message, Callback onDone) {
    const std::string text = Compose(account, message);
    if constexpr (!PlatformHasThreads) {
        // The capture runs the transfer before Post is called, so Send blocks here, yet the
        // callback still comes from the queue.
        _mainThread.Post([onDone = std::move(onDone), error = Transfer(account, text)] {
            if (onDone) {
                onDone(error.empty(), error);
            }
        });
        return;
    }
    std::lock_guard lock(_mutex);
    _workers.emplace_back([this, account, text, onDone = std::move(onDone), alive = std::weak_ptr<int>(_alive)] {
        std::string error = Transfer(account, text);
        if (!alive.lock()) {
            return;
        }
        // The posted job does not capture this, so it can run after the sender is gone and then
        // does nothing.
        _mainThread.Post([alive, onDone, error] {
            if (alive.lock() && onDone) {
                onDone(error.empty(), error);
            }
        });
    });
}

}  // namespace simmer
