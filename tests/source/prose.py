#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""Measures how easily prose reads: the words in each sentence.

Markdown files count their paragraphs and list items; code, tables,
headings and HTML comments are left out. Any other file counts the
comment at its top, after its licence lines. A sentence ends at ".",
"!" or "?", and at ":" or ";" before a capital letter. Each list item
counts on its own.

  prose.py [--max-average N] [--max-long-share F] [--long N]
                 [--max N] [--max-words N] [--worst K] FILE...

Prints the figures and the longest sentences; exits 1 when a limit is
passed.
"""

import argparse
import re
import sys

INLINE_CODE = re.compile(r"`[^`]*`")
LINK = re.compile(r"!?\[([^\]]*)\]\([^)]*\)")
ITEM = re.compile(r"^\s*(?:[-*+]|\d+\.)\s+")
# The sentence ends; "1.5" and "e.g." stay whole, as no space follows
# their inner points.
END = re.compile(r"(?<=[.!?])[\"')\]]*\s+|[:;]\s+(?=[\"'(]*[A-Z])")
WORD = re.compile(r"\w")


def markdown_units(text):
    """The paragraphs and list items of a Markdown text, each one string."""
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    units, current, fenced = [], [], False

    def close():
        if current:
            units.append(" ".join(current))
            current.clear()

    for line in text.splitlines():
        if line.lstrip().startswith("```"):
            close()
            fenced = not fenced
            continue
        stripped = line.strip()
        if fenced or not stripped or stripped.startswith(("#", "|", "![")):
            close()
            continue
        if ITEM.match(line):
            close()
            line = ITEM.sub("", line)
        current.append(line.strip())
    close()
    return units


def comment_units(text):
    """The comment at the top of a source file or script, as paragraphs."""
    lines = text.splitlines()
    if lines and lines[0].startswith("#!"):
        lines = lines[1:]
    comment = []
    for line in lines:
        stripped = line.strip()
        match = re.match(r"^(#|//|/\*+|\*/?|\"\"\")\s?(.*)$", stripped)
        if stripped and not match:
            break
        comment.append(match.group(2).rstrip("*/ ").rstrip('"') if match else "")
    body = [line for line in comment if "SPDX-" not in line]
    return markdown_units("\n".join(body))


def sentences(unit):
    unit = INLINE_CODE.sub("code", unit)
    unit = LINK.sub(r"\1", unit)
    for part in END.split(unit):
        words = [w for w in part.split() if WORD.search(w)]
        if words:
            yield words


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--max-average", type=float)
    parser.add_argument("--long", type=int, default=30)
    parser.add_argument("--max-long-share", type=float)
    parser.add_argument("--max", type=int)
    parser.add_argument("--max-words", type=int)
    parser.add_argument("--worst", type=int, default=5)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()

    found = []
    for name in args.files:
        with open(name, encoding="utf-8") as file:
            text = file.read()
        units = markdown_units(text) if name.endswith(".md") else comment_units(text)
        for unit in units:
            found.extend((len(words), name, " ".join(words)) for words in sentences(unit))
    if not found:
        print("prose: no sentence found")
        return 1

    lengths = [length for length, _, _ in found]
    average = sum(lengths) / len(lengths)
    long_share = sum(length > args.long for length in lengths) / len(lengths)
    print(f"prose: {sum(lengths)} words in {len(lengths)} sentences, {average:.1f} on average, "
          f"{long_share:.1%} over {args.long}, longest {max(lengths)}")
    for length, name, sentence in sorted(found, reverse=True)[:args.worst]:
        print(f"  {length:3} {name}: {sentence}")

    failed = []
    if args.max_average is not None and average > args.max_average:
        failed.append(f"the average is over {args.max_average}")
    if args.max_long_share is not None and long_share > args.max_long_share:
        failed.append(f"more than {args.max_long_share:.0%} are over {args.long} words")
    if args.max is not None and max(lengths) > args.max:
        failed.append(f"a sentence is over {args.max} words")
    if args.max_words is not None and sum(lengths) > args.max_words:
        failed.append(f"there are more than {args.max_words} words")
    for reason in failed:
        print(f"prose: {reason}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
