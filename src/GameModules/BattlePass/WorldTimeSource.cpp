/*
 * Fetches the time over HTTP and falls back to the device clock. Each answer also records the
 * device time at which it came, and `MovedOn` uses that to carry the answer forward between
 * requests.
 */
#include "GameModules/BattlePass/WorldTimeSource.h"

#include <algorithm>

#include "GameModules/BattlePass/SeasonTime.h"
#include "platform/core/Services.h"
#include "platform/net/IHttpClient.h"
#include "utilities/Log.h"

namespace simmer {

void WorldTimeSource::Request(std::function<void(const DateTime&)> done) {
    PlatformServices& services = Services();
    if (_url.empty() || services.http == nullptr) {
        _lastFromWeb = false;
        _answeredAt = services.clock->UtcNow();
        done(_answeredAt);
        return;
    }
    // Expires together with this source, so a late response is dropped before it touches any
    // member.
    std::weak_ptr<int> alive = _alive;
    services.http->Get(_url, [this, alive, done = std::move(done)](const HttpResponse& response) {
        if (alive.expired()) {
            return;
        }
        const IWallClock& clock = *Services().clock;
        DateTime now;
        if (response.Ok() && SeasonTime::ParseWorldTimeAnswer(response.body, _member, clock.Now().offsetTicks, now)) {
            // Logged only on the change from device time to web time, not for each answer.
            if (!_lastFromWeb) {
                Log::Info("[Battle Pass]: world time from " + _url);
            }
            _lastFromWeb = true;
            _fallbackLogged = false;
        } else {
            // Once per outage, not once a minute.
            if (!_fallbackLogged) {
                Log::Warning("[Battle Pass]: no world time from " + _url + " (" +
                             (response.error.empty() ? "code " + std::to_string(response.code) : response.error) +
                             "); the device clock stands in");
                _fallbackLogged = true;
            }
            _lastFromWeb = false;
            now = clock.UtcNow();
        }
        // Set before `done`, so the callback can already call `MovedOn` with this answer.
        _answeredAt = clock.UtcNow();
        done(now);
    });
}

// An answer of 12:00:00 given at device time 10:00:00 becomes 12:00:40 at 10:00:40; with the
// device set back to 09:00:00 it stays 12:00:00.
DateTime WorldTimeSource::MovedOn(const DateTime& answer) const {
    const std::int64_t since = Services().clock->UtcNow().UtcTicks() - _answeredAt.UtcTicks();
    return answer.AddTicks(std::max<std::int64_t>(0, since));
}

}  // namespace simmer
