// The host's methods answered in process as a host with nothing to show would answer them, for
// tests that launch the real application and watch the game, not the host.
#pragma once

namespace testsupport {

// Banner, interstitial, video and store page do nothing; the language question and the video's
// readiness answer as given.
void answerHostQuietly(bool chinese, bool rewardedVideoReady);

} // namespace testsupport
