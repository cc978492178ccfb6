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

// prefs: Firefox's own settings, besides those; with headless false, a
// Firefox with a window (on the display that $DISPLAY names).
export function launch(puppeteer, engine, executablePath, { protocolTimeout, prefs = {}, headless = true } = {}) {
    if (engine === 'firefox') {
        return puppeteer.launch({
            browser: 'firefox', executablePath, headless, protocolTimeout,
            extraPrefsFirefox: {
                'network.captive-portal-service.enabled': false,
                'network.connectivity-service.enabled': false,
                'browser.safebrowsing.update.enabled': false,
                'app.update.enabled': false,
                ...prefs,
            },
        });
    }
    if (engine !== 'chromium')
        throw new Error(`no such browser engine: ${engine}`);
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'];
    if (process.getuid?.() === 0)
        args.push('--no-sandbox');
    return puppeteer.launch({ executablePath, headless: true, args, protocolTimeout });
}
