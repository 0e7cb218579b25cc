/*
 * Fetches one text from a web address or a local file and hands it over as a RemoteText. Fetch
 * picks the route from the address, and both routes put the body through CheckText, so a good
 * answer is within the size limit and valid UTF-8. Callbacks hold a weak reference to _alive and
 * do nothing once the document is destroyed.
 */
#include "platform/services/remote/RemoteDocument.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

#include "platform/net/IHttpClient.h"
#include "utilities/MainThreadQueue.h"

namespace simmer {

namespace {

// Decodes each sequence and checks the code point. E2 82 AC starts with cp 2, grows to 0x82 and
// then 0x20AC, which is above the three-byte minimum 0x800, so it passes.
bool IsValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte must lie inside the text: a lead byte needing two more at
        // index 0 of a two-byte text fails here.
        if (i + static_cast<std::size_t>(extra) >= s.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses overlong forms (C0 80 decodes to 0, below 0x80), surrogates and values past the
        // Unicode range.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

bool IsHttp(const std::string& address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace

RemoteDocument::RemoteDocument(std::string address, IHttpClient& http, MainThreadQueue& mainThread,
                               std::size_t maxBytes, double timeoutSeconds)
    : _address(std::move(address)),
      _http(http),
      _mainThread(mainThread),
      _maxBytes(maxBytes),
      _timeoutSeconds(timeoutSeconds) {}

RemoteDocument::~RemoteDocument() = default;

// Returns an empty text when the body is good, otherwise the reason. A body of exactly maxBytes
// passes.
std::string RemoteDocument::CheckText(const std::string& body, std::size_t maxBytes) {
    if (body.size() > maxBytes) {
        return fmt::format("answer too large ({} bytes, at most {})", body.size(), maxBytes);
    }
    // NUL is valid UTF-8, so it needs its own test.
    if (body.find('\0') != std::string::npos || !IsValidUtf8(body)) {
        return "answer is not text";
    }
    return {};
}

void RemoteDocument::Fetch(Callback onDone) {
    std::weak_ptr<int> alive = _alive;
    if (_address.empty()) {
        _mainThread.Post([alive, onDone = std::move(onDone)] {
            if (alive.lock() && onDone) {
                onDone(RemoteText{false, {}, "no address configured", true});
            }
        });
        return;
    }
    if (IsHttp(_address)) {
        HttpRequest request;
        request.url = _address;
        request.timeoutSeconds = _timeoutSeconds;
        // Five seconds at most, and never longer than the whole request: a timeout of 3 gives 3.
        request.connectTimeoutSeconds = std::min(5.0, _timeoutSeconds);
        _http.Send(std::move(request),
                   [alive, maxBytes = _maxBytes, onDone = std::move(onDone)](const HttpResponse& r) {
                       if (!alive.lock() || !onDone) {
                           return;
                       }
                       RemoteText result;
                       // A transport error comes first, then the HTTP status; the body is checked
                       // only after both are good.
                       if (!r.error.empty()) {
                           result.error = r.error;
                       } else if (!r.Ok()) {
                           result.error = fmt::format("HTTP {}", r.code);
                       } else {
                           result.error = CheckText(r.body, maxBytes);
                           if (result.error.empty()) {
                               result.ok = true;
                               result.text = r.body;
                           }
                       }
                       onDone(result);
                   });
        return;
    }
    // A local file, read now (it is small and local) and answered at the next frame like the web.
    const std::string path = _address.starts_with("file://") ? _address.substr(7)
                             : _address.starts_with("file:") ? _address.substr(5)
                                                             : _address;
    RemoteText result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = fmt::format("cannot open {}", path);
    } else {
        std::string body;
        char buffer[8192];
        // The last, shorter block makes read fail yet still fills part of the buffer, so gcount
        // decides whether to append it.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            body.append(buffer, static_cast<std::size_t>(in.gcount()));
            // Stops a big file early, while leaving enough for CheckText to refuse it. With a
            // limit of 10000 reading ends at 16384 bytes at the latest, and the message gives the
            // bytes read, not the file size.
            if (body.size() > _maxBytes) {
                break;
            }
        }
        result.error = CheckText(body, _maxBytes);
        if (result.error.empty()) {
            result.ok = true;
            result.text = std::move(body);
        }
    }
    _mainThread.Post([alive, result = std::move(result), onDone = std::move(onDone)] {
        if (alive.lock() && onDone) {
            onDone(result);
        }
    });
}

}  // namespace simmer
