#pragma once
// Where a banner would come from. The mediation service serves none in this game, so the only
// provider is the placeholder, which remembers the wish and shows nothing.
namespace simmer {

class IBannerProvider {
public:
    virtual ~IBannerProvider() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsShowing() const = 0;
};

class PlaceholderBannerProvider final : public IBannerProvider {
public:
    void ShowBanner() override { _showing = true; }
    void HideBanner() override { _showing = false; }
    bool IsShowing() const override { return _showing; }

private:
    bool _showing = false;
};

}  // namespace simmer
