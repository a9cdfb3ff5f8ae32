// A game recorded in the desktop program's window (record-in-window.js) replays to the same
// store, byte for byte but the launch count, in the desktop program without a window on an
// empty data folder and in the web page in Debian's headless Chromium: the same seed deals the
// same pieces, and the same touches at the same game times place them the same way, on every
// host.
//
//   node window-replay-test.js PAGE_DIR DESKTOP_PROGRAM CHROMIUM RECORDING_DIR
'use strict';

const assert = require('assert');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Browser, Checks, sleep } = require('./browser');
const { startServer } = require('./serve');

const [pageDir, desktopProgram, chromium, recordingDir] = process.argv.slice(2);
if (!recordingDir) {
    console.error('usage: node window-replay-test.js PAGE_DIR DESKTOP_PROGRAM CHROMIUM RECORDING_DIR');
    process.exit(2);
}

const DESIGN = { width: 1080, height: 1920 };
const recordingFile = path.join(recordingDir, 'window-recording.txt');
const windowStoreFile = path.join(recordingDir, 'window-data', 'UserDefault.json');

const checks = new Checks();
const check = (name, body) => checks.check(name, body);

// The flags the recording's first line names, as { '--seed': '21', ... }.
function recordedFlags(text) {
    const m = /^# tilmoran \S+ recording: (.*)$/m.exec(text.split('\n')[0]);
    assert.ok(m, `the recording does not start with its flags: ${text.split('\n')[0]}`);
    const words = m[1].trim().split(/\s+/);
    const flags = {};
    for (let i = 0; i < words.length; i += 2)
        flags[words[i]] = words[i + 1];
    return flags;
}

// The store's text but its launch count, which a replay on another folder counts anew.
function withoutLaunchCount(text) {
    return text.split('\n').filter((line) => !line.includes('"launch_time"')).join('\n');
}

// Plays the recording in the page through real mouse and touch events, taking turns from one
// touch of the recording to the next, as a phone's finger and a laptop's pad would. Design
// units become CSS pixels of the canvas (origin bottom left there, top left here). Each line
// is sent when the recording's game time has passed since the start, on the page's clock, so
// the time a DevTools call takes does not add up over the game.
async function playInPage(browser, text) {
    const box = await browser.canvasBox();
    const toPage = (x, y) => [box.x + (x / DESIGN.width) * box.width,
        box.y + (1 - y / DESIGN.height) * box.height];
    const start = Date.now();
    let at = 0;
    let touches = 0, finger = false;
    for (const raw of text.split('\n')) {
        const line = raw.replace(/#.*/, '').trim();
        if (!line)
            continue;
        const [command, ...args] = line.split(/\s+/);
        if (command === 'wait') {
            at += Number(args[0]) * 1000;
            continue;
        }
        const ahead = start + at - Date.now();
        if (ahead > 0)
            await sleep(ahead);
        const [x, y] = args.length === 2 ? toPage(Number(args[0]), Number(args[1])) : [0, 0];
        if (command === 'down') {
            finger = ++touches % 2 === 0;
            await (finger ? browser.touch('touchStart', x, y) : browser.mouse('mousePressed', x, y));
        } else if (command === 'move') {
            await (finger ? browser.touch('touchMove', x, y) : browser.mouse('mouseMoved', x, y));
        } else if (command === 'up') {
            await (finger ? browser.touch('touchEnd', x, y) : browser.mouse('mouseReleased', x, y));
        } else if (command === 'back') {
            await browser.key('Escape', 'Escape', 27);
        } else {
            throw new Error(`the replay test cannot play '${line}'`);
        }
    }
    const rest = start + at - Date.now();
    if (rest > 0)
        await sleep(rest);
}

async function main() {
    const recording = fs.readFileSync(recordingFile, 'utf8');
    const windowStore = fs.readFileSync(windowStoreFile, 'utf8');
    const flags = recordedFlags(recording);

    await check('the window recording names its seed and the game it played', async () => {
        assert.ok(/^\d+$/.test(flags['--seed'] || ''), `no seed: ${JSON.stringify(flags)}`);
        assert.strictEqual(flags['--size'], '540x960', 'the page test shows a 540 x 960 canvas');
        const store = JSON.parse(windowStore);
        // Past the tutorial and a clear of the game after it, the board and tray kept at home,
        // the sound off, and the HEX tutorial seen.
        assert.ok(store.key_store_score1010 > 960, windowStore);
        assert.ok(store.key_board_info1010 && store.key_shape_info1010, windowStore);
        assert.strictEqual(store.key_game_over1010, false, windowStore);
        assert.strictEqual(store.plumtide_key_sound, false, windowStore);
        assert.strictEqual(store.find_key_playtimesHEX, 1, windowStore);
    });

    await check('headless on an empty data folder it ends with the window\'s store', async () => {
        const data = fs.mkdtempSync(path.join(os.tmpdir(), 'tilmoran-replay-'));
        const args = ['--headless', '--input', recordingFile, '--data', data];
        for (const [flag, value] of Object.entries(flags))
            args.push(flag, value);
        const run = spawnSync(desktopProgram, args, { encoding: 'utf8' });
        const store = fs.readFileSync(path.join(data, 'UserDefault.json'), 'utf8');
        fs.rmSync(data, { recursive: true, force: true });
        assert.strictEqual(run.status, 0, `the replay failed:\n${run.stderr}`);
        assert.strictEqual(withoutLaunchCount(store), withoutLaunchCount(windowStore));
    });

    const server = await new Promise((resolve) => {
        const s = startServer(pageDir, 0, (port) => resolve({ s, port }));
    });
    const query = new URLSearchParams({ seed: flags['--seed'], lang: flags['--lang'],
        video: flags['--video'], ads: flags['--ads'] });
    const browser = await Browser.launch(chromium);
    try {
        await check('in the page, on an empty store, it ends with the window\'s store', async () => {
            await browser.navigate(`http://127.0.0.1:${server.port}/tilmoran.html?${query}`);
            await browser.waitFor('window.tilmoran.firstFrameMs', 'the first drawn menu frame');
            await playInPage(browser, recording);
            await browser.waitFor('window.tilmoran.syncedStore === Module.readStoreFile()',
                'the store to reach IndexedDB');
            const store = await browser.evaluate('Module.readStoreFile()');
            assert.ok(store, 'the page has no store file');
            assert.strictEqual(withoutLaunchCount(store), withoutLaunchCount(windowStore));
        });

        await check('nothing went wrong on the console', async () => {
            assert.deepStrictEqual(browser.errors, []);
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
