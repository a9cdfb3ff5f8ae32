// Runs every node's actions once per frame in a fixed order: targets in the order their first
// running action was added, each target's actions in the order they were added.
#pragma once

#include "engine/actions/Action.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target now (capturing start values); its first step is in the
    // next update. Actions added during an update are first stepped in the following one.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Whether the next update would step anything (a target that is not paused has an action).
    bool hasRunningActions() const;

    // Paused targets keep their actions but are not stepped.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions; // null slots are removed ones, swept later
        bool paused = false;
        bool dead = false;
    };
    Entry* find(const Node* target) const;
    void stopAndClear(Entry& entry, std::size_t index);
    void sweep();

    std::vector<Entry*> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    bool updating_ = false;
    bool dirty_ = false;
    unsigned long long pass_ = 1;
};

} // namespace eng
