#!/usr/bin/env python3
"""Writes the paperwing(6) manual page from the program's own --help and key bindings.

    python3 tools/make_manpage.py BINARY BINDINGS_JSON OUT

The build runs it after linking the program, so the page lists every flag the program
takes and every key content/input/bindings.json binds, and cannot fall out of step.
"""

import json
import re
import subprocess
import sys

sys.dont_write_bytecode = True

# Keys the game handles itself, outside the bindings file.
FIXED_KEYS = [
    ("F11, Alt+Enter", "full screen on or off"),
    ("F12", "save a screenshot in the data folder's screenshots/ folder"),
    ("Mouse, touch", "the menus and the HUD's buttons"),
]


def roff(text):
    """Escapes text for a roff line: backslashes, leading dots and quotes, hyphens."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def options(help_text):
    """(flags, description) for each option of --help, continuation lines joined."""
    out = []
    in_options = False
    for line in help_text.splitlines():
        if line.strip() == "Options:":
            in_options = True
            continue
        if not in_options or not line.strip():
            continue
        m = re.match(r"^  (-\S.*?)(?:\s{2,}(.*))?$", line)
        if m and not line.startswith("    "):
            out.append([m.group(1).strip(), (m.group(2) or "").strip()])
        elif out:
            out[-1][1] += " " + line.strip()
    return out


def keys(bindings):
    """(what is pressed, what it does) for each binding, grouped by axis or button."""
    rows = {}
    order = []
    for b in bindings["bindings"]:
        name = b.get("axis") or b.get("button")
        if name not in rows:
            rows[name] = []
            order.append(name)
        k = b.get("keys")
        if isinstance(k, dict):
            rows[name].append(" / ".join(k.get("negative", [])) + " and " +
                              " / ".join(k.get("positive", [])))
        elif isinstance(k, list):
            rows[name].append(" / ".join(k))
        if "mouse" in b:
            rows[name].append("mouse " + b["mouse"])
        if "gamepadAxis" in b:
            rows[name].append("pad " + b["gamepadAxis"])
        pads = b.get("gamepadButtons")
        if isinstance(pads, dict):
            rows[name].append("pad " + " and ".join(
                " / ".join(pads.get(side, [])) for side in ("negative", "positive")))
        elif isinstance(pads, list):
            rows[name].append("pad " + " / ".join(pads))
    return [(name, ", ".join(r for r in rows[name] if r)) for name in order]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    binary, bindings_file, out = sys.argv[1:]
    help_text = subprocess.run([binary, "--help"], check=True, capture_output=True,
                               text=True).stdout
    version = subprocess.run([binary, "--version"], check=True, capture_output=True,
                             text=True).stdout.split()[-1]
    with open(bindings_file, encoding="utf-8") as f:
        bindings = json.load(f)
    summary = [l.strip() for l in help_text.split("Options:")[0].splitlines()[2:] if l.strip()]
    lines = [
        '.TH PAPERWING 6 "" "Paperwing %s" "Games"' % roff(version),
        ".SH NAME",
        "paperwing \\- a small 3D arcade flight game",
        ".SH SYNOPSIS",
        ".B paperwing",
        "[\\fIoptions\\fR]",
        ".SH DESCRIPTION",
        roff(" ".join(summary)),
        ".PP",
        "Take off from the runway, fly through the level and collect every glowing sphere:",
        "each one refills the burning fuel tank. A run fails when the tank runs dry; a",
        "level won moves on to another.",
        ".SH OPTIONS",
    ]
    for flags, text in options(help_text):
        lines += [".TP", ".B " + roff(flags), roff(text)]
    lines += [".SH KEYS", "The named controls of \\fIcontent/input/bindings.json\\fR:"]
    for name, what in keys(bindings):
        lines += [".TP", ".B " + roff(name), roff(what)]
    for name, what in FIXED_KEYS:
        lines += [".TP", ".B " + roff(name), roff(what)]
    lines += [
        ".SH FILES",
        ".TP",
        ".I ~/.local/share/Paperwing/paperwing/",
        "the data folder (\\-\\-data\\-dir overrides it): preferences, the log, screenshots.",
        ".TP",
        ".I ../share/paperwing/content/",
        "next to the program's folder: the scenes, prefabs and lists the game loads",
        "(\\-\\-content overrides it).",
        ".SH EXIT STATUS",
        "0 when the game ends normally, 2 for a bad command line or bad content.",
    ]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
