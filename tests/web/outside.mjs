// The game outside the page: program ("COMMAND|ARG|...", as the tests take
// it) run on text as its input, in dir. Gives the paths of the input and
// the output, for screens.py to read the screens from.

import { execFileSync } from 'node:child_process';
import { closeSync, openSync, writeFileSync } from 'node:fs';
import path from 'node:path';

export function playOutside(program, dir, name, text) {
    const input = path.join(dir, `${name}.in`);
    const out = path.join(dir, `${name}.out`);
    writeFileSync(input, text);
    const [command, ...args] = program.split('|');
    const stdin = openSync(input, 'r');
    const stdout = openSync(out, 'w');
    try {
        execFileSync(command, args, { stdio: [stdin, stdout, 'inherit'] });
    } finally {
        closeSync(stdin);
        closeSync(stdout);
    }
    return { input, out };
}
