// The page around the game: sizes the canvas, turns the URL into the program's flags, routes
// its log lines to the console, and shows what went wrong if it cannot start.
'use strict';

(function () {
    // The game is laid out for a portrait phone: 1080 x 1920 design units.
    var ASPECT = 9 / 16;
    var canvas = document.getElementById('canvas');
    var status = document.getElementById('status');

    function fitCanvas() {
        var w = window.innerWidth, h = window.innerHeight;
        var cssW = Math.floor(Math.min(w, h * ASPECT));
        var cssH = Math.floor(cssW / ASPECT);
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

    var query = new URLSearchParams(window.location.search);
    var language = query.get('lang') || browserLanguage();

    function programArguments(size) {
        var args = ['--size', size.width + 'x' + size.height, '--data', '/data', '--lang', language];
        ['seed', 'video', 'ads'].forEach(function (name) {
            if (query.has(name))
                args.push('--' + name, query.get(name));
        });
        return args;
    }

    function showProblem(text) {
        status.textContent = text;
        status.style.display = '';
    }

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

    var size = fitCanvas();
    window.addEventListener('resize', fitCanvas);
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

    window.tilmoran = { firstFrameMs: null, storeSyncs: 0, syncedStore: null, inBackground: false };
    window.Module = {
        canvas: canvas,
        arguments: programArguments(size),
        print: toConsole,
        printErr: toConsole,
        onFirstFrame: function (ms) {
            window.tilmoran.firstFrameMs = ms;
            status.style.display = 'none';
            canvas.focus();
        },
        onStoreSynced: function (text) {
            window.tilmoran.storeSyncs++;
            window.tilmoran.syncedStore = text;
        },
        onLifecycle: function (inBackground) { window.tilmoran.inBackground = inBackground; },
        onExit: function (code) {
            if (code !== 0)
                showProblem('Tilmoran could not start' + (lastError ? ': ' + lastError : '.'));
        },
        onAbort: function () { showProblem('Tilmoran stopped with an error (see the browser console).'); },
    };

    // The Chinese resources' package registers itself with the module before the game starts,
    // so it comes first; scripts added like this run in the order they were added.
    var scripts = language === 'zh' ? ['tilmoran-cn.js', 'tilmoran.js'] : ['tilmoran.js'];
    scripts.forEach(function (src) {
        var script = document.createElement('script');
        script.src = src;
        script.async = false;
        document.body.appendChild(script);
    });
})();
