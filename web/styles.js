// xterm.js writes its theme and cell sizes into <style> elements, which a
// content policy without 'unsafe-inline' blocks, and takes no nonce for
// them (xtermjs/xterm.js#4445, and #4133 for its DOM renderer). Style
// elements made here are inert stand-ins whose text goes into a
// constructed style sheet instead, which the policy allows, as it allows
// the script that makes it.
const create = Document.prototype.createElement;
Document.prototype.createElement = function (name, options) {
    if (String(name).toLowerCase() !== 'style')
        return create.call(this, name, options);
    const doc = this;
    const sheet = new CSSStyleSheet();
    const standIn = create.call(this, 'template');
    let text = '';
    let pending = false;
    // Applied when the running code is done: a terminal that tries font
    // sizes one after another then parses its styles once, not at each.
    const set = value => {
        text = String(value);
        if (pending)
            return;
        pending = true;
        queueMicrotask(() => {
            pending = false;
            sheet.replaceSync(text);
        });
    };
    Object.defineProperty(standIn, 'textContent', { get: () => text, set });
    Object.defineProperty(standIn, 'innerText', { get: () => text, set });
    Object.defineProperty(standIn, 'sheet', { get: () => sheet });
    doc.adoptedStyleSheets = [...doc.adoptedStyleSheets, sheet];
    standIn.remove = function () {
        doc.adoptedStyleSheets = doc.adoptedStyleSheets.filter(s => s !== sheet);
        Element.prototype.remove.call(this);
    };
    return standIn;
};
