// Where the game puts the things the text test touches and compares, for a canvas of any
// pixel size: the design size the game picks for that shape, and the places its screens
// derive from it. Points are design units with y up from the bottom (as the desktop
// program's scripts have them); areas are x, y from the top left, width, height.
'use strict';

const DESIGN_WIDTH = 1080, DESIGN_HEIGHT = 1920;

// The shape test runs on single-precision height ÷ width against double thresholds.
function shapeRatio(width, height) {
    return width > 0 ? Math.fround(Math.fround(height) / Math.fround(width)) : 0;
}

// A screen longer than 11:6 keeps the design width and grows taller; any other keeps the
// design height and grows or shrinks in width. The quotient is nudged down before rounding up
// so that an exact one stays put.
function designFor(pixelWidth, pixelHeight) {
    const roundUp = (v) => Math.ceil(v - 1e-6);
    const long = shapeRatio(pixelWidth, pixelHeight) > 11 / 6;
    const scale = long ? pixelWidth / DESIGN_WIDTH : pixelHeight / DESIGN_HEIGHT;
    const width = long ? DESIGN_WIDTH : roundUp(pixelWidth / scale);
    const height = long ? roundUp(pixelHeight / scale) : DESIGN_HEIGHT;
    // The play screens' shape rules read the design size itself.
    const r = shapeRatio(width, height);
    const longScreen = r > 11 / 6;
    const column = Math.min(width, DESIGN_WIDTH);
    return {
        width, height, scale,
        centre: { x: width / 2, y: height / 2 },
        headerHeight: longScreen ? 270 : 160,
        headerContentY: longScreen ? height - 165 : height - 80,
        bannerHeight: r >= 79 / 45 ? 270 : 160,
        // The column the play screens keep their header in: the design width, centred.
        contentLeft: (width - column) / 2,
        contentRight: (width + column) / 2,
    };
}

// The square board's layout: the free height is split in three gaps around the 1080-high
// board and the 333-high tray band.
const SQUARE = { boardHeight: 1080, boardCentreDrop: 540, trayBandHeight: 333,
    traySlotPitch: 333, traySlotCentreLift: 166 };

function gapBase(d) {
    return (d.height - d.bannerHeight - d.headerHeight - SQUARE.boardHeight -
        SQUARE.trayBandHeight) / 3;
}

function boardCentre(d) {
    return { x: d.width / 2, y: d.height - d.headerHeight - gapBase(d) - SQUARE.boardCentreDrop };
}

function traySlot(d, slot) {
    return { x: d.width / 2 + (slot - 1) * SQUARE.traySlotPitch,
        y: gapBase(d) + d.bannerHeight + SQUARE.traySlotCentreLift };
}

// The places the scripts touch. A button is touched a little off its centre, where the 9:16
// scripts always touched it.
function places(d) {
    const c = d.centre;
    const board = boardCentre(d);
    const was = boardCentre(designFor(DESIGN_WIDTH, DESIGN_HEIGHT));
    // A dragged piece lands where the finger is lifted, measured from the board's centre: the
    // board keeps its own coordinates on every shape.
    const onBoard = (x, y) => ({ x: board.x + x - was.x, y: board.y + y - was.y });
    return {
        // The menu's square button, an eighth of the height below the centre.
        squareButton: { x: c.x, y: c.y - d.height / 8 },
        traySlot: (slot) => traySlot(d, slot),
        // The tutorial steps' drops: the pieces' cells over the target cells.
        guideDrops: [onBoard(890, 684), onBoard(890, 784)],
        pauseButton: { x: d.contentRight - 100, y: d.headerContentY + 8 },
        // The revive offer's buttons, placed from the screen's centre.
        reviveWatch: { x: c.x, y: c.y - 270 },
        reviveClose: { x: c.x + 400, y: c.y + 408 },
    };
}

// An area of the 9:16 layout carried along with what it belongs to: `dx` and `dy` are how far
// that thing moved (y up), and a full-width area stays full width.
const NINE_BY_SIXTEEN = designFor(DESIGN_WIDTH, DESIGN_HEIGHT);
function carried(d, [x, y, w, h], dx, dy) {
    const fullWidth = x === 0 && w === DESIGN_WIDTH;
    return [fullWidth ? 0 : x + dx, y + (d.height - DESIGN_HEIGHT) - dy, fullWidth ? d.width : w, h];
}

// The areas each screen's texts are in, from where they are in the 9:16 layout.
function areas(d) {
    const was = NINE_BY_SIXTEEN;
    const dx = d.centre.x - was.centre.x;
    // The dialogs centre on the screen, the titled ones' banner sits at three quarters of its
    // height, the tutorial's panel a fixed height above the board's centre.
    const centred = (area) => carried(d, area, dx, d.centre.y - was.centre.y);
    const titled = (area) => carried(d, area, dx, d.height * 0.75 - was.height * 0.75);
    const onBoard = (area) => carried(d, area, dx, boardCentre(d).y - boardCentre(was).y);
    // The host's full-screen placeholders lay their texts out in fractions of the screen.
    const scaled = ([x, y, w, h]) => [x * (d.width / DESIGN_WIDTH), y * (d.height / DESIGN_HEIGHT),
        w * (d.width / DESIGN_WIDTH), h * (d.height / DESIGN_HEIGHT)];
    // The menu's buttons sit at three eighths of the height and below: its texts are all
    // above the lower button's lower edge.
    const menuBottom = d.height * 3 / 8 - 320;
    return {
        menu: [0, 0, d.width, d.height - menuBottom],
        guide1: onBoard([60, 370, 960, 290]),
        guide2: onBoard([60, 260, 960, 320]),
        welcome: onBoard([60, 460, 960, 330]),
        // The host's banner placeholder: the strip at the bottom kept free for it.
        banner: [0, d.height - d.bannerHeight, d.width, d.bannerHeight],
        noMove: centred([0, 700, 1080, 320]),
        revive: centred([100, 460, 880, 880]),
        video: scaled([0, 700, 1080, 800]),
        toast: centred([0, 820, 1080, 260]),
        pause: titled([250, 380, 580, 180]),
        interstitial: scaled([0, 760, 1080, 400]),
        gameOver: titled([150, 360, 780, 240]),
        vote: centred([60, 420, 960, 570]),
    };
}

module.exports = { DESIGN_WIDTH, DESIGN_HEIGHT, designFor, places, areas };
