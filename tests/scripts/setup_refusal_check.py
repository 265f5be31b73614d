#!/usr/bin/env python3
"""scripts/setup where it cannot do what is left: run as a normal user on a machine that lacks a
package, the locale, the emulation or the libjpeg build, and as root on a machine whose sources name
no Debian archive, it says so in one line, exits 1 and changes nothing (the dependency cache is not
even made); as a normal user on a machine where everything is present, it is ready.

Each case runs in a mount namespace of its own on a machine made for it, whatever this machine
holds: a dpkg status listing every package setup looks for (or all but one), a locale folder with
zh_CN.UTF-8 (or none), a 32-bit Wine loader that runs (or one that cannot), a dependency cache with
the libjpeg build (or none), other apt sources. What the normal user could change is where it may
write: the dependency cache and the folder it would be made in, its home and its temporary folder,
all of them writable to it here; they stay as they were. Root's case shows that the machine's apt
configuration and lists stay as they were. No network, no Wine. Needs root for the namespaces;
skipped otherwise.

usage: setup_refusal_check.py SCRIPTS
"""
import grp
import os
import pwd
import shutil
import subprocess
import sys
import tempfile

from scriptcheck import check, finish, tree_digest

SKIP = 77
scripts = sys.argv[1]
if os.geteuid() != 0 or not shutil.which("unshare") or not shutil.which("setpriv"):
    print("setup_refusal_check: needs root, unshare and setpriv; skipped")
    sys.exit(SKIP)
NOBODY = pwd.getpwnam("nobody").pw_uid
NOGROUP = grp.getgrnam("nogroup").gr_gid
AS_NOBODY = "setpriv --reuid=nobody --regid=nogroup --clear-groups "


def owned_by_nobody(path):
    for folder, folders, files in os.walk(path):
        for name in [folder] + [os.path.join(folder, n) for n in folders + files]:
            os.chown(name, NOBODY, NOGROUP)


