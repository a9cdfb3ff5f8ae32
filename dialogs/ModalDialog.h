// What every modal dialog over a play scene shares: the full-screen root that fades as one, the
// dim layer, a swallowing touch listener of its own, the two ways of closing, and the way back
// to the play scene under it.
#pragma once

#include "engine/label/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/touch/EventListenerTouch.h"

#include <string>

class DialogHost;

namespace eng {
class Event;
class Menu;
class Touch;
} // namespace eng

class ModalDialog : public eng::Layer {
public:
    // A touch that starts outside the dialog's buttons is claimed, so the board below never
    // sees it; lifting the finger (or the system cancelling the touch) fades the dialog in.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    void addTouchEvent();
    void removeTouchEvent();
    bool hasTouchListener() const { return touchListener != nullptr; }
    const std::string& getModeName() const { return modeName; }
    // The menu of the dialog's buttons, held by the dialog or by its content layer; none for a
    // dialog without buttons.
    eng::Menu* getMenu() const;

    // Removes the dialog from its parent with clean-up; the end of a closing fade.
    void removeSelf();

    // The phone's back key while this dialog is on top: a dialog answers it as a tap on its own
    // way out would. By default the key is taken and nothing happens (a dialog that leads on by
    // itself, such as the no-move banner).
    virtual void onBackKey() {}
    // The dialog the player sees on top among `parent`'s children: the open one (a dialog fading
    // out has already let go of its touches) drawn last. None when no dialog is open there.
    static ModalDialog* findTopDialog(eng::Node* parent);

protected:
    // The root (display size, anchored at its centre on the screen centre, cascading opacity)
    // and the dim layer of the given alpha.
    bool initDialog(int dimAlpha);
    void setModeName(const std::string& mode) { modeName = mode; }

    // The play scene under the dialog, or none when the mode name is neither "1010" nor "HEX":
    // the call into the scene is then skipped and the rest of the handler still runs.
    DialogHost* getHost() const;

    // The banner across the upper quarter with the content layer over it and its outlined
    // title: the label is made with `placeholder`, then shows the localised `key`, `titleRise`
    // above the banner's centre. Returns the content layer.
    eng::Layer* addTitledBanner(const std::string& placeholder, const char* key, float size,
                                float titleRise);
    static float getTitledBannerY();

    void closeNow();
    void closeWithFade();
    void fadeInFromTransparent(float seconds);

    // A centred label in the embedded font with no wrapping box.
    static eng::RefPtr<eng::Label> makeLabel(const std::string& text, float size);
    // The two-state sound switch both the game-over and pause dialogs carry: state 0 shows
    // sound on, state 1 sound off, chosen from the stored switch.
    static eng::RefPtr<eng::MenuItemToggle> makeSoundToggle(const eng::ccMenuCallback& callback);
    // Flips the stored sound switch; the click that follows is heard only when it was just
    // switched on.
    static void toggleSound();

    // A dialog fades in over this when it opens, and a finger's touch fades it over the other.
    static constexpr float kShowFadeSeconds = 0.5f;
    static constexpr float kTouchFadeSeconds = 0.2f;
    static constexpr int kDimAlpha = 144;
    static constexpr int kDimLayerTag = 10000;
    static constexpr int kContentLayerTag = 10001;
    static constexpr int kMenuTag = 10002;
    static constexpr int kContentZ = 200;
    static constexpr int kLabelZ = 600;
    static constexpr int kMenuZ = 700;

    std::string modeName;

private:
    eng::RefPtr<eng::EventListenerTouchOneByOne> touchListener;
};

// The full-screen plain layer that holds a dialog's banner content, so that it moves and fades
// as one (centred on the screen, cascading opacity).
eng::RefPtr<eng::Layer> makeDialogContentLayer();

// A red banner `height` points tall centred at y, with a border along each long edge: the
// no-move banner and the toast.
void addRedBanner(eng::Node* parent, float centreY, float height);
