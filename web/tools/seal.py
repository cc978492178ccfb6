#!/usr/bin/env python3
"""Finishes a site directory for serving.

Drops links to source maps that the site does not ship, names each file
in the page and the manifest by its content (NAME?v=HASH), writes the
service worker with the list of every file and a cache name made from
their content, and then puts a compressed copy beside each text file
(.gz, and .br where brotli is given), for servers that send them as they
are. Run again on a changed site, it writes everything afresh.

    seal.py --worker WORKER --gzip GZIP [--brotli BROTLI] SITE
"""

import argparse
import hashlib
import re
import subprocess
import sys
from pathlib import Path

# The page and its manifest keep their names, as does the worker: they are
# checked at every visit. Every other file is asked for by a name that
# changes with its content, so that a load never takes a file of another
# build from a cache.
NAMED = ('index.html', 'manifest.webmanifest')
TEXTS = ('.html', '.js', '.css', '.txt', '.svg', '.webmanifest')
MAP_LINK = re.compile(r'\n//# sourceMappingURL=([^\n]*)\n?\Z')


def digest(data):
    return hashlib.sha256(data).hexdigest()


def drop_missing_maps(site):
    """A browser asks for a linked map and finds nothing."""
    for path in sorted(site.glob('*.js')) + sorted(site.glob('*.css')):
        text = path.read_bytes().decode('utf-8')
        link = MAP_LINK.search(text)
        if link and not (site / link.group(1)).exists():
            path.write_bytes((text[:link.start()] + '\n').encode('utf-8'))


def version(site, files):
    """Names the files in the page and the manifest by their content;
    gives each file's URL."""
    versions = {name: f'{name}?v={digest((site / name).read_bytes())[:16]}'
                for name in files if name not in NAMED}
    for page in NAMED:
        path = site / page
        text = path.read_bytes().decode('utf-8')
        for name, url in versions.items():
            text = re.sub(f'"{re.escape(name)}(\\?v=[0-9a-f]+)?"', f'"{url}"', text)
        path.write_bytes(text.encode('utf-8'))
    return [versions.get(name, name) for name in files]


def cache_name(site, files, worker):
    """Changes with any byte of any file, or of the worker itself."""
    digests = digest(worker.read_bytes())
    for name in files:
        digests += f' {name} {digest((site / name).read_bytes())}'
    return f'tictactoe-{digest(digests.encode())[:16]}'


def write_worker(site, files, urls, worker):
    listed = ', '.join(f"'{url}'" for url in sorted(urls + [worker.name]))
    script = worker.read_bytes().decode('utf-8')
    script = script.replace('@CACHE_NAME@', cache_name(site, files, worker))
    script = script.replace('/* @FILES@ */', f"'./', {listed}")
    (site / worker.name).write_bytes(script.encode('utf-8'))


def compress(site, gzip, brotli):
    """gzip -n leaves out the name and time, so that a rebuild is byte for
    byte the same; brotli stores neither."""
    for path in sorted(site.iterdir()):
        if path.suffix not in TEXTS or not path.is_file():
            continue
        with open(f'{path}.gz', 'wb') as out:
            subprocess.run([gzip, '-9', '-n', '-c', path], stdout=out, check=True)
        if brotli:
            subprocess.run([brotli, '-q', '11', '-f', '-o', f'{path}.br', path], check=True)


def seal(site, worker, gzip, brotli=None):
    for old in list(site.glob('*.gz')) + list(site.glob('*.br')):
        old.unlink()
    drop_missing_maps(site)
    files = sorted(path.name for path in site.iterdir()
                   if path.is_file() and path.name != worker.name)
    urls = version(site, files)
    write_worker(site, files, urls, worker)
    compress(site, gzip, brotli)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--worker', type=Path, required=True, help='the service worker to fill in')
    parser.add_argument('--gzip', required=True)
    parser.add_argument('--brotli')
    parser.add_argument('site', type=Path)
    args = parser.parse_args(argv)
    seal(args.site, args.worker, args.gzip, args.brotli)


if __name__ == '__main__':
    main(sys.argv[1:])
