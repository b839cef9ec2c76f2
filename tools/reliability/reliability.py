#!/usr/bin/env python3
"""Soak and kill harness of the save file; not part of the default tests.

  tools/reliability/reliability.py kills   [--rounds 1000] [--jobs 4]
  tools/reliability/reliability.py hostile [--files 2000] [--jobs 6]
  tools/reliability/reliability.py soak    [--hours 24]
  tools/reliability/reliability.py disk    (root: a small tmpfs that fills up)
  tools/reliability/reliability.py all

Runs the real game headless (build/release by default, --build DIR for
another build, such as the sanitizer one in build/test) and prints one line of
figures per part, the lines that docs/reliability.md keeps:

  kills:   kill -9 at random moments of a commit-heavy run; after each kill the
           save must load, and hold a commit no older than the newest one seen
           finished on the disk before the kill (the next start then runs on
           that folder, with whatever temporary file the kill left).
  hostile: damaged and hostile save files at start; the game must end by
           itself (no signal, exit 0 or 1), and every file must survive: a file
           that loads is still the game's save afterwards, any other file is
           kept aside byte for byte.
  soak:    hours of game time on the fake clock, the chain tapped every game
           second; memory (resident set) is sampled every game hour and no
           amount in the game's state may be negative.
  disk:    the save folder on a 2 MB tmpfs that is filled up while the game
           runs: the cause is logged once, quitting says the last changes are
           not saved and exits 1, the save on the disk still loads; then room
           comes back mid-run: saving works again and the run exits 0.
"""

import argparse
import json
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FARMS = 5


class Build:
    def __init__(self, folder):
        self.game = os.path.join(folder, "src", "app", "slimemine")
        self.tool = os.path.join(folder, "tools", "save", "slimemine-save")
        for f in (self.game, self.tool):
            if not os.path.exists(f):
                sys.exit(f"reliability: {f} is missing; build first (make release)")

    def headless(self, data, *args, **kw):
        return [self.game, "--headless", "--data-dir", data, "--seed", "7", *args]

    def check(self, path):
        return subprocess.run([self.tool, "check", path], capture_output=True).returncode == 0

    def dump(self, path):
        r = subprocess.run([self.tool, "dump", path], capture_output=True, text=True)
        return json.loads(r.stdout) if r.returncode == 0 else None


def make_save(build, folder, farms=FARMS, gold=5000):
    """A game with `farms` farms, written through the save tool."""
    os.makedirs(folder, exist_ok=True)
    tree = build.dump(os.path.join(ROOT, "fuzz", "corpus", "save", "default.dat"))
    farm = {
        "levelFarm": 1, "indexFarm": 0, "typeFarm": "Portal_1", "speedMoveCharacter": 2.0,
        "countFarmCharacter": 1, "speedFarmCharacter": 1.0, "miningSpeed": "5", "percentMiningSpeed": "10",
        "workerCapacity": "20", "percentWorkerCapacity": "12", "priceUpgradeFarm": "13",
        "percentPriceUpgradeFarm": 20, "farmGoldSecond": "3",
    }
    tree["farmSaveDatas"] = [dict(farm, indexFarm=i) for i in range(farms)]
    tree["allGold"] = str(gold)
    tree["buyFarm"]["countBuyFarm"] = farms
    tree["tutorData"]["isCompleteTutor"] = True
    json_path = os.path.join(folder, "tree.json")
    with open(json_path, "w") as f:
        json.dump(tree, f)
    subprocess.run([build.tool, "write", json_path, os.path.join(folder, "SaveData.dat")], check=True)
    os.remove(json_path)


def chain_taps(farms=FARMS):
    taps = [f"tap Ground/Tile {i}/Mine Shaft {i}/Worker 1" for i in range(1, farms + 1)]
    return taps + ["tap Elevator/Car", "tap Storage/Transporter 1"]


