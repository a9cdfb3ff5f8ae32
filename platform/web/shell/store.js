// Runs inside the module before the program starts: the data folder is the browser's
// IndexedDB, read back in full before main() runs, so a reload resumes like a relaunch.
//
// Each commit copies the whole folder to IndexedDB, so two tabs playing on one store would
// overwrite each other's games. One tab at a time owns the store, through a Web Lock held for
// as long as the tab lives; another tab waits, says so on the page, and neither reads nor
// writes the store until the owner is closed (then it starts on what the owner saved).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    var STORE_LOCK = 'tilmoran-store';
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('tilmoran-store');

    function load() {
        FS.syncfs(true, function (error) {
            if (error)
                console.warn('Tilmoran: the saved game could not be read from the browser (' + error + ')');
            Module.setAsideOddStoreEntries();
            removeRunDependency('tilmoran-store');
        });
    }

    // The lock is let go when the tab goes away, never before.
    function own() {
        load();
        return new Promise(function () {});
    }

    if (!navigator.locks) {
        // Web Locks exist only on secure pages (https, or this machine): a page served over
        // plain http elsewhere still plays, unguarded.
        console.warn('Tilmoran: this browser cannot keep a second tab from writing the saved game');
        load();
        return;
    }
    navigator.locks.request(STORE_LOCK, { ifAvailable: true }, function (lock) {
        if (lock)
            return own();
        if (Module.onStoreOwned)
            Module.onStoreOwned(false);
        navigator.locks.request(STORE_LOCK, function () {
            if (Module.onStoreOwned)
                Module.onStoreOwned(true);
            return own();
        });
        return undefined;
    });
});

// Something other than a file where the store's record or its temporary file belongs (a
// folder an old page or a damaged profile left) would stop every later save, and the player
// has no way to remove it from IndexedDB: it is moved aside under the name a damaged record
// is kept under, and the game starts empty.
Module.setAsideOddStoreEntries = function () {
    var stamp = new Date().toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15);
    ['/data/UserDefault.json', '/data/UserDefault.json.tmp'].forEach(function (path) {
        var node;
        try {
            node = FS.lstat(path);
        } catch (e) {
            return; // nothing there
        }
        if (FS.isFile(node.mode))
            return;
        var aside = path + '.corrupt-' + stamp;
        for (var n = 2; FS.analyzePath(aside).exists; n++)
            aside = path + '.corrupt-' + stamp + '-' + n;
        try {
            FS.rename(path, aside);
            console.warn('Tilmoran: ' + path + ' was not a file; kept it as ' + aside + ' and started empty');
        } catch (e) {
            console.warn('Tilmoran: ' + path + ' is not a file and could not be moved aside (' + e + ')');
        }
    });
};

// The test and the page's own script read the store through this.
Module.readStoreFile = function () {
    try {
        return FS.readFile('/data/UserDefault.json', { encoding: 'utf8' });
    } catch (e) {
        return null;
    }
};
