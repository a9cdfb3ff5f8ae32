// The square and hex constants tables.
#include "rules/BoardRules.h"

#include "rules/GameNames.h"
#include "rules/TutorialData.h"

namespace game {
namespace {

bool isWithinSquareTolerance(float dx, float dy) {
    return dx >= -50.0f && dx <= 50.0f && dy >= -50.0f && dy <= 50.0f;
}

bool isWithinHexTolerance(float dx, float dy) {
    constexpr double kRadius = 57.5;
    const double x = dx;
    const double y = dy;
    // Squared lengths are compared, which saves a root. Row neighbours are 115 apart, so their
    // midpoint gives exactly 3306.25 on both sides and fails the strict test.
    return x * x + y * y < kRadius * kRadius;
}

BoardRules makeSquareRules() {
    BoardRules rules;
    rules.gameName = kGameName1010;
    rules.geometry = &getSquareGeometry();
    rules.catalogue = &getSquareCatalogue();
    rules.tutorial = &getTutorial1010();
    rules.isWithinDropTolerance = isWithinSquareTolerance;
    rules.singleShapeType = 0;
    // Each burst scales with the move: two lines cleared together make it worth 40, where a hex
    // burst stays at 60.
    rules.pointsPerBurstPerLine = 20;
    rules.pointsPerBurstFixed = 0;
    rules.matchLineDelay = 0.25;
    rules.secondsPerDistance = 0.06;
    rules.refillWhenEmptySlots = 3;
    rules.refillAvoidsTrayColours = false;
    rules.keepsStoredRefreshCount = true;
    // The values follow the field order of TrayLayoutConstants. All are floats, so a swapped pair
    // would still compile.
    rules.layout = {1080.0f, 540.0f, 333.0f, 333.0f, 166.0f, 166.0f, 333.0f};
    return rules;
}

BoardRules makeHexRules() {
    BoardRules rules;
    rules.gameName = kGameNameHex;
    rules.geometry = &getHexGeometry();
    rules.catalogue = &getHexCatalogue();
    rules.tutorial = &getTutorialHex();
    rules.isWithinDropTolerance = isWithinHexTolerance;
    rules.singleShapeType = 4;
    rules.pointsPerBurstPerLine = 0;
    rules.pointsPerBurstFixed = 60;
    rules.matchLineDelay = 0.15;
    rules.secondsPerDistance = 0.11;
    // One empty slot is enough, so pieces can still lie in the tray at a refill; that is what
    // makes avoiding their colours matter here.
    rules.refillWhenEmptySlots = 1;
    rules.refillAvoidsTrayColours = true;
    rules.keepsStoredRefreshCount = false;
    rules.layout = {931.0f, 465.0f, 340.0f, 300.0f, 170.0f, 150.0f, 300.0f};
    return rules;
}

} // namespace

const BoardRules& getSquareRules() {
    // Built on the first call and then shared, so the reference stays valid and the tables it
    // points to are fetched only when needed.
    static const BoardRules rules = makeSquareRules();
    return rules;
}

const BoardRules& getHexRules() {
    static const BoardRules rules = makeHexRules();
    return rules;
}

} // namespace game
