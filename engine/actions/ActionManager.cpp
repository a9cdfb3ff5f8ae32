// The per-frame action runner with its fixed update order.
#include "engine/actions/ActionManager.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

namespace eng {

// Steps actions target by target. entries_ owns the entries and holds the update order, while
// byTarget_ finds a target's live entry. Removal goes through stopAndClear, which only empties a
// slot and marks things dirty; sweep later drops empty slots and frees dead entries. That split
// lets callbacks add or remove actions while update walks the lists by index, because sweeping
// waits until the pass is over. Destruction clears managed_ on the remaining actions without
// stopping them.
ActionManager::~ActionManager() {
    for (Entry* e : entries_) {
        for (auto& a : e->actions) {
            if (a)
                a->managed_ = false;
        }
        delete e;
    }
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    // With NDEBUG the assert is gone, and the test after it makes the call do nothing instead.
    assert(!action->managed_ && "an action runs on one node at a time");
    if (action->managed_)
        return;
    Entry* e = find(target);
    if (!e) {
        // A target whose actions all ended joins the order anew, at its end.
        e = new Entry;
        e->target = target;
        entries_.push_back(e);
        byTarget_[target] = e;
    }
    // The flag belongs to the whole entry, so adding an action also pauses or resumes those the
    // target already has.
    e->paused = paused;
    RefPtr<Action> keep(action);
    action->managed_ = true;
    // pass_ is at least 2 during an update, so 0 never matches it. An action added in pass 5 is
    // tagged 5, skipped for the rest of that pass and stepped in pass 6.
    action->addedInPass_ = updating_ ? pass_ : 0;
    e->actions.push_back(keep);
    // Comes last because starting may call back into the manager, which must already find the
    // action in place; keep holds it even if it gets removed there.
    action->startWithTarget(target);
}

// Empties the slot without erasing it, so the indexes of a running loop stay valid. The slot and
// managed_ are cleared before stop(), so a callback from there sees the action as already removed.
void ActionManager::stopAndClear(Entry& entry, std::size_t index) {
    RefPtr<Action> action = std::move(entry.actions[index]);
    entry.actions[index] = nullptr;
    action->managed_ = false;
    if (!action->isStopped())
        action->stop();
    dirty_ = true;
    // Checked after stop(), which may have added an action that keeps the entry alive. The dead
    // test matters as well: a nested removal may have retired this entry, and byTarget_ could now
    // hold a newer one for the same target.
    bool any = std::any_of(entry.actions.begin(), entry.actions.end(),
                           [](const RefPtr<Action>& a) { return bool(a); });
    if (!any && !entry.dead) {
        entry.dead = true;
        byTarget_.erase(entry.target);
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->managed_)
        return;
    Entry* e = find(action->getTarget());
    if (!e)
        return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i].get() == action) {
            stopAndClear(*e, i);
            break;
        }
    }
    // During a pass, update still holds entry pointers and indexes, so its own sweep does the
    // cleanup.
    if (!updating_)
        sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e || tag == Action::INVALID_TAG)
        return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            stopAndClear(*e, i);
            break;
        }
    }
    if (!updating_)
        sweep();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e || tag == Action::INVALID_TAG)
        return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag)
            stopAndClear(*e, i);
    }
    if (!updating_)
        sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e)
        return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i])
            stopAndClear(*e, i);
    }
    if (!updating_)
        sweep();
}

void ActionManager::removeAllActions() {
    for (Entry* e : entries_) {
        for (std::size_t i = 0; i < e->actions.size(); ++i) {
            if (e->actions[i])
                stopAndClear(*e, i);
        }
    }
    if (!updating_)
        sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = find(target);
    if (!e || tag == Action::INVALID_TAG)
        return nullptr;
    for (auto& a : e->actions) {
        // An action that has finished but still sits in its slot is not reported.
        if (a && a->getTag() == tag && !a->isDone())
            return a.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = find(target);
    if (!e)
        return 0;
    return std::size_t(std::count_if(e->actions.begin(), e->actions.end(),
                                     [](const RefPtr<Action>& a) { return a && !a->isDone(); }));
}

bool ActionManager::hasRunningActions() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry* e) {
        return e && !e->dead && !e->paused &&
               std::any_of(e->actions.begin(), e->actions.end(),
                           [](const RefPtr<Action>& a) { return a && !a->isDone(); });
    });
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target))
        e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target))
        e->paused = false;
}

void ActionManager::update(float dt) {
    if (entries_.empty())
        return;
    updating_ = true;
    ++pass_;
    // Entries added during the pass belong to the next one, so take the count now.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i];
        if (e->dead || e->paused)
            continue;
        // The target may lose its last owner inside a callback; keep it until its turn ends.
        RefPtr<Node> keepTarget(e->target);
        // The size is read again each round, since a step may append to this list.
        for (std::size_t j = 0; j < e->actions.size(); ++j) {
            if (e->dead || e->paused)
                break;
            // This reference keeps the action alive through step() even if the step removes it.
            RefPtr<Action> action = e->actions[j];
            if (!action || action->addedInPass_ == pass_)
                continue;
            action->step(dt);
            // The step may have emptied this slot already; comparing it first avoids stopping the
            // action twice.
            if (j < e->actions.size() && e->actions[j] == action && action->isDone())
                stopAndClear(*e, j);
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    if (!dirty_)
        return;
    dirty_ = false;
    // Compacts in place and keeps the order: with the middle of three entries dead, the third
    // moves to index 1 and the size becomes 2.
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i];
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr),
                         e->actions.end());
        if (e->dead || e->actions.empty()) {
            auto it = byTarget_.find(e->target);
            // Erases the mapping only if it still points here, so a newer entry for the same
            // target survives.
            if (it != byTarget_.end() && it->second == e)
                byTarget_.erase(it);
            delete e;
            continue;
        }
        entries_[out++] = e;
    }
    entries_.resize(out);
}

} // namespace eng
