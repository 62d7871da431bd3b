#!/usr/bin/python3
"""Runs the programs of bench/ in a built tree and prints each figure beside its peer or floor and its target.

Each program's own output is kept in BUILD/bench/results. The exit status is 1 if a program failed to run, not if a
figure missed its target: on a shared machine a figure can miss by chance, and the table says which did.
"""

import argparse
import json
import os
import re
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

# "The same", "linear" and "does not grow" allow for this much: the cost per item at the largest size, or at the
# largest count, may be this many times the cost at a tenth of it, or at the smallest.
SAME = 1.15
# "Nothing measurable": within what two runs of the same frames differ by.
UNMEASURABLE = 1.05
# A frame at 60 Hz, in milliseconds.
FRAME = 1000 / 60

NANOSECONDS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


@dataclass
class Row:
    figure: str
    measured: str = ""
    peer: str = ""
    ratio: str = ""
    target: str = ""
    met: bool | None = None  # None: a figure shown for its context, with no target of its own


class Results:
    """What one Google Benchmark program measured, by benchmark name."""

    def __init__(self, entries):
        self.entries = {entry["name"]: entry for entry in entries}

    def get(self, name):
        entry = self.entries.get(name)
        if entry is None:
            raise Missing(f"{name} was not measured")
        if entry.get("error_occurred"):
            raise Missing(f"{name}: {entry.get('error_message', 'failed')}")
        return entry

    def time(self, name):
        """The wall time of one iteration, in nanoseconds."""
        entry = self.get(name)
        return entry["real_time"] * NANOSECONDS[entry["time_unit"]]

    def counter(self, name, counter):
        return self.get(name)[counter]


class Missing(Exception):
    pass


def duration(nanoseconds):
    for unit, size in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if nanoseconds >= size:
            return f"{nanoseconds / size:.3g} {unit}"
    return f"{nanoseconds:.3g} ns"


def times(ratio):
    return f"{ratio:.2f}x"


def against(figure, measured, peer, peer_name, limit, target=None):
    """A figure whose time is held to at most `limit` times its peer's."""
    ratio = measured / peer
    return Row(figure, duration(measured), f"{peer_name} {duration(peer)}", times(ratio),
               target or f"≤ {limit:g}x", ratio <= limit)


def growth(figure, results, name, sizes, unit="entry", held=True):
    """The cost per item at the largest size over that at a tenth of it. A peer's is not `held` to the target."""
    small, large = sizes
    per_small = results.time(name.format(small)) / small
    per_large = results.time(name.format(large)) / large
    ratio = per_large / per_small
    row = Row(f"{figure}, per {unit} at {large:,} over {small:,}", duration(per_large), duration(per_small),
              times(ratio))
    if held:
        row.target, row.met = f"≤ {SAME}x (linear)", ratio <= SAME
    return row


def under(figure, measured, limit, floor=None, floor_name="floor"):
    """A time in nanoseconds, held below `limit`, beside the floor if it has one."""
    row = Row(figure, duration(measured), target=f"< {duration(limit)}", met=measured < limit)
    if floor is not None:
        row.peer = f"{floor_name} {duration(floor)}"
        row.ratio = times(measured / floor)
    return row


# The figures of each program. Each function yields rows; a row that cannot be made says what is missing.

def engine(results):
    yield Row("52 turned cards, a frame", f"{results.counter('TurnedCards/iterations:300/real_time', 'engine ms'):.2f} ms",
              f"bare SDL loop {results.counter('TurnedCards/iterations:300/real_time', 'bare ms'):.2f} ms",
              times(ratio := results.counter("TurnedCards/iterations:300/real_time", "ratio")), "≤ 1.25x",
              ratio <= 1.25)
    drawn = results.counter("UnchangedFrame", "frames drawn")
    yield Row("A frame where nothing changed: frames drawn", f"{drawn:g}", target="0", met=drawn == 0)


def foundation(results):
    for size in (100, 1_000, 10_000):
        yield against(f"JSON parse, {size:,} entries", results.time(f"ParseJson/{size}"),
                      results.time(f"ParseJsonWithNlohmann/{size}"), "nlohmann-json", 1)
    yield growth("JSON parse", results, "ParseJson/{}", (1_000, 10_000))
    yield growth("  nlohmann-json, for comparison", results, "ParseJsonWithNlohmann/{}", (1_000, 10_000), held=False)
    for size in (100, 1_000, 10_000, 100_000):
        yield against(f"Property list read, {size:,} entries", results.time(f"ReadPropertyList/{size}"),
                      results.time(f"ReadPropertyListWithLibplist/{size}"), "libplist", 1)
    yield growth("Property list read", results, "ReadPropertyList/{}", (10_000, 100_000))
    yield growth("  libplist, for comparison", results, "ReadPropertyListWithLibplist/{}", (10_000, 100_000),
                 held=False)
    # Growth with the number of observers is measured from the first hundred: with none at all, the post skips the
    # look-up by name that any observer, related or not, brings.
    few = results.time("PostAmongUnrelatedObservers/100")
    yield against("Notification post among 100,000 unrelated observers",
                  results.time("PostAmongUnrelatedObservers/100000"), few, "among 100", SAME,
                  f"≤ {SAME}x (does not grow)")
    for count in (0, 10_000):
        measured = results.time(f"PostAmongUnrelatedObservers/{count}")
        label = "among none" if count == 0 else f"among {count:,}"
        yield Row(f"  {label}", duration(measured), f"among 100 {duration(few)}", times(measured / few))
    yield Row("  a plain event, the floor of any post", duration(results.time("RaiseAPlainEvent")))


