#!/usr/bin/env python3
"""Copies a folder of start-package files into a content server's folder, with its version archive.

The table lists just the files given, so give all that clients should have, changed or not. A
file's version is the time at which its contents last changed in the content folder: only changed
files are downloaded, and going back to old contents is a new version all the same. The archive is
written last, so it never names a file that is not there yet. Hidden files and folders and editors'
backups are left out. A link is refused, since it could lead to anything on this machine.
"""

import argparse
import os
import sys
import zipfile
from fnmatch import fnmatch
from pathlib import Path

LEFT_OUT = (".*", "*~", "#*#", "*.bak", "*.orig", "*.swp")


def lua_text(text):
    plain = lambda byte: 32 <= byte < 127 and byte not in b'"\\'
    return '"' + "".join(chr(b) if plain(b) else f"\\{b:03}" for b in os.fsencode(text)) + '"'


def files_in(folder):
    for path in sorted(folder.iterdir()):
        if any(fnmatch(path.name.lower(), pattern) for pattern in LEFT_OUT):
            print(f"leaving out {path}: it is hidden or a backup", file=sys.stderr)
        elif path.is_symlink() or not (path.is_dir() or path.is_file()):
            sys.exit(f"nothing was published: {path} is a link or a special file")
        elif path.is_dir():
            yield from files_in(path)
        else:
            yield path


def publish_file(source, target):
    """Returns the file's version."""
    contents = source.read_bytes()
    if not target.is_file() or target.read_bytes() != contents:
        target.parent.mkdir(parents=True, exist_ok=True)
        unfinished = target.with_name(target.name + ".unfinished")
        unfinished.write_bytes(contents)
        unfinished.replace(target)
    return target.stat().st_mtime_ns // 1000  # Lua's numbers hold microseconds exactly.


def publish(files, content):
    rows = []
    # All are listed first, so that a refusal comes before anything is written.
    for source in list(files_in(files)):
        path = source.relative_to(files)
        version = publish_file(source, content / path)
        rows.append(f"    [{lua_text(path.as_posix())}] = {version},\n")

    content.mkdir(parents=True, exist_ok=True)
    unfinished = content / "version_start.ios.unfinished"
    with zipfile.ZipFile(unfinished, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("version_start.lua", "return {\n" + "".join(rows) + "}\n")
    unfinished.replace(content / "version_start.ios")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("files", type=Path, help="the files, laid out as in package/")
    parser.add_argument("content", type=Path, help="the folder that Config.Cdn points at")
    arguments = parser.parse_args()
    if not arguments.files.is_dir():
        parser.error(f"there is no folder {arguments.files}")
    publish(arguments.files, arguments.content)
