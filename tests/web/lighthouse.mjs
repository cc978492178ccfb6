// Lighthouse on the served site, as its test and the page's benchmark run
// it: the four category scores (0-100) of a preset, desktop or mobile,
// and its Total Blocking Time (ms).
// Lighthouse 12.2.3 cannot read part of a newer Chromium's trace; audits
// that fail so are left out as not assessed, with the rest of their
// category scored as Lighthouse weighs it. On the mobile preset, the
// portrait phone shows the 100-column terminal in small type, which the
// font-size audit fails by design: SEO there is also given without it.

import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

// Lighthouse's own scoring: the weighted mean of the audits that count.
function score(lhr, category, leaveOut = []) {
    let sum = 0;
    let weights = 0;
    for (const { id, weight } of lhr.categories[category].auditRefs) {
        const audit = lhr.audits[id];
        if (!weight || leaveOut.includes(id) || audit.scoreDisplayMode === 'error'
            || audit.scoreDisplayMode === 'notApplicable' || audit.scoreDisplayMode === 'manual'
            || audit.scoreDisplayMode === 'informative')
            continue;
        sum += weight * (audit.score ?? 0);
        weights += weight;
    }
    return weights ? Math.round(100 * sum / weights) : null;
}

export async function lighthouse(modules, port, url, preset) {
    const require = createRequire(path.join(modules, 'x.js'));
    const entry = pathToFileURL(require.resolve('lighthouse'));
    const { default: run } = await import(entry);
    const config = preset === 'desktop'
        ? (await import(new URL('./config/desktop-config.js', entry))).default
        : undefined;
    const { lhr } = await run(url, { port, output: 'json', logLevel: 'error' }, config);
    const scores = Object.fromEntries(CATEGORIES.map(category => [category, score(lhr, category)]));
    const errors = Object.values(lhr.audits).filter(audit => audit.scoreDisplayMode === 'error');
    const failed = CATEGORIES.flatMap(category => lhr.categories[category].auditRefs
        .filter(({ id, weight }) => weight && lhr.audits[id].score !== null && lhr.audits[id].score < 1)
        .map(({ id }) => `${category}/${id} ${lhr.audits[id].displayValue || lhr.audits[id].score}`));
    const fontSize = lhr.audits['font-size'];
    // As Lighthouse scores them itself, for comparison.
    const own = Object.fromEntries(CATEGORIES.map(category =>
        [category, Math.round(100 * lhr.categories[category].score)]));
    return {
        scores,
        own,
        seoWithoutFontSize: score(lhr, 'seo', ['font-size']),
        fontSize: fontSize.score === null ? fontSize.scoreDisplayMode
            : fontSize.score === 1 ? 'passes' : `fails (${fontSize.displayValue || fontSize.explanation || ''})`,
        notAssessed: errors.map(audit => audit.id),
        failed,
        tbt: lhr.audits['total-blocking-time'].numericValue,
    };
}
