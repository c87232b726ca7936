#!/usr/bin/env python3
"""Lays out a script listed one paragraph a line ("Element|text", lines
starting with "#" are comments) as a typed television script's PDF, the way
the trade sets one: Letter pages, Courier 12 points at six lines an inch,
1.5" left and 1" right margins, scene headings and action at 1.5",
dialogue at 2.5", parentheticals at 3.1", character cues at 3.7",
transitions against the right margin, act headings centred and underlined
with each act on a new page, page numbers at the top right from page two,
and a speech that runs over a page closed with (MORE) and taken up under
its cue with (CONT'D). The text operators are written by hand; no PDF
library is involved.

    script_pdf.py SCRIPT.txt OUT.pdf
"""
import sys
import textwrap

POINTS_PER_INCH = 72
LINE = 12.0  # six lines an inch
CHAR = 7.2  # Courier at 12 points
TOP = 72.0  # first baseline, from the page's top
LINES_PER_PAGE = 54
PAGE_WIDTH, PAGE_HEIGHT = 612, 792
LEFT, RIGHT = 108.0, 540.0

# element: (left edge in points, width in characters, blank lines before)
LAYOUT = {
    "Scene Heading": (LEFT, 60, 1),
    "Action": (LEFT, 60, 1),
    "Character": (3.7 * POINTS_PER_INCH, 30, 1),
    "Parenthetical": (3.1 * POINTS_PER_INCH, 19, 0),
    "Dialogue": (2.5 * POINTS_PER_INCH, 35, 0),
    "Transition": (None, 30, 1),
    "New Act": (None, 60, 0),
    "End of Act": (None, 60, 2),
}


def read_script(path):
    paragraphs = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            raw = raw.rstrip("\n")
            if not raw or raw.startswith("#"):
                continue
            element, text = raw.split("|", 1)
            if element not in LAYOUT:
                raise SystemExit("unknown element: " + element)
            paragraphs.append((element, text))
    return paragraphs


def lines_of(element, text):
    """The paragraph's lines as (x, text, underlined)."""
    left, width, _ = LAYOUT[element]
    if element == "Parenthetical":
        text = "(" + text + ")"
    wrapped = textwrap.wrap(text, width) or [""]
    out = []
    for line in wrapped:
        if element in ("New Act", "End of Act"):
            x = (LEFT + RIGHT) / 2 - CHAR * len(line) / 2
        elif element == "Transition":
            x = RIGHT - CHAR * len(line)
        else:
            x = left
        out.append((x, line, element in ("New Act", "End of Act")))
    return out


def blocks_of(paragraphs):
    """Blocks kept together on a page: a speech (cue, parentheticals and
    dialogue) is one block, a heading goes with the block after it."""
    blocks = []
    for element, text in paragraphs:
        entry = (element, lines_of(element, text))
        if element in ("Parenthetical", "Dialogue") and blocks and blocks[-1]["speech"]:
            blocks[-1]["parts"].append(entry)
            continue
        blocks.append({"parts": [entry], "speech": element == "Character",
                       "before": LAYOUT[element][2], "new_page": element == "New Act"})
    return blocks


class Pages:
    def __init__(self):
        self.pages = []  # each a list of (row, x, text, underlined)
        self.row = LINES_PER_PAGE

    def new_page(self):
        self.pages.append([])
        self.row = 0

    def put(self, x, text, underlined=False):
        self.pages[-1].append((self.row, x, text, underlined))
        self.row += 1


def paginate(blocks):
    pages = Pages()
    keep_with_next = ("Scene Heading", "New Act")
    i = 0
    while i < len(blocks):
        block = blocks[i]
        group = [block]
        while group[-1]["parts"][-1][0] in keep_with_next and i + len(group) < len(blocks):
            group.append(blocks[i + len(group)])
        needed = sum(b["before"] + sum(len(l) for _, l in b["parts"]) for b in group)
        if block["new_page"] or not pages.pages:
            pages.new_page()
        elif pages.row + needed > LINES_PER_PAGE:
            last = group[-1]
            if not (len(group) == 1 and last["speech"] and split_speech(pages, last)):
                pages.new_page()
            else:
                i += 1
                continue
        for b in group:
            if pages.row > 0:
                pages.row += b["before"]
            for _, lines in b["parts"]:
                for x, text, underlined in lines:
                    pages.put(x, text, underlined)
        i += len(group)
    return pages.pages


def split_speech(pages, block):
    """Sets a speech that does not fit over two pages, cut between lines of
    dialogue; False when fewer than two lines of it would fit."""
    cue_x, cue = block["parts"][0][1][0][0], block["parts"][0][1][0][1]
    rows = [(x, t, u) for _, lines in block["parts"] for x, t, u in lines]
    elements = [e for e, lines in block["parts"] for _ in lines]
    room = LINES_PER_PAGE - pages.row - 1 - 1  # blank line before, (MORE)
    cut = min(room, len(rows) - 1)
    while cut > 2 and elements[cut] != "Dialogue":
        cut -= 1
    if cut < 3 or elements[cut - 1] != "Dialogue" or elements[cut] != "Dialogue":
        return False
    pages.row += 1
    for x, text, u in rows[:cut]:
        pages.put(x, text, u)
    pages.put(cue_x, "(MORE)")
    pages.new_page()
    pages.put(cue_x, cue + " (CONT'D)")
    for x, text, u in rows[cut:]:
        pages.put(x, text, u)
    return True


def literal(text):
    return "(" + text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ")"


def content(number, rows):
    out = []
    if number > 1:
        label = "%d." % number
        out.append("BT /F1 12 Tf %.2f %.2f Td %s Tj ET" % (RIGHT - CHAR * len(label), PAGE_HEIGHT - 36, literal(label)))
    for row, x, text, underlined in rows:
        y = PAGE_HEIGHT - (TOP + LINE * row)
        out.append("BT /F1 12 Tf %.2f %.2f Td %s Tj ET" % (x, y, literal(text)))
        if underlined:
            out.append("0.6 w %.2f %.2f m %.2f %.2f l S" % (x, y - 2, x + CHAR * len(text), y - 2))
    return "\n".join(out) + "\n"


def write_pdf(pages, path):
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", None,
               "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>"]
    kids = []
    for number, rows in enumerate(pages, 1):
        stream = content(number, rows).encode("latin-1")
        kids.append("%d 0 R" % (len(objects) + 1))
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Resources << /Font << /F1 3 0 R >> >> "
                       "/Contents %d 0 R >>" % (PAGE_WIDTH, PAGE_HEIGHT, len(objects) + 2))
        objects.append(b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"endstream")
    objects[1] = "<< /Type /Pages /Kids [%s] /Count %d >>" % (" ".join(kids), len(pages))
    data = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, obj in enumerate(objects, 1):
        offsets.append(len(data))
        body = obj if isinstance(obj, bytes) else obj.encode("latin-1")
        data += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(data)
    data += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        data += b"%010d 00000 n \n" % offset
    data += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    pages = paginate(blocks_of(read_script(sys.argv[1])))
    write_pdf(pages, sys.argv[2])
    print("%d pages" % len(pages))


if __name__ == "__main__":
    main()
