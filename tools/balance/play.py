"""One career played by the game, headless, wherever it runs.

This module is all a cluster worker needs: it is sent to the workers by value
(tools/balance/cluster.py), so it imports nothing but the standard library,
and what it returns is plain data that travels back to the report.
"""

import os
import shutil
import socket
import subprocess
import tempfile
import time


def game_version(binary):
    """The build a game binary reports (--version), or why it reports none."""
    try:
        done = subprocess.run([binary, "--version"], capture_output=True, text=True, timeout=30, check=False)
    except OSError as error:
        return f"no game at {binary} ({error.strerror})"
    except subprocess.TimeoutExpired:
        return f"{binary} --version did not answer"
    return done.stdout.strip() or f"{binary} --version printed nothing (exit code {done.returncode})"


def read(path, mode="r"):
    try:
        with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8", "errors": "replace"})) as data:
            return data.read()
    except FileNotFoundError:
        return None


def play_career(task):
    """Plays the career `task` describes and returns how it ended with its files.

    `task` holds the binary, the build it must report (a worker with another
    build plays nothing and says so), skill, seed, levels, the tuning as JSON
    text (or None), the wall-clock limit and whether to record a replay.
    """
    result = {"name": task["name"], "host": socket.gethostname(), "version": game_version(task["binary"])}
    if result["version"] != task["version"]:
        return result
    scratch = "/dev/shm" if os.path.isdir("/dev/shm") else None
    # Its own save folder, a fresh install; on a memory disk when there is one:
    # thousands of small writes a career.
    folder = tempfile.mkdtemp(prefix=f"balance-{task['name']}-", dir=scratch)
    try:
        data = os.path.join(folder, "data")
        trace = os.path.join(folder, "trace.jsonl")
        replay = os.path.join(folder, "career.replay")
        command = [
            task["binary"],
            "--headless",
            "--autoplay",
            f"--autoplay-skill={task['skill']:g}",
            f"--levels={task['levels']}",
            f"--seed={task['seed']}",
            f"--data-dir={data}",
            f"--trace={trace}",
            # A career stuck in a screen ends by itself, short of its levels.
            f"--seconds={min(1e6, 600.0 * task['levels']):g}",
        ]
        if task["tuning"] is not None:
            tuning = os.path.join(folder, "tuning.json")
            with open(tuning, "w", encoding="utf-8") as out:
                out.write(task["tuning"])
            command.append(f"--tuning={tuning}")
        if task["record"]:
            command.append(f"--record={replay}")
        start = time.monotonic()
        with open(os.path.join(folder, "stderr.txt"), "w", encoding="utf-8") as errors:
            try:
                result["exit_code"] = subprocess.run(
                    command, stdout=subprocess.DEVNULL, stderr=errors, timeout=task["timeout"], check=False
                ).returncode
            except subprocess.TimeoutExpired:
                result["exit_code"] = None
        result["wall_seconds"] = time.monotonic() - start
        result["trace"] = read(trace)
        result["analytics"] = read(os.path.join(data, "analytics.jsonl"))
        result["stderr"] = read(os.path.join(folder, "stderr.txt"))
        result["replay"] = read(replay, "rb") if task["record"] else None
        return result
    finally:
        shutil.rmtree(folder, ignore_errors=True)
