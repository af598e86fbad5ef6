#!/usr/bin/env python3
"""Seed corpora for the fuzzers, from the Markdown fixtures of the tests.

prepare_markdown: one option byte, then the fixture (the tests' Markdown and
fuzz/deep_nesting/, answers nested to make the converter search) as UTF-16 little-endian,
once for every combination of list style and the two options.
version: three version texts and an update file, in the form the fuzzer's
data provider reads (each text ends at a lone backslash).
"""
import pathlib
import sys


def write_prepare_markdown_seeds(folder, fixtures):
    folder.mkdir(parents=True, exist_ok=True)
    for fixture in fixtures:
        text = fixture.read_text(encoding="utf-8")
        for options in range(16):
            name = f"{fixture.stem}_{options:02d}"
            (folder / name).write_bytes(bytes([options]) + text.encode("utf-16-le"))


def write_version_seeds(folder):
    folder.mkdir(parents=True, exist_ok=True)
    seeds = {
        "plain": ("1.2.0.0", "1.10", "1.9", "version=1.3.0.0\r\nurl=https://example.com/p.exe\r\n"),
        "odd_parts": ("0x1F.-3..7", " +12.$ff", "2147483648.x", "myversion=2 download_url=u"),
        "missing": ("", "1", "1.0.0.0.0", "version= 1\nurl=\t"),
    }
    for name, (a, b, c, body) in seeds.items():
        texts = "\\".join([a, b, c]) + "\\"
        (folder / name).write_bytes(texts.encode("latin-1") + body.encode("utf-16-le"))


def main():
    output = pathlib.Path(sys.argv[1])
    fixtures = [pathlib.Path(p) for p in sys.argv[2:]]
    write_prepare_markdown_seeds(output / "prepare_markdown", fixtures)
    write_version_seeds(output / "version")


if __name__ == "__main__":
    main()
