// Headless Chromium as the page's tests and benchmark start it: without the
// background connections that a closed network refuses, and without the
// sandbox only where it must (Chromium will not start as root with it).

export function launch(puppeteer, executablePath) {
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'];
    if (process.getuid?.() === 0)
        args.push('--no-sandbox');
    return puppeteer.launch({ executablePath, headless: true, args });
}
