// The web page in a real browser: Debian's headless Chromium loads it from the local server,
// plays the square tutorial and three moves through real mouse and touch events (the first
// touch starts the sound), reloads, leaves the tab and comes back,
// and shows the same picture as the desktop program after the same input.
//
//   node page-test.js PAGE_DIR DESKTOP_PROGRAM CHROMIUM OUT_DIR
'use strict';

const assert = require('assert');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { Browser, Checks, sleep } = require('./browser');
const { startServer } = require('./serve');

const [pageDir, desktopProgram, chromium, outDir] = process.argv.slice(2);
if (!outDir) {
    console.error('usage: node page-test.js PAGE_DIR DESKTOP_PROGRAM CHROMIUM OUT_DIR');
    process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const DESIGN = { width: 1080, height: 1920 };
const QUERY = '?seed=8&lang=en&video=ready&ads=shown';
const script = fs.readFileSync(path.join(__dirname, 'journey.txt'), 'utf8');
// The saved game: the board, the tray, the score and what goes with them.
const GAME_KEYS = ['key_board_info1010', 'key_shape_info1010', 'key_store_score1010',
    'plumtide_key_best_score1010', 'key_game_over1010'];

const checks = new Checks();
const check = (name, body) => checks.check(name, body);

// Plays the desktop program's script in the page. Design units become CSS pixels of the
// canvas (origin bottom left there, top left here); "wait" lets real time pass, which is the
// page's game time. Drags from the fourth on use touch events, the others the mouse.
async function play(browser, text, shotDir) {
    const box = await browser.canvasBox();
    const toPage = (x, y) => [box.x + (x / DESIGN.width) * box.width,
        box.y + (1 - y / DESIGN.height) * box.height];
    let drags = 0, touch = false;
    for (const raw of text.split('\n')) {
        const line = raw.replace(/#.*/, '').trim();
        if (!line)
            continue;
        const [command, ...args] = line.split(/\s+/);
        const [x, y] = args.length === 2 ? toPage(Number(args[0]), Number(args[1])) : [0, 0];
        if (command === 'down') {
            touch = ++drags > 3;
            await (touch ? browser.touch('touchStart', x, y) : browser.mouse('mousePressed', x, y));
        } else if (command === 'move') {
            await (touch ? browser.touch('touchMove', x, y) : browser.mouse('mouseMoved', x, y));
        } else if (command === 'up') {
            await (touch ? browser.touch('touchEnd', x, y) : browser.mouse('mouseReleased', x, y));
        } else if (command === 'wait') {
            await sleep(Number(args[0]) * 1000);
        } else if (command === 'shot') {
            await browser.screenshotCanvas(path.join(shotDir, 'web-' + args[0]));
        } else {
            throw new Error(`the web test cannot play '${line}'`);
        }
    }
}

// The desktop program, headless, with the same script, seed and size; its shots land in
// OUT_DIR.
function playOnDesktop(text = script, lang = 'en') {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'tilmoran-desktop-'));
    const lines = text.replace(/^shot (\S+)$/mg, (m, f) => `shot ${path.join(outDir, 'desktop-' + f)}`);
    const scriptFile = path.join(data, 'journey.txt');
    fs.writeFileSync(scriptFile, lines);
    const run = spawnSync(desktopProgram, ['--headless', '--size', '540x960', '--seed', '8',
        '--lang', lang, '--video', 'ready', '--ads', 'shown', '--data', data, '--input', scriptFile],
    { encoding: 'utf8' });
    const store = fs.readFileSync(path.join(data, 'UserDefault.json'), 'utf8');
    fs.rmSync(data, { recursive: true, force: true });
    assert.strictEqual(run.status, 0, `the desktop program failed:\n${run.stderr}`);
    return JSON.parse(store);
}

// How many 10 x 10 pixel blocks of two pictures differ by more than a tenth in their mean
// colour. WebGL and SDL's software renderer filter, blend and smooth text a little
// differently, which averages out in a block; a cell, a piece or a digit that is not the
// same changes many blocks. CROP (WxH+X+Y) looks at a part only.
function differentBlocks(a, b, crop) {
    const blocks = (file) => execFileSync('convert', [file, ...(crop ? ['-crop', crop, '+repage'] : []),
        '-filter', 'Box', '-resize', '10%', '-depth', '8', 'rgb:-'], { maxBuffer: 1 << 24 });
    const x = blocks(a), y = blocks(b);
    assert.strictEqual(x.length, y.length, `${a} and ${b} are not the same size`);
    let count = 0;
    for (let i = 0; i < x.length; i += 3) {
        const d = Math.max(Math.abs(x[i] - y[i]), Math.abs(x[i + 1] - y[i + 1]), Math.abs(x[i + 2] - y[i + 2]));
        if (d > 25)
            count++;
    }
    return count;
}

