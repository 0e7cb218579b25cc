#pragma once
// One web time service: a GET to its address, the date-time member of its JSON answer read as
// universal time. Any failure (no address, transport error, server error, unreadable answer)
// gives the device's universal time instead, so the caller always gets a time.
#include <functional>
#include <memory>
#include <string>

#include "utilities/DateTime.h"

namespace simmer {

class WorldTimeSource {
public:
    WorldTimeSource(std::string url, std::string member) : _url(std::move(url)), _member(std::move(member)) {}
    WorldTimeSource(const WorldTimeSource&) = delete;
    WorldTimeSource& operator=(const WorldTimeSource&) = delete;

    // `done` runs on the main thread (at once without an address, else when the answer arrives)
    // and never after this source is gone.
    void Request(std::function<void(const DateTime&)> done);

    // `answer` (a time this source gave) moved on by the device time since it was given: between
    // two requests a clock keeps running, so an end time passing is seen at once, not at the next
    // answer. A device clock set back does not wind it back; the next answer corrects either way.
    DateTime MovedOn(const DateTime& answer) const;

    const std::string& Url() const { return _url; }
    // Whether the last answer came from the web (false: the device clock stood in).
    bool LastFromWeb() const { return _lastFromWeb; }

private:
    std::string _url;
    std::string _member;
    bool _lastFromWeb = false;
    bool _fallbackLogged = false;
    DateTime _answeredAt;  // the device's universal time at the last answer
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
