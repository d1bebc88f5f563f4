#include "platform/ads/ad_presenter.h"

namespace baize {

bool HeadlessAdPresenter::pressClose() {
  if (!card_) return false;
  // The callback hides the card; keep it alive while it runs.
  const auto onClose = card_->onClose;
  if (onClose) onClose();
  return true;
}

}  // namespace baize
