// The game-over dialog's best score and its record: the best under the score, and "New best!"
// with the score counting up only for a game that raised the best itself.
#include "tests/dialogs/DialogJourney.h"

#include "engine/label/Label.h"
#include "services/LanUtils.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace dialogtest {
namespace {

std::string bestKey(BoardKind board) {
    return "plumtide_key_best_score" + Journey::gameName(board);
}

eng::Label* scoreLabel(LevelCompleteDialog* dialog) {
    eng::Node* content = dialog->getChildByTag(10001);
    return content ? content->getChildByTag<eng::Label>(LevelCompleteDialog::kScoreLabelTag)
                   : nullptr;
}
eng::Label* bestLabel(LevelCompleteDialog* dialog) {
    return dialog->getChildByTag<eng::Label>(LevelCompleteDialog::kBestLabelTag);
}
eng::Label* recordLabel(LevelCompleteDialog* dialog) {
    return dialog->getChildByTag<eng::Label>(LevelCompleteDialog::kNewBestLabelTag);
}

LevelCompleteDialog* waitForGameOver(Journey& j, double limit = 4.0) {
    for (int frame = 0; frame < static_cast<int>(limit * 60) + 1; ++frame) {
        if (auto* dialog = findDialog<LevelCompleteDialog>(j)) {
            return dialog;
        }
        j.step();
    }
    return findDialog<LevelCompleteDialog>(j);
}

// What the dialog shows once its flourish, if any, is over.
void expectSettled(Journey& j, LevelCompleteDialog* dialog, int score, int best, bool record) {
    j.advance(LevelCompleteDialog::kRecordShownSeconds + 0.1);
    ASSERT_NE(scoreLabel(dialog), nullptr);
    ASSERT_NE(bestLabel(dialog), nullptr);
    ASSERT_NE(recordLabel(dialog), nullptr);
    EXPECT_EQ(scoreLabel(dialog)->getString(), std::to_string(score));
    EXPECT_EQ(bestLabel(dialog)->getString(), "BEST " + std::to_string(best));
    EXPECT_EQ(recordLabel(dialog)->isVisible(), record);
    EXPECT_EQ(dialog->isNewBest(), record);
    if (record) {
        EXPECT_EQ(recordLabel(dialog)->getString(), "New best!");
        EXPECT_FLOAT_EQ(recordLabel(dialog)->getScale(), 1.0f);
    }
}

// A stuck game that is over as soon as its banner has gone, with the best of earlier games.
struct StuckCase {
    const char* name;
    BoardKind board;
    int score; // stored with the stuck game
    int storedBest;
    int shownBest;
    bool record;
};
void PrintTo(const StuckCase& c, std::ostream* out) {
    *out << c.name;
}

class GameOverBest : public ::testing::TestWithParam<StuckCase> {};

TEST_P(GameOverBest, ShowsTheBestAndARecordOnlyWhenTheGameHoldsIt) {
    const StuckCase& c = GetParam();
    LaunchOptions options = stuckGame(c.board, 0);
    options.ints["key_store_score" + Journey::gameName(c.board)] = c.score;
    options.ints[bestKey(c.board)] = c.storedBest;
    Journey j(options);
    LevelCompleteDialog* dialog = waitForGameOver(j);
    ASSERT_NE(dialog, nullptr);
    if (c.record && c.score > 0) {
        // The flourish: the score starts from nothing and counts up to its value.
        EXPECT_LT(std::stoi(scoreLabel(dialog)->getString()), c.score);
        EXPECT_LT(recordLabel(dialog)->getScale(), 1.0f);
    }
    expectSettled(j, dialog, c.score, c.shownBest, c.record);
    EXPECT_EQ(dialog->getScore(), c.score);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverBest,
    ::testing::Values(
        // The game was left holding the best (its points had raised it), and ends so.
        StuckCase{"ResumedAboveTheOldBest", BoardKind::Square, 340, 100, 340, true},
        StuckCase{"ResumedAboveTheOldBestHex", BoardKind::Hex, 340, 0, 340, true},
        StuckCase{"UnderTheBest", BoardKind::Square, 340, 18840, 18840, false},
        StuckCase{"UnderTheBestHex", BoardKind::Hex, 340, 18840, 18840, false},
        // Nothing ever scored: the best reads 0 and nothing is celebrated.
        StuckCase{"NothingEverScored", BoardKind::Square, 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The best raised by the points of this game's own clears, or only equalled by them.
TEST(GameOverBest, OnlyAGameThatBeatsTheBestWithItsClearsSetsARecord) {
    struct Case {
        int storedBest;
        bool record;
    };
    // Row 0 full but for its last cell; a single in slot 0 completes it: ten bursts of 20.
    std::vector<hexPosition> row;
    for (int col = 0; col < 9; ++col) {
        row.push_back({0, col});
    }
    constexpr int kBefore = 60;
    constexpr int kAfter = kBefore + 200;
    for (const Case& c : {Case{kAfter - 1, true}, Case{kAfter, false}, Case{50000, false}}) {
        SCOPED_TRACE("best " + std::to_string(c.storedBest));
        LaunchOptions options = Journey::resumed(BoardKind::Square, gametest::boardRecord(row),
                                                 "0,1,0,1,2,1,3,3,2", kBefore);
        options.ints[bestKey(BoardKind::Square)] = c.storedBest;
        Journey j(options);
        ASSERT_TRUE(j.dragSlotTo(0, {0, 9}));
        j.advance(2.0);
        ASSERT_EQ(j.score(), kAfter);
        j.square()->showGameOver();
        LevelCompleteDialog* dialog = findDialog<LevelCompleteDialog>(j);
        ASSERT_NE(dialog, nullptr);
        expectSettled(j, dialog, kAfter, std::max(kAfter, c.storedBest), c.record);
    }
}

// The Chinese texts of both labels.
TEST(GameOverBest, SpeaksChinese) {
    LaunchOptions options = stuckGame(BoardKind::Square, 0);
    options.ints[bestKey(BoardKind::Square)] = 100;
    options.chineseSimplified = true;
    Journey j(options);
    LevelCompleteDialog* dialog = waitForGameOver(j);
    ASSERT_NE(dialog, nullptr);
    j.advance(LevelCompleteDialog::kRecordShownSeconds + 0.1);
    EXPECT_EQ(bestLabel(dialog)->getString(), "最高分 340");
    EXPECT_EQ(recordLabel(dialog)->getString(), "新纪录！");
    EXPECT_TRUE(recordLabel(dialog)->isVisible());
}

// The peek still shows the board while the record is celebrated, and the flourish goes on
// under the finger.
TEST(GameOverBest, ThePeekFadesTheRecordWithTheDialog) {
    LaunchOptions options = stuckGame(BoardKind::Square, 0);
    options.ints[bestKey(BoardKind::Square)] = 100;
    Journey j(options);
    LevelCompleteDialog* dialog = waitForGameOver(j);
    ASSERT_NE(dialog, nullptr);
    j.advance(0.6);
    j.harness().touchDown(emptySpot());
    j.advance(0.5);
    EXPECT_EQ(dialog->getOpacity(), 0);
    EXPECT_EQ(recordLabel(dialog)->getDisplayedOpacity(), 0);
    j.harness().touchUp(emptySpot());
    j.advance(0.5);
    EXPECT_EQ(dialog->getOpacity(), 255);
    EXPECT_EQ(scoreLabel(dialog)->getString(), "340");
    EXPECT_FLOAT_EQ(recordLabel(dialog)->getScale(), 1.0f);
}

} // namespace
} // namespace dialogtest
