// Tutorial boards and steps. Each board is laid out so that the step's piece, dropped on the
// step's targets, completes lines: the second square step completes a row and a column at once.
#include "rules/TutorialData.h"

namespace game {
namespace {

constexpr hexPosition kSquareStep0[] = {{1, 8}, {2, 8}, {3, 8}};
constexpr hexPosition kSquareStep1[] = {{2, 9}, {3, 9}, {4, 7}, {4, 8}, {4, 9}};

constexpr hexPosition kHexStep0[] = {{2, 2}, {2, 4}, {2, 6}, {2, 8}};
constexpr hexPosition kHexStep1[] = {{3, 15}, {4, 12}, {4, 14}, {4, 16}};

} // namespace

const Tutorial& getTutorial1010() {
    static const Tutorial tutorial{
        "2,0,1,2,2,2,2,4,3,2,5,4,9,9,5,8,9,6,7,9,6,6,9,5,2,6,4,2,3,3,2,1,2,0,9,1,5,9,5,1,9,6,2,7,"
        "4,2,9,1,4,0,2,4,1,3,4,2,3,4,6,5,4,5,6,4,4,4,4,3,2",
        {{{4, 1, 0}, {16, 2, 1}}},
        {{
            {0, 0, kSquareStep0, {2, 8}, 200.0f},
            {1, 1, kSquareStep1, {4, 9}, 300.0f},
            {2, -1, {}, {0, 0}, 100.0f},
        }},
    };
    return tutorial;
}

const Tutorial& getTutorialHex() {
    static const Tutorial tutorial{
        "5,1,1,4,2,2,3,3,3,1,5,4,0,6,5,8,10,5,7,11,4,6,12,4,5,13,3,8,12,4,7,13,3,6,14,2,5,15,3,2,"
        "14,5,1,13,4,0,12,6",
        {{{1, 1, 0}, {15, 2, 1}}},
        {{
            {0, 0, kHexStep0, {2, 4}, 200.0f},
            {1, 1, kHexStep1, {4, 16}, 300.0f},
            {2, -1, {}, {0, 0}, 100.0f},
        }},
    };
    return tutorial;
}

} // namespace game
