// Reads the store file itself (not through the engine), so a fault of the store's own reading
// cannot hide one of its writing.
#include "tests/support/StoreCheck.h"

#include "rules/BoardGeometry.h"
#include "rules/BoardLine.h"
#include "rules/GameRecord.h"
#include "rules/LineClear.h"
#include "rules/ShapeCatalogue.h"
#include "tests/support/AppHarness.h"
#include "tests/support/AutoPlayer.h"

#include <json/reader.h>

#include <filesystem>
#include <memory>
#include <set>

namespace testsupport {
namespace {

constexpr const char* kStoreFile = "UserDefault.json";

// One board's rules and the suffix of its store keys. The geometry and catalogue are references,
// so the objects behind them must outlive the Mode.
struct Mode {
    const char* name;
    const game::BoardGeometry& geometry;
    const game::ShapeCatalogue& catalogue;
    bool distinctTrayColours;
};

// The order here is the order in which checkDataFolder appends to `saved`, so callers that index
// the result depend on it.
std::vector<Mode> modes() {
    return {{"1010", game::getSquareGeometry(), game::getSquareCatalogue(), false},
            {"HEX", game::getHexGeometry(), game::getHexCatalogue(), true}};
}

// A missing key and a value of another type both read as empty text, which then counts as an empty
// record.
std::string text(const Json::Value& root, const std::string& key) {
    const Json::Value* v = root.find(key.data(), key.data() + key.size());
    return v && v->isString() ? v->asString() : std::string();
}

// A missing key, a value that is not a whole number and one outside the range of int all give the
// fallback.
int whole(const Json::Value& root, const std::string& key, int fallback) {
    const Json::Value* v = root.find(key.data(), key.data() + key.size());
    return v && v->isInt() ? v->asInt() : fallback;
}

bool flag(const Json::Value& root, const std::string& key) {
    const Json::Value* v = root.find(key.data(), key.data() + key.size());
    return v && v->isBool() && v->asBool();
}

} // namespace

// Works on the folder first, then the file, then each mode's records. Games are appended to
// `saved` without clearing it, and a store that does not parse returns early with nothing
// appended.
std::vector<std::string> checkDataFolder(const std::string& dataDir,
                                         std::vector<SavedGame>* saved) {
    std::vector<std::string> problems;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt") != std::string::npos)
            problems.push_back("the store was set aside as damaged: " + name);
    }
    const std::string path = dataDir + "/" + kStoreFile;
    // Starting from an empty object lets a folder with no store file pass through the same checks:
    // each mode then reads as an empty game with zero counts.
    Json::Value root(Json::objectValue);
    if (std::filesystem::exists(path)) {
        const std::string contents = readFile(path);
        Json::CharReaderBuilder builder;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        // Text can be valid JSON and still be, say, an array; the key lookups below need an
        // object.
        if (!reader->parse(contents.data(), contents.data() + contents.size(), &root, &errors) ||
            !root.isObject()) {
            problems.push_back("the store does not parse: " + errors);
            return problems;
        }
    }
    for (const Mode& mode : modes()) {
        const std::string where = std::string(mode.name) + ": ";
        SavedGame game;
        const std::string boardText = text(root, std::string("key_board_info") + mode.name);
        const std::vector<int> boardValues = game::decodeIntList(boardText);
        const std::vector<game::BoardRecordCell> cells =
            game::decodeBoardRecord(boardValues, mode.geometry);
        // A cell takes three numbers. Twelve values must decode to four cells; if only three come
        // back, 9 differs from 12 and the record is reported. A length that is not a multiple of
        // three can never match.
        if (boardValues.size() != cells.size() * 3)
            problems.push_back(where + "the board record holds values no board has: " + boardText);
        if (!cells.empty()) {
            game::Board board(mode.geometry);
            for (const game::BoardRecordCell& cell : cells)
                board.place(cell.row, cell.col, cell.colorType);
            for (const hexPosition& cell : mode.geometry.cells) {
                for (int direction : mode.geometry.clearDirections) {
                    const game::BoardLine line(mode.geometry, cell, direction);
                    // The same line is reached from every cell on it, so it is judged only from
                    // its first cell and reported once.
                    if (line.getCells().front() == cell && game::isLineFilled(board, line))
                        problems.push_back(where + "the saved board holds a completed line");
                }
            }
            // Set only for a record with cells; otherwise the board stays unset and compareResumed
            // skips the board comparison.
            game.board = board;
        }
        const std::string trayText = text(root, std::string("key_shape_info") + mode.name);
        const std::vector<int> trayValues = game::decodeIntList(trayText);
        const std::vector<game::TrayRecordPiece> pieces =
            game::decodeTrayRecord(trayValues, mode.catalogue);
        // The same count as for the board: three numbers for each piece, so two pieces need
        // exactly six values.
        if (trayValues.size() != pieces.size() * 3)
            problems.push_back(where + "the tray record holds values no tray has: " + trayText);
        std::set<int> colours;
        for (const game::TrayRecordPiece& piece : pieces) {
            game.tray[piece.slot] = game::TrayPiece{piece.shapeType, piece.colorType};
            colours.insert(piece.colorType);
        }
        // The set drops repeats: colours 2, 5 and 2 leave two entries for three pieces. An empty
        // tray passes, with zero on both sides.
        if (mode.distinctTrayColours && colours.size() != pieces.size())
            problems.push_back(where + "two saved tray pieces share a colour: " + trayText);
        game.score = whole(root, std::string("key_store_score") + mode.name, 0);
        // The best score and the refresh count are only checked for their sign; SavedGame does not
        // carry them.
        const int best = whole(root, std::string("plumtide_key_best_score") + mode.name, 0);
        const int refreshes = whole(root, std::string("key_store_refresh_time") + mode.name, 0);
        game.gameOver = flag(root, std::string("key_game_over") + mode.name);
        game.playTimes = whole(root, std::string("find_key_playtimes") + mode.name, 0);
        if (game.score < 0 || best < 0 || refreshes < 0 || game.playTimes < 0)
            problems.push_back(where + "a negative count or score");
        // A game is handed over even when problems were found in it, so `saved` keeps one entry
        // for each mode.
        if (saved)
            saved->push_back(game);
    }
    return problems;
}

