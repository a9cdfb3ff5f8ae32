// Commits the store in a loop until killed; the crash test kills it at random moments.
//
// Every commit holds one generation: all values are derived from the counter, so a reader can
// tell a file that mixes two commits from one that is whole.
#include "engine/store/UserDefault.h"
#include "tests/engine/store/StoreGeneration.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    // Every commit written as soon as it is made, so that the kills land among writes.
    eng::UserDefault::setCommitWindow(std::chrono::milliseconds(0));
    eng::UserDefault::setDataFolder(argv[1]);
    eng::UserDefault* store = eng::UserDefault::getInstance();
    int counter = store->getIntegerForKey(kCounterKey, 0);
    bool told = false;
    for (;;) {
        ++counter;
        writeGeneration(*store, counter);
        // As the frames of the game do: each hands a snapshot to the writer thread and goes on;
        // the first waits for its write, so the kills land among writes.
        if (told) {
            eng::UserDefault::commitPending();
        } else {
            eng::UserDefault::commitAndWait();
        }
        if (!told) {
            // The parent starts its random wait only once a commit is known to run.
            const char ready = 'r';
            if (::write(STDOUT_FILENO, &ready, 1) != 1) {
                return 1;
            }
            told = true;
        }
    }
}
