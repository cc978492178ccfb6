// Lighthouse on the site served compressed, desktop and mobile presets:
// accessibility, best practices and SEO must be 100 (on mobile, SEO without
// the font-size audit, which the 100-column terminal fails on a portrait
// phone). Performance depends on the machine, so bench/web.mjs gives it.
//
//   node lighthouse_test.mjs --site DIR --modules DIR --chromium PATH

import { createRequire } from 'node:module';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { launch } from './browsers.mjs';
import { lighthouse } from './lighthouse.mjs';
import { serve } from './serve.mjs';

const { values: opt } = parseArgs({
    options: {
        site: { type: 'string' },
        modules: { type: 'string' },
        chromium: { type: 'string' },
    },
});
const puppeteer = createRequire(path.join(opt.modules, 'x.js'))('puppeteer-core');

const site = await serve(opt.site);
const browser = await launch(puppeteer, 'chromium', opt.chromium);
let failures = 0;
try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    for (const preset of ['desktop', 'mobile']) {
        const result = await lighthouse(opt.modules, port, `${site.origin}/`, preset);
        const { scores } = result;
        console.log(`${preset}: ${JSON.stringify(scores)} (Lighthouse's own: ${JSON.stringify(result.own)});`
            + ` font-size ${result.fontSize};`
            + ` not assessed (tool errors): ${result.notAssessed.join(', ') || 'none'}`);
        for (const failed of result.failed)
            console.log(`  below full marks: ${failed}`);
        const must = {
            accessibility: scores.accessibility,
            'best-practices': scores['best-practices'],
            seo: preset === 'mobile' ? result.seoWithoutFontSize : scores.seo,
        };
        for (const [category, score] of Object.entries(must)) {
            if (score !== 100) {
                console.log(`FAIL: ${preset} ${category} is ${score}, not 100`);
                failures++;
            }
        }
    }
} finally {
    await browser.close();
    await site.close();
}
if (failures)
    process.exit(1);
console.log('accessibility, best practices and SEO at 100 on both presets');
