// Every text of the game in the page at the pixel densities phones have and on a large screen,
// in both languages: the menu, the tutorial's panels, every dialog, the host's placeholders.
// Each screen is reached through the same input in the page (headless Chromium with the
// device's metrics) and in the desktop program at the canvas's pixel size; every text's area
// must look like the desktop's, and the page must log no error.
//
//   node text-test.js PAGE_DIR DESKTOP_PROGRAM CHROMIUM OUT_DIR VIEWPORT
//
// VIEWPORT is one of the names in VIEWPORTS.
'use strict';

const assert = require('assert');
const { execFile, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Browser, Checks, sleep } = require('./browser');
const { designFor, places, areas } = require('./layout');
const { startServer } = require('./serve');

const [pageDir, desktopProgram, chromium, outRoot, viewportName] = process.argv.slice(2);
const VIEWPORTS = {
    'phone-dpr1': { width: 390, height: 844, deviceScaleFactor: 1, mobile: true },
    'phone-dpr2': { width: 390, height: 844, deviceScaleFactor: 2, mobile: true },
    'phone-dpr3': { width: 390, height: 844, deviceScaleFactor: 3, mobile: true },
    'screen-1080p': { width: 1920, height: 1080, deviceScaleFactor: 1, mobile: false },
};
const viewport = VIEWPORTS[viewportName];
if (!viewport) {
    console.error('usage: node text-test.js PAGE_DIR DESKTOP_PROGRAM CHROMIUM OUT_DIR ' +
        Object.keys(VIEWPORTS).join('|'));
    process.exit(2);
}
const outDir = path.join(outRoot, viewportName);
fs.mkdirSync(outDir, { recursive: true });

// Scripts and areas are in design units of the layout the game picks for the canvas's shape
// (layout.js): touches with y up from the bottom (as the desktop program's scripts have them),
// areas as x, y from the top left, width, height.

// A square board full but for one cell, three pieces that fit nowhere, one refresh left: the
// no-move banner, the revive offer and game over follow.
function stuckStore() {
    const cells = [];
    for (let row = 0; row < 10; ++row)
        for (let col = 0; col < 10; ++col)
            if (row !== 5 || col !== 5)
                cells.push(row, col, 1 + ((row + col) % 6));
    return {
        find_key_playtimes1010: 3, launch_time: 1, key_board_info1010: cells.join(','),
        key_shape_info1010: '3,1,0,3,2,1,3,3,2', key_store_score1010: 1234,
        key_store_refresh_time1010: 1, key_game_over1010: false,
    };
}

const at = ({ x, y }) => `${Math.round(x)} ${Math.round(y)}`;
const tap = (point) => `down ${at(point)}\nup ${at(point)}\n`;
// A tray piece dragged onto the board through a point on the way (a relay from the slot).
function drag(from, relay, to) {
    const via = { x: from.x + relay.x, y: from.y + relay.y };
    return `down ${at(from)}\nwait 0.2\nmove ${at(via)}\nmove ${at(to)}\nwait 0.1\nup ${at(to)}\n`;
}

// Each session starts the page afresh on its store; "shot NAME" lines name the screens, whose
// text areas are compared. Shots are taken where nothing moves over the texts. The touches and
// areas are those of the layout the canvas gets (play(design)).
const SESSIONS = [
    {
        name: 'tutorial', store: null,
        play: (p, a) => ({
            script: 'wait 1\nshot menu\n' + tap(p.squareButton) + 'wait 1\nshot guide-1\n' +
                drag(p.traySlot(0), { x: 293, y: 98 }, p.guideDrops[0]) + 'wait 3\nshot guide-2\n' +
                drag(p.traySlot(1), { x: 160, y: 138 }, p.guideDrops[1]) + 'wait 4\nshot welcome\n',
            areas: {
                'menu': [a.menu],
                'guide-1': [a.guide1, a.banner],
                'guide-2': [a.guide2],
                'welcome': [a.welcome],
            },
        }),
    },
    {
        // The no-move banner, the revive offer, the video placeholder, the toast, the pause menu.
        name: 'revive', store: stuckStore(),
        play: (p, a) => ({
            script: 'wait 0.5\n' + tap(p.squareButton) + 'wait 1.5\nshot no-move\nwait 2.5\n' +
                'shot revive\n' + tap(p.reviveWatch) + 'wait 1.5\nshot video\nwait 2.1\n' +
                'shot toast\nwait 1.5\n' + tap(p.pauseButton) + 'wait 1\nshot pause\n',
            areas: {
                'no-move': [a.noMove],
                'revive': [a.revive],
                'video': [a.video],
                'toast': [a.toast],
                'pause': [a.pause],
            },
        }),
    },
    {
        // The offer declined: the interstitial placeholder, then game over.
        name: 'game-over', store: stuckStore(),
        play: (p, a) => ({
            script: 'wait 0.5\n' + tap(p.squareButton) + 'wait 4\n' + tap(p.reviveClose) +
                'wait 0.6\nshot interstitial\nwait 2.5\nshot game-over\n',
            areas: {
                'interstitial': [a.interstitial],
                'game-over': [a.gameOver],
            },
        }),
    },
    {
        // The rating prompt, on the fourth game of the third launch.
        name: 'vote', store: { launch_time: 2, find_key_playtimes1010: 3 },
        play: (p, a) => ({
            script: 'wait 0.5\n' + tap(p.squareButton) + 'wait 1.5\nshot vote\n',
            areas: { 'vote': [a.vote] },
        }),
    },
];

