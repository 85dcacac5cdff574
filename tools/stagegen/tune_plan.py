#!/usr/bin/env python3
"""Tunes the stage plan towards the difficulty curve.

For every stage it tries the plan's own line with other seeds and other false
leads and pockets (the generator's ways of making deeper wrong turns), builds
each try with stagegen, measures it with stagestat, and keeps the try whose
score comes nearest the stage's aim: its score as planned plus the lift of its
part of the tower (the rests follow their own rising line). A stage after the
opening keeps at least three decisions. The chosen seeds and leads are written
back into the plan, so the plan alone still makes the pack:

    tools/stagegen/tune_plan.py [--build build] [--plan tools/stagegen/plan.txt] [--jobs 4]
    build/tools/stagegen/stagegen                  # then make the pack from the plan

Run by hand when the plan changes; it takes a few minutes.
"""
import argparse
import csv
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

# The generator's ways of deepening a stage, tried on every stage after the opening.
OPTIONS = ["", "leads=1", "leads=2", "leads=3", "leads=2 forks=2", "pockets=1 pocket=50", "leads=2 pockets=1"]
SEED_STEP = 100003          # seeds tried: the planned one, then this far apart
SEEDS = 10
OPENING = 10                # stages 1-10 stay as planned: the first steps
MIN_DECISIONS = 3
TUNED_FIELDS = ("seed", "leads", "forks", "pockets", "pocket")

# The main line: as planned up to stage 150; from there its rolling median
# (the curve's own measure, WINDOW stages round each) rises in a straight line
# to this score at stage 400, each stage keeping part of its own distance from
# it, so a mix of easier and harder stages stays and the dips of the plan go.
LIFT_FROM, END_SCORE = 150, 18.3
WINDOW = 25
KEEP = 0.5
# The rests' own line: from this score at stage 33 to that at stage 400.
REST_START, REST_END = 7.5, 12.1
REST_FIRST = 33
# Then every band of 50 after the first three is moved as a whole until its
# median (and its rests' median) comes out this far above the band before.
BAND, BAND_STEP, REST_STEP = 50, 0.65, 0.6
FIXED_BANDS = 3