def ui(results):
    allocations = results.counter("StepEasedTweens", "allocations")
    yield Row("52 eased tweens, a frame: allocations", f"{allocations:g} ({duration(results.time('StepEasedTweens'))})",
              f"by hand {duration(results.time('PlaceCardsByHand'))}",
              times(results.time("StepEasedTweens") / results.time("PlaceCardsByHand")), "0 allocations",
              allocations == 0)
    # Rebuilt twice, a frame would cost about twice as much; each rebuild also allocates.
    for what, name in (("Text box", "WrapHelpPage"), ("Nine-slice", "RebuildNineSlice")):
        once = f"{name}/changes:1/eager:0"
        many = f"{name}/changes:20/eager:0"
        ratio = results.time(many) / results.time(once)
        same = results.counter(many, "allocations") < results.counter(once, "allocations") + 0.5
        yield Row(f"{what}, 20 changes in a frame", duration(results.time(many)),
                  f"1 change {duration(results.time(once))}", times(ratio), "rebuilt once: < 2x, no more allocations",
                  ratio < 2 and same)
        eager = f"{name}/changes:20/eager:1"
        yield Row("  laid out after each change, for comparison", duration(results.time(eager)),
                  f"1 change {duration(results.time(once))}", times(results.time(eager) / results.time(once)))
    floor = results.time("ShapeHelpPage")
    yield under("Wrapping a full help page", results.time("WrapHelpPage/changes:1/eager:0"), 2e6, floor,
                "setting it unwrapped")
    # Beyond the wrapping, a new page is set: what its floor costs alone.
    shown = results.time("WrapNewHelpPages")
    yield Row("  showing a new help page, set and wrapped", duration(shown), f"setting it unwrapped {duration(floor)}",
              times(shown / floor))


def game(results):
    floor = results.time("FirstPlayableCard")
    for level in ("easy", "medium", "hard"):
        yield under(f"Opponent's decision, {level}", results.time(f"OpponentDecides/{level}"), 10e3, floor,
                    "first playable card")
    yield under("Serialising a game", results.time("SerializeGame"), 0.2e6)


def script(results):
    for index in range(7):
        label = results.get(f"EvaluateFormula/{index}").get("label", str(index))
        yield against(f"Formula {label}", results.time(f"EvaluateFormula/{index}"),
                      results.time(f"EvaluateFormulaWithMuparser/{index}"), "muparser", 2,
                      "≤ 2x, no allocation")


def saving(results):
    for what, name in (("Saving", "SaveLedger"), ("Loading", "LoadLedger"), ("Merging", "MergeLedgers")):
        yield growth(what, results, name + "/{}/repeats:5_median", (1_000, 10_000), "transaction")
    yield under("Saving 10,000 transactions", results.time("SaveLedger/10000/repeats:5_median"), 100e6)
    for what, name, floor, floor_name in (("Serialising", "SerializeRows", "PrintRows", "printing a tree"),
                                          ("Deserialising", "DeserializeRows", "ParseRows", "parsing to a tree")):
        measured = results.time(f"{name}/10000")
        peer = results.time(f"{floor}/10000")
        yield Row(f"  {what} 10,000 ledger rows", duration(measured), f"{floor_name} {duration(peer)}",
                  times(measured / peer))


