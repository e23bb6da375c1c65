// Asking for a rewarded video from a menu button: without a network the "NoNetworkPopup", with a
// video ready the video (its reward comes back by id), otherwise the network-error notice.
#pragma once

namespace lanebound {

// True when the video was asked for.
bool RequestRewardedVideo(int rewardId);

} // namespace lanebound
