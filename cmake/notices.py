#!/usr/bin/env python3
"""Writes a third-party notices file from the installed packages' own
copyright and licence files, so that the notices follow the packages
actually used and nothing is copied by hand. The Windows zip and the web
site both take theirs from here.

    notices.py [--map program.map] [--set NAME=VALUE]... COMPONENTS OUTPUT

COMPONENTS is a file of deb822 paragraphs: the first has Title and Intro,
each other one names a component that may be in the program (${NAME} in a
value is the --set value):

    Notice: <name>
    Packages: <debian package>...        Members: <regex>, one a line
    Copyright: <file>                    Files: <pattern>...
    Paths: <list file>                   Lines: <from regex>, <to regex>, ...
    Headers: <dir>                       Text: <file>
    Heads: <header>...

The text comes from Copyright, /usr/share/doc/<first package>/copyright
by default, a Debian machine-readable copyright file:
  Files    the paragraphs whose Files field names one of the patterns;
  Paths    the paragraphs that cover the paths in the list file (one a
           line; the last paragraph that matches a path covers it), and a
           path that none covers is an error;
each with its copyright lines and, after them, the full text of every
licence that their License fields name, followed to each licence's own
paragraph, and its Reference (/usr/share/common-licenses/...).
  Lines    the lines of a copyright file that is not machine-readable, from
           one matching the first regex to the line before one matching the
           second, one pair a line;
  Headers  the distinct copyright lines in the heads of the files under the
           directory (code bundled under the licence in Text);
  Text     a whole file; after Headers, without its own copyright lines;
  Heads    the licence comments at the top of these headers, as the first
           package installs them: code compiled from them carries licences
           that the copyright file gives only for the headers.

With --map, a GNU ld map (-Map), the components are those the program
links: a component is in when an archive member or object the linker took
comes from one of its Packages and, with Members, matches one of those
regexes ("libfoo.a(bar.o)", "crt2.o"). Whatever the program links from a
Debian package that no component covers is an error, so that no notice is
missed. Without --map, every component is in.
"""

import argparse
import os
import re
import subprocess
import sys

from debian import deb822
from debian import copyright as dep5

RULE = "=" * 78


class Failure(Exception):
    pass


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def unfold(text):
    """Continuation lines as plain text: one blank less, "." for an empty line."""
    lines = [line[1:] if line[:1] in (" ", "\t") else line for line in text.split("\n")]
    return "\n".join("" if line == "." else line for line in lines)


def field_rest(value):
    """A field's text after its first line, as plain text."""
    if "\n" not in value:
        return ""
    return unfold(value.split("\n", 1)[1]).lstrip("\n").rstrip(" \t\n")


def licence_names(expression):
    """The licences that an expression such as "Expat or NCSA" names."""
    return [re.sub(r" with .*$", "", name) for name in re.split(r" (?:or|and) ", expression)]


