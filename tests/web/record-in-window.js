// A short game played in the desktop program's window, recorded, for the replay test
// (window-replay-test.js) to play again headless and in the page. A real X server (Xvfb) shows
// the SDL window and xdotool moves its real mouse: the 1010 button of the menu, the square
// tutorial's two guided drops (each clears lines), six moves of the game after it (the
// seed's pieces clear a row among them and the tray is dealt twice more), the pause dialog
// (the sound turned off, then resume), the back key home, the HEX button into its tutorial
// and the back key home again. The program is ended as a user's window manager would end it.
//
//   node record-in-window.js DESKTOP_PROGRAM OUT_DIR
//
// OUT_DIR receives window-recording.txt (the program's --record file) and window-data/ (the
// folder the window played on, empty at its start).
'use strict';

const assert = require('assert');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [program, outDir] = process.argv.slice(2);
if (!outDir) {
    console.error('usage: node record-in-window.js DESKTOP_PROGRAM OUT_DIR');
    process.exit(2);
}

const SEED = 21;
const MOVES = 8;
// 540 x 960 window pixels show the 1080 x 1920 design, y running up from the bottom there.
const WINDOW = { width: 540, height: 960 };
const DESIGN_PER_PIXEL = 2;
const DESIGN_HEIGHT = 1920;
// The pause button in the play scene's header, the pause dialog's sound and resume buttons,
// and the menu's HEX button.
const PAUSE = [980, 1840];
const SOUND = [540, 760];
const RESUME = [540, 1060];
const HEX = [540, 490];

const recording = path.join(outDir, 'window-recording.txt');
const windowData = path.join(outDir, 'window-data');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tilmoran-window-'));

function toWindow(x, y) {
    return [Math.round(x / DESIGN_PER_PIXEL), Math.round((DESIGN_HEIGHT - y) / DESIGN_PER_PIXEL)];
}

function moveTo(x, y) {
    const [px, py] = toWindow(x, y);
    return `xdotool mousemove --window "$wid" ${px} ${py}`;
}

// Where to touch and when: the automatic player's own moves from an empty folder with the
// seed, recorded headless, know where the menu's button, the tray and the board are, and
// their waits before each touch say how long the game took to be ready for it. The window
// gets those waits and more, so what the last touch set off (a fade, a clear, a tutorial
// step) has run out before the next one, on a loaded machine too.
function planGestures() {
    const plan = path.join(work, 'plan.txt');
    const run = spawnSync(program, ['--headless', '--autoplay', String(MOVES), '--seed', String(SEED),
        '--record', plan, '--data', path.join(work, 'plan-data')], { encoding: 'utf8' });
    assert.strictEqual(run.status, 0, `the automatic player's plan failed:\n${run.stderr}`);
    const out = [];
    let waited = 0;
    for (const line of fs.readFileSync(plan, 'utf8').split('\n')) {
        const [command, a, b] = line.trim().split(/\s+/);
        if (command === 'wait') {
            waited += Number(a);
        } else if (command === 'down') {
            out.push(`sleep ${(waited + 0.7).toFixed(3)}`, moveTo(a, b), 'xdotool mousedown 1', 'sleep 0.3');
            waited = 0;
        } else if (command === 'move') {
            out.push(moveTo(a, b), 'sleep 0.03');
            waited = 0;
        } else if (command === 'up') {
            out.push(moveTo(a, b), 'xdotool mouseup 1');
            waited = 0;
        }
    }
    const downs = out.filter((l) => l === 'xdotool mousedown 1').length;
    assert.ok(downs > MOVES, `the plan has ${downs} touches for ${MOVES} moves and the menu's tap`);
    return out;
}

function tap([x, y]) {
    return [moveTo(x, y), 'xdotool mousedown 1', 'sleep 0.1', 'xdotool mouseup 1'];
}

const BACK = 'xdotool key --window "$wid" Escape';

function session(gestures) {
    return [
        '#!/bin/sh',
        'set -e',
        `"$PROGRAM" --size ${WINDOW.width}x${WINDOW.height} --seed ${SEED} --record "$RECORDING" --data "$DATA" &`,
        'pid=$!',
        // The window, within a limit: a program that never shows one ends the session.
        "wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tilmoran$' | head -n 1)",
        'if [ -z "$wid" ]; then',
        '    echo "no window named Tilmoran appeared within 30 s" >&2',
        '    kill -KILL $pid 2>/dev/null || true',
        '    exit 1',
        'fi',
        'sleep 1',
        ...gestures,
        // The last move's clear and the checks after it run out before the pause.
        'sleep 2',
        ...tap(PAUSE),
        'sleep 1',
        ...tap(SOUND),
        'sleep 0.5',
        ...tap(RESUME),
        'sleep 1',
        BACK,
        'sleep 1.5',
        ...tap(HEX),
        'sleep 2',
        BACK,
        'sleep 1.5',
        'kill -TERM $pid',
        'wait $pid',
        '',
    ].join('\n');
}

function main() {
    fs.mkdirSync(outDir, { recursive: true });
    fs.rmSync(recording, { force: true });
    fs.rmSync(windowData, { recursive: true, force: true });
    const script = path.join(work, 'session.sh');
    fs.writeFileSync(script, session(planGestures()));
    const run = spawnSync('timeout', ['-k', '5', '180', 'xvfb-run', '-a', '-s', '-screen 0 1024x1024x24',
        '/bin/sh', script], {
        encoding: 'utf8',
        env: { ...process.env, SDL_AUDIODRIVER: 'dummy', PROGRAM: program, RECORDING: recording,
            DATA: windowData },
    });
    fs.rmSync(work, { recursive: true, force: true });
    assert.strictEqual(run.status, 0, `the window session failed (${run.status}):\n${run.stdout}${run.stderr}`);
    const text = fs.readFileSync(recording, 'utf8');
    const downs = (text.match(/^down /mg) || []).length;
    const backs = (text.match(/^back$/mg) || []).length;
    assert.ok(downs >= MOVES + 5 && backs === 2,
        `the recording holds ${downs} touches and ${backs} back keys:\n${text}`);
    assert.ok(fs.existsSync(path.join(windowData, 'UserDefault.json')), 'the window saved no store');
    console.log(`recorded ${downs} touches in ${recording}`);
}

try {
    main();
    console.log('1 passed, 0 failed');
} catch (e) {
    console.error(e.stack || String(e));
    console.log('0 passed, 1 failed');
    process.exit(1);
}
