// Building the play screen, its stage hooks, tray geometry, header labels and the reads of the
// scene graph that give the rules their board and tray.
#include "game/scene/BoardGameScene.h"

#include "data/UserData.h"
#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/touch/EventDispatcher.h"
#include "engine/touch/EventListenerTouch.h"
#include "services/FindUtils.h"
#include "services/LanUtils.h"
#include "services/MenuButton.h"
#include "services/Utils.h"

#include <algorithm>

namespace game {

// A play screen is assembled here once, from header to guide, and the nodes that later code needs
// are kept in view. From then on the scene graph is the game's record of itself: the board is
// whatever cells hang under the board piece layer, the tray is whatever pieces hang under the tray
// layer, and both are read afresh when the rules ask. Cells and pieces are found by tag, so nodes
// must be added with the tags the lookups use. Touches are taken only between onEnter and onExit.
// startGame relies on the layers and the menu, so init must have succeeded before it.
template <class Views> bool BoardGameScene<Views>::init() {
    if (!eng::Layer::init()) {
        return false;
    }
    // With its anchor in the corner and its position at zero, the layer's coordinates equal its
    // parent's, so the build steps can place children by screen measurements.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(eng::Vec2(0, 0));
    setPosition(0, 0);

    const ScreenMetrics screen = getScreenMetrics();
    buildHeader(screen);
    buildRefreshControls(screen);
    buildBoardLayers(screen);
    buildTray(screen);
    buildGuide();
    return true;
}

// The metrics are read again on each call, so tray geometry worked out later follows a changed
// display or banner height. Nodes already placed do not move by themselves.
template <class Views> ScreenMetrics BoardGameScene<Views>::getScreenMetrics() const {
    return {Utils::getDisplayWidth(), Utils::getDisplayHeight(),
            static_cast<float>(FindUtils::getAdBannerHeight()), FindUtils::getHeaderHeight()};
}

// Each label pointer is set only if its label could be made, which is why updateLabels and
// fitBestLabel test them before use.
template <class Views> void BoardGameScene<Views>::buildHeader(const ScreenMetrics& screen) {
    const float headerY = FindUtils::getHeaderContentY();

    eng::RefPtr<eng::Sprite> background = FindUtils::getBg();
    if (background) {
        background->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        background->setPosition(Utils::getScreenCenter());
        addChild(background, 0);
    }

    eng::RefPtr<eng::LayerColor> strip =
        eng::LayerColor::create(eng::Color4B(0, 0, 0, 128), screen.width, screen.headerHeight);
    strip->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    strip->setPosition(screen.width / 2, screen.height);
    addChild(strip, 1);

    eng::RefPtr<eng::Label> score =
        eng::Label::createWithTTF(eng::TTFConfig(Utils::getFont(), 64), "0");
    if (score) {
        FindUtils::addStrokeForLabel(score);
        score->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        score->setPosition(screen.width / 2, headerY);
        addChild(score, kHeaderLabelZ, layout.scoreLabelTag);
        view.scoreLabel = score;
        // The digits the score will show are made now, not in the frames of a clear.
        score->prepareGlyphs("0123456789");
    }

    // The best label is centred where its first text was: its left edge starts 48 into the
    // content column and its centre stays put however wide the score makes it later.
    eng::RefPtr<eng::Label> best = eng::Label::createWithTTF(
        LanUtils::getInstance()->getLocalString("BEST"), Utils::getFontEmbed(), 40, eng::Size::ZERO,
        eng::TextHAlignment::CENTER, eng::TextVAlignment::TOP);
    if (best) {
        FindUtils::addStrokeForSimpleLabel(best);
        best->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // This first text is the plain local string, before updateLabels formats a number into it.
        // If it is 160 wide, the centre lands 48 + 80 = 128 into the content column.
        best->setPosition(FindUtils::getContentLeft() + kBestLabelLeft +
                              best->getContentSize().width / 2,
                          headerY);
        addChild(best, kHeaderLabelZ, layout.bestLabelTag);
        view.bestLabel = best;
        // fitBestLabel uses this centre as the leftmost one the label may take, so it must be
        // stored before any longer text is set.
        view.bestLabelCentreX = best->getPositionX();
        // The fixed letters are prepared along with the digits, so a new best during play needs no
        // fresh glyphs.
        best->prepareGlyphs(best->getString() + " 0123456789");
    }
}

// The three buttons share one menu, while the plate and its label are direct children of the
// scene. Only the two refresh buttons carry tags, which lets hideRefreshControls hide them and
// leave the pause button showing.
template <class Views>
void BoardGameScene<Views>::buildRefreshControls(const ScreenMetrics& screen) {
    const eng::Vec2 centre = Utils::getScreenCenter();
    const float gap = getGapYBase();
    // One rule measures up from the bottom, the other from the middle of the screen. With a banner
    // of 150 and a gap of 20 the first gives 150 + 30 + 402 = 582; on a screen 1920 high the
    // second gives 960 + 680 = 1640.
    const float plateY = layout.labelPlate == LabelPlateRule::AboveTray
                             ? screen.bannerHeight + 1.5f * gap + 402
                             : screen.height / 2 + 680;
    // Menu items are placed relative to the menu, which sits at the screen centre.
    auto toMenu = [&](eng::Vec2 scenePoint) { return scenePoint - centre; };

    eng::RefPtr<MenuButton> pause = FindUtils::getBtnPause();
    pause->setPosition(
        toMenu(eng::Vec2(FindUtils::getContentRight() - 100, FindUtils::getHeaderContentY())));
    // The callbacks hold a plain pointer to the scene. A counted reference would close a cycle,
    // since the scene owns the menu and the menu owns its buttons.
    pause->setCallback([this](eng::Ref* sender) { onPause(sender); });

    eng::RefPtr<eng::Sprite> plate = FindUtils::getLabelBg();
    // This starts as the plate's right edge and becomes its centre once the plate's width is
    // known; the refresh label is then centred on the same x.
    float plateX = screen.width / 2 + 500;
    if (plate) {
        plate->setScale(0.5f);
        plate->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // The content size ignores the scale, so the 0.5 is applied again here. A picture 400 wide
        // shows as 200, and its centre moves 100 left of the edge.
        plateX -= plate->getContentSize().width * 0.5f / 2;
        plate->setPosition(plateX, plateY);
        addChild(plate, 3, kLabelPlateTag);
        view.labelPlate = plate;
    }

    eng::RefPtr<eng::Label> refreshLabel = eng::Label::createWithTTF(
        LanUtils::getInstance()->getLocalString("REFRESH_TIME"), Utils::getFontEmbed(), 40,
        eng::Size::ZERO, eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    if (refreshLabel) {
        FindUtils::addStrokeForSimpleLabel(refreshLabel);
        refreshLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        refreshLabel->setPosition(plateX, plateY + 2);
        addChild(refreshLabel, 200, kRefreshLabelTag);
        view.refreshLabel = refreshLabel;
    }

    eng::RefPtr<MenuButton> refresh = FindUtils::getBtnRefresh();
    // Half the button's width is taken off so that its right edge falls 400 right of the middle.
    // The free button uses the same sum, so the two line up on that edge even if their widths
    // differ.
    refresh->setPosition(
        toMenu(eng::Vec2(screen.width / 2 + 400 - refresh->getContentSize().width / 2, plateY)));
    refresh->setCallback([this](eng::Ref* sender) { onClickRefreshBtn(sender); });
    refresh->setTag(kRefreshButtonTag);

    eng::RefPtr<MenuButton> freeRefresh = FindUtils::getBtnRefreshFree();
    freeRefresh->setPosition(toMenu(
        eng::Vec2(screen.width / 2 + 400 - freeRefresh->getContentSize().width / 2, plateY)));
    freeRefresh->setCallback([this](eng::Ref* sender) { onRefreshNow(sender); });
    freeRefresh->setTag(kFreeRefreshButtonTag);

    eng::RefPtr<eng::Menu> menu = eng::Menu::create(pause.get(), refresh.get(), freeRefresh.get());
    menu->setPosition(centre);
    addChild(menu, kButtonMenuZ, kButtonMenuTag);
    view.buttonMenu = menu;
}

// The three layers share size, anchor and position, so a point has the same coordinates in each.
// isShapeMatch depends on this when it measures a dragged piece against the background layer while
// the cells lie in the piece layer.
template <class Views> void BoardGameScene<Views>::buildBoardLayers(const ScreenMetrics& screen) {
    const BoardPoint centre = getBoardCentre(rules, screen);
    const eng::Size size(1080, rules.layout.boardHeight);
    auto makeLayer = [&](int z, int tag) {
        eng::RefPtr<eng::Layer> layer = eng::Layer::create();
        layer->setContentSize(size);
        // The anchor has to count here, because the position given below is the middle of the
        // board and not its corner.
        layer->setIgnoreAnchorPointForPosition(false);
        layer->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        layer->setPosition(centre.x, centre.y);
        addChild(layer, z, tag);
        // The plain pointer stays valid after the local reference ends, because addChild has made
        // the scene an owner of the layer.
        return layer.get();
    };
    view.boardCellLayer = makeLayer(kBoardCellLayerZ, kBoardCellLayerTag);
    view.boardPieceLayer = makeLayer(kBoardPieceLayerZ, kBoardPieceLayerTag);
    view.effectsLayer = makeLayer(kEffectsLayerZ, kEffectsLayerTag);
}

// The backdrop is added to the scene and not to the tray layer, since removeAllTrayPieces takes
// out every child of that layer and would remove the backdrop too.
template <class Views> void BoardGameScene<Views>::buildTray(const ScreenMetrics& screen) {
    if (layout.trayBackdrop == TrayBackdrop::Plates) {
        for (int slot = 0; slot < kTraySlots; ++slot) {
            eng::RefPtr<eng::Sprite> plate = eng::Sprite::create("shape_bg.png");
            if (!plate) {
                continue;
            }
            plate->setOpacity(128);
            plate->setPosition(getShapePositionByIndex(slot));
            addChild(plate, 5);
        }
    } else {
        eng::RefPtr<eng::LayerColor> band = eng::LayerColor::create(
            eng::Color4B(0, 0, 0, 128), screen.width, rules.layout.trayBandHeight);
        band->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        band->setPosition(screen.width / 2, getShapeBottomY());
        addChild(band, 4);
    }

    eng::RefPtr<eng::Layer> tray = eng::Layer::create();
    tray->setPosition(Utils::getScreenCenter());
    addChild(tray, layout.trayLayerZ, layout.trayLayerTag);
    view.trayLayer = tray;
}

// Whether the tutorial runs is decided later, in startGame, so the guide layer and its panel are
// built for every game and the panel starts hidden.
template <class Views> void BoardGameScene<Views>::buildGuide() {
    eng::RefPtr<eng::Layer> guideLayer = eng::Layer::create();
    guideLayer->setPosition(Utils::getScreenCenter());
    addChild(guideLayer, layout.guideLayerZ, layout.guideLayerTag);
    view.guideLayer = guideLayer;

    eng::RefPtr<GuideTextPanel> panel = GuideTextPanel::create();
    panel->onHide();
    guideLayer->addChild(panel, 600, layout.guidePanelTag);
    view.guidePanel = panel;
}

// The listener is added on entering and not in init, so a screen that is built but not on stage
// takes no touches. The position is reset in case the layer was moved while it was away.
template <class Views> void BoardGameScene<Views>::onEnter() {
    eng::Layer::onEnter();
    setPosition(0, 0);
    addTouchEvent();
}

template <class Views> void BoardGameScene<Views>::onExit() {
    removeTouchEvent();
    eng::Layer::onExit();
}

// The stored score already counts bursts still to come, while the best rises only as addScore
// runs. With a best of 500, a score of 480 and 60 points pending, 540 is stored but the best is
// still 500, so it is settled before the base cleanup stops the remaining actions. The tutorial
// stores no score and is left out.
template <class Views> void BoardGameScene<Views>::cleanup() {
    if (!state.guideRunning) {
        UserData::sharedUserData()->settleBestScore(rules.gameName);
    }
    eng::Layer::cleanup();
}

template <class Views> void BoardGameScene<Views>::addTouchEvent() {
    // Entering again while a listener is still held must not add a second one, or each touch would
    // be handled twice.
    if (view.touchListener) {
        return;
    }
    eng::RefPtr<eng::EventListenerTouchOneByOne> listener =
        eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    // A touch that onTouchBegan accepts goes no further, so nodes beneath the board do not react
    // to the same finger.
    listener->setSwallowTouches(true);
    // Scene graph priority follows the drawing order, so nodes shown above this layer, such as a
    // dialog, are offered a touch first.
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    view.touchListener = listener;
}

// The handlers capture this scene, so they must not stay registered after it leaves the stage.
// Clearing the pointer also lets the next onEnter register a new listener.
template <class Views> void BoardGameScene<Views>::removeTouchEvent() {
    if (!view.touchListener) {
        return;
    }
    // If there is no director any more, as at shutdown, there is no dispatcher to tell and only
    // the pointer is dropped.
    if (eng::Director* director = eng::Director::peekInstance()) {
        director->getEventDispatcher()->removeEventListener(view.touchListener);
    }
    view.touchListener = nullptr;
}

template <class Views> float BoardGameScene<Views>::getGapYBase() const {
    // The namespace has to be named: inside the class the plain name finds this member, which
    // takes no arguments and hides the free function.
    return game::getGapYBase(rules, getScreenMetrics());
}

template <class Views> float BoardGameScene<Views>::getShapeBottomY() const {
    return getTraySlotCentre(rules, getScreenMetrics(), 0).y;
}

template <class Views> eng::Vec2 BoardGameScene<Views>::getShapePositionByIndex(int index) const {
    const BoardPoint centre = getTraySlotCentre(rules, getScreenMetrics(), index);
    return eng::Vec2(centre.x, centre.y);
}

// The answer comes from the piece's slot index and not from where its node is now, so a piece that
// is being dragged or is still sliding in has its resting place given.
template <class Views> eng::Vec2 BoardGameScene<Views>::getShapePosition(Piece* piece) const {
    return getShapePositionByIndex(piece->getPositionIndex());
}

// This too is the slot's area, not the piece's outline, and it stays put while the piece moves.
template <class Views> eng::Rect BoardGameScene<Views>::getRectOfShape(Piece* piece) const {
    const SlotRect rect = getTraySlotRect(rules, getScreenMetrics(), piece->getPositionIndex());
    return eng::Rect(rect.x, rect.y, rect.width, rect.height);
}

// addScore stores a raised best before calling this, so the best read back here is already the new
// one. The fitting comes last because it measures the new widths of both the score and the best.
template <class Views> void BoardGameScene<Views>::updateLabels() {
    LanUtils* texts = LanUtils::getInstance();
    if (view.refreshLabel) {
        view.refreshLabel->setString(texts->getLocalFormat("REFRESH_TIME", state.refreshCount));
    }
    if (view.scoreLabel) {
        view.scoreLabel->setString(Utils::convertToString(state.score));
    }
    if (view.bestLabel) {
        view.bestLabel->setString(texts->getLocalFormat(
            "BEST", UserData::sharedUserData()->getBestScore(rules.gameName)));
    }
    fitBestLabel();
}

// The best label stays centred where its first text was while its text fits there. A text of
// many digits would grow past the content column's left edge, so it moves right to keep its
// left edge at the margin, and is made smaller where it would reach the score in the middle.
template <class Views> void BoardGameScene<Views>::fitBestLabel() {
    eng::Label* best = view.bestLabel;
    if (!best) {
        return;
    }
    best->setScale(1.0f);
    const float width = best->getContentSize().width;
    float right = Utils::getDisplayWidth() / 2;
    if (view.scoreLabel) {
        // The score label is centred on its position, so half its shown width is taken off to get
        // its left edge. Without a score label the middle of the screen is the limit.
        right = view.scoreLabel->getPositionX() -
                view.scoreLabel->getContentSize().width * view.scoreLabel->getScaleX() / 2;
    }
    const float left = FindUtils::getContentLeft() + kBestLabelLeft;
    const float room = right - kHeaderLabelGap - left;
    // A text 400 wide with room for 300 is scaled to 0.75; one that fits keeps 1. The tests for
    // values above zero prevent a division by zero and a zero or negative scale, so with no room
    // at all the text keeps its full size.
    const float scale = width > room && width > 0 && room > 0 ? room / width : 1.0f;
    best->setScale(scale);
    // With a left margin at 48 and a first centre at 128, a text shown 300 wide is centred at 48 +
    // 150 = 198, which keeps its edge on the margin. One shown 100 wide would give 98, so it stays
    // at 128.
    best->setPositionX(std::max(view.bestLabelCentreX, left + width * scale / 2));
}

// The button menu is used without a test, so this must come after buildRefreshControls. The hidden
// label still gets its text from updateLabels and is current whenever it is shown again.
template <class Views> void BoardGameScene<Views>::hideRefreshControls() {
    for (int tag : {kRefreshButtonTag, kFreeRefreshButtonTag}) {
        if (eng::Node* button = view.buttonMenu->getChildByTag(tag)) {
            button->setVisible(false);
        }
    }
    if (view.refreshLabel) {
        view.refreshLabel->setVisible(false);
    }
    if (view.labelPlate) {
        view.labelPlate->setVisible(false);
    }
}

// The result is a snapshot that does not follow later changes. Cells marked for clearing still
// count as occupied until their removal runs, unlike in the saved record, which is why
// checkGameOver waits for a running clear before it judges the fits.
template <class Views> Board BoardGameScene<Views>::readBoard() const {
    Board board(*rules.geometry);
    for (const eng::RefPtr<eng::Node>& child : view.boardPieceLayer->getChildren()) {
        if (auto* cell = dynamic_cast<Cell*>(child.get())) {
            board.place(cell->getMatchRow(), cell->getMatchCol(), cell->getColorType());
        }
    }
    return board;
}

// A slot without a piece keeps the Tray's default entry. A held piece still counts for as long as
// its node stays under the tray layer.
template <class Views> Tray BoardGameScene<Views>::readTray() const {
    Tray tray;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (Piece* piece = findTrayPiece(slot)) {
            tray[slot] = TrayPiece{piece->getShapeType(), piece->getColorType()};
        }
    }
    return tray;
}

// Returns null where no cell stands. A cell joining the board must carry the tag for its match row
// and column, or readBoard would see it while this lookup would not. The trailing return type lets
// Cell be looked up as a name of the class.
template <class Views> auto BoardGameScene<Views>::findBoardCell(hexPosition cell) const -> Cell* {
    return dynamic_cast<Cell*>(view.boardPieceLayer->getChildByTag(getTagFor(cell)));
}

// Backgrounds exist only once initBoard has made them; before that, and for a position off the
// board, the result is null.
template <class Views> auto BoardGameScene<Views>::findBackground(hexPosition cell) const -> Bg* {
    return dynamic_cast<Bg*>(view.boardCellLayer->getChildByTag(getTagFor(cell)));
}

// The slot number itself is the tag, so any other node put in the tray layer must not use a number
// below kTraySlots.
template <class Views> auto BoardGameScene<Views>::findTrayPiece(int slot) const -> Piece* {
    return dynamic_cast<Piece*>(view.trayLayer->getChildByTag(slot));
}

// The cells come in child order, not sorted by row, and include those an earlier clear has yet to
// remove. checkMatchLine passes this list to scheduleClear.
template <class Views> std::vector<hexPosition> BoardGameScene<Views>::getBoardChildOrder() const {
    std::vector<hexPosition> order;
    for (const eng::RefPtr<eng::Node>& child : view.boardPieceLayer->getChildren()) {
        if (auto* cell = dynamic_cast<Cell*>(child.get())) {
            order.push_back({cell->getMatchRow(), cell->getMatchCol()});
        }
    }
    return order;
}

// No flag is kept: a clear counts as running while a marked cell is still on the layer, and ends
// when the last one is removed. Drops whose clear step has not begun are not seen here, so
// checkGameOver looks at comingClears separately.
template <class Views> bool BoardGameScene<Views>::isClearRunning() const {
    for (const eng::RefPtr<eng::Node>& child : view.boardPieceLayer->getChildren()) {
        auto* cell = dynamic_cast<Cell*>(child.get());
        if (cell && cell->shouldCrush()) {
            return true;
        }
    }
    return false;
}

// The method bodies are visible only in this source file, so each is instantiated here for both
// view sets. A method added here needs a line in the list too, or callers elsewhere may fail to
// link.
#define TILMORAN_INSTANTIATE(V)                                                                    \
    template bool BoardGameScene<V>::init();                                                       \
    template ScreenMetrics BoardGameScene<V>::getScreenMetrics() const;                            \
    template void BoardGameScene<V>::buildHeader(const ScreenMetrics&);                            \
    template void BoardGameScene<V>::buildRefreshControls(const ScreenMetrics&);                   \
    template void BoardGameScene<V>::buildBoardLayers(const ScreenMetrics&);                       \
    template void BoardGameScene<V>::buildTray(const ScreenMetrics&);                              \
    template void BoardGameScene<V>::buildGuide();                                                 \
    template void BoardGameScene<V>::onEnter();                                                    \
    template void BoardGameScene<V>::onExit();                                                     \
    template void BoardGameScene<V>::cleanup();                                                    \
    template void BoardGameScene<V>::addTouchEvent();                                              \
    template void BoardGameScene<V>::removeTouchEvent();                                           \
    template float BoardGameScene<V>::getGapYBase() const;                                         \
    template float BoardGameScene<V>::getShapeBottomY() const;                                     \
    template eng::Vec2 BoardGameScene<V>::getShapePositionByIndex(int) const;                      \
    template eng::Vec2 BoardGameScene<V>::getShapePosition(V::Piece*) const;                       \
    template eng::Rect BoardGameScene<V>::getRectOfShape(V::Piece*) const;                         \
    template void BoardGameScene<V>::updateLabels();                                               \
    template void BoardGameScene<V>::fitBestLabel();                                               \
    template void BoardGameScene<V>::hideRefreshControls();                                        \
    template Board BoardGameScene<V>::readBoard() const;                                           \
    template Tray BoardGameScene<V>::readTray() const;                                             \
    template V::Cell* BoardGameScene<V>::findBoardCell(hexPosition) const;                         \
    template V::Bg* BoardGameScene<V>::findBackground(hexPosition) const;                          \
    template V::Piece* BoardGameScene<V>::findTrayPiece(int) const;                                \
    template std::vector<hexPosition> BoardGameScene<V>::getBoardChildOrder() const;               \
    template bool BoardGameScene<V>::isClearRunning() const;
TILMORAN_INSTANTIATE(SquareViews)
TILMORAN_INSTANTIATE(HexViews)
#undef TILMORAN_INSTANTIATE

} // namespace game
