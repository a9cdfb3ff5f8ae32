// The page across visits and tabs, in Debian's headless Chromium: the URL's values are checked
// before the game starts, one tab at a time owns the store, an odd entry where the store's
// record belongs is set aside, the frame loop rests when nothing moves, the loading screen
// speaks the page's language, and a loaded page plays offline and keeps its store.
//
//   node visits-test.js PAGE_DIR CHROMIUM OUT_DIR
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Browser, Checks, sleep } = require('./browser');
const { startServer } = require('./serve');

const [pageDir, chromium, outDir] = process.argv.slice(2);
if (!outDir) {
    console.error('usage: node visits-test.js PAGE_DIR CHROMIUM OUT_DIR');
    process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const DESIGN_WIDTH = 1080;
const QUERY = '?seed=7&lang=en&video=ready&ads=shown';

const checks = new Checks();
const check = (name, body) => checks.check(name, body);

// A point of the game's design space (1080 wide, y up from the bottom) on the page.
async function toPage(tab, x, y) {
    const box = await tab.canvasBox();
    const scale = box.width / DESIGN_WIDTH;
    return [box.x + x * scale, box.y + box.height - y * scale];
}

async function tap(tab, x, y) {
    const [px, py] = await toPage(tab, x, y);
    await tab.mouse('mousePressed', px, py);
    await tab.mouse('mouseReleased', px, py);
}

async function drag(tab, points) {
    const page = [];
    for (const [x, y] of points)
        page.push(await toPage(tab, x, y));
    await tab.mouse('mousePressed', ...page[0]);
    await sleep(200);
    for (const p of page.slice(1))
        await tab.mouse('mouseMoved', ...p);
    await sleep(100);
    await tab.mouse('mouseReleased', ...page[page.length - 1]);
}

// Into the square game and the tutorial's first drop (the vertical three into column 8).
async function playFirstDrop(tab) {
    await sleep(500);
    await tap(tab, 540, 720);
    await sleep(1000);
    await drag(tab, [[207, 462], [500, 560], [890, 684]]);
    await sleep(1000);
}

// The page's store as IndexedDB holds it, read from a tab of the same origin.
function storedRecords(tab) {
    return tab.evaluate(`new Promise((resolve, reject) => {
        const open = indexedDB.open('/data');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const db = open.result;
            if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve({}); return; }
            const all = {};
            const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
            cursor.onsuccess = () => {
                const c = cursor.result;
                if (!c) { db.close(); resolve(all); return; }
                const v = c.value;
                all[c.key] = { mode: v.mode, text: v.contents ? new TextDecoder().decode(v.contents) : null };
                c.continue();
            };
        };
    })`);
}

// Writes the store's record into the page's IndexedDB from a page of the origin that runs no
// game, so no tab holds the store meanwhile (the database exists after one visit).
async function plantStore(tab, origin, text) {
    await tab.navigate(`${origin}/icon.svg`);
    await tab.evaluate(`new Promise((resolve, reject) => {
        const open = indexedDB.open('/data');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const tx = open.result.transaction('FILE_DATA', 'readwrite');
            tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644,
                contents: new TextEncoder().encode(${JSON.stringify(text)}) }, '/data/UserDefault.json');
            tx.oncomplete = () => { open.result.close(); resolve(true); };
            tx.onerror = () => reject(tx.error);
        };
    })`);
}

async function storedGame(tab) {
    const record = (await storedRecords(tab))['/data/UserDefault.json'];
    return record && record.text ? JSON.parse(record.text) : null;
}

async function waitForSync(tab) {
    await tab.waitFor('window.tilmoran.syncedStore !== null && window.tilmoran.syncedStore === Module.readStoreFile()',
        'the store to reach IndexedDB');
}

async function main() {
    let server = await new Promise((resolve) => {
        const s = startServer(pageDir, 0, (port) => resolve({ s, port }));
    });
    const origin = `http://127.0.0.1:${server.port}`;
    const url = `${origin}/tilmoran.html${QUERY}`;
    const browser = await Browser.launch(chromium);
    // Counts the page's requests for animation frames, from before its own scripts run.
    await browser.client.Page.addScriptToEvaluateOnNewDocument({ source: `
        window.animationFrames = 0;
        const request = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (f) => { window.animationFrames++; return request(f); };` });
    try {
        await check('a URL value the game cannot take is refused, shown escaped', async () => {
            const cases = [
                ['?seed=%00', "Tilmoran could not start: ?seed= cannot be '\\u0000'"],
                ['?lang=zh%00', "Tilmoran could not start: ?lang= cannot be 'zh\\u0000'"],
                ['?lang=fr', "Tilmoran could not start: ?lang= wants en or zh, not 'fr'"],
                ['?seed=x%E2%80%AEy', "Tilmoran could not start: ?seed= cannot be 'x\\u202ey'"],
                ['?lang=en&seed=-1', "Tilmoran could not start: --seed wants a whole number from 0 to 4294967295, not '-1'"],
            ];
            for (const [query, expected] of cases) {
                await browser.navigate(`${origin}/tilmoran.html${query}`);
                const shown = await browser.waitFor(
                    "document.getElementById('status').style.display !== 'none' && document.getElementById('status').textContent",
                    `the problem with ${query}`);
                assert.strictEqual(shown, expected, query);
            }
            // The program itself refused the last one: nothing else started.
            assert.strictEqual(await browser.evaluate('window.tilmoran.firstFrameMs'), null);
            // The refusals are the page's own lines; the program's error line is expected.
            browser.errors = browser.errors.filter((e) => !/--seed wants/.test(e));
        });

        await check('the canvas takes the window\'s shape within the layout\'s range, centred outside it', async () => {
            const cases = [
                // window, canvas box (x, y, width, height) in CSS pixels
                [[390, 844], [0, 0, 390, 844]],     // a long phone: its own shape
                [[540, 960], [0, 0, 540, 960]],     // 9:16
                [[768, 1024], [0, 0, 768, 1024]],   // a 4:3 tablet
                [[1920, 1080], [555, 0, 810, 1080]], // landscape: the 3:4 box
                [[300, 800], [0, 75, 300, 650]],    // longer than 13:6
            ];
            try {
                for (const [[width, height], expected] of cases) {
                    await browser.client.Emulation.setDeviceMetricsOverride(
                        { width, height, deviceScaleFactor: 1, mobile: false });
                    await browser.navigate(url);
                    await browser.waitFor('window.tilmoran.firstFrameMs', `the menu at ${width} x ${height}`);
                    const box = await browser.canvasBox();
                    assert.deepStrictEqual([box.x, box.y, box.width, box.height], expected, `${width} x ${height}`);
                    const { data } = await browser.client.Page.captureScreenshot({ format: 'png' });
                    fs.writeFileSync(path.join(outDir, `visits-window-${width}x${height}.png`), Buffer.from(data, 'base64'));
                }
            } finally {
                await browser.client.Emulation.setDeviceMetricsOverride(
                    { width: 540, height: 960, deviceScaleFactor: 1, mobile: false });
            }
        });

        await check('the frame loop and the sound rest when nothing moves and start again on input', async () => {
            // A square game past its tutorial, so that the game screen is still too.
            await plantStore(browser, origin, JSON.stringify({
                find_key_playtimes1010: 3, launch_time: 1, key_board_info1010: '9,0,1,9,1,2,8,0,3',
                key_shape_info1010: '3,1,0,3,2,1,3,3,2', key_store_score1010: 120,
                key_store_refresh_time1010: 1, key_game_over1010: false }));
            await browser.navigate(url);
            await browser.waitFor('window.tilmoran.firstFrameMs', 'the menu');
            const frames = () => browser.evaluate('window.animationFrames');
            const assertResting = async (where) => {
                await sleep(1500);
                const resting = await frames();
                await sleep(1000);
                const later = await frames();
                assert.ok(later - resting <= 1, `${where} asked for ${later - resting} frames in a second at rest`);
                return later;
            };
            let count = await assertResting('the menu');
            await tap(browser, 540, 720);
            await browser.waitFor(`window.animationFrames > ${count}`, 'frames after a tap', 5);
            await browser.waitFor('JSON.parse(Module.readStoreFile()).find_key_playtimes1010 === 4',
                'the saved game to open', 5);
            count = await assertResting('the still game');
            await browser.screenshotCanvas(path.join(outDir, 'visits-still-game.png'));
            assert.strictEqual(await browser.evaluate('Module.SDL2.audioContext.state'), 'suspended',
                'the sound rests in silence');
            assert.strictEqual(await browser.evaluate('Module.tilmoranSoundRested'), true);
            // A tap on an empty cell wakes both.
            await tap(browser, 540, 1100);
            await browser.waitFor(`window.animationFrames > ${count}`, 'a frame after the tap', 5);
            await browser.waitFor("Module.SDL2.audioContext.state === 'running'",
                'the sound to start again', 5);
        });

        await check('a second tab on the same store says so and never writes it', async () => {
            await browser.navigate(`${origin}/icon.svg`);
            const first = await browser.openTab(url);
            try {
                await first.waitFor('window.tilmoran.firstFrameMs', 'the menu in the first tab');
                await waitForSync(first);
                await browser.navigate(url);
                const shown = await browser.waitFor("window.tilmoran.storeOwned === false && document.getElementById('status').textContent",
                    'the second tab to wait for the store');
                assert.strictEqual(shown, 'Tilmoran is open in another tab. Close it to play here.');
                // The first tab plays on; its saves are the only ones.
                await first.client.Page.bringToFront();
                await playFirstDrop(first);
                await waitForSync(first);
                const owner = JSON.parse(await first.evaluate('Module.readStoreFile()'));
                await sleep(500);
                assert.deepStrictEqual(await storedGame(browser), owner);
                assert.strictEqual(await browser.evaluate('window.tilmoran.firstFrameMs'), null);
                assert.strictEqual(await browser.evaluate('Module.readStoreFile()'), null, 'the second tab read no store');
                // Closing the first tab hands the store over with what it saved.
                browser.errors.push(...first.errors);
                await first.closeTab();
                await browser.client.Page.bringToFront();
                await browser.waitFor('window.tilmoran.firstFrameMs', 'the second tab to start', 30);
                const taken = JSON.parse(await browser.evaluate('Module.readStoreFile()'));
                assert.strictEqual(taken.launch_time, owner.launch_time + 1);
                assert.strictEqual(taken.find_key_playtimes1010, owner.find_key_playtimes1010);
            } finally {
                await first.closeTab().catch(() => {});
            }
        });

        await check('a folder where the store belongs is set aside and saving works again', async () => {
            // A page of the origin that runs no game, to plant the folder with no tab holding
            // the store.
            await browser.navigate(`${origin}/icon.svg`);
            await browser.evaluate(`new Promise((resolve, reject) => {
                const open = indexedDB.open('/data');
                open.onsuccess = () => {
                    const tx = open.result.transaction('FILE_DATA', 'readwrite');
                    const files = tx.objectStore('FILE_DATA');
                    files.put({ timestamp: new Date(), mode: 0o40755 }, '/data/UserDefault.json');
                    files.put({ timestamp: new Date(), mode: 0o100644, contents: new Uint8Array([123, 125]) },
                        '/data/UserDefault.json/inside');
                    files.put({ timestamp: new Date(), mode: 0o40755 }, '/data/UserDefault.json.tmp');
                    tx.oncomplete = () => { open.result.close(); resolve(true); };
                    tx.onerror = () => reject(tx.error);
                };
                open.onerror = () => reject(open.error);
            })`);
            await browser.navigate(url);
            await browser.waitFor('window.tilmoran.firstFrameMs', 'the menu over the odd store');
            await waitForSync(browser);
            const records = await storedRecords(browser);
            const record = records['/data/UserDefault.json'];
            assert.ok(record && record.text && JSON.parse(record.text).launch_time === 1,
                `the store is a file again: ${JSON.stringify(record)}`);
            const aside = Object.keys(records).filter((k) => /^\/data\/UserDefault\.json\.corrupt-\d{8}-\d{6}\/inside$/.test(k));
            assert.strictEqual(aside.length, 1, `the folder is kept aside: ${Object.keys(records)}`);
            assert.ok(!Object.keys(records).some((k) => k === '/data/UserDefault.json.tmp'), 'the temp folder is gone');
            // The next visit reads what this one saved.
            await browser.reload();
            await browser.waitFor('window.tilmoran.firstFrameMs', 'the menu after the reload');
            assert.strictEqual(JSON.parse(await browser.evaluate('Module.readStoreFile()')).launch_time, 2);
        });

        await check('the loading screen counts the bytes in the page\'s language', async () => {
            const { Network } = browser.client;
            await Network.enable();
            await Network.setCacheDisabled({ cacheDisabled: true });
            await Network.setBypassServiceWorker({ bypass: true });
            await Network.emulateNetworkConditions(
                { offline: false, latency: 150, downloadThroughput: 200 * 1024, uploadThroughput: 200 * 1024 });
            await browser.client.Page.navigate({ url: url.replace('lang=en', 'lang=zh') + '&fresh=1' });
            try {
                const shown = await browser.waitFor(`(() => { const e = document.getElementById('loading-text'), t = e ? e.textContent : '';
                    return /^正在加载… [0-9.]+ \\/ [0-9.]+ MB$/.test(t) && !/^正在加载… 0\\.0 /.test(t) && t; })()`,
                'the loading screen', 30);
                // Of the program, the English and the Chinese data, as the build wrote them down.
                const total = await browser.evaluate(
                    '(Object.values(window.TILMORAN_FILES).reduce((a, b) => a + b, 0) / 1048576).toFixed(1)');
                assert.strictEqual(/\/ ([0-9.]+) MB/.exec(shown)[1], total, shown);
                const { data } = await browser.client.Page.captureScreenshot({ format: 'png' });
                fs.writeFileSync(path.join(outDir, 'visits-loading.png'), Buffer.from(data, 'base64'));
            } finally {
                await Network.emulateNetworkConditions({ offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
                await Network.setCacheDisabled({ cacheDisabled: false });
                await Network.setBypassServiceWorker({ bypass: false });
            }
        });

        await check('a loaded page plays offline and keeps its store', async () => {
            await browser.navigate(url);
            await browser.waitFor('window.tilmoran.firstFrameMs', 'the menu');
            await browser.waitFor('navigator.serviceWorker.ready.then((r) => !!r.active)', 'the service worker');
            await waitForSync(browser);
            const online = JSON.parse(await browser.evaluate('Module.readStoreFile()'));
            // No network at all: the browser's emulation, and the server gone too.
            await browser.client.Network.emulateNetworkConditions(
                { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
            await new Promise((resolve) => server.s.close(resolve));
            await browser.reload();
            await browser.waitFor('window.tilmoran.firstFrameMs', 'the menu offline');
            await playFirstDrop(browser);
            await waitForSync(browser);
            const offline = JSON.parse(await browser.evaluate('Module.readStoreFile()'));
            assert.strictEqual(offline.launch_time, online.launch_time + 1);
            assert.strictEqual(offline.find_key_playtimes1010, (online.find_key_playtimes1010 || 0) + 1);
            await browser.reload();
            await browser.waitFor('window.tilmoran.firstFrameMs', 'the menu offline again');
            const again = JSON.parse(await browser.evaluate('Module.readStoreFile()'));
            assert.strictEqual(again.launch_time, offline.launch_time + 1);
            assert.strictEqual(again.find_key_playtimes1010, offline.find_key_playtimes1010);
            await browser.client.Network.emulateNetworkConditions(
                { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
        });

        await check('a new build takes over from the one the page kept', async () => {
            // A copy of the page on an origin of its own, "rebuilt" by giving it a new version.
            const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'tilmoran-page-'));
            for (const f of fs.readdirSync(pageDir))
                fs.copyFileSync(path.join(pageDir, f), path.join(copy, f));
            const other = await new Promise((resolve) => {
                const s = startServer(copy, 0, (port) => resolve({ s, port }));
            });
            try {
                const copyUrl = `http://127.0.0.1:${other.port}/tilmoran.html${QUERY}`;
                await browser.navigate(copyUrl);
                await browser.waitFor('window.tilmoran.firstFrameMs', 'the first build');
                await browser.waitFor('navigator.serviceWorker.ready.then((r) => !!r.active)', 'its worker');
                const first = await browser.evaluate('window.TILMORAN_VERSION');
                const next = 'rebuilt' + first;
                for (const f of ['tilmoran.html', 'sw.js']) {
                    const file = path.join(copy, f);
                    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').split(first).join(next));
                }
                // This visit still runs the kept build; the new one is fetched beside it and
                // replaces it.
                await browser.reload();
                await browser.waitFor('window.tilmoran.firstFrameMs', 'the kept build');
                await browser.waitFor(`caches.keys().then((k) => k.join() === 'tilmoran-${next}')`,
                    'the new build\'s cache alone', 30);
                await browser.reload();
                await browser.waitFor('window.tilmoran.firstFrameMs', 'the new build');
                assert.strictEqual(await browser.evaluate('window.TILMORAN_VERSION'), next);
            } finally {
                await new Promise((resolve) => other.s.close(resolve));
                fs.rmSync(copy, { recursive: true, force: true });
            }
        });

        await check('nothing went wrong on the console', async () => {
            // The picture the tests open to reach the origin's storage has no favicon.
            assert.deepStrictEqual(browser.errors.filter((e) => !/favicon\.ico/.test(e)), []);
        });
    } finally {
        await browser.close();
        server.s.close();
    }
    checks.finish();
}

main().catch((e) => {
    console.error(e);
    process.exit(1);
});