// Compares what the scene shows with the saved values. Without a scene there is nothing to read,
// so that is the only problem returned.
std::vector<std::string> compareResumed(const AppHarness& harness, const SavedGame& saved) {
    std::vector<std::string> problems;
    const std::optional<PlayScene> scene = PlayScene::find(harness);
    if (!scene) {
        problems.push_back("no play scene to compare with the saved game");
        return problems;
    }
    const std::string where = std::string(scene->getGameName()) + " resumed: ";
    const game::Board board = scene->readBoard();
    if (saved.board) {
        for (const hexPosition& cell : board.getGeometry().cells) {
            if (board.getColorType(cell.row, cell.col) !=
                saved.board->getColorType(cell.row, cell.col)) {
                problems.push_back(where + "the board differs from the saved one at (" +
                                   std::to_string(cell.row) + "," + std::to_string(cell.col) + ")");
                // One differing cell is enough; going on could add a line for every cell of the
                // board.
                break;
            }
        }
    }
    if (scene->getScore() != saved.score)
        problems.push_back(where + "score " + std::to_string(scene->getScore()) + ", saved " +
                           std::to_string(saved.score));
    // The trays are compared only if some slot was saved with a piece. Then the whole tray must
    // match, empty slots included: a piece saved in one slot alone also requires the others to be
    // empty.
    bool trayWasSaved = false;
    for (const auto& piece : saved.tray)
        trayWasSaved = trayWasSaved || piece.has_value();
    if (trayWasSaved && scene->readTray() != saved.tray)
        problems.push_back(where + "the tray differs from the saved one");
    return problems;
}

} // namespace testsupport
