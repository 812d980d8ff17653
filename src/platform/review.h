#pragma once
// The in-app review service: ask for a review flow, then launch it. On the desktop the flow is a
// small "rate the game" dialog that the UI draws from RateDialog.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace canopy {

struct ReviewInfo {
    int id = 0;
};

class ReviewService {
  public:
    using RequestCallback = std::function<void(int errorCode, const ReviewInfo& info)>;
    using LaunchCallback = std::function<void(int errorCode)>;

    virtual ~ReviewService() = default;
    // Asks for a review flow; onMainThread runs at a later drain with errorCode 0 and the flow's
    // information, or a non-zero code.
    virtual void requestReviewFlow(RequestCallback onMainThread) = 0;
    // Shows the flow; onMainThread runs once it is over. Its outcome (rated or not) is not told.
    virtual void launchReviewFlow(const ReviewInfo& info, LaunchCallback onMainThread) = 0;
};

// Request, then launch on success, through review(); every error ends the attempt silently.
void requestAndLaunchReview();

// The desktop's rate-the-game dialog: wanted while a flow is launched and not yet answered.
class RateDialog {
  public:
    enum class Choice { Rate, Later };

    bool wanted() const { return wanted_; }
    int timesShown() const { return timesShown_; }
    std::optional<Choice> lastChoice() const { return lastChoice_; }

    // Opens the dialog (again); onClosed runs when the player answers.
    void show(std::function<void()> onClosed);
    // The player pressed "Rate" or "Later": logged, the dialog closes. Ignored when not shown.
    void choose(Choice choice);
    void reset();

  private:
    bool wanted_ = false;
    int timesShown_ = 0;
    std::optional<Choice> lastChoice_;
    std::vector<std::function<void()>> onClosed_;
};

// The dialog the desktop UI draws.
RateDialog& rateDialog();

struct DesktopReviewSettings {
    int requestError = 0;  // non-zero: every request fails with it
    int launchError = 0;   // non-zero: every launch fails with it, no dialog
};

class DesktopReview final : public ReviewService {
  public:
    explicit DesktopReview(DesktopReviewSettings settings = {}, RateDialog& dialog = rateDialog());
    ~DesktopReview() override;

    void requestReviewFlow(RequestCallback onMainThread) override;
    void launchReviewFlow(const ReviewInfo& info, LaunchCallback onMainThread) override;

    DesktopReviewSettings& settings() { return settings_; }
    // Told of every request and launch as it is made (a headless driver prints them).
    void observe(std::function<void()> onRequest, std::function<void()> onLaunch) {
        onRequest_ = std::move(onRequest);
        onLaunch_ = std::move(onLaunch);
    }

  private:
    DesktopReviewSettings settings_;
    RateDialog& dialog_;
    std::function<void()> onRequest_, onLaunch_;
    int nextId_ = 1;
    std::shared_ptr<bool> alive_;
};

// The game's review service. Until one is set, a DesktopReview on rateDialog().
ReviewService& review();
void setReview(std::unique_ptr<ReviewService> service);

}  // namespace canopy