def tournament(results):
    # "The same" is held where only the number held differs: 50 in use, among 50 and among 50,000. With all 50,000 in
    # use, the objects and the cache's table outgrow the processor's caches, and the floor's cost rises with them: that
    # shape is shown beside its floor, for the memory's share, with no target of its own.
    fifty_used, all_used = "held:50000/used:50", "held:50000/used:50000"
    # Pinning has no floor: a plain array has nothing to pin. An eviction always reaches the oldest object, so it has
    # no shape with 50 in use among 50,000.
    operations = (("Use", "UseAHeldObject", True, True), ("Get (fresh)", "GetAFreshObject", True, True),
                  ("Pin and release", "PinAndRelease", True, False), ("Insert and evict", "InsertAndEvict", False, True))
    median = "{}/{}/repeats:9_median"

    def floor_row(name, args):
        small = results.time(median.format(name + "Floor", "held:50/used:50"))
        large = results.time(median.format(name + "Floor", args))
        return Row("  its floor, a plain array", duration(large), f"50 held {duration(small)}", times(large / small))

    for what, name, among_many, floored in operations:
        small = results.time(median.format(name, "held:50/used:50"))
        if among_many:
            yield against(f"{what}, 50 of 50,000 held", results.time(median.format(name, fifty_used)), small, "50 held",
                          SAME, f"≤ {SAME}x (the same)")
            if floored:
                yield floor_row(name, fifty_used)
        large = results.time(median.format(name, all_used))
        yield Row(f"{what}, all of 50,000 in use", duration(large), f"50 held {duration(small)}", times(large / small))
        if floored:
            yield floor_row(name, all_used)


def console(results):
    def frame(name):
        return results.counter(name, "console_ms"), results.counter(name, "floor_ms")

    shown, floor = frame("ClosedConsole/iterations:30")
    yield Row("A frame with the console closed", f"{shown:.3f} ms", f"switched off {floor:.3f} ms",
              times(shown / floor), f"≤ {UNMEASURABLE}x (nothing measurable)", shown / floor <= UNMEASURABLE)
    for changing, what in ((0, "full"), (1, "full, a new line every frame")):
        shown, floor = frame(f"LogScreen/changing:{changing}/iterations:10")
        yield Row(f"A frame with the log screen, {what}", f"{shown:.2f} ms", f"console closed {floor:.2f} ms",
                  times(shown / floor), f"< {FRAME:.1f} ms (a frame)", shown < FRAME)
    shown, floor = frame("AdPointScreen/iterations:10")
    yield Row("  a frame with an ad point's screen, 12 networks", f"{shown:.2f} ms", f"console closed {floor:.2f} ms",
              times(shown / floor))


def end_to_end(figures):
    for start, when in (("first-start", "first start"), ("later-start", "later start")):
        bare, menu = figures[f"{start}.bare-shown-ms"], figures[f"{start}.menu-shown-ms"]
        yield Row(f"Main menu shown, {when}", f"{menu:.0f} ms", f"bare SDL window {bare:.0f} ms", times(menu / bare),
                  "≤ 2x", menu <= 2 * bare)
        bare, peak = figures[f"{start}.bare-resident-mib"], figures[f"{start}.game-resident-mib"]
        yield Row(f"Resident memory, {when}", f"{peak:.1f} MiB", f"bare SDL window {bare:.1f} MiB",
                  f"+{peak - bare:.1f} MiB", "≤ +60 MiB", peak - bare <= 60)
        waiting = figures[f"{start}.waiting-percent"]
        yield Row(f"Waiting for the player, {when}", f"{waiting:.2f}% of a core", target="< 2%", met=waiting < 2)
    frames = f"{figures['deal.frames-count']:.0f} frames"
    for what in ("mean", "worst"):
        value = figures[f"deal.{what}-ms"]
        yield Row(f"Table's own work a frame during the deal, {what}", f"{value:.3f} ms", frames, target="< 0.5 ms",
                  met=value < 0.5)
    frames = f"of {figures['hand.frames-count']:.0f} frames"
    over = figures["hand.over-33-ms-count"]
    yield Row("Frames of a hand over 33 ms", f"{over:.0f} (worst {figures['hand.worst-ms']:.1f} ms)", frames,
              target="none", met=over == 0)
    over = figures["hand.drawing-over-33-ms-count"]
    yield Row("Frames of a hand whose drawing is over 33 ms", f"{over:.0f}", frames, target="none", met=over == 0)
    frames = f"of {figures['saving.frames-count']:.0f} that saved"
    for what, name in (("Frames that saved the game, worst", "saving.worst-ms"),
                       ("  their game work alone, saving included, worst", "saving.worst-work-ms")):
        yield Row(what, f"{figures[name]:.1f} ms", frames, target="< 33 ms", met=figures[name] < 33)


def self_play(output):
    found = re.search(r"(\d+) games, (\d+) hands, (\d+) hands a second", output)
    if not found:
        raise Missing("selfplay printed no rate")
    yield Row(f"  self-play, {found[1]} games of three opponents", f"{int(found[3]):,} hands a second")


GOOGLE_BENCHMARKS = {
    "engine-bench": engine,
    "foundation-bench": foundation,
    "ui-bench": ui,
    "script-bench": script,
    "game-bench": game,
    "saving-bench": saving,
    "tournament-bench": tournament,
    "console-bench": console,
}
PROGRAMS = [*GOOGLE_BENCHMARKS, "e2e-bench", "selfplay"]
# The rows of a program that are compared with each other are measured in turns, in a random order, so that a change
# in the machine's load falls on all of them alike.
INTERLEAVED = {"tournament-bench"}