def median(values):
    v = sorted(values)
    n = len(v)
    return 0.0 if n == 0 else v[n // 2] if n % 2 else 0.5 * (v[n // 2 - 1] + v[n // 2])


def main_aims(scores):
    """The aim of every stage by number, from the planned scores (a dict by stage)."""
    last = max(scores)
    half = WINDOW // 2
    rolling = {s: median(scores[t] for t in range(max(1, s - half), min(last, s + half) + 1) if t in scores)
               for s in scores}
    start = rolling.get(LIFT_FROM, 0.0)
    aims = {}
    for s, score in scores.items():
        if s <= LIFT_FROM:
            aims[s] = score
        else:
            line = start + (END_SCORE - start) * (s - LIFT_FROM) / (last - LIFT_FROM)
            aims[s] = line + KEEP * (score - rolling[s])
    return aims


def rest_aim(stage):
    return REST_START + (REST_END - REST_START) * max(0, stage - REST_FIRST) / (400 - REST_FIRST)


def read_plan(path):
    lines = open(path).read().split("\n")
    stages = {}
    for i, line in enumerate(lines):
        m = re.match(r"\s*(\d+)\s", line)
        if m and not line.lstrip().startswith("#"):
            stages[int(m.group(1))] = i
    return lines, stages


def fields_of(line):
    body = line.split("#", 1)[0]
    words = body.split()
    return words[0], words[1:]


def variant(line, option, seed_index):
    """The plan line with the tuned fields replaced: the option's, and the seed moved on by seed_index steps."""
    number, words = fields_of(line)
    kept = [w for w in words if w.split("=", 1)[0] not in TUNED_FIELDS]
    seed = next((int(w.split("=", 1)[1]) for w in words if w.startswith("seed=")), 1)
    return " ".join([number.rjust(3)] + kept + option.split() + ["seed=%d" % (seed + seed_index * SEED_STEP)])


def build(args, plan_lines, stages, option, seed_index, tries):
    """Makes the whole plan with one option and seed on every tuned stage; its measures by stage."""
    with tempfile.TemporaryDirectory(prefix="tune_plan.") as scratch:
        lines = list(plan_lines)
        for stage, i in stages.items():
            lines[i] = variant(lines[i], option if stage > OPENING else "", seed_index if stage > OPENING else 0)
        plan = os.path.join(scratch, "plan.txt")
        open(plan, "w").write("\n".join(lines))
        out = os.path.join(scratch, "stages")
        os.mkdir(out)
        made = subprocess.run(["nice", os.path.join(args.build, "tools/stagegen/stagegen"), "--plan", plan, "--out", out],
                              capture_output=True, text=True)
        stat = subprocess.run([os.path.join(args.build, "tools/stagegen/stagestat"), "--csv", "--dir", out],
                              capture_output=True, text=True)
        measures = {int(r["stage"]): r for r in csv.DictReader(stat.stdout.splitlines())}
        for stage, i in stages.items():
            if stage in measures:
                tries.setdefault(stage, []).append((lines[i], measures[stage]))
        if made.returncode and not measures:
            print("tune_plan: stagegen failed for %r seed %d: %s" % (option, seed_index, made.stderr[-300:]), file=sys.stderr)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default="build")
    p.add_argument("--plan", default=os.path.join(os.path.dirname(__file__), "plan.txt"))
    p.add_argument("--base", help="the plan whose scores the lift is added to (default: --plan)")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--cache", help="a file to keep the tries in, and to take them from when it exists")
    args = p.parse_args()

    plan_lines, stages = read_plan(args.plan)
    base_lines, base_stages = read_plan(args.base or args.plan)
    jobs = [(o, k) for k in range(SEEDS) for o in OPTIONS]
    # Runs kept by option and seed: a cache made with fewer seeds or options is only added to.
    runs = json.load(open(args.cache)) if args.cache and os.path.exists(args.cache) else {}

    def run(option, seed_index):
        made = {}
        build(args, base_lines, base_stages, option, seed_index, made)
        runs["%s|%d" % (option, seed_index)] = {str(k): v[0] for k, v in made.items()}

    missing = [(o, k) for o, k in [("", 0)] + jobs if "%s|%d" % (o, k) not in runs]
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for f in [pool.submit(run, o, k) for o, k in missing]:
            f.result()
    if args.cache:
        json.dump(runs, open(args.cache, "w"))
    base = {int(k): [v] for k, v in runs["|0"].items()}
    tries = {}
    for o, k in jobs:
        for stage, t in runs["%s|%d" % (o, k)].items():
            tries.setdefault(int(stage), []).append(t)
    aims = main_aims({s: float(t[0][1]["score"]) for s, t in base.items()})

    def choose(stage, aim):
        ok = [t for t in tries[stage] if int(t[1]["decisions"]) >= MIN_DECISIONS] or tries[stage]
        return min(ok, key=lambda t: abs(float(t[1]["score"]) - aim))

    tuned = [s for s in sorted(stages) if s > OPENING and s in tries and s in base]
    turned = {s: base[s][0][1]["turned"] == "1" for s in tuned}
    bands = max(tuned) // BAND + 1
    shift = {False: [0.0] * bands, True: [0.0] * bands}
    for _ in range(40):
        picks = {s: choose(s, (rest_aim(s) if turned[s] else aims[s]) + shift[turned[s]][(s - 1) // BAND]) for s in tuned}
        score = {s: float(base[s][0][1]["score"]) for s in base}
        score.update({s: float(picks[s][1]["score"]) for s in tuned})
        for rests, step in ((False, BAND_STEP), (True, REST_STEP)):
            medians = []
            for b in range(bands):
                band = [s for s in range(b * BAND + 1, (b + 1) * BAND + 1) if s in score and (not rests or turned.get(s))]
                medians.append(median(score[s] for s in band))
                if b >= FIXED_BANDS:
                    want = medians[b - 1] + step
                    shift[rests][b] += 0.7 * (want - medians[b])
    chosen = 0
    for stage in tuned:
        i = stages[stage]
        line = picks[stage][0]
        comment = plan_lines[i].split("#", 1)[1] if "#" in plan_lines[i] else None
        plan_lines[i] = line + (" #" + comment if comment else "")
        chosen += 1
    open(args.plan, "w").write("\n".join(plan_lines))
    print("tune_plan: %d stages tuned from %d tries each" % (chosen, len(jobs)))


if __name__ == "__main__":
    main()
