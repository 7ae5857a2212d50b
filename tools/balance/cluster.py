"""Careers played on a Dask distributed cluster instead of local processes.

Each career is one task, tools/balance/play.py's play_career, sent to the
workers by value: a worker needs Debian's python3-distributed and the game at
the same path, nothing of this tree. Dask gives the tasks of a worker that
dies to the others; a career that fails or times out on a worker is played
once more on another one, and stands as it ended there.
"""

import cloudpickle
from distributed import Client, as_completed
from distributed.client import CancelledError
from distributed.scheduler import KilledWorker

from balance import play

cloudpickle.register_pickle_by_value(play)


def went_wrong(result):
    return result.get("exit_code") != 0


class ClusterRunner:
    def __init__(self, address):
        self.client = Client(address, timeout=30, set_as_default=False)

    def workers(self):
        return list(self.client.scheduler_info()["workers"])

    def close(self):
        self.client.close()

    def run(self, tasks, finished):
        """Plays every task; calls finished(task, result) as each career ends for good."""
        by_key = {}
        futures = as_completed(loop=self.client.loop)

        def submit(task, attempt, avoid=()):
            others = [worker for worker in self.workers() if worker not in avoid]
            # Elsewhere when there is an elsewhere; the same worker rather than none.
            placed = {"workers": others, "allow_other_workers": True} if others and avoid else {}
            future = self.client.submit(
                play.play_career, task, key=f"career-{task['name']}-{attempt}", pure=False, **placed
            )
            by_key[future.key] = (task, attempt)
            futures.add(future)

        for task in tasks:
            submit(task, 1)
        for future in futures:
            task, attempt = by_key.pop(future.key)
            try:
                result = future.result()
                # The worker that holds the result is the one that played it.
                where = self.client.who_has(future).get(future.key, ())
            except (KilledWorker, CancelledError, OSError) as error:
                # Dask gave up on it after the workers it ran on died under it.
                result = {
                    "name": task["name"],
                    "version": task["version"],
                    "exit_code": None,
                    "error": f"lost on the cluster ({type(error).__name__})",
                }
                where = ()
            future.release()
            if went_wrong(result) and result["version"] == task["version"] and attempt == 1:
                submit(task, 2, avoid=where)
                continue
            finished(task, result)