class CopyrightFile:
    """A machine-readable copyright file, read by Debian's own parser."""

    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as f:
            self.paragraphs = list(deb822.Deb822.iter_paragraphs(f))
        self.files = [(i, p["Files"].split()) for i, p in enumerate(self.paragraphs) if "Files" in p]
        self.globs = [(i, dep5.globs_to_re(names)) for i, names in self.files]

    def named(self, patterns):
        """Paragraphs whose Files field names one of the patterns as it stands."""
        found = []
        for pattern in patterns:
            hit = next((i for i, names in self.files if pattern in names), None)
            if hit is None:
                raise Failure(f"{self.path} has no paragraph for the files {pattern}")
            # Where a component takes several paragraphs, each says which
            # files its licence covers.
            found.append((hit, f"Files: {pattern}{', ...' if len(self.files_of(hit)) > 1 else ''}\n"
                          if len(patterns) > 1 else ""))
        return found

    def files_of(self, index):
        return next(names for i, names in self.files if i == index)

    def covering(self, paths):
        """Paragraphs that cover the paths, each with how many it covers."""
        covered = {}
        for path in paths:
            found = None
            for i, patterns in self.globs:
                if patterns.fullmatch(path):  # its alternatives are not each anchored
                    found = i
            if found is None:
                raise Failure(f"{self.path} covers no paragraph for {path}")
            covered.setdefault(found, []).append(path)
        return [(i, f"Files: {len(p)} linked file(s) such as {p[0]}\n")
                for i, p in sorted(covered.items())]

    def text(self, used):
        """The copyright lines and licences of the paragraphs used, then the
        full text of each licence they name that they do not give themselves."""
        body = ""
        names = []
        told = set()
        for i, heading in used:
            paragraph = self.paragraphs[i]
            copy = paragraph.get("Copyright", "")
            own = paragraph.get("License", "")
            first = copy.split("\n", 1)[0].strip()
            licence = own.split("\n", 1)[0].strip()
            body += f"\n{heading}Copyright:" + (f" {first}" if first else "") + "\n"
            more = field_rest(copy)
            if more:
                body += more + "\n"
            body += f"License: {licence}\n"
            text = field_rest(own)
            if text:
                body += text + "\n"
                told.add(licence)
            names += [n for n in licence_names(licence) if n not in names]
        for name in names:
            text = self.licence_text(name)
            if not text and name in told:
                continue
            if not text:
                raise Failure(f"{self.path} has no text for the licence {name}")
            body += f"\n--- License: {name}\n\n{text}\n"
        return body

    def licence_text(self, name):
        for paragraph in self.paragraphs:
            own = paragraph.get("License", "")
            if "Files" in paragraph or own.split("\n", 1)[0].strip().lower() != name.lower():
                continue
            reference = paragraph.get("Reference", "").strip()
            if reference and os.path.exists(reference):
                return read(reference).strip()
            return field_rest(own)
        return ""


def lines_text(path, start, stop):
    text = ""
    inside = False
    for line in read(path).splitlines():
        if inside and re.search(stop, line):
            break
        inside = inside or bool(re.search(start, line))
        if inside:
            text += line + "\n"
    if not inside:
        raise Failure(f"no line of {path} matches {start}")
    return text.strip()


def headers_text(directory):
    lines = []
    for path in sorted(os.path.join(d, f) for d, _, files in os.walk(directory) for f in files):
        with open(path, "rb") as f:
            head = f.read(1024).decode("utf-8", "replace")
        for line in head.split("\n"):
            if "Copyright" in line:
                line = re.sub(r"[ \t*/-]+$", "", re.sub(r"^[ \t/*#-]+", "", line))
                if line not in lines:
                    lines.append(line)
    if not lines:
        raise Failure(f"no copyright line in the files under {directory}")
    return "\n".join(lines)


def licence_heads(path):
    """The comments at the top of a header, up to its first line of code."""
    blocks = []
    block = None
    for line in read(path).split("\n"):
        stripped = line.strip()
        if block is None:
            if stripped.startswith("/*"):
                block = []
                line = line.split("/*", 1)[1]
            elif stripped:
                break
            else:
                continue
        end = "*/" in line
        line = line.split("*/", 1)[0]
        block.append(re.sub(r"^ ?\* ?", "", line.rstrip()))
        if end:
            blocks.append(dedent(block))
            block = None
    return [b for b in blocks if b]


def dedent(lines):
    indent = min((len(l) - len(l.lstrip()) for l in lines if l.strip()), default=0)
    return "\n".join(l[indent:] for l in lines).strip("\n")


def package_files(package):
    listed = subprocess.run(["dpkg-query", "-L", package], capture_output=True, text=True)
    if listed.returncode:
        raise Failure(f"dpkg-query could not list {package}:\n{listed.stderr}")
    return listed.stdout.split("\n")


def words(text):
    return " ".join(text.split())


def heads_text(package, headers, given):
    """The licence comments of the headers; where one repeats a licence
    text already given, only its copyright lines."""
    files = package_files(package)
    text = ""
    seen = []
    for header in headers:
        path = next((f for f in files if f.endswith("/include/" + header) and os.path.isfile(f)), None)
        if path is None:
            raise Failure(f"{package} installs no header {header}")
        for block in licence_heads(path):
            if block in seen:
                continue
            seen.append(block)
            lines = block.split("\n")
            rights = [l for l in lines if re.match(r"\s*(copyright|\(c\))", l, re.I)]
            rest = [l for l in lines if l not in rights]
            if rights and words("\n".join(rest)) in words(given):
                block = "\n".join(rights) + "\n\nunder the licence whose text is given above"
            text += f"\nFrom the head of {header}:\n\n{block}\n"
    if not text:
        raise Failure(f"no licence comment at the top of {', '.join(headers)}")
    return text


