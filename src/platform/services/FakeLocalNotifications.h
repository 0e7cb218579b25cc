#pragma once
// Test notifications: keeps channels, everything sent and how often everything was cancelled.
#include <algorithm>
#include <vector>

#include "platform/services/DeviceServices.h"

namespace simmer {

class FakeLocalNotifications final : public ILocalNotifications {
public:
    void CancelAll() override {
        ++cancelAllCount;
        _pending.clear();
    }
    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    void Send(const LocalNotification& notification) override {
        sent.push_back(notification);
        _pending.push_back(notification);
    }
    std::vector<LocalNotification> Pending() const override { return _pending; }

    bool HasChannel(const std::string& id) const {
        return std::any_of(channels.begin(), channels.end(), [&](const NotificationChannel& c) { return c.id == id; });
    }

    int cancelAllCount = 0;
    std::vector<NotificationChannel> channels;  // every registration, repeats included
    std::vector<LocalNotification> sent;        // kept across CancelAll, unlike Pending()

private:
    std::vector<LocalNotification> _pending;
};

}  // namespace simmer
