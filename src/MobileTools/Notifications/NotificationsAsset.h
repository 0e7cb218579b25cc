#pragma once
// The authored reminders (assets/notifications.json): for each of "morning", "evening",
// "cookComplete" and "lifeRecharge" a title, its messages and, for the daily ones, the hour.
// A missing or broken file is logged with its name and the field, and the reminder stays empty.
namespace simmer {

class IAssets;
class NotifyManager;

bool LoadNotifications(const IAssets& assets, NotifyManager& manager);

}  // namespace simmer
