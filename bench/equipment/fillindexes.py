#!/usr/bin/env python3
"""The fill's copy of the usage lines with the download table's indexes kept during the copy (as
the engine copies) against the same copy with the indexes dropped first and made again after it,
on copies of rt_periodcopy_bench's two files (their triggers dropped in the copy: the engine
writes with triggers off). Each form runs in a transaction that is rolled back; the figures are
the process's CPU time of the copy (and of the index builds), medians of the rounds. It says too
whether the download file's schema rows come back in their order.

    bench/equipment/fillindexes.py [--rounds R] [--lines 1000000] [--period 7]
"""
import argparse
import os
import shutil
import sqlite3
import statistics
import tempfile
import time


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--lines", type=int, default=1000000)
    p.add_argument("--period", type=int, default=7)
    a = p.parse_args()
    parent = os.environ.get("RIGTALLY_BENCH_DIR")
    site = (os.path.join(parent, "periodcopy", str(a.lines)) if parent
            else f"/dev/shm/rigtally-bench-periodcopy/{a.lines}") + "/site"
    work = tempfile.mkdtemp(dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    try:
        for f in ("CVLRGT.mdb", "RGTDL.mdb"):
            shutil.copy(os.path.join(site, f), work)
        db = sqlite3.connect(os.path.join(work, "CVLRGT.mdb"), isolation_level=None)
        db.execute(f"ATTACH '{os.path.join(work, 'RGTDL.mdb')}' AS dl")
        db.execute("PRAGMA dl.cache_size=-16384")   # the copy's cache, as the engine gives it
        for (n,) in db.execute("SELECT name FROM dl.sqlite_master WHERE type='trigger'").fetchall():
            db.execute(f'DROP TRIGGER dl."{n}"')
        target = [r[1] for r in db.execute("PRAGMA dl.table_info(ETLIST)")]
        source = [r[1] for r in db.execute("PRAGMA main.table_info(ETLIST)")]
        cols = ",".join(f'"{c}"' for c in target if c in source and c != "_rt_rid")
        # the period index's key columns (PETAG first), the order the fill reads the lines in
        order = db.execute("SELECT sql FROM main.sqlite_master WHERE name='_rt_x5_3'").fetchone()[0]
        order = order[order.index("(") + 1:order.rindex(")")]
        period = order.split(",")[0]
        before = db.execute("SELECT type,name,sql FROM dl.sqlite_master ORDER BY rowid").fetchall()
        indexes = db.execute("SELECT name,sql FROM dl.sqlite_master WHERE type='index' AND tbl_name='ETLIST'"
                             " AND sql IS NOT NULL ORDER BY rowid").fetchall()

        def fill(after):
            db.execute("BEGIN")
            db.execute("DELETE FROM dl.ETLIST")
            start = time.process_time()
            if after:
                for name, _ in indexes:
                    db.execute(f'DROP INDEX dl."{name}"')
            db.execute(f"INSERT INTO dl.ETLIST({cols}) SELECT {cols} FROM main.ETLIST"
                       f" WHERE {period}={a.period} ORDER BY {order}")
            copied = time.process_time()
            if after:
                for _, sql in indexes:
                    db.execute(sql.replace('INDEX "', 'INDEX dl."', 1))
            built = time.process_time()
            same = db.execute("SELECT type,name,sql FROM dl.sqlite_master ORDER BY rowid").fetchall() == before
            db.execute("ROLLBACK")
            return copied - start, built - copied, same

        kept, rebuilt = [], []
        for _ in range(a.rounds):   # the two forms interleaved
            kept.append(fill(False))
            rebuilt.append(fill(True))
        k = statistics.median(r[0] for r in kept)
        c = statistics.median(r[0] for r in rebuilt)
        b = statistics.median(r[1] for r in rebuilt)
        print(f"SQLite {sqlite3.sqlite_version}, {a.rounds} rounds, CPU seconds (medians):")
        print(f"  indexes kept during the copy:  copy {k:.3f}")
        print(f"  indexes made after the copy:   copy {c:.3f} + indexes {b:.3f} = {c + b:.3f} ({(c + b) / k:.2f} of kept)")
        print(f"  schema rows in their order after: kept {all(r[2] for r in kept)}, made after {all(r[2] for r in rebuilt)}")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
