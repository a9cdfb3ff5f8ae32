// Touch listener construction.
#include "engine/touch/EventListenerTouch.h"

namespace eng {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return makeRef<EventListenerTouchOneByOne>();
}

} // namespace eng