work = tempfile.mkdtemp()
os.chmod(work, 0o755)
try:
    # The scripts where a normal user can read them, whatever folder the checkout is in.
    here = os.path.join(work, "checkout")
    os.makedirs(os.path.join(here, "scripts"))
    for name in ("setup", "debian-sources"):
        shutil.copy(os.path.join(scripts, name), os.path.join(here, "scripts", name))
    setup = os.path.join(here, "scripts", "setup")

    # Every package setup looks for, as its own list names them, installed; and all but one.
    listed = subprocess.run(
        ["bash", "-c", 'source <(sed -n "/^need_pkgs=(/,/^)/p" "$0"); printf "%s\\n" "${need_pkgs[@]}"', setup],
        capture_output=True, text=True, check=True).stdout.split()
    check(len(listed) > 1 and "wine32:i386" in listed, f"setup's package list as read here: {listed}")
    native = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                            check=True).stdout.strip()
    dropped = "x11-utils"

    def status(packages):
        path = os.path.join(work, "status-" + str(len(packages)))
        with open(path, "w") as f:
            for p in packages:
                name, _, arch = p.partition(":")
                f.write(f"Package: {name}\nStatus: install ok installed\nPriority: optional\n"
                        f"Section: misc\nMaintainer: nobody <nobody@localhost>\n"
                        f"Architecture: {arch or native}\nVersion: 1\nDescription: present\n\n")
        return path

    all_packages = status(listed)
    one_missing = status([p for p in listed if p != dropped])
    # A locale folder holding zh_CN.UTF-8 (the C library's C.UTF-8 under that name is all that setup's
    # check of the locales looks for), and one holding none.
    locales = os.path.join(work, "locales")
    shutil.copytree("/usr/lib/locale/C.utf8", os.path.join(locales, "zh_CN.utf8"))
    no_locales = os.path.join(work, "no-locales")
    os.makedirs(no_locales)

    # The machine's parts, each present or lacking, and where they are seen.
    parts = {
        "packages": ("/var/lib/dpkg/status", all_packages, one_missing),
        "locale": ("/usr/lib/locale", locales, no_locales),
        "emulation": ("/usr/lib/wine/wine", "/bin/true", "/bin/false"),
    }

    def machine(*lacking):
        return [(lack if part in lacking else have, where) for part, (where, have, lack) in parts.items()]

    # Where the normal user may write: a folder anyone may write in, holding a dependency cache with
    # the libjpeg build that the user owns, and the place of one not made yet; its home; its
    # temporary folder.
    spot = os.path.join(work, "spot")
    os.makedirs(spot)
    os.chmod(spot, 0o1777)
    cache = os.path.join(spot, "present")
    os.makedirs(os.path.join(cache, "libjpeg-turbo-i686", "lib"))
    open(os.path.join(cache, "libjpeg-turbo-i686", "lib", "libjpeg.a"), "w").close()
    owned_by_nobody(cache)
    no_cache = os.path.join(spot, "cache")
    home = os.path.join(work, "home")
    tmp = os.path.join(work, "tmp")
    for folder in (home, tmp):
        os.makedirs(folder)
        owned_by_nobody(folder)
    os.chmod(tmp, 0o1777)  # root's case makes its temporary files there too
    writable = [spot, home, tmp]
    # That they are writable to the user, or their staying as they were would mean nothing.
    probe = "".join(f'touch "{p}/probe" "{cache}/probe" && rm "{p}/probe" "{cache}/probe" && ' for p in writable)
    run = subprocess.run(["bash", "-c", f"{AS_NOBODY}bash -c '{probe}true'"], capture_output=True, text=True)
    check(run.returncode == 0, f"the normal user cannot write where it is to write nothing: {run.stderr!r}")

    # Other apt sources, for root's case.
    etc_apt = os.path.join(work, "etc-apt")
    shutil.copytree("/etc/apt", etc_apt, symlinks=True)
    shutil.rmtree(os.path.join(etc_apt, "sources.list.d"))
    os.makedirs(os.path.join(etc_apt, "sources.list.d"))
    with open(os.path.join(etc_apt, "sources.list"), "w") as f:
        f.write("deb http://vendor.example.net/apt stable main\n"
                "deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_]/ bookworm main\n")
    lists = os.path.join(work, "lists")
    os.makedirs(os.path.join(lists, "partial"))
    no_debian = [(etc_apt, "/etc/apt"), (lists, "/var/lib/apt/lists")]

    # name, user, binds, cache, want rc, words the one line must hold (None: "setup: ready")
    cases = [
        ("a normal user, everything present", "nobody", machine(), cache, 0, None),
        ("a normal user, no libjpeg build", "nobody", machine(), no_cache, 1,
         ["needs root", "build libjpeg-turbo into " + no_cache]),
        ("a normal user, no locale", "nobody", machine("locale"), cache, 1,
         ["needs root", "zh_CN.UTF-8 locale"]),
        ("a normal user, a package missing", "nobody", machine("packages"), cache, 1,
         ["needs root", f"install packages ({dropped})"]),
        ("a normal user, no emulation", "nobody", machine("emulation"), cache, 1,
         ["needs root", "emulation for 32-bit Wine"]),
        ("a normal user, all of it lacking", "nobody", machine("locale", "packages", "emulation"),
         no_cache, 1, ["needs root", "libjpeg-turbo", "locale", dropped, "emulation"]),
        ("root, sources that name no Debian archive", "root", machine() + no_debian, no_cache, 1,
         ["no Debian archive of", "needs one"]),
    ]

    for name, user, binds, krev_cache, want_rc, words in cases:
        nobody = user == "nobody"
        before = {p: tree_digest(p) for p in writable + [etc_apt]}
        mounts = "".join(f'mount --bind "{src}" "{dst}" && ' for src, dst in binds)
        drop = AS_NOBODY if nobody else ""
        command = (f'{mounts}exec {drop}env KREV_CACHE="{krev_cache}" HOME="{home}" TMPDIR="{tmp}" '
                   f'bash "{setup}"')
        # Root's case runs in a user namespace as well, so binfmt_misc is out of its reach.
        ns = ["unshare", "--mount"] + ([] if nobody else ["--user", "--map-root-user"])
        run = subprocess.run(ns + ["bash", "-c", command], capture_output=True, text=True,
                             env={**os.environ, "LC_ALL": "C"}, stdin=subprocess.DEVNULL)
        said = run.stdout + run.stderr
        lines = said.splitlines()
        if words is None:
            check(run.returncode == 0 and lines == ["setup: ready"],
                  f"{name}: want 'setup: ready', got rc={run.returncode} {said!r}")
        else:
            check(run.returncode == want_rc and len(lines) == 1 and run.stdout == ""
                  and all(w in lines[0] for w in words),
                  f"{name}: want rc={want_rc} and one line with {words}, got rc={run.returncode} "
                  f"{said!r}")
        if os.path.exists(no_cache):
            check(False, f"{name}: the dependency cache was made")
            shutil.rmtree(no_cache)
        if nobody:
            for p in writable:
                check(tree_digest(p) == before[p], f"{name}: {p} changed")
        else:
            check(tree_digest(etc_apt) == before[etc_apt], f"{name}: the apt configuration changed")
            check(os.listdir(lists) == ["partial"], f"{name}: something was written to the apt lists")
finally:
    shutil.rmtree(work)

finish()
