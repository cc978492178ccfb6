// The browsers that the page's tests and benchmark run in, started in one
// place: headless Chromium, and Firefox ESR driven over WebDriver BiDi.
// Each starts without the background connections that a closed network
// refuses; Chromium goes without its sandbox only where it must (it will
// not start as root with it). protocolTimeout, in ms, bounds each call to
// the browser (puppeteer's own default is 180 s).

// Firefox over WebDriver BiDi cannot emulate a touch screen page by page,
// and headless it has no pointer at all: these settings give the whole
// browser one, a phone's finger or a desktop's mouse.
export const TOUCH = { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1 };
export const MOUSE = { 'ui.primaryPointerCapabilities': 6, 'ui.allPointerCapabilities': 6 };
// Headless Chromium has no pointer either: it gets a desktop's mouse,
// which a page that emulates a touch screen trades for a finger.
const CHROMIUM_MOUSE = '--blink-settings=primaryPointerType=4,availablePointerTypes=4,primaryHoverType=2,availableHoverTypes=2';

// prefs: Firefox's own settings, besides those; with headless false, a
// Firefox with a window (on the display that $DISPLAY names).
//
// puppeteer taps in two calls, the finger down and then up; on a busy
// machine they can reach Firefox further apart than the 300 ms it allows
// a tap (apz.max_tap_time), and it then sends no click at all: the tap is
// lost and the test waits for a screen that cannot come. A finger's tap
// is short, so the tests allow any length.
export function launch(puppeteer, engine, executablePath, { protocolTimeout, prefs = {}, headless = true } = {}) {
    if (engine === 'firefox') {
        return puppeteer.launch({
            browser: 'firefox', executablePath, headless, protocolTimeout,
            extraPrefsFirefox: {
                'network.captive-portal-service.enabled': false,
                'network.connectivity-service.enabled': false,
                'browser.safebrowsing.update.enabled': false,
                'app.update.enabled': false,
                'apz.max_tap_time': 2 ** 31 - 1,
                ...prefs,
            },
        });
    }
    if (engine !== 'chromium')
        throw new Error(`no such browser engine: ${engine}`);
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', CHROMIUM_MOUSE];
    if (process.getuid?.() === 0)
        args.push('--no-sandbox');
    return puppeteer.launch({ executablePath, headless: true, args, protocolTimeout });
}
