// Lint rules for the page's scripts, their tests and the benchmark:
// ESLint's recommended set, and the globals that each kind of script has.
import js from '@eslint/js';
import globals from 'globals';
import { LOOKS } from './bridge.js';

export default [
    js.configs.recommended,
    {
        // The page's modules, which the build bundles into one script. A
        // name that means two things, or one value given two names in one
        // statement, reads as a slip.
        files: ['web/*.js'],
        ignores: ['web/service-worker.js'],
        languageOptions: { sourceType: 'module', globals: globals.browser },
        rules: { 'no-shadow': 'error', 'no-multi-assign': 'error' },
    },
    {
        // A classic script of its own, run by the browser beside the page.
        files: ['web/service-worker.js'],
        languageOptions: { sourceType: 'script', globals: globals.serviceworker },
        rules: { 'no-shadow': 'error', 'no-multi-assign': 'error' },
    },
    {
        // Node, and functions that puppeteer runs in the page.
        files: ['**/*.mjs'],
        languageOptions: { sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
    },
    {
        // What the tests and the benchmark set up in the page for later looks.
        files: ['tests/web/*.mjs'],
        languageOptions: { globals: LOOKS.tests },
    },
    {
        files: ['bench/web.mjs'],
        languageOptions: { globals: LOOKS.bench },
    },
];
