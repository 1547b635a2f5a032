#!/usr/bin/env python3
"""Every crash point of a commit over two databases, and what each recoverer finds after it.

A writer commits one transaction over two databases (the counter row of TAGS set to the run
number, a row of 1000 + the run number added) and is killed before each file-changing call of
the commit in turn (the engine's file steps), then once not at all. After each kill the files are
opened again, and each database is counted as holding the commit or not; a commit found in one
database and not in the other is torn; a database whose integrity check fails or that does not
open is corrupt.

Scenarios:
  one folder        both databases in the site folder, recovered on the writer's machine;
  user and site     the user's own folder opened first, then the site; the site folder is then
                    opened from another path by another machine and user that cannot see the
                    user's folder (the site alone must be whole), and afterwards the user's folder
                    comes back to the writer's machine (both must agree);
  ... stock tool    as "user and site", but the other machine is the stock SQLite library
                    (what `sqlite3` does), which cannot find the record from another path.

Usage: bench/db/crashpoints.py [build directory, default "build"]   (a build with RIGTALLY_TESTS=ON)
"""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
HELPER = os.path.join(BUILD, "tests", "platform", "db", "rt_db_commit_helper")


def helper(*args):
    out = subprocess.run([HELPER, *args], capture_output=True, text=True, timeout=120)
    return out.stdout.split("\n")


def steps_of(args):
    return [l for l in helper("--trace", *args, "1", "0") if l.startswith("STEP ")]


def read(*files, other=False):
    """Per file: True when the commit is there, False when not, None when corrupt."""
    lines = [l for l in helper(*(["--other-machine"] if other else []), "read", *files) if l]
    if len(lines) != 2 * len(files):
        return [None] * len(files)
    out = []
    for counts, check in zip(lines[: len(files)], lines[len(files):]):
        if check != "ok":
            out.append(None)
        else:
            out.append({"1 2": True, "0 1": False}.get(counts))
    return out


def stock_read(file):
    try:
        db = sqlite3.connect(file)
        counter = db.execute('SELECT "NEXTTAG" FROM "TAGS" ORDER BY "_rt_rid" LIMIT 1').fetchone()[0]
        rows = db.execute('SELECT count(*) FROM "TAGS"').fetchone()[0]
        ok = db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
        db.close()
    except sqlite3.Error:
        return None
    if not ok:
        return None
    return {(1, 2): True, (0, 1): False}.get((counter, rows))


def session_files(*folders):
    return sum(1 for f in folders for n in os.listdir(f) if n.startswith(".rigtally-session"))


def scenario(name, two_folders, stock=False):
    work = tempfile.mkdtemp(prefix="rigtally-crash-")
    pristine = os.path.join(work, "pristine")
    os.mkdir(pristine)
    for f in ("USER.mdb", "SITE.mdb"):
        helper("make", os.path.join(pristine, f))
    user = os.path.join(work, "user")
    site = os.path.join(work, "site")
    user_db = os.path.join(user if two_folders else site, "USER.mdb")
    site_db = os.path.join(site, "SITE.mdb")
    commit = (["--private", user] if two_folders else []) + [user_db, site_db]

    def fresh():
        for d in (user, site):
            shutil.rmtree(d, ignore_errors=True)
            os.mkdir(d)
        shutil.copy(os.path.join(pristine, "USER.mdb"), user_db)
        shutil.copy(os.path.join(pristine, "SITE.mdb"), site_db)

    fresh()
    n = len(steps_of(commit))
    counts = {"points": 0, "landed": 0, "not landed": 0, "torn": 0, "corrupt": 0, "site alone torn or corrupt": 0,
              "traces left": 0, "traces after the next commit": 0}
    for stop in range(1, n + 2):
        fresh()
        helper(*commit, "1", str(stop if stop <= n else 0))
        counts["points"] += 1
        if two_folders:
            elsewhere = os.path.join(work, "elsewhere")
            away = os.path.join(work, "away")
            os.rename(site, elsewhere)
            os.rename(user, away)
            alone = stock_read(os.path.join(elsewhere, "SITE.mdb")) if stock else read(os.path.join(elsewhere, "SITE.mdb"), other=True)[0]
            os.rename(elsewhere, site)
            os.rename(away, user)
            if alone is None:
                counts["site alone torn or corrupt"] += 1
        found = read(user_db, site_db)
        if None in found:
            counts["corrupt"] += 1
        elif found[0] != found[1]:
            counts["torn"] += 1
        elif found[0]:
            counts["landed"] += 1
        else:
            counts["not landed"] += 1
        if two_folders and alone is not None and None not in found and alone != found[1]:
            counts["site alone torn or corrupt"] += 1
        if session_files(user, site):
            counts["traces left"] += 1
            # the next commit to the databases takes over what journals the dead writer left
            helper(*commit, "2", "0")
            helper("read", user_db, site_db)
            if session_files(user, site):
                counts["traces after the next commit"] += 1
    shutil.rmtree(work, ignore_errors=True)
    return name, n, counts


def main():
    if not os.path.exists(HELPER):
        sys.exit(f"no {HELPER}: build with -DRIGTALLY_TESTS=ON")
    rows = [scenario("one folder", False), scenario("user and site", True), scenario("user and site, stock tool", True, stock=True)]
    keys = ["points", "landed", "not landed", "torn", "corrupt", "site alone torn or corrupt", "traces left",
            "traces after the next commit"]
    print("| scenario | file steps | " + " | ".join(keys) + " |")
    print("|---|---:|" + "---:|" * len(keys))
    for name, n, c in rows:
        print(f"| {name} | {n} | " + " | ".join(str(c[k]) for k in keys) + " |")


if __name__ == "__main__":
    main()
