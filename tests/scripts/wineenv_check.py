#!/usr/bin/env python3
"""scripts/wineenv sourced by a shell whose C library cannot find the zh_CN.UTF-8 locale, as on the
first run on a fresh machine, where setup generates the locale while the calling shell already runs:
it prints nothing, and the programs started after it get the Wine environment with that locale. The
shell's plight is made with LOCPATH naming an empty folder; the machine's locales stay as they are.
First it is shown that such a shell does warn when it sets the locale itself, so that the silence
below means something. No Wine.

usage: wineenv_check.py SCRIPTS/wineenv
"""
import os
import subprocess
import sys
import tempfile

from scriptcheck import check, finish

wineenv = sys.argv[1]
PREFIX = "/nonexistent/wineprefix"


def shell(script, locales):
    """bash -c script, as the scripts run (set -euo pipefail), with the C library's locales in the
    folder `locales`; gives (exit code, standard output, standard error)."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LOCPATH": locales, "LANG": "C"}
    run = subprocess.run(["bash", "-c", "set -euo pipefail; " + script, "wineenv_check", wineenv],
                         capture_output=True, text=True, env=env, stdin=subprocess.DEVNULL, timeout=30)
    return run.returncode, run.stdout, run.stderr


with tempfile.TemporaryDirectory() as no_locales:
    rc, _, err = shell("export LC_ALL=zh_CN.UTF-8", no_locales)
    check("setlocale" in err and "zh_CN.UTF-8" in err,
          f"a shell without the locale set it without a warning (rc={rc}, stderr {err!r}): "
          "the case below would prove nothing")

    rc, out, err = shell(f'source "$1" {PREFIX}; printenv WINEPREFIX WINEARCH LC_ALL LANG', no_locales)
    check(rc == 0 and err == "", f"sourcing wineenv: want nothing on stderr, got rc={rc} {err!r}")
    check(out.splitlines() == [PREFIX, "win32", "zh_CN.UTF-8", "zh_CN.UTF-8"],
          f"the environment a program started after it gets: {out!r}")

finish()
