// The page around the game: sizes the canvas, turns the URL into the program's flags, shows
// the loading screen while the program and its data arrive, routes the program's log lines to
// the console, wakes the resting frame loop on input, and shows what went wrong if the game
// cannot start.
'use strict';

(function () {
    // The layouts run from a 4:3 tablet to a 13:6 phone (the long backgrounds' shape): height
    // over width. A window of another shape gets the nearest of those, centred.
    var SHORTEST = 4 / 3, LONGEST = 13 / 6;
    var canvas = document.getElementById('canvas');
    var status = document.getElementById('status');
    var loading = document.getElementById('loading');

    // The game lays itself out once, for the shape it starts in; a window resized later shows
    // that shape as large as it fits.
    var shape = null;
    function fitCanvas() {
        var w = window.innerWidth, h = window.innerHeight;
        var ratio = shape || Math.min(LONGEST, Math.max(SHORTEST, h / w));
        var cssW = Math.floor(Math.min(w, h / ratio));
        var cssH = Math.floor(Math.min(h, cssW * ratio));
        canvas.style.width = cssW + 'px';
        canvas.style.height = cssH + 'px';
        return { width: cssW, height: cssH };
    }

    // Simplified Chinese is what the game's second language is; traditional-script locales
    // read the English texts.
    function browserLanguage() {
        var tag = (navigator.language || 'en').toLowerCase();
        var traditional = /^zh-(tw|hk|mo|hant)/.test(tag);
        return tag.indexOf('zh') === 0 && !traditional ? 'zh' : 'en';
    }

    var TEXTS = {
        en: { loading: 'Loading…', of: ' of ', otherTab: 'Tilmoran is open in another tab. Close it to play here.',
              noStart: 'Tilmoran could not start', stopped: 'Tilmoran stopped with an error (see the browser console).',
              offline: 'Tilmoran could not be loaded. Check the connection and reload.' },
        zh: { loading: '正在加载…', of: ' / ', otherTab: 'Tilmoran 已在另一个标签页中打开。关闭它即可在这里玩。',
              noStart: 'Tilmoran 无法启动', stopped: 'Tilmoran 出错停止了（请看浏览器控制台）。',
              offline: 'Tilmoran 无法加载。请检查网络后重新加载。' },
    };

    // Characters that cannot be shown as they are (controls, line and direction marks), as
    // escapes, so that a problem with a value says which value.
    function escaped(value) {
        return value.replace(/[\u0000-\u001f\u007f-\u009f\u200e\u200f\u2028-\u202e\u2066-\u2069]/g,
            function (c) { return '\\u' + ('000' + c.charCodeAt(0).toString(16)).slice(-4); });
    }

    // The URL's values are checked here before any reaches the program: its flags are C
    // strings, so a value with a NUL in it would arrive cut short ('zh' + NUL would run the
    // Chinese game without the Chinese package this page decides to load).
    var query = new URLSearchParams(window.location.search);
    var problem = null;
    query.forEach(function (value, name) {
        if (!problem && escaped(value) !== value)
            problem = '?' + escaped(name) + '= cannot be \'' + escaped(value) + '\'';
    });
    var language = query.has('lang') ? query.get('lang') : browserLanguage();
    if (!problem && !TEXTS.hasOwnProperty(language))
        problem = '?lang= wants en or zh, not \'' + escaped(language) + '\'';
    var text = TEXTS[TEXTS.hasOwnProperty(language) ? language : 'en'];
    document.documentElement.lang = language === 'zh' ? 'zh-Hans' : 'en';

    function programArguments(size) {
        var args = ['--size', size.width + 'x' + size.height, '--data', '/data', '--lang', language];
        ['seed', 'video', 'ads'].forEach(function (name) {
            if (query.has(name))
                args.push('--' + name, query.get(name));
        });
        return args;
    }

    function showProblem(line) {
        loading.style.display = 'none';
        status.textContent = line;
        status.style.display = '';
    }

    // --- the loading screen: bytes received of the program and its data ------------------
    // The build writes each file's size into the page (tilmoran.html); a page without them
    // counts what the server says.
    var sizes = window.TILMORAN_FILES || {};
    var downloads = language === 'zh' ? ['tilmoran.wasm', 'tilmoran.data', 'tilmoran-cn.data']
        : ['tilmoran.wasm', 'tilmoran.data'];
    var received = {}, totals = {};
    downloads.forEach(function (name) { received[name] = 0; totals[name] = sizes[name] || 0; });

    function megabytes(n) {
        return (n / 1048576).toFixed(1);
    }
    function showProgress() {
        var got = 0, total = 0;
        downloads.forEach(function (name) {
            got += received[name];
            total += Math.max(totals[name], received[name]);
        });
        document.getElementById('loading-bar').style.width = (total ? 100 * got / total : 0) + '%';
        document.getElementById('loading-text').textContent =
            text.loading + ' ' + megabytes(got) + text.of + megabytes(total) + ' MB';
    }

    // Reads one file to its end, counting its bytes as they arrive.
    function download(name) {
        return fetch(name).then(function (response) {
            if (!response.ok)
                throw new Error(name + ': ' + response.status);
            if (!totals[name] && !response.headers.get('Content-Encoding'))
                totals[name] = Number(response.headers.get('Content-Length')) || 0;
            if (!response.body || !response.body.getReader)
                return response.arrayBuffer().then(function (b) { received[name] = b.byteLength; showProgress(); return b; });
            var reader = response.body.getReader(), parts = [];
            function next() {
                return reader.read().then(function (step) {
                    if (step.done)
                        return;
                    parts.push(step.value);
                    received[name] += step.value.length;
                    showProgress();
                    return next();
                });
            }
            return next().then(function () {
                var bytes = new Uint8Array(received[name]), at = 0;
                parts.forEach(function (p) { bytes.set(p, at); at += p.length; });
                return bytes.buffer;
            });
        });
    }

    // --- the game ------------------------------------------------------------------------
    // The engine writes "[Tag] level: message" lines; the last error is what the page shows
    // when the game cannot start (a bad URL parameter, no WebGL).
    var lastError = '';
    function toConsole(line) {
        var m = /^\[[^\]]*\] (\w+): (.*)$/.exec(line);
        var level = m ? m[1] : 'info';
        if (level === 'error') {
            lastError = m[2];
            console.error(line);
        } else if (level === 'warning') {
            console.warn(line);
        } else {
            console.log(line);
        }
    }

    window.tilmoran = { firstFrameMs: null, storeSyncs: 0, syncedStore: null, inBackground: false,
                        storeOwned: null };
    if (problem) {
        showProblem(text.noStart + ': ' + problem);
        return;
    }
    var size = fitCanvas();
    shape = size.height / size.width;
    window.addEventListener('resize', fitCanvas);
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    showProgress();

    // The frame loop rests when nothing moves; what the player does starts it again. These
    // listeners see an event first; SDL's own queue it in the same dispatch, and the frame the
    // wake asks for reads it.
    function wake() {
        if (window.Module && Module.calledRun && Module._tilmoranWake)
            Module._tilmoranWake();
    }
    ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'mousedown', 'mousemove', 'mouseup',
        'touchstart', 'touchmove', 'touchend', 'touchcancel', 'wheel', 'keydown', 'keyup', 'resize',
        'focus', 'blur'].forEach(function (type) {
        window.addEventListener(type, wake, { capture: true, passive: true });
    });

    var packages = {};
    window.Module = {
        canvas: canvas,
        arguments: programArguments(size),
        print: toConsole,
        printErr: toConsole,
        // The downloads below hand their bytes to the module instead of it fetching them.
        getPreloadedPackage: function (name) {
            var bytes = packages[name];
            delete packages[name];
            return bytes;
        },
        onStoreOwned: function (owned) {
            window.tilmoran.storeOwned = owned;
            loading.style.display = owned ? '' : 'none';
            status.textContent = owned ? '' : text.otherTab;
            status.style.display = owned ? 'none' : '';
        },
        onFirstFrame: function (ms) {
            window.tilmoran.firstFrameMs = ms;
            loading.style.display = 'none';
            status.style.display = 'none';
            canvas.style.visibility = 'visible';
            canvas.focus();
        },
        onStoreSynced: function (synced) {
            window.tilmoran.storeSyncs++;
            window.tilmoran.syncedStore = synced;
        },
        onLifecycle: function (inBackground) { window.tilmoran.inBackground = inBackground; },
        onExit: function (code) {
            if (code !== 0)
                showProblem(text.noStart + (lastError ? ': ' + lastError : '.'));
        },
        onAbort: function () { showProblem(text.stopped); },
    };

    // Once loaded, the page plays without a network: a service worker keeps its files, in a
    // cache of this build's own. What this visit downloaded goes into it as it is, so the
    // worker need not fetch the big files a second time.
    var CACHE = window.TILMORAN_VERSION ? 'tilmoran-' + window.TILMORAN_VERSION : null;
    function keepForOffline(buffers) {
        if (!CACHE || !('serviceWorker' in navigator) || !window.caches)
            return Promise.resolve();
        return caches.open(CACHE).then(function (cache) {
            var kept = downloads.map(function (name, i) { return cache.put(name, new Response(buffers[i])); });
            if (language === 'zh')
                kept.push(cache.add('tilmoran-cn.js'));
            return Promise.all(kept);
        }).catch(function (e) { console.warn('Tilmoran: ' + e); });
    }
    // A new build's worker took over (sw.js): a page still loading loads that build.
    if ('serviceWorker' in navigator && navigator.serviceWorker.controller) {
        navigator.serviceWorker.addEventListener('controllerchange', function () {
            if (window.tilmoran.firstFrameMs === null)
                window.location.reload();
        });
    }
    function startWorker() {
        if (!('serviceWorker' in navigator))
            return;
        navigator.serviceWorker.register('sw.js').catch(function (e) {
            console.warn('Tilmoran: the page will not play offline (' + e + ')');
        });
    }

    Promise.all(downloads.map(download)).then(function (buffers) {
        keepForOffline(buffers).then(startWorker);
        Module.wasmBinary = buffers[0];
        downloads.slice(1).forEach(function (name, i) { packages[name] = buffers[i + 1]; });
        // The Chinese resources' package registers itself with the module before the game
        // starts, so it comes first; scripts added like this run in the order they were added.
        var scripts = language === 'zh' ? ['tilmoran-cn.js', 'tilmoran.js'] : ['tilmoran.js'];
        scripts.forEach(function (src) {
            var script = document.createElement('script');
            script.src = src;
            script.async = false;
            document.body.appendChild(script);
        });
    }, function (error) {
        console.warn('Tilmoran: ' + error);
        showProblem(text.offline);
    });

})();
