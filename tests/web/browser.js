// Debian's Chromium, headless, driven through the DevTools protocol: start it with a fresh
// profile, load pages, send real mouse and touch events, take screenshots, collect every
// console error the page makes.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const CDP = require('chrome-remote-interface');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Flags for a quiet, reproducible browser: no network of its own, no updates, no first-run
// screens, software GL (there is no GPU here), a profile nobody else uses.
function chromiumArgs(profile) {
    const args = [
        '--headless=new',
        '--use-angle=swiftshader',
        '--use-gl=swiftshader',
        '--enable-unsafe-swiftshader',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--disable-quic',
        '--disable-default-apps',
        '--disable-extensions',
        '--no-first-run',
        '--no-default-browser-check',
        '--mute-audio',
        // A hidden headless page must still get its frames.
        '--disable-background-timer-throttling',
        '--disable-renderer-backgrounding',
        '--disable-backgrounding-occluded-windows',
        `--user-data-dir=${profile}`,
        '--remote-debugging-address=127.0.0.1',
        '--remote-debugging-port=0',
        '--window-size=540,960',
        'about:blank',
    ];
    // Chromium's sandbox refuses to start as root; anyone else keeps it.
    if (process.getuid && process.getuid() === 0)
        args.unshift('--no-sandbox');
    return args;
}

class Browser {
    static async launch(executable) {
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tilmoran-chromium-'));
        const child = spawn(executable, chromiumArgs(profile), { stdio: ['ignore', 'ignore', 'pipe'] });
        let stderr = '';
        const port = await new Promise((resolve, reject) => {
            const timer = setTimeout(() => reject(new Error('Chromium did not start:\n' + stderr)), 30000);
            child.stderr.on('data', (chunk) => {
                stderr += chunk;
                const m = /DevTools listening on ws:\/\/127\.0\.0\.1:(\d+)\//.exec(stderr);
                if (m) {
                    clearTimeout(timer);
                    resolve(Number(m[1]));
                }
            });
            child.on('exit', (code) => reject(new Error(`Chromium left with ${code}:\n${stderr}`)));
        });
        const browser = new Browser(child, profile, port);
        await browser.attach();
        return browser;
    }

    constructor(child, profile, port) {
        this.child = child;
        this.profile = profile;
        this.port = port;
        this.errors = [];
        this.messages = [];
    }

    // The DevTools connection to one tab: the first one, or the target named.
    async attach(target) {
        this.client = await CDP({ host: '127.0.0.1', port: this.port, ...(target ? { target } : {}) });
        const { Page, Runtime, Log } = this.client;
        Runtime.consoleAPICalled(({ type, args }) => {
            const text = args.map((a) => (a.value !== undefined ? a.value : a.description)).join(' ');
            this.messages.push(`${type}: ${text}`);
            if (type === 'error' || type === 'assert')
                this.errors.push(`console.${type}: ${text}`);
        });
        Runtime.exceptionThrown(({ exceptionDetails }) => {
            const d = exceptionDetails;
            this.errors.push(`exception: ${d.exception ? d.exception.description : d.text}`);
        });
        Log.entryAdded(({ entry }) => {
            if (entry.level === 'error')
                this.errors.push(`${entry.source}: ${entry.text} ${entry.url || ''}`);
        });
        await Promise.all([Page.enable(), Runtime.enable(), Log.enable()]);
        await this.client.Emulation.setDeviceMetricsOverride(
            { width: 540, height: 960, deviceScaleFactor: 1, mobile: false });
    }

    async evaluate(expression) {
        const { result, exceptionDetails } =
            await this.client.Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
        if (exceptionDetails)
            throw new Error(`${expression}: ${exceptionDetails.exception.description}`);
        return result.value;
    }

    async waitFor(expression, what, seconds = 30) {
        const end = Date.now() + seconds * 1000;
        for (;;) {
            const value = await this.evaluate(expression);
            if (value)
                return value;
            if (Date.now() > end)
                throw new Error(`timed out waiting for ${what}; console:\n${this.messages.join('\n')}`);
            await sleep(50);
        }
    }

    async navigate(url) {
        const loaded = this.client.Page.loadEventFired();
        await this.client.Page.navigate({ url });
        await loaded;
    }

    async reload() {
        const loaded = this.client.Page.loadEventFired();
        await this.client.Page.reload({ ignoreCache: false });
        await loaded;
    }

    // The canvas's box in CSS pixels.
    async canvasBox() {
        return this.evaluate(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
            return { x: r.left, y: r.top, width: r.width, height: r.height }; })()`);
    }

    async screenshotCanvas(file) {
        const box = await this.canvasBox();
        const { data } = await this.client.Page.captureScreenshot(
            { format: 'png', clip: { ...box, scale: 1 }, captureBeyondViewport: false });
        fs.writeFileSync(file, Buffer.from(data, 'base64'));
    }

    async mouse(type, x, y) {
        // A real mouse is over the place before it presses there (and SDL takes a press's
        // place from the last motion).
        if (type === 'mousePressed')
            await this.client.Input.dispatchMouseEvent({ type: 'mouseMoved', x, y, button: 'none', buttons: 0 });
        await this.client.Input.dispatchMouseEvent({
            type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1,
        });
    }

    async touch(type, x, y) {
        await this.client.Input.dispatchTouchEvent({
            type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
        });
    }

    async key(key, code, keyCode) {
        for (const type of ['keyDown', 'keyUp'])
            await this.client.Input.dispatchKeyEvent(
                { type, key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
    }

    // Another tab of the same browser (same profile, same origin's storage), driven through a
    // connection of its own; closeTab() closes it alone.
    async openTab(url) {
        const { targetId } = await this.client.Target.createTarget({ url: 'about:blank' });
        const tab = new Browser(this.child, this.profile, this.port);
        tab.targetId = targetId;
        await tab.attach(targetId);
        await tab.navigate(url);
        return tab;
    }

    async closeTab() {
        await this.client.Target.closeTarget({ targetId: this.targetId });
        await this.client.close();
    }

    async close() {
        try {
            await this.client.Browser.close();
        } catch (e) {
            this.child.kill();
        }
        await new Promise((resolve) => (this.child.exitCode !== null ? resolve() : this.child.on('exit', resolve)));
        fs.rmSync(this.profile, { recursive: true, force: true });
    }
}

// Named checks run one after another: a failed one is reported and the others still run, and
// the closing line is the one CTest's log and CI read.
class Checks {
    constructor() {
        this.passed = 0;
        this.failed = 0;
    }

    async check(name, body) {
        try {
            await body();
            this.passed++;
            console.log(`ok - ${name}`);
        } catch (e) {
            this.failed++;
            console.log(`not ok - ${name}\n  ${String(e.stack || e).replace(/\n/g, '\n  ')}`);
        }
    }

    // Prints the counts and leaves with the status they give.
    finish() {
        console.log(`${this.passed} passed, ${this.failed} failed`);
        process.exit(this.failed ? 1 : 0);
    }
}

module.exports = { Browser, Checks, sleep };
