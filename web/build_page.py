#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Puts the page together into one file that needs nothing else: the page's
# markup, style and script, the engine (JavaScript with the WebAssembly
# inside), the window's two pictures and its icon, and a caption font cut
# down to the characters the page can show.
#
#   build_page.py ENGINE.js OUT.html
#
# Runs with Debian's Python, whose fontTools (python3-fonttools, with
# python3-brotli for WOFF2) cuts the font.
import base64
import io
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
FONT = pathlib.Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
FONT_NUMBER = 0  # Noto Sans CJK JP in the collection
# Every text the page can show: its own captions and the tables of texts
# (the hint's and the explanations' words, the puzzle file's messages, the
# descriptions), and the line breaker's characters.
TEXT_SOURCES = ["web/page.html", "web/page.js", "texts/texts.cpp",
                *sorted(str(p.relative_to(ROOT)) for p in (ROOT / "explain").glob("*.cpp"))]


def characters():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for source in TEXT_SOURCES:
        chars.update(c for c in (ROOT / source).read_text(encoding="utf-8") if ord(c) >= 0x80)
    # Full-width digits and the punctuation the line breaker knows.
    chars.update(chr(c) for c in range(0xFF10, 0xFF1A))
    chars.update("、。・「」（）：")
    return "".join(sorted(chars))


def font_subset():
    font = TTFont(str(FONT), fontNumber=FONT_NUMBER, lazy=False)
    options = subset.Options()
    options.flavor = "woff2"
    options.name_IDs = ["*"]  # keep the copyright and the licence
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    options.desubroutinize = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters())
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return out.getvalue()


def b64(data):
    return base64.b64encode(data).decode("ascii")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: build_page.py ENGINE.js OUT.html")
    engine = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    page = (ROOT / "web/page.html").read_text(encoding="utf-8")
    parts = {
        "@FONT@": b64(font_subset()),
        "@STYLE@": (ROOT / "web/page.css").read_text(encoding="utf-8"),
        "@BOARD@": b64((ROOT / "assets/board.png").read_bytes()),
        "@SPRITES@": b64((ROOT / "assets/sprites.png").read_bytes()),
        "@ICON@": b64((ROOT / "assets/icon.png").read_bytes()),
        "@ENGINE@": engine,
        "@SCRIPT@": (ROOT / "web/page.js").read_text(encoding="utf-8"),
    }
    for key, value in parts.items():
        if page.count(key) != 1:
            sys.exit(f"web/page.html: {key} must stand once")
        # A script may not hold the text that ends its element.
        if "</script" in value.lower():
            sys.exit(f"{key}: holds </script")
        page = page.replace(key, value)
    out = pathlib.Path(sys.argv[2])
    out.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
