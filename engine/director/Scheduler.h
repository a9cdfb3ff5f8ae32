// Per-frame update() calls for nodes that asked for them, in the order they asked.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    void unscheduleAll() { nodes_.clear(); }
    // Calls update(dt) on every scheduled node that is running.
    void update(float dt);
    std::size_t getScheduledCount() const;
    // Whether the next update would call a node (one that is scheduled and running).
    bool hasRunningUpdates() const;

private:
    std::vector<Node*> nodes_; // null slots are removed ones, swept after a pass
    bool updating_ = false;
};

} // namespace eng
