// What a clear looks and sounds like: bursts with points labels and particle puffs in a wave
// from the placed piece, and the praise for clearing two or more lines.
#include "game/scene/BoardGameScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/label/Label.h"
#include "engine/label/LabelBMFont.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "game/scene/PlayScenePreload.h"
#include "rules/LineClear.h"
#include "rules/ShapeCatalogue.h"
#include "services/FindUtils.h"
#include "services/SoundUtils.h"
#include "services/Utils.h"

#include <algorithm>

namespace game {

// Delays one burst by its distance from the placed piece, which makes the wave. With 0.05 seconds
// per distance, distance 4 and a base delay of 0.1 would give 0.3 s. The values are captured by
// copy because the callback runs long after this call has returned.
template <class Views>
void BoardGameScene<Views>::doCrushEffectAt(eng::Vec2 position, int colorType, int distance,
                                            float baseDelay, int lines) {
    const double delay = distance * rules.secondsPerDistance + static_cast<double>(baseDelay);
    runAction(eng::Sequence::create(eng::DelayTime::create(static_cast<float>(delay)),
                                    eng::CallFunc::create([this, position, colorType, lines] {
                                        doCrushEffect(position, colorType, lines);
                                    })));
}

// Pays out the points of one burst when it is seen, not when the line is cleared: they leave
// pendingPoints and enter the score together. The label and the puff are decoration, and each is
// skipped on its own if it cannot be created.
template <class Views>
void BoardGameScene<Views>::doCrushEffect(eng::Vec2 position, int colorType, int lines) {
    const int points = getPointsPerBurst(rules, lines);
    // The floor at 0 limits only the pending amount. With 30 pending and a burst of 40, pending
    // becomes 0 while the score still gains 40.
    state.pendingPoints = std::max(0, state.pendingPoints - points);
    addScore(points);

    eng::RefPtr<eng::Label> label = eng::Label::createWithTTF(
        eng::TTFConfig(Utils::getFont(), PlayScenePreload::kPointsLabelFontSize),
        Utils::convertToString(points));
    if (label) {
        const ColorRgb rgb = getColorTypeRgb(colorType);
        label->setColor(eng::Color3B(rgb.r, rgb.g, rgb.b));
        label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        label->setPosition(position);
        FindUtils::addStrokeForLabel(label);
        view.effectsLayer->addChild(label);

        // The actions in this list run side by side after a 0.8 s wait. The fade is the longest at
        // 0.4 s, so the label is removed after about 1.2 s.
        std::vector<eng::FiniteTimeAction*> rise{
            eng::MoveTo::create(0.3f, eng::Vec2(position.x, position.y + 30)),
            eng::FadeOut::create(0.4f)};
        // Declared outside the if because rise holds only raw pointers: this reference keeps the
        // scale action alive until Spawn::create receives the list.
        eng::RefPtr<eng::ScaleTo> grow;
        if (layout.burstLabelEndScale != 1.0f) {
            grow = eng::ScaleTo::create(0.3f, layout.burstLabelEndScale);
            rise.insert(rise.begin() + 1, grow.get());
        }
        // The callback captures a raw pointer. A RefPtr would make the label's own action hold the
        // label, a cycle that lasts until the action is gone.
        eng::Node* node = label.get();
        label->runAction(
            eng::Sequence::create(eng::DelayTime::create(0.8f), eng::Spawn::create(rise),
                                  eng::CallFunc::create([this, node] { removeAnimation(node); })));
    }

    // The colour number names the file, so colour 3 loads particle/3.plist.
    eng::RefPtr<eng::ParticleSystemQuad> puff =
        eng::ParticleSystemQuad::create("particle/" + Utils::convertToString(colorType) + ".plist");
    if (puff) {
        puff->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        puff->setPosition(position);
        view.effectsLayer->addChild(puff);
        eng::Node* node = puff.get();
        // The puff goes after a fixed 2 s, whether or not its particles have finished.
        puff->runAction(
            eng::Sequence::create(eng::DelayTime::create(2.0f),
                                  eng::CallFunc::create([this, node] { removeAnimation(node); })));
    }
}

// Brings everything that depends on the board up to date after a cell has gone: the stored board,
// the look of the held pieces and the line glow. It works from the whole board, not from the cell
// it is given.
template <class Views> void BoardGameScene<Views>::removeHex(Cell*) {
    saveBoardInfoToDisk();
    // Pieces that fit now that the cell is gone lose their grey look at once.
    solutionCheckForShapes();
    // A line a held piece would complete may have lost this cell: its place is looked at again,
    // without waiting for the finger to move.
    if (!input.glowFor.empty()) {
        // The list is moved into a local so that it stays intact whatever updateLineGlow does to
        // input.glowFor. A moved-from vector has no guaranteed content, hence the explicit clear.
        const std::vector<hexPosition> covered = std::move(input.glowFor);
        input.glowFor.clear();
        updateLineGlow(covered);
    }
}

// Runs as the last step of the node's own sequence. The parent's reference is dropped here, so the
// node may be destroyed and the pointer must not be used afterwards.
template <class Views> void BoardGameScene<Views>::removeAnimation(eng::Node* node) {
    node->removeFromParentAndCleanup(true);
}

// Line counts without praise show and play nothing. Otherwise the sound plays even if the glow or
// the word could not be created.
template <class Views> void BoardGameScene<Views>::playSoundBonus(int lines) {
    const std::optional<Praise> praise = getPraise(lines);
    if (!praise) {
        return;
    }

    eng::RefPtr<eng::Sprite> glow = eng::Sprite::create("effectrow2.png");
    if (glow) {
        glow->setBlendMode(eng::BlendMode::OneOne);
        glow->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        glow->setPosition(540, 590);
        glow->setOpacity(0);
        glow->setScale(1.6f);
        view.effectsLayer->addChild(glow, 700);
        // 0.1 + 0.9 + 0.2 s makes 1.2 s, the same as the word's 1.0 + 0.2 s below, so both vanish
        // together. Change the two timings as a pair.
        glow->runAction(
            eng::Sequence::create(eng::FadeIn::create(0.1f), eng::DelayTime::create(0.9f),
                                  eng::FadeOut::create(0.2f), eng::RemoveSelf::create()));
    }

    eng::RefPtr<eng::LabelBMFont> word =
        eng::LabelBMFont::create(praise->text, "font/baloo.fnt", eng::TextHAlignment::LEFT, 0);
    if (word) {
        word->setBMFontSize(static_cast<float>(praise->fontSize));
        word->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        word->setPosition(540, 540);
        view.effectsLayer->addChild(word, 800);
        // The move and the scale end at 0.4 s, but Spawn lasts as long as its longest member, so
        // RemoveSelf waits for the fade to end at 1.2 s.
        word->runAction(eng::Sequence::create(
            eng::Spawn::create(
                eng::EaseBackOut::create(eng::MoveTo::create(0.4f, eng::Vec2(540, 590))),
                eng::EaseElasticOut::create(eng::ScaleTo::create(0.4f, 1.8f), 0.3f),
                eng::Sequence::create(eng::DelayTime::create(1.0f), eng::FadeOut::create(0.2f))),
            eng::RemoveSelf::create()));
    }
    SoundUtils::playBonus(praise->bonusSound);
}

// The member templates are defined in this .cpp, so other translation units can link to them only
// through these explicit instantiations. A new member here needs its own line.
#define TILMORAN_INSTANTIATE(V)                                                                    \
    template void BoardGameScene<V>::doCrushEffectAt(eng::Vec2, int, int, float, int);             \
    template void BoardGameScene<V>::doCrushEffect(eng::Vec2, int, int);                           \
    template void BoardGameScene<V>::removeHex(V::Cell*);                                          \
    template void BoardGameScene<V>::removeAnimation(eng::Node*);                                  \
    template void BoardGameScene<V>::playSoundBonus(int);
TILMORAN_INSTANTIATE(SquareViews)
TILMORAN_INSTANTIATE(HexViews)
#undef TILMORAN_INSTANTIATE

} // namespace game
