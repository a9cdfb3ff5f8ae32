// Screen-shape metrics, board cell positions, and the factory of the game's sprites and buttons.
#pragma once

#include "engine/label/Label.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Sprite.h"
#include "services/MenuButton.h"

class FindUtils {
public:
    // Screen-shape metrics of the running window (see game::computeLayoutMetrics).
    static bool isIPhoneX();
    static float getHeaderHeight();
    static float getHeaderContentY();
    static int getAdBannerHeight();
    static float getContentLeft();
    static float getContentRight();

    // Board cells (the rules own the geometry; these forward to it).
    static bool isGridInBoard1010(int row, int col);
    static bool isGridInBoardHex(int row, int col);
    static eng::Vec2 getSprite1010Position(int row, int col);
    static eng::Vec2 getHexPosition(int row, int col);

    // Sprites, a new one per call (the texture is shared). None when the picture is missing.
    static eng::RefPtr<eng::Sprite> getBg();
    static eng::RefPtr<eng::Sprite> getBgIndex();
    static eng::RefPtr<eng::Sprite> getBg1010();
    static eng::RefPtr<eng::Sprite> getBg1010_Highlight();
    static eng::RefPtr<eng::Sprite> getSprite1010(int colour);
    static eng::RefPtr<eng::Sprite> getBgHex();
    static eng::RefPtr<eng::Sprite> getBgHex_Hightlight();
    static eng::RefPtr<eng::Sprite> getHex(int colour);
    static eng::RefPtr<eng::Sprite> getBanner();
    static eng::RefPtr<eng::Sprite> getBannerBorder();
    static eng::RefPtr<eng::Sprite> getBannerRed();
    static eng::RefPtr<eng::Sprite> getDialog();
    static eng::RefPtr<eng::Sprite> getLabelBg();
    static eng::RefPtr<eng::Sprite> getGuideTextBg();
    static eng::RefPtr<eng::Sprite> getHand();
    static eng::RefPtr<eng::Sprite> getRatingBg();
    static eng::RefPtr<eng::Sprite> getStar();

    // One-picture buttons.
    static eng::RefPtr<MenuButton> getBtnGameHex();
    static eng::RefPtr<MenuButton> getBtnGame1010();
    static eng::RefPtr<MenuButton> getBtnSoundOn();
    static eng::RefPtr<MenuButton> getBtnSoundOff();
    static eng::RefPtr<MenuButton> getBtnRefresh();
    static eng::RefPtr<MenuButton> getBtnRefreshFree();
    static eng::RefPtr<MenuButton> getBtnReviveFree();
    static eng::RefPtr<MenuButton> getBtnWatch();
    static eng::RefPtr<MenuButton> getBtnResume();
    static eng::RefPtr<MenuButton> getBtnClose();
    static eng::RefPtr<MenuButton> getBtnHome();
    static eng::RefPtr<MenuButton> getBtnHomeLarge();
    static eng::RefPtr<MenuButton> getBtnRetry();
    static eng::RefPtr<MenuButton> getBtnRetryLarge();
    static eng::RefPtr<MenuButton> getBtnMoreGame();
    static eng::RefPtr<MenuButton> getBtnRank();

    // Buttons with three sprites of one picture (normal, selected, disabled).
    static eng::RefPtr<MenuButton> getBtnPause();
    static eng::RefPtr<MenuButton> getBtnStar();
    static eng::RefPtr<MenuButton> getBtnSubmit();
    static eng::RefPtr<MenuButton> getBtnPlayStore();

    // Outlined text: a black shadow to the lower right and an outline (see game::LabelStroke).
    // A label made from a font configuration gets a black outline of a twentieth of its font
    // size.
    static void addStrokeForLabel(eng::Label* label);
    // A simple label (font file and size) gets a stroke of the colour, a tenth of its size.
    // Our engine has one label class for both kinds, so the black-stroke form of the simple
    // label is this one with black (or addStrokeForSimpleLabel).
    static void addStrokeForLabel(eng::Label* label, const eng::Color3B& strokeColour);
    static void addStrokeForSimpleLabel(eng::Label* label);

    // Once at launch: starts the ad facade.
    static void initAd();

    // Whether a play scene that has just counted a new game should ask for a rating: from the
    // third launch on, with every fourth game started in both modes together, until the player
    // has voted.
    static bool shouldShowVoteOnGameStart();

private:
    static eng::RefPtr<MenuButton> makeButton(const char* file);
    static eng::RefPtr<MenuButton> makeThreeSpriteButton(const char* file);
};