const checks = new Checks();
const check = (name, body) => checks.check(name, body);

// The script in the page, through the mouse; shots are of the canvas in device pixels. A
// design point is where the game's view puts it in the canvas's pixels (`design.scale` of them
// to a unit, y down from the design's top), then brought to the page's CSS pixels.
async function playInPage(browser, script, shotPath, design, canvas) {
    const box = await browser.canvasBox();
    const toPage = (x, y) => [box.x + x * design.scale * (box.width / canvas.width),
        box.y + (design.height - y) * design.scale * (box.height / canvas.height)];
    for (const raw of script.split('\n')) {
        const line = raw.trim();
        if (!line)
            continue;
        const [command, ...args] = line.split(/\s+/);
        const [x, y] = args.length === 2 ? toPage(Number(args[0]), Number(args[1])) : [0, 0];
        if (command === 'down')
            await browser.mouse('mousePressed', x, y);
        else if (command === 'move')
            await browser.mouse('mouseMoved', x, y);
        else if (command === 'up')
            await browser.mouse('mouseReleased', x, y);
        else if (command === 'wait')
            await sleep(Number(args[0]) * 1000);
        else if (command === 'shot')
            await browser.screenshotCanvas(shotPath(args[0]));
        else
            throw new Error(`cannot play '${line}'`);
    }
}

// The same script in the desktop program, headless, at the canvas's pixel size.
function playOnDesktop(script, { width, height, lang, store, shotPath }) {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'tilmoran-text-'));
    if (store)
        fs.writeFileSync(path.join(data, 'UserDefault.json'), JSON.stringify(store));
    const file = path.join(data, 'script.txt');
    fs.writeFileSync(file, script.replace(/^shot (\S+)$/mg, (m, name) => `shot ${shotPath(name)}`));
    return new Promise((resolve, reject) => {
        execFile(desktopProgram, ['--headless', '--size', `${width}x${height}`, '--seed', '7',
            '--lang', lang, '--video', 'ready', '--ads', 'shown', '--data', data, '--input', file],
        (error, stdout, stderr) => {
            fs.rmSync(data, { recursive: true, force: true });
            if (error)
                reject(new Error(`the desktop program failed: ${error.message}\n${stderr}`));
            else
                resolve();
        });
    });
}

// The page with the session's store: IndexedDB emptied, and the store written into it through
// the page's own file system before the page starts again on it.
async function openPage(browser, url, origin, store) {
    await browser.navigate('about:blank');
    await browser.client.Storage.clearDataForOrigin({ origin, storageTypes: 'indexeddb' });
    await browser.navigate(url);
    await browser.waitFor('window.tilmoran.firstFrameMs', 'the first frame', 60);
    if (!store)
        return;
    await sleep(500); // the launch's own commit goes first
    await browser.evaluate(`new Promise((resolve, reject) => {
        FS.writeFile('/data/UserDefault.json', ${JSON.stringify(JSON.stringify(store))});
        FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    })`);
    await browser.reload();
    await browser.waitFor('window.tilmoran.firstFrameMs', 'the first frame on the store', 60);
}

