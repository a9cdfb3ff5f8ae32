// Node geometry, children, cascading, stage and action plumbing.
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/touch/EventDispatcher.h"

#include <algorithm>
#include <cassert>

namespace eng {
namespace {

// Global so that a child moved between parents, or re-ordered, always counts as newest.
std::uint64_t nextOrderOfArrival = 1;

// Z-order decides first and arrival breaks ties. Arrival numbers come from one increasing counter,
// so siblings placed by insertChild never compare as equal. Both insertChild and reorderChild
// search with this order, and children_ must stay sorted by it.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

} // namespace

Node::Node() = default;

Node::~Node() {
    // A child can outlive this node if something else holds a reference to it. Its raw parent_
    // pointer is cleared here so that it does not dangle.
    for (auto& child : children_)
        child->parent_ = nullptr;
    if (Director* director = Director::peekInstance()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
        director->getScheduler()->unscheduleUpdate(this);
    }
}

// The geometry setters just store their value. getNodeToParentTransform works from these fields on
// every call, so there is no cached matrix to invalidate.
void Node::setPosition(const Vec2& position) {
    position_ = position;
}

void Node::getPosition(float* x, float* y) const {
    // Either pointer may be null when the caller wants one coordinate.
    if (x)
        *x = position_.x;
    if (y)
        *y = position_.y;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    // Computed on demand, so it follows later size changes. An anchor of (0.5, 0.5) on a 100 x 50
    // node gives (50, 25).
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scale) {
    // Goes through the virtual per-axis setters, so a subclass that overrides those also sees
    // uniform scaling.
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setVisible(bool visible) {
    visible_ = visible;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

void Node::setTag(int tag) {
    if (tag == tag_)
        return;
    // Must run before tag_ changes: unindexTag finds the list by the child's current tag. With the
    // new tag already set, the old list would keep a stale pointer to this node.
    if (parent_)
        parent_->unindexTag(this);
    tag_ = tag;
    if (parent_)
        parent_->indexTag(this);
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again keeps the node's place among its equals. A real change takes a new
    // arrival number: with A, B, C all at z 0, moving A to 1 and back to 0 gives the order B, C,
    // A.
    if (z == localZOrder_)
        return;
    localZOrder_ = z;
    orderOfArrival_ = nextOrderOfArrival++;
    if (parent_)
        parent_->reorderChild(this);
}

// --- opacity and colour -------------------------------------------------------------------

std::uint8_t Node::getParentOpacityForCascade() const {
    // 255 is the neutral factor, used when there is no parent or the parent does not cascade.
    return parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
}

Color3B Node::getParentColorForCascade() const {
    return parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE;
}

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(getParentOpacityForCascade());
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // Scales by the parent's value as a fraction of 255, rounding down: 200 under a parent at 128
    // gives 25600 / 255 = 100. The node's own opacity_ is untouched, so the result can be
    // recomputed whenever the parent changes.
    displayedOpacity_ = std::uint8_t(unsigned(opacity_) * parentOpacity / 255);
    if (cascadeOpacity_) {
        for (auto& child : children_)
            child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(getParentColorForCascade());
}

void Node::updateDisplayedColor(const Color3B& parent) {
    // Same scaling as opacity, per channel: (200, 100, 255) under (128, 255, 0) gives (100, 100,
    // 0).
    displayedColor_ = Color3B(std::uint8_t(unsigned(color_.r) * parent.r / 255),
                              std::uint8_t(unsigned(color_.g) * parent.g / 255),
                              std::uint8_t(unsigned(color_.b) * parent.b / 255));
    if (cascadeColor_) {
        for (auto& child : children_)
            child->updateDisplayedColor(displayedColor_);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled)
        return;
    cascadeOpacity_ = enabled;
    // Turning the cascade off must also refresh the children, since their displayed values still
    // contain this node's share. Passing 255 takes it out: a child at 255 under a displayed 100
    // shows 100 with the cascade on and 255 with it off.
    std::uint8_t passed = enabled ? displayedOpacity_ : 255;
    for (auto& child : children_)
        child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled)
        return;
    cascadeColor_ = enabled;
    Color3B passed = enabled ? displayedColor_ : Color3B::WHITE;
    for (auto& child : children_)
        child->updateDisplayedColor(passed);
}

// --- children -----------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the z-order the child already has. The null test is needed because the child is read
    // here, before the full overload can reject it.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child && "addChild: null child");
    assert(child && !child->parent_ && "addChild: child already has a parent");
    assert(child != this);
    // Repeats the asserted conditions because asserts vanish when NDEBUG is defined; the call then
    // does nothing.
    if (!child || child->parent_ || child == this)
        return;
    insertChild(child, localZOrder, tag);
    // The child's displayed values may date from an earlier parent or from none, so they are
    // recomputed against this one.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // Entering comes after insertion so that the child's callbacks already find it attached. A
    // child added to a node that is not running enters later, through this node's onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z, int tag) {
    // Z-order and arrival number must be set before the search below, because drawsBefore reads
    // them from the child.
    child->localZOrder_ = z;
    child->tag_ = tag;
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->parent_ = this;
    // The newest arrival goes after every sibling of the same z.
    auto it =
        std::upper_bound(children_.begin(), children_.end(), child,
                         [](const Node* c, const RefPtr<Node>& n) { return drawsBefore(c, n); });
    children_.insert(it, RefPtr<Node>(child));
    indexTag(child);
}

void Node::reorderChild(Node* child) {
    std::size_t i = indexOfChild(child);
    if (i == children_.size())
        return;
    // Holds a reference while the child is out of the vector; erasing could otherwise release its
    // last owner. The erase has to precede the search, since the child's changed z would leave the
    // vector unsorted for upper_bound.
    RefPtr<Node> keep = children_[i];
    children_.erase(children_.begin() + std::ptrdiff_t(i));
    auto it =
        std::upper_bound(children_.begin(), children_.end(), child,
                         [](const Node* c, const RefPtr<Node>& n) { return drawsBefore(c, n); });
    children_.insert(it, std::move(keep));
}

void Node::indexTag(Node* child) {
    if (child->tag_ != INVALID_TAG)
        childrenByTag_[child->tag_].push_back(child);
}

void Node::unindexTag(Node* child) {
    if (child->tag_ == INVALID_TAG)
        return;
    auto it = childrenByTag_.find(child->tag_);
    if (it == childrenByTag_.end())
        return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
    // Empty lists are dropped, which is what lets getChildByTag take front() without checking.
    if (list.empty())
        childrenByTag_.erase(it);
}

Node* Node::getChildByTag(int tag) const {
    if (tag == INVALID_TAG)
        return nullptr;
    auto it = childrenByTag_.find(tag);
    return it == childrenByTag_.end() ? nullptr : it->second.front();
}

Node* Node::getChildByName(const std::string& name) const {
    // Names have no index, so this is a linear scan. With duplicate names the first in drawing
    // order wins.
    for (auto& child : children_) {
        if (child->name_ == name)
            return child.get();
    }
    return nullptr;
}

std::size_t Node::indexOfChild(const Node* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child)
            return i;
    }
    // The child count stands for "not found"; callers compare against it before using the index.
    return children_.size();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // Also turns away nodes that belong to another parent.
    if (!child || child->parent_ != this)
        return;
    std::size_t i = indexOfChild(child);
    if (i < children_.size())
        detachChild(i, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // Keep the child alive through its exit callbacks even when this was its last owner.
    RefPtr<Node> child = children_[index];
    // The exit callbacks run while the child is still attached, so they can still reach its
    // parent.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions stay registered, paused by Node::onExit, and Node::onEnter resumes
    // them if the child is added to a running parent again.
    if (cleanup)
        child->cleanup();
    // onExit may have moved things around; find the child again.
    std::size_t i = indexOfChild(child.get());
    if (i < children_.size()) {
        unindexTag(child.get());
        child->parent_ = nullptr;
        children_.erase(children_.begin() + std::ptrdiff_t(i));
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Taking the last child avoids shifting the others, and the size is read afresh on each pass
    // because exit callbacks may change the list.
    while (!children_.empty())
        detachChild(children_.size() - 1, cleanup);
}

void Node::cleanup() {
    if (Director* director = Director::peekInstance()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
        director->getScheduler()->unscheduleUpdate(this);
    }
    // Must be reset along with the unscheduling, or a later scheduleUpdate would return early and
    // never register the node again.
    updateScheduled_ = false;
    // cleanup is virtual and may change children_, so the loop runs over a copy that also keeps
    // the children alive.
    std::vector<RefPtr<Node>> copy = children_;
    for (auto& child : copy)
        child->cleanup();
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::scheduleUpdate() {
    // The flag makes repeated calls harmless: the scheduler is told once until the update is
    // unscheduled.
    if (updateScheduled_)
        return;
    updateScheduled_ = true;
    Director::getInstance()->getScheduler()->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (!updateScheduled_)
        return;
    updateScheduled_ = false;
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

// --- stage --------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so that a child added from one of their callbacks is entered
    // by addChild. The copy keeps iteration valid, and the checks below skip children that were
    // removed meanwhile or are already running.
    running_ = true;
    std::vector<RefPtr<Node>> copy = children_;
    for (auto& child : copy) {
        if (child->parent_ == this && !child->running_)
            child->onEnter();
    }
    Director* director = Director::getInstance();
    director->getActionManager()->resumeTarget(this);
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> copy = children_;
    for (auto& child : copy) {
        if (child->parent_ == this)
            child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> copy = children_;
    for (auto& child : copy) {
        if (child->parent_ == this)
            child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    if (Director* director = Director::peekInstance())
        director->getActionManager()->pauseTarget(this);
    // Cleared before the children exit, so that a child added during their callbacks is not
    // entered by addChild.
    running_ = false;
    std::vector<RefPtr<Node>> copy = children_;
    for (auto& child : copy) {
        if (child->parent_ == this && child->running_)
            child->onExit();
    }
}

// --- transforms ---------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // translate(position) · rotate · scale · translate(−anchor × size); with the ignore flag
    // the last term is dropped, so the origin sits at the position and is the pivot.
    float ca = 1, sa = 0;
    if (rotation_ != 0) {
        AffineTransform r = AffineTransform::rotationClockwise(rotation_);
        ca = r.a;
        sa = r.c;
    }
    // Worked example: size 100 x 50, anchor (0.5, 0.5), position (200, 100), scale 2, no rotation.
    // Then a = d = 2, b = c = 0 and the anchor is (50, 25), so tx = 200 - 100 = 100 and ty = 100 -
    // 50 = 50. The anchor maps back to (200, 100), the position.
    float a = ca * scaleX_, b = -sa * scaleX_, c = sa * scaleY_, d = ca * scaleY_;
    float tx = position_.x, ty = position_.y;
    if (!ignoreAnchor_) {
        Vec2 ap = getAnchorPointInPoints();
        tx -= a * ap.x + c * ap.y;
        ty -= b * ap.x + d * ap.y;
    }
    return {a, b, c, d, tx, ty};
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's transform goes on the left, so it applies after those below it. The chain is
    // walked on every call, at a cost that grows with depth.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The anchor offset is added before mapping, and convertToNodeSpaceAR subtracts it after
    // mapping back, so the two undo each other. The point (0, 0) here means the anchor itself.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    // Covers this node's own content size; children reaching outside it do not count.
    return getNodeToParentTransform().apply(Rect(Vec2(), contentSize_));
}

// --- drawing ------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hiding a node hides its whole subtree, whatever the children's own flags say.
    if (!visible_)
        return;
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // children_ is sorted by z, so the negative ones form a prefix and one index serves both
    // loops. The count is read once, so drawing must not add or remove children.
    std::size_t i = 0, n = children_.size();
    for (; i < n && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < n; ++i)
        children_[i]->visit(renderer, toWorld);
}

// A plain node draws nothing itself and serves to group and transform its children; Sprite
// overrides this.
void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace eng
