// Per-frame node updates.
#include "engine/director/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

// Keeps plain pointers to nodes and steps the running ones in list order. The list does not keep a
// node alive, so it must be unscheduled before it is destroyed. Unscheduling during a pass only
// blanks the slot, so the loop's indexes stay valid.
void Scheduler::scheduleUpdate(Node* node) {
    if (node && std::find(nodes_.begin(), nodes_.end(), node) == nodes_.end())
        nodes_.push_back(node);
}

void Scheduler::unscheduleUpdate(Node* node) {
    auto it = std::find(nodes_.begin(), nodes_.end(), node);
    if (it == nodes_.end())
        return;
    if (updating_)
        *it = nullptr;
    else
        nodes_.erase(it);
}

std::size_t Scheduler::getScheduledCount() const {
    return std::size_t(std::count_if(nodes_.begin(), nodes_.end(), [](Node* n) { return n; }));
}

bool Scheduler::hasRunningUpdates() const {
    return std::any_of(nodes_.begin(), nodes_.end(), [](Node* n) { return n && n->isRunning(); });
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Nodes added during the pass land beyond this count and wait for the next one.
    std::size_t count = nodes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = nodes_[i];
        if (!node || !node->isRunning())
            continue;
        // The node's own update may drop the last other reference to it.
        RefPtr<Node> keep(node);
        node->update(dt);
    }
    updating_ = false;
    nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), nullptr), nodes_.end());
}

} // namespace eng