// Blocks of an area of both pictures whose mean colours differ by more than a tenth, and the
// area's block count. A block is the same part of the screen at every density (28 design
// units, 10 CSS pixels of a phone), so that the limits hold at each. The desktop's shot is
// brought to the page's size first (the same pixels, unless the browser rounds the canvas).
// The two renderers may put an edge that falls between pixels on either side of it (a bright
// border line then crosses from one block to the next), so a block that differs is compared
// again with the desktop's picture a pixel off each way, and counts if it differs at each.
const BLOCK = 28;
function differentBlocks(web, desktop, area, scale) {
    const [x, y, w, h] = area.map((v) => Math.round(v * scale));
    const crop = `${w}x${h}+${x}+${y}`;
    const blocksAcross = Math.round(area[2] / BLOCK), blocksDown = Math.round(area[3] / BLOCK);
    const size = execFileSync('identify', ['-format', '%wx%h', web], { encoding: 'utf8' });
    const signed = (v) => (v < 0 ? `${v}` : `+${v}`);
    const blocks = (file, dx = 0, dy = 0) => execFileSync('convert', [file, '-resize', `${size}!`,
        '-roll', signed(dx) + signed(dy), '-crop', crop, '+repage', '-filter', 'Box',
        '-resize', `${blocksAcross}x${blocksDown}!`, '-depth', '8', 'rgb:-'], { maxBuffer: 1 << 26 });
    const differs = (a, b, i) => Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]),
        Math.abs(a[i + 2] - b[i + 2])) > 25;
    const a = blocks(web), b = blocks(desktop);
    assert.strictEqual(a.length, b.length);
    let different = [];
    for (let i = 0; i < a.length; i += 3)
        if (differs(a, b, i))
            different.push(i);
    for (const [dx, dy] of [[0, -1], [0, 1], [-1, 0], [1, 0]]) {
        if (different.length === 0)
            break;
        const moved = blocks(desktop, dx, dy);
        different = different.filter((i) => differs(a, moved, i));
    }
    return { count: different.length, of: a.length / 3 };
}

async function main() {
    const server = await new Promise((resolve) => {
        const s = startServer(pageDir, 0, (port) => resolve({ s, port }));
    });
    const origin = `http://127.0.0.1:${server.port}`;
    const browser = await Browser.launch(chromium);
    const figures = {};
    try {
        await browser.client.Emulation.setDeviceMetricsOverride(viewport);
        for (const lang of ['en', 'zh']) {
            for (const session of SESSIONS) {
                await check(`${viewportName} ${lang}: the ${session.name} screens show every text`, async () => {
                    browser.errors.length = 0;
                    const url = `${origin}/tilmoran.html?seed=7&lang=${lang}&video=ready&ads=shown`;
                    await openPage(browser, url, origin, session.store);
                    const [width, height] = await browser.evaluate('[canvas.width, canvas.height]');
                    // Both hosts get the same touches, so touches that miss would go unseen:
                    // they and the areas are placed by the layout the game gives this shape.
                    const design = designFor(width, height);
                    const { script, areas: screens } = session.play(places(design), areas(design));
                    const shot = (host) => (name) => path.join(outDir, `${host}-${lang}-${name}.png`);
                    const desktop = playOnDesktop(script,
                        { width, height, lang, store: session.store, shotPath: shot('desktop') });
                    await playInPage(browser, script, shot('web'), design, { width, height });
                    await desktop;
                    const problems = [...browser.errors];
                    for (const [name, screenAreas] of Object.entries(screens)) {
                        screenAreas.forEach((area, i) => {
                            const d = differentBlocks(shot('web')(name), shot('desktop')(name), area,
                                design.scale);
                            figures[`${lang} ${name} ${i}`] = d;
                            // A line of text missing or cut is a tenth of its area or more; the
                            // two renderers' filtering, blending and the animations behind the
                            // panels differ in a few blocks.
                            if (d.count > Math.max(4, d.of * 0.04))
                                problems.push(`${name} area ${i}: ${d.count} of ${d.of} blocks differ`);
                        });
                    }
                    assert.deepStrictEqual(problems, []);
                });
            }
        }
    } finally {
        await browser.close();
        server.s.close();
    }
    fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
    checks.finish();
}

main().catch((e) => {
    console.error(e);
    process.exit(1);
});
