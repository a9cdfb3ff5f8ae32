// Runs inside the module before the program starts: the data folder is the browser's
// IndexedDB, read back in full before main() runs, so a reload resumes like a relaunch.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('tilmoran-store');
    FS.syncfs(true, function (error) {
        if (error)
            console.warn('Tilmoran: the saved game could not be read from the browser (' + error + ')');
        removeRunDependency('tilmoran-store');
    });
});

// The test and the page's own script read the store through this.
Module.readStoreFile = function () {
    try {
        return FS.readFile('/data/UserDefault.json', { encoding: 'utf8' });
    } catch (e) {
        return null;
    }
};