function pick(store, keys) {
    return Object.fromEntries(keys.map((k) => [k, store[k]]));
}

async function readStore(browser) {
    // The copy to IndexedDB runs after each commit; the reload below must find it finished.
    await browser.waitFor('window.tilmoran.syncedStore === Module.readStoreFile()',
        'the store to reach IndexedDB');
    const text = await browser.evaluate('Module.readStoreFile()');
    assert.ok(text, 'the page has a store file');
    return JSON.parse(text);
}

function pageSizes() {
    const sizes = {};
    for (const f of ['tilmoran.html', 'page.js', 'tilmoran.js', 'tilmoran.wasm', 'tilmoran.data',
        'tilmoran-cn.js', 'tilmoran-cn.data']) {
        const raw = fs.readFileSync(path.join(pageDir, f));
        sizes[f] = { raw: raw.length, gzip: zlib.gzipSync(raw, { level: 9 }).length,
            brotli: zlib.brotliCompressSync(raw).length };
    }
    return sizes;
}

async function main() {
    const server = await new Promise((resolve) => {
        const s = startServer(pageDir, 0, (port) => resolve({ s, port }));
    });
    const url = `http://127.0.0.1:${server.port}/tilmoran.html${QUERY}`;
    const browser = await Browser.launch(chromium);
    const figures = { sizes: pageSizes() };
    let before = null;
    try {
        await check('the page loads and draws the menu', async () => {
            await browser.navigate(url);
            figures.firstFrameMs = await browser.waitFor('window.tilmoran.firstFrameMs',
                'the first drawn menu frame');
            const box = await browser.canvasBox();
            assert.deepStrictEqual([box.width, box.height], [540, 960], 'the canvas fills the 9:16 window');
            await browser.screenshotCanvas(path.join(outDir, 'web-menu.png'));
            // Browsers hold sound back until the player touches the page.
            assert.strictEqual(await browser.evaluate('Module.SDL2.audioContext.state'), 'suspended');
        });

        await check('the tutorial and three moves play through mouse and touch', async () => {
            await play(browser, script, outDir);
            before = await readStore(browser);
            // The page stops the browser's audio processing while it rests in silence.
            assert.ok(await browser.evaluate("Module.SDL2.audioContext.state === 'running' || Module.tilmoranSoundRested"),
                'the first touch starts the sound');
            // 200 for the tutorial's row, 760 for its column and row; the three moves clear nothing.
            assert.strictEqual(before.key_store_score1010, 960);
            assert.ok(before.key_board_info1010.split(',').length / 3 === 2 + 1 + 4 + 2,
                `the board holds the tutorial's two cells and the three pieces: ${before.key_board_info1010}`);
        });

        await check('the page shows what the desktop program shows after the same input', async () => {
            const desktopStore = playOnDesktop();
            assert.deepStrictEqual(pick(before, GAME_KEYS), pick(desktopStore, GAME_KEYS));
            const d = differentBlocks(path.join(outDir, 'web-after-moves.png'),
                path.join(outDir, 'desktop-after-moves.png'));
            figures.blocksDifferentFromDesktop = d;
            // One cell of the board covers 25 blocks, a whole wrong piece 75 or more, a label
            // drawn a little wider or narrower a few along its length.
            assert.ok(d <= 8, `${d} blocks of the page's picture differ from the desktop's`);
        });

        await check('a reload finds the same board, tray and score', async () => {
            await browser.reload();
            await browser.waitFor('window.tilmoran.firstFrameMs', 'the menu after the reload');
            const text = await browser.evaluate('Module.readStoreFile()');
            assert.ok(text, 'the store came back from IndexedDB');
            assert.deepStrictEqual(pick(JSON.parse(text), GAME_KEYS), pick(before, GAME_KEYS));
            await play(browser, 'wait 0.5\ndown 540 720\nup 540 720\nwait 2\nshot resumed.png\n', outDir);
            const d = differentBlocks(path.join(outDir, 'web-after-moves.png'),
                path.join(outDir, 'web-resumed.png'));
            assert.ok(d <= 2, `the resumed game looks different (${d} blocks)`);
        });

        await check('leaving the tab is the background, coming back the foreground', async () => {
            const { Target } = browser.client;
            const { targetId } = await Target.createTarget({ url: 'about:blank' });
            await Target.activateTarget({ targetId });
            await browser.waitFor('window.tilmoran.inBackground', 'the background');
            await Target.closeTarget({ targetId });
            await browser.client.Page.bringToFront();
            await browser.waitFor('!window.tilmoran.inBackground', 'the foreground');
            await sleep(500);
            await browser.screenshotCanvas(path.join(outDir, 'web-foreground.png'));
            const d = differentBlocks(path.join(outDir, 'web-after-moves.png'),
                path.join(outDir, 'web-foreground.png'));
            assert.ok(d <= 2, `the game came back different (${d} blocks)`);
        });

        await check('Escape leads from the game back to the menu', async () => {
            await browser.key('Escape', 'Escape', 27);
            await sleep(1000);
            await browser.screenshotCanvas(path.join(outDir, 'web-back.png'));
            // Above the banner strip, which the game leaves up on its way home.
            const d = differentBlocks(path.join(outDir, 'web-menu.png'),
                path.join(outDir, 'web-back.png'), '540x760+0+0');
            assert.ok(d <= 8, `the menu is not back (${d} blocks differ)`);
        });

        await check('closing the page in the middle of a move keeps the drop it made', async () => {
            // Back into the game, the horizontal three near the top, and the page goes away as
            // soon as the drop's commit has reached IndexedDB (a frame or two later), long
            // before the piece has settled.
            await play(browser, 'down 540 720\nup 540 720\nwait 1.5\ndown 540 462\nwait 0.2\n' +
                'move 500 900\nmove 390 1384\nwait 0.1\nup 390 1384\n', outDir);
            await browser.waitFor(`(JSON.parse(window.tilmoran.syncedStore || '{}').key_shape_info1010 || '${before.key_shape_info1010}')
                !== '${before.key_shape_info1010}'`, 'the drop to reach IndexedDB', 5);
            await browser.reload();
            await browser.waitFor('window.tilmoran.firstFrameMs', 'the menu after closing');
            const after = JSON.parse(await browser.evaluate('Module.readStoreFile()'));
            const cells = (store) => store.key_board_info1010.split(',').length / 3;
            assert.strictEqual(cells(after), cells(before) + 3, after.key_board_info1010);
            assert.notStrictEqual(after.key_shape_info1010, before.key_shape_info1010);
        });

        await check('?lang=zh loads the Chinese resources and shows the Chinese menu', async () => {
            await browser.navigate(url.replace('lang=en', 'lang=zh'));
            await browser.waitFor('window.tilmoran.firstFrameMs', 'the Chinese menu');
            await sleep(500);
            await browser.screenshotCanvas(path.join(outDir, 'web-menu-zh.png'));
            playOnDesktop('wait 0.5\nshot menu-zh.png\n', 'zh');
            const menus = [path.join(outDir, 'web-menu-zh.png'), path.join(outDir, 'desktop-menu-zh.png')];
            const d = differentBlocks(...menus, '540x760+0+0');
            assert.ok(d <= 8, `${d} blocks of the Chinese menu differ from the desktop's`);
            // The tagline under the title is the menu's one text.
            const tagline = differentBlocks(menus[0], path.join(outDir, 'web-menu.png'), '540x80+0+310');
            assert.ok(tagline > 10, `the Chinese tagline looks like the English one (${tagline} blocks)`);
        });

        await check('on a high-DPI screen the canvas has a pixel for every device pixel', async () => {
            await browser.client.Emulation.setDeviceMetricsOverride(
                { width: 800, height: 1000, deviceScaleFactor: 2, mobile: false });
            await browser.navigate(url);
            await browser.waitFor('window.tilmoran.firstFrameMs', 'the menu at twice the density');
            const [w, h, box] = await browser.evaluate(
                '[canvas.width, canvas.height, canvas.getBoundingClientRect().toJSON()]');
            // A 800 x 1000 window is squatter than the 4:3 tablet the layout goes down to: the
            // largest 3 x 4 box of it, centred.
            assert.deepStrictEqual([box.width, box.height, box.x], [750, 1000, 25]);
            assert.deepStrictEqual([w, h], [1500, 2000]);
        });

        await check('nothing went wrong on the console', async () => {
            assert.deepStrictEqual(browser.errors, []);
        });
    } finally {
        await browser.close();
        server.s.close();
    }
    fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
    console.log(`figures: ${JSON.stringify(figures)}`);
    checks.finish();
}

main().catch((e) => {
    console.error(e);
    process.exit(1);
});