def linked_items(map_path):
    """What the linker took, as ("archive(member)" or "object", file), each
    file with the Debian packages that installed it."""
    linked = []
    for line in read(map_path).split("\n"):
        m = re.match(r"^LOAD ([^ ]+\.o)$", line)
        if m:
            path, item = m[1], os.path.basename(m[1])
        else:
            m = re.match(r"^([^ ]+\.a)\(([^)]+)\)", line)
            if not m:
                continue
            path, item = m[1], f"{os.path.basename(m[1])}({m[2]})"
        if os.path.isabs(path):  # the program's own objects are relative to the build
            entry = (item, os.path.realpath(path))
            if entry not in linked:
                linked.append(entry)
    owners = {}
    files = list(dict.fromkeys(f for _, f in linked))
    if files:
        query = subprocess.run(["dpkg-query", "-S", *files], capture_output=True, text=True)
        if query.returncode:
            raise Failure("dpkg-query could not tell which packages the linked files come from:\n"
                          + query.stderr)
        for line in query.stdout.split("\n"):
            m = re.match(r"^([^:]+): (.+)$", line)
            if m:
                owners[m[2]] = m[1].split(", ")
    return [(item, owners.get(path, [])) for item, path in linked]


def values(paragraph, name, settings):
    value = re.sub(r"\$\{(\w+)\}", lambda m: settings[m[1]], paragraph.get(name, ""))
    return value


def component_text(component, settings):
    get = lambda name: values(component, name, settings)
    packages = get("Packages").split()
    copyright_path = get("Copyright") or (f"/usr/share/doc/{packages[0]}/copyright" if packages else "")
    body = ""
    if get("Files") or get("Paths"):
        copyright = CopyrightFile(copyright_path)
        if get("Files"):
            used = copyright.named(get("Files").split())
        else:
            used = copyright.covering([l for l in read(get("Paths")).split("\n") if l])
        body += copyright.text(used)
    bounds = [l.strip() for l in get("Lines").split("\n") if l.strip()]
    for start, stop in zip(bounds[::2], bounds[1::2]):
        body += "\n" + lines_text(copyright_path, start, stop) + "\n"
    if get("Heads"):
        body += heads_text(packages[0], get("Heads").split(), body)
    if get("Headers"):
        body += "\n" + headers_text(get("Headers")) + "\n"
    if get("Text"):
        text = read(get("Text"))
        if get("Headers"):
            text = re.sub(r"(^|\n)Copyright[^\n]*", "", text)
        body += "\n" + text.strip() + "\n"
    notice = f"\n{RULE}\n{component['Notice']}\n"
    if packages:
        notice += f"(from Debian: {', '.join(packages)})\n"
    return notice + body


def notices(components_path, settings, map_path):
    with open(components_path, encoding="utf-8") as f:
        head, *components = deb822.Deb822.iter_paragraphs(f)
    text = f"{head['Title']}\n\n{unfold(head['Intro'])}\n"
    linked = linked_items(map_path) if map_path else None
    covered = set()
    for component in components:
        if linked is not None:
            packages = set(values(component, "Packages", settings).split())
            members = [l for l in values(component, "Members", settings).split("\n") if l.strip()]
            ours = [item for item, owners in linked if packages & set(owners)
                    and (not members or any(re.search(m.strip(), item) for m in members))]
            covered.update(ours)
            if not ours:
                continue
        text += component_text(component, settings)
    for item, owners in linked or []:
        if owners and item not in covered:
            raise Failure(f"the program links {item} from {';'.join(owners)}, "
                          f"and no component in {components_path} covers it")
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--map")
    parser.add_argument("--set", action="append", default=[], metavar="NAME=VALUE")
    parser.add_argument("components")
    parser.add_argument("output")
    args = parser.parse_args()
    settings = dict(s.split("=", 1) for s in args.set)
    try:
        text = notices(args.components, settings, args.map)
    except (Failure, OSError, KeyError) as e:
        sys.exit(f"notices: {e}")
    with open(args.output, "w", encoding="utf-8", newline="") as f:
        f.write(text)


if __name__ == "__main__":
    main()
