#!/usr/bin/env python3
"""Draws the pack's difficulty curve from `stagestat --csv` as an SVG (and a PNG beside it).

    build/tools/stagegen/stagestat --csv > /tmp/stages.csv
    docs/stages_curve.py /tmp/stages.csv docs/stages_curve.svg    # writes docs/stages_curve.png too

Three panels, stage 1 to 400 across: the score of every stage (rests, the
turned stages, apart) with each band's median, the floor it must clear (the
band before's median plus the step the pack keeps) and the rolling median;
the decisions of the quickest way and the deepest dead end off it; the target
time over the quickest clear. The PNG is made with rsvg-convert (librsvg2-bin).
"""
import csv
import shutil
import subprocess
import sys

BAND, BAND_STEP, WINDOW = 50, 0.5, 25
WIDTH, LEFT, RIGHT = 1000, 60, 20
PANELS = [("score", 330), ("decisions / deepest dead end", 210), ("target / quickest clear", 170)]
GAP, TOP = 46, 40


def median(values):
    v = sorted(values)
    n = len(v)
    return 0.0 if n == 0 else v[n // 2] if n % 2 else 0.5 * (v[n // 2 - 1] + v[n // 2])


class Panel:
    def __init__(self, out, top, height, stages, low, high, title, ticks):
        self.out, self.top, self.height, self.stages, self.low, self.high = out, top, height, stages, low, high
        out.append('<text x="%d" y="%d" class="title">%s</text>' % (LEFT, top - 10, title))
        out.append('<rect x="%d" y="%d" width="%d" height="%d" class="frame"/>' % (LEFT, top, WIDTH - LEFT - RIGHT, height))
        for b in range(BAND, stages, BAND):
            out.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" class="band"/>' % (self.x(b + 0.5), top, self.x(b + 0.5), top + height))
        for t in ticks:
            out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" class="grid"/>' % (LEFT, self.y(t), WIDTH - RIGHT, self.y(t)))
            out.append('<text x="%d" y="%.1f" class="tick" text-anchor="end">%g</text>' % (LEFT - 6, self.y(t) + 4, t))

    def x(self, stage):
        return LEFT + (stage - 0.5) / self.stages * (WIDTH - LEFT - RIGHT)

    def y(self, v):
        v = min(max(v, self.low), self.high)
        return self.top + self.height - (v - self.low) / (self.high - self.low) * self.height

    def dots(self, points, cls, r=2.2):
        for s, v in points:
            self.out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" class="%s"/>' % (self.x(s), self.y(v), r, cls))

    def line(self, points, cls):
        d = " ".join("%s%.1f,%.1f" % ("M" if i == 0 else "L", self.x(s), self.y(v)) for i, (s, v) in enumerate(points))
        self.out.append('<path d="%s" class="%s"/>' % (d, cls))

    def step(self, first, last, v, cls):
        self.out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" class="%s"/>' % (self.x(first - 0.5), self.y(v), self.x(last + 0.5), self.y(v), cls))

    def legend(self, items):
        # On a white card in the top left corner, where the curve starts low.
        width = 8 + 7 * max(len(t) for _, t in items)
        self.out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="white" stroke="#ccc"/>' % (LEFT + 6, self.top + 6, width, 8 + 15 * len(items)))
        for i, (cls, text) in enumerate(items):
            self.out.append('<text x="%d" y="%d" class="legend %s">%s</text>' % (LEFT + 12, self.top + 19 + 15 * i, cls + "-text", text))


def draw(rows):
    stages = len(rows)
    score = [float(r["score"]) for r in rows]
    turned = [r["turned"] == "1" for r in rows]
    height = TOP + sum(h for _, h in PANELS) + GAP * len(PANELS) + 10
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (WIDTH, height, WIDTH, height),
           "<style>",
           "text { font-family: 'Liberation Sans', Arial, sans-serif; font-size: 12px; fill: #222 }",
           ".title { font-size: 14px; font-weight: bold } .tick { fill: #555 } .legend { font-size: 12px }",
           ".frame { fill: #fbfbfb; stroke: #999 } .band { stroke: #bbb; stroke-dasharray: 3 3 } .grid { stroke: #e4e4e4 }",
           ".main { fill: #3b6ea8; fill-opacity: 0.55 } .rest { fill: #d9822b } .median { stroke: #11335a; stroke-width: 3 }",
           ".restmedian { stroke: #b35c00; stroke-width: 3 } .floor { stroke: #c0392b; stroke-width: 1.5; stroke-dasharray: 6 3 }",
           ".rolling { fill: none; stroke: #2a9d4b; stroke-width: 1.8 } .decisions { fill: #6a4c93; fill-opacity: 0.6 }",
           ".deepest { fill: #e76f51; fill-opacity: 0.7 } .slack { fill: #264653; fill-opacity: 0.6 } .one { stroke: #999 }",
           ".main-text { fill: #3b6ea8 } .rest-text { fill: #d9822b } .median-text { fill: #11335a } .floor-text { fill: #c0392b }",
           ".restmedian-text { fill: #b35c00 }",
           ".rolling-text { fill: #2a9d4b } .decisions-text { fill: #6a4c93 } .deepest-text { fill: #e76f51 } .slack-text { fill: #264653 }",
           "</style>",
           '<rect width="100%" height="100%" fill="white"/>']
    top = TOP
    # Scores, bands, floors and the rolling median.
    title, h = PANELS[0]
    hi = max(score) + 1
    p = Panel(out, top, h, stages, 0, hi, "Score by stage: log2(stops) + log2(1 + decisions) + 0.25 x deepest dead end", range(0, int(hi) + 1, 2))
    p.dots([(i + 1, s) for i, s in enumerate(score) if not turned[i]], "main")
    p.dots([(i + 1, s) for i, s in enumerate(score) if turned[i]], "rest", 3)
    before = None
    for first in range(1, stages + 1, BAND):
        last = min(stages, first + BAND - 1)
        band = score[first - 1:last]
        m = median(band)
        p.step(first, last, m, "median")
        rests = [score[i] for i in range(first - 1, last) if turned[i]]
        if rests:
            p.step(first, last, median(rests), "restmedian")
        if before is not None:
            p.step(first, last, before + BAND_STEP, "floor")
        out.append('<text x="%.1f" y="%.1f" class="tick" text-anchor="middle">%.1f</text>' % (p.x((first + last) / 2), p.y(m) - 7, m))
        before = m
    half = WINDOW // 2
    p.line([(i + 1, median(score[max(0, i - half):i + half + 1])) for i in range(stages)], "rolling")
    p.legend([("main", "stage"), ("rest", "rest (turned stage)"), ("median", "band median"), ("restmedian", "rests' band median"),
              ("floor", "floor: band before + %.1f" % BAND_STEP), ("rolling", "rolling median of %d" % WINDOW)])
    top += h + GAP
    # Decisions and dead-end depth.
    title, h = PANELS[1]
    decisions = [int(r["decisions"]) for r in rows]
    deepest = [int(r["deepest_dead_end"]) for r in rows]
    hi = max(max(decisions), max(deepest)) + 5
    ticks = range(0, hi + 1, 20 if hi > 80 else 10)
    p = Panel(out, top, h, stages, 0, hi, "Decisions on the quickest way, and the deepest dead end off it (swipes)", ticks)
    p.dots([(i + 1, v) for i, v in enumerate(decisions)], "decisions", 1.8)
    p.dots([(i + 1, v) for i, v in enumerate(deepest)], "deepest", 1.8)
    p.legend([("decisions", "decisions"), ("deepest", "deepest dead end")])
    top += h + GAP
    # Target slack.
    title, h = PANELS[2]
    slack = [float(r["slack"]) for r in rows]
    hi = max(4.0, max(slack) + 0.5)
    p = Panel(out, top, h, stages, 0, hi, "Three-star target time over the quickest clear", [0, 1, 2, 3, 4, 5, 6][: int(hi) + 1])
    out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" class="one"/>' % (LEFT, p.y(1), WIDTH - RIGHT, p.y(1)))
    p.dots([(i + 1, v) for i, v in enumerate(slack)], "slack", 1.8)
    for b in range(0, stages, BAND):
        out.append('<text x="%.1f" y="%d" class="tick" text-anchor="middle">%d-%d</text>' % (p.x(b + BAND / 2 + 0.5), top + h + 16, b + 1, min(stages, b + BAND)))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    rows = list(csv.DictReader(open(sys.argv[1])))
    if not rows:
        print("stages_curve: no stages in %s" % sys.argv[1], file=sys.stderr)
        return 1
    svg = sys.argv[2]
    open(svg, "w").write(draw(rows))
    if shutil.which("rsvg-convert"):
        png = svg[:-4] + ".png" if svg.endswith(".svg") else svg + ".png"
        subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
