#!/usr/bin/env python3
"""Installs the viewer into a fresh prefix whose path holds a blank and checks what a
desktop user meets: the installed layout, the desktop entry, the file types the MIME
database gives, and the installed program started on the sample design, once directly
and once through the desktop entry on a path with blanks and non-ASCII letters.

Usage: InstallTest.py CMAKE BUILD_DIR SOURCE_DIR SAMPLE_WRITER QT_MIME_TYPE
(SAMPLE_WRITER: the program that writes the test writers' sample files of a format;
QT_MIME_TYPE: the program that gives the type Qt's MIME database finds for each file.)
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid

CMAKE, BUILD, SOURCE, SAMPLE_WRITER, QT_MIME_TYPE = sys.argv[1:6]
SAMPLE = os.path.join(SOURCE, "samples", "sample.dst")
# Files that other programs saved, beside the project (see tests/core/RealFilesTest.cpp).
REAL_FILES = os.path.join(SOURCE, "..", "shared", "realfiles")
START_TIMEOUT = 30  # seconds; a sanitizer build starts slowly

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)
    return condition


def run(cmd, env=None):
    return subprocess.run(cmd, env=env, capture_output=True, text=True)


def entry_values(path):
    values = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, sep, value = line.rstrip("\n").partition("=")
            if sep:
                values[key] = value
    return values


def exec_program(exec_line):
    """The program of an Exec value: its first word, quotes and escapes undone."""
    text = exec_line.replace("\\\\", "\\")  # the entry's string escape
    if text.startswith('"'):
        m = re.match(r'"((?:[^"\\]|\\.)*)"', text)
        return re.sub(r"\\(.)", r"\1", m.group(1)) if m else None
    return text.split(" ")[0]


def written_sample(ext, folder, start=b""):
    """The bytes of the first sample file that the test writer of a format offers, of
    those that begin with start."""
    r = run([SAMPLE_WRITER, folder, ext])
    if r.returncode != 0:
        raise RuntimeError(f"{SAMPLE_WRITER} {folder} {ext} failed: {r.stderr}")
    for name in sorted(os.listdir(os.path.join(folder, ext)), key=lambda n: int(n.split("-", 1)[0])):
        with open(os.path.join(folder, ext, name), "rb") as f:
            data = f.read()
        if data.startswith(start):
            return data
    raise RuntimeError(f"no {ext} sample of {SAMPLE_WRITER} begins with {start!r}")


def package_types(path):
    """Each type the package names, with its body, and whether it is the viewer's own
    (an application type that begins with its comment)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    types = []
    for m in re.finditer(r'<mime-type type="([^"]+)">(.*?)</mime-type>', text, re.S):
        own = m.group(1).startswith("application/") and m.group(2).lstrip().startswith("<comment>")
        types.append((m.group(1), m.group(2), own))
    return types


def package_types_and_globs(path):
    """The package's own types, every type it names, and the own type of each extension
    that one of them globs."""
    own, types, globs = [], [], {}
    for mime, body, is_own in package_types(path):
        types.append(mime)
        if is_own:
            own.append(mime)
            for g in re.findall(r'<glob pattern="\*\.([^"]+)"', body):
                globs[g] = mime
    return own, types, globs


def run_folders(runtime):
    root = os.path.join(runtime, "KorvalentaQV")
    if not os.path.isdir(root):
        return set()
    return {os.path.join(root, d) for d in os.listdir(root) if os.path.isdir(os.path.join(root, d))}


def wait_for_preview(runtime, alive, before):
    """True once a new run folder holds the drawn preview while alive() holds."""
    deadline = time.monotonic() + START_TIMEOUT
    while time.monotonic() < deadline and alive():
        for folder in run_folders(runtime) - before:
            if os.path.exists(os.path.join(folder, "Prv2.bmp")):
                return True
        time.sleep(0.1)
    return False


