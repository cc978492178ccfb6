// Over http(s) the page is an app: its manifest makes it installable, and
// after one visit the service worker keeps the site for offline play. From
// file:// neither can load, and neither is needed.
export function installApp() {
    if (location.protocol !== 'https:' && location.protocol !== 'http:')
        return;
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    if ('serviceWorker' in navigator)
        navigator.serviceWorker.register('service-worker.js');
}
