// The terminal's font: the largest at which the 100 by 30 terminal fits its
// box, followed when the window changes or the phone turns, and the box
// scrolled to keep the cursor's row in sight.
import { onFrame } from './frame.js';
import { box, openTerminal, term } from './terminal.js';

const READABLE = 12;   // px: below this, only a phone or a tablet goes

// The terminal's size in CSS px at a font of px, worked out from the
// font's metrics as xterm.js works out its cells (as wide as a "W",
// whole device pixels tall), so that the font can be chosen first and
// set once: at each change xterm.js measures and lays out its rows anew.
// Each size is measured once: the fit before the terminal opens and the
// check after it ask for the same ones.
const ruler = document.createElement('canvas').getContext('2d');
const metricsAt = new Map();
function drawnAt(px) {
    let metrics = metricsAt.get(px);
    if (!metrics) {
        ruler.font = `${px}px ${term.options.fontFamily}`;
        metrics = ruler.measureText('W');
        metricsAt.set(px, metrics);
    }
    const dpr = devicePixelRatio;
    const cellHeight = Math.floor(Math.ceil((metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) * dpr)
        * term.options.lineHeight);
    return {
        width: Math.round(metrics.width * term.cols),
        height: Math.round(cellHeight * term.rows / dpr),
    };
}

// The largest font at which the 100 by 30 terminal fits its box. When
// only a font below READABLE would fit all 30 rows but READABLE fits
// the width (a phone held sideways), the font stays READABLE and the box
// shows the rows around the cursor.
//
// Browser zoom makes the window narrower in CSS px and each CSS px more
// device pixels: then the font stays at least what it was, and the box
// scrolls, so that zooming in enlarges the terminal as it does the rest.
// "Larger print" does the same at the player's asking.
//
// A page opened already zoomed has no size to keep, and its window looks
// like a phone's: few CSS px, each many device pixels. What tells them
// apart is the pointer. On a touch screen the small print is on purpose,
// one tap from Larger print; anywhere else (a mouse, a touchpad) the font
// never goes below READABLE, and the box scrolls instead.
let fitted = '';
const zoom = { ratio: devicePixelRatio, floor: 0 };
// Larger print, as the player left it at the last visit. Storage may be
// refused (a private window, a setting): then it lasts the visit.
const LARGER = 'tictactoe-larger-print';
const stored = { get: () => { try { return localStorage.getItem(LARGER) === 'on'; } catch { return false; } },
    set: on => { try { localStorage.setItem(LARGER, on ? 'on' : 'off'); } catch { /* for this visit only */ } } };
let larger = stored.get();
// What the terminal draws around its cells: nothing, with the page's
// style, until its element says otherwise.
let extra = { width: 0, height: 0 };
export function fit() {
    const space = { width: box.clientWidth, height: box.clientHeight };
    const key = `${space.width}x${space.height}@${devicePixelRatio}${larger ? '+' : ''}`;
    if (!space.width || !space.height || fitted === key)
        return;
    fitted = key;
    if (devicePixelRatio < zoom.ratio)
        zoom.floor = 0;
    else if (devicePixelRatio > zoom.ratio)
        zoom.floor = Math.max(zoom.floor, term.options.fontSize);
    zoom.ratio = devicePixelRatio;
    // Before the terminal opens, the font is worked out alone (openFitted).
    const opened = Boolean(term.element);
    if (opened) {
        const measured = term.element.getBoundingClientRect();
        const worked = drawnAt(term.options.fontSize);
        extra = { width: measured.width - worked.width, height: measured.height - worked.height };
    }
    const widthAt = px => drawnAt(px).width + extra.width;
    const fits = px => {
        const drawn = drawnAt(px);
        return drawn.width + extra.width <= space.width && drawn.height + extra.height <= space.height;
    };
    // Sizes grow about in proportion to the font: start from there.
    const now = drawnAt(term.options.fontSize);
    const scale = Math.min(space.width / (now.width + extra.width), space.height / (now.height + extra.height));
    let px = Math.max(4, Math.floor(term.options.fontSize * scale));
    while (fits(px + 1))
        px++;
    while (px > 4 && !fits(px))
        px--;
    const cropped = px < READABLE && widthAt(READABLE) <= space.width;
    if (cropped)
        px = READABLE;
    const floor = matchMedia('(pointer: coarse)').matches ? 0 : READABLE;
    const enlarged = Math.max(zoom.floor, floor, larger ? Math.max(READABLE, 2 * px) : 0);
    const scrolls = enlarged > px;
    if (scrolls)
        px = enlarged;
    box.classList.toggle('scrolls', scrolls);
    if (term.options.fontSize !== px)
        term.options.fontSize = px;
    if (!opened) {
        fitted = '';   // checked again once the terminal is open
        return;
    }
    // Should xterm.js have measured otherwise, a smaller font, until it fits.
    const overflows = () => {
        const drawn = term.element.getBoundingClientRect();
        return !scrolls && (drawn.width > space.width || (!cropped && drawn.height > space.height));
    };
    while (px > 4 && overflows())
        term.options.fontSize = --px;
    measure();
    follow();
    centred = null;
    centre(boardColumns);
}

// Where the box scrolls sideways, the board's columns in the middle of
// it, from its first bar's column to its last's.
let boardColumns = { from: 32, to: 48 };
let centred = null;
function centre(columns) {
    boardColumns = columns;
    const key = `${columns.from}-${columns.to}`;
    if (centred === key || !box.classList.contains('scrolls'))
        return;
    centred = key;
    const cell = term.element.getBoundingClientRect().width / term.cols;
    box.scrollLeft = Math.max(0, ((columns.from + columns.to + 1) / 2) * cell - box.clientWidth / 2);
}
onFrame((rows, board) => {
    if (board)
        centre(board);
});

// A row's height and how many rows the box shows, measured when either
// changes size, so that following the cursor each frame forces no layout.
let rowHeight = 0;
let shown = 1;
function measure() {
    rowHeight = term.element.getBoundingClientRect().height / term.rows;
    shown = Math.max(1, Math.floor(box.clientHeight / rowHeight));
}

// Rows from the top down to the cursor's, as many as the box shows; set
// only when it moves, as setting it lays the page out.
let scrolled = 0;
function follow() {
    const top = Math.max(0, term.buffer.active.cursorY - shown + 1) * rowHeight;
    if (rowHeight && top !== scrolled) {
        box.scrollTop = top;
        scrolled = top;
    }
}
onFrame(follow);

// The terminal opened at the font that fits: worked out first, so that
// the terminal measures its cells and lays out its rows once, at that
// font; then checked on the terminal as it is, and its box scrolled to
// the cursor's row and the board.
export function openFitted() {
    fit();
    openTerminal();
    fit();
}

// The font follows the box on a resize or a turn of the phone; the game
// goes on as it was.
export function followWindow() {
    new ResizeObserver(() => {
        fit();
        measure();
    }).observe(box);
    new ResizeObserver(measure).observe(term.element);
    const largerPrint = document.getElementById('larger');
    largerPrint.setAttribute('aria-pressed', String(larger));
    largerPrint.addEventListener('click', () => {
        larger = !larger;
        stored.set(larger);
        largerPrint.setAttribute('aria-pressed', String(larger));
        fit();
    });
}