def process_state(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return None


def find_launched(token, program):
    """The pid of the program that the desktop launcher started with our token."""
    deadline = time.monotonic() + START_TIMEOUT
    while time.monotonic() < deadline:
        for name in os.listdir("/proc"):
            if not name.isdigit():
                continue
            try:
                with open(f"/proc/{name}/environ", "rb") as f:
                    if f"KQV_INSTALL_TEST={token}".encode() not in f.read().split(b"\0"):
                        continue
                if os.path.realpath(f"/proc/{name}/exe") == program:
                    return int(name)
            except OSError:
                continue
        time.sleep(0.1)
    return None


def stop(pid):
    """Ends a viewer started for the test and waits until it is gone."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and process_state(pid) not in (None, "Z"):
        time.sleep(0.1)
    check(process_state(pid) in (None, "Z"), f"the viewer {pid} ends on SIGTERM")


class Installed:
    """The paths of one install into a temporary prefix."""

    def __init__(self, tmp):
        self.tmp = tmp
        self.prefix = os.path.join(tmp, "pre fix")
        self.share = os.path.join(self.prefix, "share")
        self.link = os.path.join(self.prefix, "bin", "KorvalentaQV")
        self.entry = os.path.join(self.share, "applications", "KorvalentaQV.desktop")
        self.package = os.path.join(self.share, "mime", "packages", "KorvalentaQV.xml")

    @property
    def program(self):
        """The program file that the link in bin leads to."""
        return os.path.realpath(self.link)


def check_layout(inst):
    """bin holds a link to the program, which has its folders beside it."""
    program_dir = os.path.dirname(inst.program)
    check(os.path.islink(inst.link) and not os.path.isabs(os.readlink(inst.link)), "bin/KorvalentaQV is a relative link")
    check(os.access(inst.program, os.X_OK) and program_dir != os.path.dirname(inst.link), "the program lies outside bin")
    check(os.path.isfile(os.path.join(program_dir, "Floss", "DmcFls1.tbl")), "Floss lies beside the program")
    languages = os.path.join(program_dir, "Languages")
    check(os.path.isdir(languages) and any(n.endswith(".lng") for n in os.listdir(languages)),
          "Languages lies beside the program")
    icon = os.path.join(inst.share, "icons", "hicolor", "scalable", "apps", "KorvalentaQV.svg")
    check(os.path.isfile(icon), "the icon is installed in the hicolor theme")
    check(os.path.isfile(os.path.join(inst.share, "mime", "mime.cache")), "the install refreshed the MIME database")


def check_entry(inst):
    """The entry starts the installed program on one file and lists every type of the package."""
    r = run(["desktop-file-validate", inst.entry])
    check(r.returncode == 0 and not r.stdout.strip(), "the installed entry is valid: " + r.stdout + r.stderr)
    values = entry_values(inst.entry)
    exec_line = values.get("Exec", "")
    check(exec_program(exec_line) == inst.link, "Exec names the installed program: " + exec_line)
    check(exec_line.endswith(" %f"), "Exec passes one file")
    listed = set(filter(None, values.get("MimeType", "").split(";")))
    own, types, _ = package_types_and_globs(inst.package)
    check(listed == set(own), "MimeType lists exactly the package's own types")
    for generic in ("text/plain", "image/vnd.dxf", "application/vnd.hp-hpgl"):
        check(generic not in listed, f"MimeType does not claim {generic}")
    check("text/plain" not in types, "the package leaves text/plain alone")
    return listed


def check_file_types(inst, env, listed):
    """The MIME database, as the desktop asks it, gives a listed type for every extension
    the package globs, in any letter case (where the shared database globs it too, only
    with a signature), and recognises the signatures that files begin with."""
    ours_first = dict(env, XDG_DATA_HOME=inst.share, XDG_DATA_DIRS=inst.share + ":/usr/share",
                      XDG_CURRENT_DESKTOP="GNOME")
    shared_first = dict(ours_first, XDG_DATA_HOME=os.path.join(inst.tmp, "no data"),
                        XDG_DATA_DIRS="/usr/share:" + inst.share)
    probes = os.path.join(inst.tmp, "probes")
    os.mkdir(probes)

    def filetype(name, content, mime_env=ours_first):
        path = os.path.join(probes, name)
        with open(path, "wb") as f:
            f.write(content)
        return run(["xdg-mime", "query", "filetype", path], mime_env).stdout.strip()

    with open(SAMPLE, "rb") as f:
        dst = f.read()
    pad = bytes(32)
    named = [
        ("sample.dst", dst, "application/x-embroidery-dst"),
        ("SAMPLE.DST", dst, "application/x-embroidery-dst"),
        ("design.pes", b"#PES0001" + pad, "application/x-embroidery-pes"),
        ("Chart.Pat", b"\x06\x03\x00\x00\xb4\x51" + pad, "application/x-cross-stitch-pat"),
    ]
    for name, content, expected in named:
        got = filetype(name, content)
        check(got == expected, f"{name} is {expected}, not {got}")
    _, _, globs = package_types_and_globs(inst.package)
    weak = weak_globs(inst.package)
    # A file without a signature is ours by its name alone, but where another type of the
    # shared database has the extension too.
    for ext, expected in sorted(globs.items()):
        got = filetype("probe." + ext.upper(), b"\x00\x01\xfe\xff")
        if ext in weak:
            check(got not in listed, f"probe.{ext.upper()} keeps the shared database's type, not {got}")
        else:
            check(got == expected and got in listed, f"probe.{ext.upper()} is the listed {expected}, not {got}")

    # A signature names the type of a file without extension.
    written = os.path.join(inst.tmp, "written")
    signatures = [
        (b"Korvalenta UXS\x10\x27\x00\x00", "x-korvalenta-uxs"),
        (b"PCStitch A Pattern File", "x-cross-stitch-pat"),
        (b"Pattern Viewer Data File", "x-cross-stitch-pvf"),
        (b"PCStitch 8 Library File", "x-cross-stitch-plb"),
        (b"PCStitch Border File", "x-cross-stitch-bdr"),
        (b"PCStitch 8 Stitched Font File", "x-cross-stitch-stf"),
        (b"PCStitch 9 CustomStitch", "x-cross-stitch-cxs"),
        (b"CraftedSoftware\x00", "x-cross-stitch-scc"),
        (b"StitchCraft\x00", "x-cross-stitch-scc"),
        (b"# This is a pattern file for the Stitch program\r\n", "x-cross-stitch-spf"),
        (b'"Studio Motif V1"\r\n', "x-cross-stitch-motif"),
        (b'"Stitch Motif V2"\n', "x-cross-stitch-motif"),
        (b"KRZv2", "x-cross-stitch-krz"),
        ((1234567).to_bytes(4, "little"), "x-knitting-smm"),
        (dst[:16], "x-embroidery-dst"),
        (b"#PES0060", "x-embroidery-pes"),
        (b"STX0001", "x-embroidery-stx"),
        (b"%vsm%\x00", "x-embroidery-vp3"),
        (b"rht\x21", "x-embroidery-thr"),
        (b"JEMD", "x-embroidery-emd"),
        (b"V9.99", "x-embroidery-psf"),
        (b"StitchV1", "x-quilting-iqp"),
        (b"StitchV2", "x-quilting-iqp"),
        (b"#CAD2DMC\r\n", "x-quilting-qli"),
        (b"IN;SP1;PU0,0;", "x-embroidery-plt"),
        (b"1.11" + bytes(22) + b"ORSANE CRX", "x-cross-stitch-crx"),
        (b"1.11ORSANE MCX", "x-cross-stitch-mcx"),
        (b"1.11ORSANE ACX", "x-cross-stitch-acx"),
        (b"1.11ORSANE MLX", "x-cross-stitch-mlx"),
        (written_sample("CMD", written), "x-quilting-cmd"),
    ]
    for i, (head, expected) in enumerate(signatures):
        got = filetype(f"signature{i}", head + pad)
        check(got == "application/" + expected, f"a file beginning {head!r} is application/{expected}, not {got}")
    check_both_tools(inst, ours_first, globs, signatures, dst, written)
    check_weak_globs(inst, ours_first, shared_first, globs, weak, signatures, listed, probes)


def weak_globs(path):
    """The extensions whose glob of the viewer's own the package weighs below the default 50."""
    return {ext for _, body, is_own in package_types(path) if is_own
            for ext, weight in re.findall(r'<glob pattern="\*\.([^"]+)" weight="(\d+)"', body) if int(weight) < 50}


def shared_globs_again(path):
    """The extension of each glob the package gives a type of the shared database again
    (a type without a comment here), with the types."""
    again = {}
    for mime, body, _ in package_types(path):
        if "<comment>" not in body:
            for ext in re.findall(r'<glob pattern="\*\.([^"]+)"', body):
                again.setdefault(ext, set()).add(mime)
    return again


def shared_database_globs():
    """The extensions that the system's shared MIME database globs, with their types."""
    exts = {}
    with open("/usr/share/mime/globs2", encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                m = re.match(r"\d+:([^:]+):\*\.([^:\n]+)", line)
                if m:
                    exts.setdefault(m.group(2).lower(), set()).add(m.group(1))
    return exts


def gio_type(path, env):
    return next((line.split()[-1] for line in run(["gio", "info", "-a", "standard::content-type", path],
                                                  env).stdout.splitlines()
                 if "standard::content-type" in line), None)


def check_weak_globs(inst, ours_first, shared_first, globs, weak, signatures, listed, folder):
    """Where another type of the shared database globs the same extension, the viewer's
    glob weighs less: in GLib, whichever of the two folders comes first, the signature
    gives a file our type and a file without one keeps the other type."""
    shared = shared_database_globs()
    check(set(shared) & set(globs) == weak and weak,
          f"the globs shared with the shared database, {sorted(set(shared) & set(globs))}, "
          f"and only they weigh less than its own: {sorted(weak)}")
    again = shared_globs_again(inst.package)
    check(again == {ext: shared[ext] for ext in weak if ext in shared},
          f"the package globs the shared database's types of those extensions again, for Qt: {again}")
    heads = {"application/" + expected: head for head, expected in reversed(signatures)}
    for ext in sorted(weak):
        expected = globs[ext]
        for order, mime_env in (("ours", ours_first), ("the shared database's", shared_first)):
            for name, content, ours in ((f"signed.{ext}", heads[expected] + bytes(32), True),
                                        (f"unsigned.{ext}", b"\x00\x01\xfe\xff" + bytes(32), False)):
                path = os.path.join(folder, name)
                with open(path, "wb") as f:
                    f.write(content)
                got = gio_type(path, mime_env)
                check(got == expected if ours else got not in listed,
                      f"with {order} folder first gio gives {name} {expected if ours else 'its other type'}, not {got}")


def check_both_tools(inst, mime_env, globs, signatures, dst, written):
    """One sample per extension (beginning with its format's signature where it has one),
    and files of the other types that share an extension: xdg-mime on a desktop it does
    not know (its own glob-list lookup) and gio (GLib, as file managers ask) agree."""
    generic = {k: v for k, v in mime_env.items()
               if k not in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                            "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "DISPLAY")}
    folder = os.path.join(inst.tmp, "samples")
    os.mkdir(folder)
    pad = bytes(32)
    heads = {}
    for head, expected in signatures:
        heads.setdefault("application/" + expected, head)
    pattern_maker = b"\x06\x03\x00\x00\xb4\x51"
    samples = []
    for ext, expected in sorted(globs.items()):
        head = dst[:64] if ext == "dst" else heads.get(expected, b"\x00\x01\xfe\xff")
        if ext in ("pat", "xsd"):
            # A Pattern Maker chart, which bears the same signature whatever its extension.
            head = pattern_maker
        samples.append((f"sample.{ext}", head + pad, expected))
    samples += [
        # The other types of shared extensions keep their files (the text files of .exp and
        # .plt are typed in check_file_table: xdg-mime's own lookup sees only their names).
        ("schema.xsd", b'<?xml version="1.0"?>\n<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"/>\n',
         "application/xml"),
        ("gimp.pat", bytes(20) + b"GPAT" + pad, "image/x-gimp-pat"),
        ("font.psf", b"\x36\x04\x02\x10" + pad, "application/x-font-linux-psf"),
        ("drawing.dxf", b"  0\nSECTION\n  2\nHEADER\n" + pad, "image/vnd.dxf"),
        # Extensions that other programs' files commonly carry: only a signature of
        # ours gives the viewer's type, and the others' files keep theirs.
        ("mvnw.cmd", b"@REM Maven wrapper\r\n@echo off\r\nset WRAPPER=%~dp0\r\nif \"%1\"==\"\" goto end\r\n",
         "text/plain"),
        ("x.cmd", written_sample("CMD", written), "application/x-quilting-cmd"),
        ("chart.crx", written_sample("CRX", written), "application/x-cross-stitch-crx"),
        ("extension.crx", b"Cr24\x03\x00\x00\x00\x45\x02\x00\x00" + pad, "application/octet-stream"),
        ("library.mlx", written_sample("MLX", written), "application/x-cross-stitch-mlx"),
        ("live.mlx", b"PK\x03\x04\x14\x00\x06\x00\x08\x00" + pad, "application/zip"),
        ("chart.scc", written_sample("SCC", written), "application/x-cross-stitch-scc"),
        ("captions.scc", b"Scenarist_SCC V1.0\n\n00:00:00:00\t9420 9420 94ae 94ae\n", "text/plain"),
    ]
    for name, content, expected in samples:
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(content)
        by_gio = gio_type(path, mime_env)
        by_xdg = run(["xdg-mime", "query", "filetype", path], generic).stdout.strip()
        check(by_gio == expected, f"gio gives {name} {expected}, not {by_gio}")
        check(by_xdg == expected, f"xdg-mime gives {name} {expected}, not {by_xdg}")


def real_file(relative):
    """The bytes of a file that another program saved, from the folder beside the project;
    None when that folder is not there (a failure where KQV_REQUIRE_REAL_FILES asks for it)."""
    if not os.path.isdir(REAL_FILES):
        check(os.environ.get("KQV_REQUIRE_REAL_FILES", "") in ("", "0"), f"the real files lie in {REAL_FILES}")
        return None
    with open(os.path.join(REAL_FILES, relative), "rb") as f:
        return f.read()


def gimp_pattern():
    """A GIMP pattern of 1 x 1 pixel: header length, version 1, width, height, bytes per
    pixel, "GPAT", its name, then the pixel."""
    name = b"Stripes\0"
    header = b"".join(n.to_bytes(4, "big") for n in (24 + len(name), 1, 1, 1, 3))
    return header + b"GPAT" + name + b"\x80\x40\x20"


def file_table(written):
    """The files a desktop user meets, each with the type it must get and whether it is a
    pattern the viewer is offered for: real designs (the writers' samples where the real
    files are missing; the writers' for XSD and PAT, of which there are none), plots of
    every HPGL opening, and other programs' files of the same and of near extensions.
    A fifth field is the type that xdg-mime's own lookup gives where it differs: it reads
    no content where two globs match, and takes the glob of the higher weight."""
    real = [("design.exp", "embroidery/random1.exp", "EXP", "application/x-embroidery-exp"),
            ("Bernina.EXP", "embroidery/random1-wilcom-bernina.EXP", "EXP", "application/x-embroidery-exp"),
            ("design.pcm", "embroidery/random1-me.pcm", "PCM", "application/x-embroidery-pcm"),
            ("design.dst", "embroidery/random1.dst", "DST", "application/x-embroidery-dst"),
            ("design.pes", "embroidery/random1.pes", "PES", "application/x-embroidery-pes"),
            ("drawing.dxf", "dxf/ixmilia/i.r12.dxf", "DXF", "image/vnd.dxf")]
    rows = []
    for name, relative, ext, mime in real:
        content = real_file(relative)
        rows.append((name, content if content is not None else written_sample(ext, written), mime, True))
    rows += [
        ("chart.xsd", written_sample("XSD", written), "application/x-cross-stitch-pat", True),
        ("pcstitch.pat", written_sample("PAT", written, b"PCStitch "), "application/x-cross-stitch-pat", True),
    ]
    plots = [b"IN;SP1;PU0,0;PD400,0;\n", b"IN\r\nSP1;\r\nPU0,0;\r\n", b"INPU0,0;SP1;PD400,0;", b"DF;SP1;PU0,0;",
             b"OP;SP1;PU0,0;", b"BP;IN;SP1;", b"BPIN;SP1;", b"PU0,0;SP1;PD400,0;", b"PU-400,0;PD0,0;",
             b"SP1;PU0,0;PD400,0;", b"\x1bE\x1b%0BIN;SP1;PD400,0;",
             b"\x1b%-12345X@PJL ENTER LANGUAGE=HPGL2\r\n\x1bE\x1b%1BBPIN;SP1;PD400,0;"]
    rows += [(f"plot{i}.plt", plot, "application/x-embroidery-plt", True) for i, plot in enumerate(plots)]
    rows += [
        ("backup.cmd", b"@echo off\r\nrem Copies the patterns\r\nxcopy /s %1 %2\r\n", "text/plain", False),
        ("login.exp", b"#!/usr/bin/expect -f\nset timeout 10\nspawn ssh host\nexpect \"password:\"\n",
         "text/x-plain-exp", False, "application/x-embroidery-exp"),
        ("symbols.exp", b"#!\nkqv_open\nkqv_close\n", "text/x-plain-exp", False, "application/x-embroidery-exp"),
        ("sine.plt", b"set terminal png\nset output 'sine.png'\nplot sin(x)\n", "text/x-plain-plt", False,
         "application/x-embroidery-plt"),
        ("stripes.pat", gimp_pattern(), "image/x-gimp-pat", False),
        ("threads.txt", b"DMC 310, 321 and 3865\n", "text/plain", False),
        ("photo.pcd", bytes(2048), "image/x-photo-cd", False),
    ]
    return rows


def desktop_env(inst, env):
    """The environment of a desktop on the prefix, for xdg-mime and gio, which look up the
    programs of a type: xdg-mime splits its list of data folders at blanks, so the prefix
    comes by a link without one."""
    share = os.path.join(inst.tmp, "share")
    if not os.path.islink(share):
        os.symlink(inst.share, share)
    config = os.path.join(inst.tmp, "config-defaults")
    os.makedirs(config, exist_ok=True)
    mime_env = dict(env, XDG_DATA_HOME=os.path.join(inst.tmp, "no-data"), XDG_DATA_DIRS=share + ":/usr/share",
                    XDG_CONFIG_HOME=config, XDG_CONFIG_DIRS=config)
    mime_env.pop("XDG_CURRENT_DESKTOP", None)
    return mime_env


def programs_for(mime, mime_env):
    """GLib's default program for a type and the programs it offers for it."""
    lines = run(["gio", "mime", mime], mime_env).stdout.splitlines()
    default = lines[0].rsplit(":", 1)[1].strip().strip("\u201c\u201d\"") if lines and ":" in lines[0] else ""
    return default, [line.strip() for line in lines if line.startswith("\t")]


def check_file_table(inst, env, listed):
    """One table of files and the type each gets, the same in GLib's lookup (gio, the file
    managers) and in Qt's (KDE), with the prefix's database first as a desktop has it.
    The viewer is offered for the patterns and is not among the programs of the others."""
    ours_first = dict(env, XDG_DATA_HOME=inst.share, XDG_DATA_DIRS=inst.share + ":/usr/share")
    generic = {k: v for k, v in ours_first.items() if k != "XDG_CURRENT_DESKTOP"}
    folder = os.path.join(inst.tmp, "table")
    os.mkdir(folder)
    rows = file_table(os.path.join(inst.tmp, "table-written"))
    paths = []
    for name, content, *_ in rows:
        paths.append(os.path.join(folder, name))
        with open(paths[-1], "wb") as f:
            f.write(content)
    r = run([QT_MIME_TYPE] + paths, ours_first)
    by_qt = r.stdout.splitlines()
    check(r.returncode == 0 and len(by_qt) == len(paths), f"Qt types every file: {r.stderr}")
    viewer = "KorvalentaQV.desktop"
    programs_env = desktop_env(inst, env)
    for i, (name, _, expected, pattern, *xdg) in enumerate(rows):
        by_gio = gio_type(paths[i], ours_first)
        qt = by_qt[i] if i < len(by_qt) else None
        by_xdg = run(["xdg-mime", "query", "filetype", paths[i]], generic).stdout.strip()
        xdg_expected = xdg[0] if xdg else expected
        check(by_gio == expected, f"gio gives {name} {expected}, not {by_gio}")
        check(qt == expected, f"Qt gives {name} {expected}, not {qt}")
        check(by_xdg == xdg_expected, f"xdg-mime's own lookup gives {name} {xdg_expected}, not {by_xdg}")
        default, offered = programs_for(expected, programs_env)
        if pattern:
            check(viewer in offered, f"the viewer is offered for {name} ({expected}): {offered}")
        else:
            check(expected not in listed and viewer not in offered and default != viewer,
                  f"the viewer is not offered for {name} ({expected}): {default}, {offered}")


def check_defaults(inst, env):
    """The viewer is the default for its own types only. For DXF drawings it is a
    candidate that leaves the default to a drawing program of the same prefix; plain
    text stays with the system's program."""
    mime_env = desktop_env(inst, env)
    apps = os.path.join(inst.tmp, "share", "applications")

    def defaults(mime):
        by_xdg = run(["xdg-mime", "query", "default", mime], mime_env).stdout.strip()
        by_gio, registered = programs_for(mime, mime_env)
        return by_xdg, by_gio, registered

    viewer = "KorvalentaQV.desktop"
    for mime in ("application/x-embroidery-dst", "application/x-cross-stitch-pat"):
        by_xdg, by_gio, _ = defaults(mime)
        check(by_xdg == viewer and by_gio == viewer, f"the viewer opens {mime}: {by_xdg}, {by_gio}")
    _, _, registered = defaults("image/vnd.dxf")
    check(viewer in registered, f"the viewer is a candidate for DXF drawings: {registered}")

    with open(os.path.join(apps, "drawing-program.desktop"), "w", encoding="utf-8") as f:
        f.write("[Desktop Entry]\nType=Application\nName=Drawing program\nExec=true %f\n"
                "MimeType=image/vnd.dxf;text/plain;\n")
    run(["update-desktop-database", "-q", apps])
    for mime in ("image/vnd.dxf", "text/plain"):
        by_xdg, by_gio, registered = defaults(mime)
        check(by_xdg != viewer and by_gio != viewer, f"the viewer does not take the default of {mime}: {by_xdg}, {by_gio}")
        if mime != "text/plain":
            check(by_xdg == "drawing-program.desktop" and by_gio == "drawing-program.desktop",
                  f"the drawing program keeps {mime}: {by_xdg}, {by_gio}")
            check(viewer in registered, f"the viewer stays a candidate for {mime}: {registered}")


def check_started_directly(inst, run_env, runtime):
    """The program started through the link draws the sample and keeps running."""
    before = run_folders(runtime)
    viewer = subprocess.Popen([inst.link, SAMPLE], env=run_env)
    try:
        shown = wait_for_preview(runtime, lambda: viewer.poll() is None, before)
        check(shown, f"the installed viewer draws the sample (exit code {viewer.poll()})")
        check(viewer.poll() is None, "the installed viewer keeps running")
    finally:
        stop(viewer.pid)
        viewer.wait()
    check(sorted(os.listdir(os.path.dirname(inst.link))) == ["KorvalentaQV"],
          "the viewer keeps its folders beside the program, not in bin")


def check_started_by_entry(inst, run_env, runtime):
    """The desktop launcher, as the file manager uses it, hands an awkward path over whole."""
    folder = os.path.join(inst.tmp, "Muster für Anne")
    os.mkdir(folder)
    awkward = os.path.join(folder, "rosé garden  2.dst")
    shutil.copyfile(SAMPLE, awkward)
    token = uuid.uuid4().hex
    before = run_folders(runtime)
    # The launched viewer inherits the launcher's output: keep it off our pipes.
    with tempfile.TemporaryFile() as errors:
        r = subprocess.run(["gio", "launch", inst.entry, awkward], env=dict(run_env, KQV_INSTALL_TEST=token),
                           stdout=subprocess.DEVNULL, stderr=errors)
        errors.seek(0)
        check(r.returncode == 0, "gio launch starts the entry: " + errors.read().decode(errors="replace"))
    pid = find_launched(token, inst.program) if r.returncode == 0 else None
    if not check(pid is not None, "the launcher started the installed program"):
        return
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            argv = f.read().split(b"\0")[:-1]
        check(argv[1:] == [os.fsencode(awkward)], f"the path arrives whole as one argument: {argv}")
        check(wait_for_preview(runtime, lambda: process_state(pid) not in (None, "Z"), before),
              "the viewer started by the entry draws the design")
    finally:
        stop(pid)


def main():
    tmp = tempfile.mkdtemp(prefix="kqv-install-")
    try:
        env = dict(os.environ)
        env.pop("DESTDIR", None)
        inst = Installed(tmp)
        r = run([CMAKE, "--install", BUILD, "--prefix", inst.prefix], env)
        if not check(r.returncode == 0, "cmake --install succeeds: " + r.stdout + r.stderr):
            return
        check_layout(inst)
        listed = check_entry(inst)
        check_file_types(inst, env, listed)
        check_file_table(inst, env, listed)
        check_defaults(inst, env)

        runtime = os.path.join(tmp, "run")
        os.mkdir(runtime, 0o700)
        run_env = dict(env, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime,
                       XDG_CONFIG_HOME=os.path.join(tmp, "config"))
        check_started_directly(inst, run_env, runtime)
        check_started_by_entry(inst, run_env, runtime)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


main()
sys.exit(1 if failures else 0)
