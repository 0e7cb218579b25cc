/*
 * Holds the loading back until the licence is accepted: the loading task shows the popup when
 * activated and then reports finished as soon as IsAccepted turns true.
 */
#include "MobileTools/EulaPrivacy/EulaPrivacy.h"

#include "MobileTools/EulaPrivacy/EulaUI.h"
#include "platform/services/DeviceServices.h"
#include "platform/storage/IPreferences.h"
#include "shell/flow/GameLoading.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
class EulaLoadingTask final : public LoadingTask {
public:
    // Keeps a reference, so the EulaPrivacy object must outlive the task.
    explicit EulaLoadingTask(EulaPrivacy& eula) : _eula(eula) {}
    bool IsFinished() const override { return _eula.IsAccepted(); }

protected:
    void OnActivated() override { _eula.AskIfNeeded(); }

private:
    EulaPrivacy& _eula;
};
}  // namespace

EulaPrivacy::EulaPrivacy(IPreferences& prefs, IUrlOpener* urlOpener, std::string licenceUrl, EulaUI& popup)
    : url(std::move(licenceUrl)), _prefs(prefs), _urlOpener(urlOpener), _popup(popup) {
    _links += _popup.AcceptButton().onClick.Subscribe([this] { Accept(); });
    _links += _popup.LinkButton().onClick.Subscribe([this] { OpenLink(); });
}

// A missing key reads as 0, and any value but 1 counts as not accepted.
bool EulaPrivacy::IsAccepted(const IPreferences& prefs) {
    return prefs.GetInt(AcceptedKey, 0) == 1;
}

bool EulaPrivacy::IsAccepted() const {
    // The flag lets this run continue whatever the store reads back.
    return _acceptedThisRun || IsAccepted(_prefs);
}

bool EulaPrivacy::AskIfNeeded() {
    if (IsAccepted()) {
        return false;
    }
    _popup.Show();
    return true;
}

void EulaPrivacy::Accept() {
    // A repeated press only closes the popup, so OnAccept is not raised twice.
    if (IsAccepted()) {
        _popup.Hide();
        return;
    }
    _prefs.SetInt(AcceptedKey, 1);
    _prefs.FlushInBackground();
    // Set before OnAccept is raised, so its handlers already see the licence as accepted.
    _acceptedThisRun = true;
    Log::Info(AcceptedMessage);
    _popup.Hide();
    OnAccept.Raise();
}

void EulaPrivacy::OpenLink() {
    if (_urlOpener != nullptr && !url.empty()) {
        _urlOpener->OpenURL(url);
    }
}

std::unique_ptr<LoadingTask> EulaPrivacy::MakeLoadingTask() {
    return std::make_unique<EulaLoadingTask>(*this);
}

}  // namespace simmer
