// Lint rules for the page's scripts, their tests and the benchmark:
// ESLint's recommended set, and the globals that each kind of script has.
import js from '@eslint/js';
import globals from 'globals';

export default [
    // The build fills in its placeholders: until then it is not JavaScript.
    { ignores: ['web/service-worker.js'] },
    js.configs.recommended,
    {
        // Classic scripts, in the page's order (index.html); each hands on
        // its names as globals to the ones after it. In their long closures
        // a name that means two things, or one value given two names in one
        // statement, reads as a slip.
        files: ['web/*.js'],
        languageOptions: { sourceType: 'script', globals: globals.browser },
        rules: { 'no-shadow': 'error', 'no-multi-assign': 'error' },
    },
    {
        files: ['web/game.js'],
        languageOptions: {
            globals: {
                Terminal: 'readonly',  // xterm.js
                createGame: 'readonly',  // tictactoe.js, the game itself
                createLine: 'readonly',  // line.js
                cellWidth: 'readonly',  // line.js
            },
        },
    },
    {
        // Also loaded by its test under node.
        files: ['web/line.js'],
        languageOptions: { globals: { module: 'readonly' } },
    },
    {
        // Node, and functions that puppeteer runs in the page.
        files: ['**/*.mjs'],
        languageOptions: { sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
    },
    {
        // What the tests and the benchmark set up in the page for later looks.
        files: ['tests/web/*.mjs'],
        languageOptions: {
            globals: { terminalRows: 'readonly', topRows: 'readonly', told: 'readonly', policyBreached: 'readonly',
                axe: 'readonly' },
        },
    },
    {
        files: ['bench/web.mjs'],
        languageOptions: {
            globals: { memories: 'readonly', longest: 'writable', rows: 'readonly', pastedAt: 'readonly',
                cardAt: 'readonly' },
        },
    },
];
