#!/usr/bin/python3
"""The balance lab on a small lab: its report's files and numbers agree with the driver's own
run of the same seed, it repeats byte for byte, and --compare on two content folders that differ
in one price moves the figures the way the price does.

  balance_test.py --sim build/app/canopy-sim --source . [--only lab|compare|softlocks|quota]
"""

import argparse
import csv
import importlib.machinery
import importlib.util
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

PNGS = ["level.png", "balance-cash.png", "balance-gold.png", "balance-energy.png",
        "balance-rp.png", "stock.png", "customers.png", "ads.png", "time-spent.png"]
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def balance(source, *args):
    cmd = [sys.executable, str(source / "tools/balance"), "--quiet", *args]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if p.returncode != 0:
        print(p.stdout)
        sys.exit(f"tools/balance failed: {' '.join(cmd)}")
    return p.stdout


def driver_life(sim, content, persona, seed, days, work):
    """The life of one seed played straight through the driver, as the lab does; its rows."""
    data = work / f"driver-{seed}"
    data.mkdir()
    record = work / f"driver-{seed}.csv"
    # The shop door the tutorial leaves open, as the lab sets it.
    subprocess.run([sim, "--data-dir", str(data), "--content", str(content), "--scene", "1",
                    "--quiet", "--script", "-"], input="kv set ShopDoor 1\n", text=True,
                   stdout=subprocess.DEVNULL, check=True)
    for s in range(1, 1000):
        subprocess.run([sim, "--data-dir", str(data), "--content", str(content), "--autoplay",
                        persona, "--seed", str(seed * 10000 + s), "--quiet", "--record",
                        str(record)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if json.loads((data / "autoplay-life.json").read_text())["wall"] >= days * 86400:
            break
    return record.read_text()


def lab(sim, source, work):
    content = source / "content"
    out = work / "lab"
    common = ["--sim", sim, "--content", str(content), "--persona", "casual", "--days", "1",
              "--jobs", "2"]
    balance(source, *common, "--lives", "2", "--out", str(out))
    for name in ["runs.csv", "summary.json", "index.html", "lab.json", "runs/seed-1.csv",
                 "runs/seed-2.json"] + PNGS:
        check((out / name).is_file() and (out / name).stat().st_size > 0, f"report has {name}")
    html = (out / "index.html").read_text()
    check(all(f"src='{p}'" in html for p in PNGS), "index.html shows every plot")

    # The same seed through the driver alone gives the same rows.
    rows = driver_life(sim, content, "casual", 1, 1, work)
    check(rows == (out / "runs/seed-1.csv").read_text(), "seed 1's rows are the driver's rows")
    table = list(csv.DictReader(rows.splitlines()))
    check(len(table) > 5, f"a day of casual play has minutes of rows ({len(table)})")
    check([int(r["minute"]) for r in table] == sorted({int(r["minute"]) for r in table}),
          "each minute once, in order")
    last = table[-1]
    check(float(last["day"]) >= 1.0, "the life ran its day")
    merged = [r for r in csv.DictReader((out / "runs.csv").read_text().splitlines())
              if r["seed"] == "1"]
    check(merged and merged[-1]["cash"] == last["cash"], "runs.csv ends seed 1 at its cash")

    summary = json.loads((out / "summary.json").read_text())
    check(summary["runs"] == 2 and summary["persona"] == "casual", "summary: 2 casual runs")
    other = list(csv.DictReader((out / "runs/seed-2.csv").read_text().splitlines()))
    ends = sorted([float(last["cash"]), float(other[-1]["cash"])])
    check(abs(summary["end"]["cash"]["median"] - sum(ends) / 2) < 1e-6,
          "the median end cash is the two runs' middle")
    minutes = summary["playMinutes"]["total"]
    check(minutes == len(table) + len(other), "play minutes count every row")
    spent = sum(v["share"] for v in summary["timeSpent"].values())
    check(abs(spent - 1) < 0.01, f"where play time goes adds up ({spent:.3f})")
    check(len(summary["firstShortage"]) == 2, "a first shortage entry per run")

    # Again, and as two shards merged: the same report but the plots.
    balance(source, *common, "--lives", "2", "--out", str(work / "again"))
    s1 = work / "shard1"
    s2 = work / "shard2"
    balance(source, *common, "--seeds", "1-1", "--out", str(s1))
    balance(source, *common, "--seeds", "2-2", "--out", str(s2))
    balance(source, "--content", str(content), "--merge", str(s1), str(s2), "--out",
            str(work / "merged"))
    for other_out in ["again", "merged"]:
        for name in ["runs.csv", "summary.json", "index.html"]:
            same = (out / name).read_bytes() == (work / other_out / name).read_bytes()
            check(same, f"{other_out}: {name} byte for byte")


def compare(sim, source, work):
    # Two content folders, the first strain's seed eight times dearer in the second.
    base, dear = work / "content-base", work / "content-dear"
    shutil.copytree(source / "content", base)
    shutil.copytree(source / "content", dear)
    market = dear / "templates/Scene/Market.json"
    doc = json.loads(market.read_text())
    for c in doc["components"]:
        if "SeedsPrice" in c:
            c["SeedsPrice"][0] *= 8
    market.write_text(json.dumps(doc, indent=1))
    out = work / "compare"
    balance(source, "--sim", sim, "--persona", "casual", "--days", "1", "--lives", "3",
            "--jobs", "2", "--compare", str(base), str(dear), "--out", str(out))
    doc = json.loads((out / "summary.json").read_text())
    change = doc["change"]
    check(doc["a"]["runs"] == doc["b"]["runs"] == 3, "both sides played the same 3 seeds")
    check(change["end"]["rp"]["change"] < 0, "dearer seeds: less harvested, less RP at the end "
          f"({change['end']['rp']})")
    reached = [(c["reachedA"], c["reachedB"]) for c in change["timeToLevel"].values()]
    check(all(b <= a for a, b in reached), f"dearer seeds: no more runs level up {reached}")
    html = (out / "index.html").read_text()
    check("Change from A to B" in html and "B: content-dear" in html,
          "the report shows both sides and the change")


def softlocks(sim, source, work):
    # Each soft-lock the lab found, as a driver script that plays into it and shows it holds.
    scripts = sorted((source / "tests/balance/softlocks").glob("*.txt"))
    check(len(scripts) >= 2, "the soft-lock scripts are there")
    for script in scripts:
        data = work / f"softlock-{script.stem}"
        p = subprocess.run([sim, "--data-dir", str(data), "--scene", "1", "--script", str(script),
                            "--quiet"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        check(p.returncode == 0, f"soft-lock {script.stem} plays and holds")
        if p.returncode != 0:
            print(p.stdout[-800:])


def balance_module(source):
    """tools/balance as a module, for its search on content alone."""
    loader = importlib.machinery.SourceFileLoader("balance", str(source / "tools/balance"))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("balance", loader))
    loader.exec_module(module)
    return module


def edited_content(source, work, name, template, kind, edit):
    """A copy of the content with one component of a template changed by `edit`."""
    folder = work / name
    shutil.copytree(source / "content", folder)
    path = folder / "templates/Scene" / template
    doc = json.loads(path.read_text())

    def walk(o):
        if isinstance(o, dict):
            if o.get("type") == kind:
                edit(o)
            for v in o.values():
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)
    walk(doc)
    path.write_text(json.dumps(doc, indent=1))
    return folder


def quota(sim, source, work):
    # A level whose quota cannot be met with what is unlocked: found from the content's tables,
    # and a run that reaches it listed with the seed and minute to replay.
    b = balance_module(source)
    check(not b.levels_held(b.level_quotas(source / "content")),
          "today's content: every level's quotas can be met")

    def setter(key, index, value):
        def edit(c):
            c[key][index] = value
        return edit
    cases = [  # content change, stored level, the quotas it holds
        ("GameManager.json", "GameManager1", "maxAllowedCustomersInSingleTimeLevelwise", 1, 0,
         1, {"customers": "no customer comes to the shop"}),
        ("Progression.json", "levelManeger", "unlockseadsOnThisLevel", 2, 0,
         2, {"grams": "no strain the seed panel offers can be bought and harvested"}),
        ("GameManager.json", "GameManager1", "WeedExtrectPlantWise", 0, 0,
         0, {"grams": "no strain the seed panel offers can be bought and harvested"}),
    ]
    for n, (template, kind, key, index, value, level, held) in enumerate(cases):
        folder = edited_content(source, work, f"content-quota-{n}", template, kind,
                                setter(key, index, value))
        quotas = b.level_quotas(folder)
        others = [L for L, q in quotas.items() if q["blocked"] and L != level]
        check(quotas[level]["blocked"] == held and not others,
              f"{key}[{index}] = {value}: level {level} held by {held} alone "
              f"({quotas[level]['blocked']}, others {others})")

    # A lab on the first case: the second level lets no customer in.
    content = work / "content-quota-0"
    out = work / "quota-lab"
    balance(source, "--sim", sim, "--content", str(content), "--persona", "casual", "--days",
            "1", "--lives", "1", "--jobs", "1", "--out", str(out))
    summary = json.loads((out / "summary.json").read_text())
    rows = list(csv.DictReader((out / "runs/seed-1.csv").read_text().splitlines()))
    first = next((int(r["minute"]) for r in rows if r["level"] == "1"), None)
    locks = [x for x in summary["softLocks"] if x["kind"] == "quota"]
    check(first is not None and rows[-1]["level"] == "1", "the run reached level 1 and stayed")
    check(len(locks) == 1 and locks[0]["seed"] == 1 and locks[0]["level"] == 1 and
          locks[0]["minute"] == first and "no customer comes" in locks[0]["why"],
          f"the run is listed from its first minute at level 1 ({first}): {locks}")
    html = (out / "index.html").read_text()
    check("--seeds 1-1" in html and "no customer comes" in html,
          "the report shows the replay and why")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sim", required=True)
    ap.add_argument("--source", required=True)
    ap.add_argument("--only", choices=["lab", "compare", "softlocks", "quota"])
    a = ap.parse_args()
    source = Path(a.source).resolve()
    work = Path(tempfile.mkdtemp(prefix="balance-test-"))
    try:
        if a.only in (None, "lab"):
            lab(a.sim, source, work)
        if a.only in (None, "compare"):
            compare(a.sim, source, work)
        if a.only in (None, "softlocks"):
            softlocks(a.sim, source, work)
        if a.only in (None, "quota"):
            quota(a.sim, source, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        sys.exit(f"{len(failures)} checks failed")


if __name__ == "__main__":
    main()
