#!/usr/bin/env python3
"""Writes the browser site's lists of its own files.

Usage: web_site_files.py SITE_DIR SERVICE_WORKER_TEMPLATE

Writes into SITE_DIR:
  - media_list.js: the files the page fetches as soon as it opens (the game's
    script and wasm, then every file below media/, smallest first), each with
    its size in bytes and a hash of its content, and the site's version;
  - sw.js: the service worker template with the site's version (a hash of
    every file of the site) and the list of all its files, so that a new
    build installs a new cache and the old one is deleted.
A file is rewritten only when its content changes. Runs at every build of the
site: listing and hashing the ~10 MB of the site takes a fraction of a second.
"""

import hashlib
import json
import os
import sys

GAME_FILES = ["chroma-canon.js", "chroma-canon.wasm"]
GENERATED = ["media_list.js", "sw.js"]


def content_hash(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:16]


def site_files(site):
    """Every file of the site (relative, '/'-separated), less the generated ones."""
    found = []
    for root, _, names in os.walk(site):
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/")
            if rel not in GENERATED:
                found.append(rel)
    return sorted(found)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    site, template_path = argv[1:3]
    files = site_files(site)
    for need in GAME_FILES:
        if need not in files:
            raise SystemExit("web_site_files: %s is missing from %s" % (need, site))
    hashes = {rel: content_hash(os.path.join(site, rel)) for rel in files}
    sizes = {rel: os.path.getsize(os.path.join(site, rel)) for rel in files}
    whole = hashlib.sha256()
    for rel in files:
        whole.update(("%s %s\n" % (rel, hashes[rel])).encode("utf-8"))
    version = whole.hexdigest()[:16]

    entry = lambda rel: [rel, sizes[rel], hashes[rel]]  # noqa: E731
    # Smallest first: the many pictures and effects the game decodes come in
    # before the long tunes, which the game streams.
    media = sorted((rel for rel in files if rel.startswith("media/")),
                   key=lambda rel: (sizes[rel], rel))
    listing = {"version": version, "game": [entry(rel) for rel in GAME_FILES],
               "media": [entry(rel) for rel in media]}
    write_if_changed(os.path.join(site, "media_list.js"),
                     "// Made by the build (tools/web_site_files.py): the files the page fetches\n"
                     "// as soon as it opens, each [path, bytes, content hash].\n"
                     "var ShootSiteFiles = " + json.dumps(listing, separators=(",", ":")) + ";\n")

    # The service worker keeps every file, media_list.js too (its hash is that
    # of the listing just written).
    kept = files + ["media_list.js"]
    hashes["media_list.js"] = content_hash(os.path.join(site, "media_list.js"))
    with open(template_path, encoding="utf-8") as f:
        worker = f.read()
    for key, value in (("@SITE_VERSION@", json.dumps(version)),
                       ("@SITE_FILES@", json.dumps([[rel, hashes[rel]] for rel in sorted(kept)],
                                                   separators=(",", ":")))):
        if key not in worker:
            raise SystemExit("web_site_files: %s lacks %s" % (template_path, key))
        worker = worker.replace(key, value)
    write_if_changed(os.path.join(site, "sw.js"), worker)


if __name__ == "__main__":
    main(sys.argv)
