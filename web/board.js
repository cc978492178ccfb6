// The board as the game draws it, read from the screen's rows: for the
// cell keys, the terminal's scroll, and the tests. The board's rows are
// the ones split by two bars; its cells' rows are those whose three parts
// are one character each, the mark or the cell's digit.

// The rows, columns and diagonals of the board, cells counted from 0.
export const LINES = [[0, 1, 2], [3, 4, 5], [6, 7, 8], [0, 3, 6], [1, 4, 7], [2, 5, 8], [0, 4, 8], [2, 4, 6]];

// The board on a screen, or null where it shows none: its nine marks in
// order ("X2O456789"), and the columns from its first bar to its last.
export function readBoard(rows) {
    const drawn = rows.filter(row => row.split('|').length === 3);
    const cells = drawn.map(row => row.split('|').map(part => part.trim())).filter(parts => parts.every(part => part.length === 1));
    if (cells.length < 3)
        return null;
    return {
        marks: cells.slice(0, 3).flat().join(''),
        from: Math.min(...drawn.map(row => row.indexOf('|'))),
        to: Math.max(...drawn.map(row => row.lastIndexOf('|'))),
    };
}

// The cells (from 0) of every line of three marks alike.
export const winningCells = marks => LINES.filter(line => 'XO'.includes(marks[line[0]])
    && line.every(i => marks[i] === marks[line[0]])).flat();