def script_file(lines):
    fd, path = tempfile.mkstemp(prefix="rel-script-", suffix=".txt")
    with os.fdopen(fd, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


# ---------------------------------------------------------------------------- kills

def stamp(tree):
    return tree["dateTimeDisableApllication"]["ticks"] if tree else -1


def kill_round(build, folder, script, rng):
    save = os.path.join(folder, "SaveData.dat")
    proc = subprocess.Popen(build.headless(folder, "--script", script), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    seen = None
    try:
        st = os.stat(save)
        # The file as the round found it: only commits of this run count as seen.
        seen_key = (st.st_ino, st.st_mtime_ns, st.st_size)
    except FileNotFoundError:
        seen_key = None
    deadline = time.monotonic() + rng.uniform(0.15, 2.5)
    while time.monotonic() < deadline and proc.poll() is None:
        try:
            st = os.stat(save)
            key = (st.st_ino, st.st_mtime_ns, st.st_size)
            if key != seen_key:
                with open(save, "rb") as f:
                    seen = f.read()
                seen_key = key
        except FileNotFoundError:
            pass
        time.sleep(rng.uniform(0, 0.01))
    ended = proc.poll()
    if ended is not None:
        sys.exit(f"reliability: the game ended by itself (exit {ended}) before the kill; see the script")
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    loadable = build.check(save)
    lost = False
    if loadable and seen is not None:
        with tempfile.NamedTemporaryFile(suffix=".dat") as f:
            f.write(seen)
            f.flush()
            before = build.dump(f.name)
        after = build.dump(save)
        # Ticks of the one fake clock of this run.
        lost = before is not None and stamp(after) < stamp(before)
    return loadable, lost, os.path.exists(save + ".tmp")


def kills(build, rounds, jobs, seed=1):
    lines = ["wait 1"]  # the main scene is up
    for _ in range(200000):
        lines += chain_taps() + ["wait 0.25"]
    script = script_file(lines)
    base = tempfile.mkdtemp(prefix="rel-kills-")
    results = []

    def worker(w):
        rng = random.Random(seed * 1000 + w)
        folder = os.path.join(base, f"w{w}")
        make_save(build, folder)
        out = []
        for _ in range(w, rounds, jobs):
            out.append(kill_round(build, folder, script, rng))
        return out

    with ThreadPoolExecutor(jobs) as pool:
        for part in pool.map(worker, range(jobs)):
            results += part
    os.remove(script)
    shutil.rmtree(base)
    loadable = sum(1 for r in results if r[0])
    lost = sum(1 for r in results if r[1])
    temps = sum(1 for r in results if r[2])
    print(f"kills {len(results)} / loadable {loadable} / commits lost {lost} "
          f"(temporary files left by a kill: {temps}, each removed at the next start)")
    return loadable == len(results) and lost == 0


# ---------------------------------------------------------------------------- hostile

def mutations(seeds, count, rng):
    """Damaged and hostile files from the good seeds."""
    kinds = ["cut", "flip", "byte", "int32", "splice", "garbage", "empty", "repeat", "huge_length"]
    for n in range(count):
        base = bytearray(rng.choice(seeds))
        kind = kinds[n % len(kinds)]
        if kind == "cut":
            data = base[: rng.randrange(len(base))]
        elif kind == "flip":
            for _ in range(rng.randint(1, 8)):
                i = rng.randrange(len(base))
                base[i] ^= 1 << rng.randrange(8)
            data = base
        elif kind == "byte":
            for _ in range(rng.randint(1, 4)):
                base[rng.randrange(len(base))] = rng.choice([0, 0xFF, 0x7F, 0x80, rng.randrange(256)])
            data = base
        elif kind == "int32" or kind == "huge_length":
            i = rng.randrange(max(1, len(base) - 4))
            v = rng.choice([0x7FFFFFFF, -1, -0x80000000, 0x10000000, len(base), 0]) if kind == "int32" else 0x7FFFFFF0
            base[i:i + 4] = struct.pack("<i", v if v < 0x80000000 else v - 0x100000000)
            data = base
        elif kind == "splice":
            other = rng.choice(seeds)
            i, j = rng.randrange(len(base)), rng.randrange(len(other))
            data = base[:i] + other[j:]
        elif kind == "garbage":
            data = bytes(rng.randrange(256) for _ in range(rng.randint(1, 4096)))
        elif kind == "empty":
            data = b""
        else:  # a stretch of the file repeated many times
            i = rng.randrange(len(base))
            j = min(len(base), i + rng.randint(1, 64))
            data = base[:i] + base[i:j] * rng.randint(2, 2000) + base[i:]
        yield kind, bytes(data)


def hostile_one(build, data, n):
    folder = tempfile.mkdtemp(prefix=f"rel-hostile-{n}-")
    save = os.path.join(folder, "SaveData.dat")
    with open(save, "wb") as f:
        f.write(data)
    loads = build.check(save)
    r = subprocess.run(build.headless(folder, "--seconds", "0.5"), capture_output=True)
    crashed = r.returncode not in (0, 1)
    if loads:
        kept = build.check(save)
    else:
        kept = False
        for name in os.listdir(folder):
            if name.startswith("SaveData.dat.bad-"):
                with open(os.path.join(folder, name), "rb") as f:
                    kept = kept or f.read() == data
    shutil.rmtree(folder)
    return crashed, not kept, loads, r.returncode


def hostile(build, count, jobs, seed=2):
    rng = random.Random(seed)
    seeds = []
    corpus = os.path.join(ROOT, "fuzz", "corpus", "save")
    for name in sorted(os.listdir(corpus)):
        with open(os.path.join(corpus, name), "rb") as f:
            seeds.append(f.read())
    rich = tempfile.mkdtemp(prefix="rel-seed-")
    make_save(build, rich, farms=40, gold=10**40)
    with open(os.path.join(rich, "SaveData.dat"), "rb") as f:
        seeds.append(f.read())
    shutil.rmtree(rich)
    files = list(mutations(seeds, count, rng))
    with ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(lambda a: hostile_one(build, a[1][1], a[0]), enumerate(files)))
    crashes = [files[i][0] for i, r in enumerate(results) if r[0]]
    lost = [files[i][0] for i, r in enumerate(results) if r[1]]
    loaded = sum(1 for r in results if r[2])
    print(f"hostile files {len(results)} / crashes {len(crashes)} / files lost {len(lost)} "
          f"({loaded} still loadable, {len(results) - loaded} kept aside)")
    if crashes or lost:
        print("  crashes by kind:", sorted(set(crashes)), " lost by kind:", sorted(set(lost)))
    return not crashes and not lost


# ---------------------------------------------------------------------------- soak

def negatives(state):
    found = []

    def walk(v, path):
        if isinstance(v, dict):
            for k, x in v.items():
                walk(x, f"{path}/{k}")
        elif isinstance(v, list):
            for i, x in enumerate(v):
                walk(x, f"{path}/{i}")
        elif isinstance(v, str) and v.startswith("-") and v[1:].isdigit():
            found.append(path)
        elif isinstance(v, (int, float)) and not isinstance(v, bool) and v < 0:
            found.append(path)

    walk(state, "")
    # The camera's place is a position, not an amount.
    return [p for p in found if not p.startswith("/camera/")]


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def soak(build, hours):
    folder = tempfile.mkdtemp(prefix="rel-soak-")
    make_save(build, folder)
    lines = ["wait 1"]
    for h in range(int(hours)):
        for _ in range(3600):
            lines += chain_taps() + ["wait 1"]
        lines.append("state")
    script = script_file(lines)
    start = time.monotonic()
    proc = subprocess.Popen(build.headless(folder, "--script", script), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)
    samples, bad, golds = [], [], []
    for line in proc.stdout:
        state = json.loads(line)
        samples.append(rss_kb(proc.pid))
        bad += negatives(state)
        golds.append(state.get("gold"))
    code = proc.wait()
    os.remove(script)
    loads = build.check(os.path.join(folder, "SaveData.dat"))
    shutil.rmtree(folder)
    # Growth from the second game hour (everything made by then) to the last.
    first = samples[1] if len(samples) > 1 else samples[0]
    growth = (samples[-1] - first) / first * 100 if samples else 0
    print(f"soak hours {len(samples)} / memory growth {growth:+.1f}% "
          f"({first // 1024} MB at hour 2, {samples[-1] // 1024} MB at hour {len(samples)}) / "
          f"negative amounts {len(bad)} (exit {code}, save loads: {loads}, "
          f"gold {golds[0]} -> {golds[-1]}, {time.monotonic() - start:.0f} s of real time)")
    return code == 0 and not bad and loads and abs(growth) < 5


# ---------------------------------------------------------------------------- disk

def fill(folder):
    path = os.path.join(folder, "filler")
    chunk = b"\0" * 65536
    try:
        with open(path, "wb", buffering=0) as f:
            while True:
                f.write(chunk)
    except OSError:
        pass
    return path


def disk(build):
    mnt = tempfile.mkdtemp(prefix="rel-disk-")
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", mnt], capture_output=True).returncode != 0:
        print("disk: skipped (no tmpfs can be mounted here)")
        os.rmdir(mnt)
        return True
    lines = ["wait 1"]
    for _ in range(100000):
        lines += chain_taps() + ["wait 0.25"]
    script = script_file(lines + ["quit"])
    try:
        make_save(build, mnt)
        before = build.dump(os.path.join(mnt, "SaveData.dat"))
        filler = fill(mnt)
        full = subprocess.run(build.headless(mnt, "--script", script), capture_output=True, text=True,
                              errors="replace")
        logged = full.stderr.count("cannot save: the disk is full")
        said = "could not save its last changes" in full.stderr
        kept = build.dump(os.path.join(mnt, "SaveData.dat"))
        ok_full = full.returncode == 1 and logged == 1 and said and kept == before

        proc = subprocess.Popen(build.headless(mnt, "--script", script), stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True, errors="replace")
        time.sleep(1.5)
        os.remove(filler)  # room again, mid-run
        err = proc.communicate()[1]
        after = build.dump(os.path.join(mnt, "SaveData.dat"))
        ok_room = (proc.returncode == 0 and "saving works again" in err and after is not None
                   and stamp(after) > stamp(before))
        print(f"disk full: exit {full.returncode}, cause logged {logged} time(s), leaving said so: {said}, "
              f"old save kept: {kept == before}; room again: exit {proc.returncode}, "
              f"saving works again: {'saving works again' in err}, newer save: {stamp(after) > stamp(before)}")
        return ok_full and ok_room
    finally:
        os.remove(script)
        subprocess.run(["umount", mnt])
        os.rmdir(mnt)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("part", choices=["kills", "hostile", "soak", "disk", "all"])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--rounds", type=int, default=1000)
    parser.add_argument("--files", type=int, default=2000)
    parser.add_argument("--hours", type=float, default=24)
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    build = Build(args.build)
    ok = True
    if args.part in ("kills", "all"):
        ok &= kills(build, args.rounds, args.jobs)
    if args.part in ("hostile", "all"):
        ok &= hostile(build, args.files, args.jobs)
    if args.part in ("soak", "all"):
        ok &= soak(build, args.hours)
    if args.part in ("disk", "all"):
        ok &= disk(build)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