def run(command, log, environment=None):
    print(f"Running {command[0].name} ...", file=sys.stderr, flush=True)
    with log.open("w") as output:
        finished = subprocess.run([str(part) for part in command], stdout=output, stderr=subprocess.STDOUT,
                                  env=environment)
    text = log.read_text(errors="replace")
    if finished.returncode != 0:
        raise Missing(f"{command[0].name} failed with status {finished.returncode}; see {log}")
    return text


def measure(build, results_dir, only):
    """Yields (program, rows) for each program, running it first."""
    bench = build / "bench"
    # Nothing runs on the user's display: the programs draw offscreen, and e2e-bench starts an X server of its own.
    environment = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
    for program, figures in GOOGLE_BENCHMARKS.items():
        if only and program not in only:
            continue
        out = results_dir / f"{program}.json"
        try:
            out.unlink(missing_ok=True)
            interleaving = ["--benchmark_enable_random_interleaving=true"] if program in INTERLEAVED else []
            run([bench / program, f"--benchmark_out={out}", "--benchmark_out_format=json", *interleaving],
                results_dir / f"{program}.txt", environment)
            yield program, list(rows_of(figures, Results(json.loads(out.read_text())["benchmarks"])))
        except Missing as missing:
            yield program, [Row(f"not measured: {missing}", met=False)]
    if not only or "e2e-bench" in only:
        try:
            text = run([bench / "e2e-bench", "--figures"], results_dir / "e2e-bench.txt", environment)
            values = {name: float(value) for name, value in re.findall(r"^figure (\S+) (\S+)$", text, re.M)}
            yield "e2e-bench", list(rows_of(end_to_end, values))
        except Missing as missing:
            yield "e2e-bench", [Row(f"not measured: {missing}", met=False)]
    if not only or "selfplay" in only:
        try:
            text = run([bench / "selfplay", "--opponents", "easy,medium,hard", "--games", "200", "--seed", "1"],
                       results_dir / "selfplay.txt", environment)
            yield "selfplay", list(rows_of(self_play, text))
        except Missing as missing:
            yield "selfplay", [Row(f"not measured: {missing}", met=False)]


def rows_of(figures, results):
    """The rows, with one that says so in place of any that could not be made."""
    generator = figures(results)
    while True:
        try:
            yield next(generator)
        except StopIteration:
            return
        except (Missing, KeyError) as missing:
            yield Row(f"not measured: {missing}", met=False)
            return


def load():
    with open("/proc/loadavg") as average:
        one, five, fifteen = average.read().split()[:3]
    return f"load average {one}, {five}, {fifteen} on {os.cpu_count()} cores"


def print_table(sections):
    header = Row("figure", "measured", "peer or floor", "ratio", "target")
    columns = ("figure", "measured", "peer", "ratio", "target")
    rows = [row for _, section in sections for row in section]
    widths = {column: max(len(getattr(row, column)) for row in [header, *rows]) for column in columns}

    def line(row, result):
        cells = [getattr(row, column).ljust(widths[column]) for column in columns]
        return ("  ".join(cells) + "  " + result).rstrip()

    print(line(header, "result"))
    for program, section in sections:
        print(f"\n{program}")
        for row in section:
            print(line(row, {True: "met", False: "MISSED", None: ""}[row.met]))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", action="store_true", help="print the names of the programs and stop")
    parser.add_argument("build", type=Path, nargs="?", help="a release build with the programs of bench/")
    parser.add_argument("programs", nargs="*", help="only these, such as ui-bench or e2e-bench")
    arguments = parser.parse_args()
    if arguments.list:
        print("\n".join(PROGRAMS))
        return 0
    if arguments.build is None:
        parser.error("the build folder is missing")
    if unknown := set(arguments.programs) - set(PROGRAMS):
        parser.error(f"no such program: {', '.join(sorted(unknown))}; there are {', '.join(PROGRAMS)}")
    results_dir = arguments.build / "bench" / "results"
    results_dir.mkdir(parents=True, exist_ok=True)

    before = load()
    sections = list(measure(arguments.build, results_dir, set(arguments.programs)))
    after = load()

    print()
    print_table(sections)
    rows = [row for _, section in sections for row in section if row.met is not None]
    missed = [row.figure.strip() for row in rows if not row.met]
    print(f"\n{len(rows) - len(missed)} of {len(rows)} targets met." + (f" Missed: {'; '.join(missed)}." if missed else ""))
    print(f"Before: {before}. After: {after}.")
    print(f"Each program's own output is in {results_dir}.")
    failed = any(row.figure.startswith("not measured") for row in rows)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
