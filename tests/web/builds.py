"""Builds of the page laid out by a test, as web/dist.cmake lays out the real one, from the
same inputs: the command that makes the served folder (cmake, its -D inputs, -P dist.cmake),
given to the test by CTest.

A marked build carries its mark in each of the page's files, where the page shows what it
ran: its loader and the program's script each note theirs in self.ranBuilds when they run,
the wasm in a custom section, which RECORD_WASM (run before the page's own scripts) notes
when the page compiles it; the page's index.html carries its build's id as it is.
"""
import json
import os
import re
import shutil
import subprocess

WASM_SECTION = "paroskop-test-build"
RECORD_WASM = """(() => {
  const ran = self.ranBuilds = self.ranBuilds || {};
  const note = found => {
    const module = found instanceof WebAssembly.Module ? found : found && found.module;
    const mark = module && WebAssembly.Module.customSections(module, '%s')[0];
    if (mark) ran['paroskop.wasm'] = new TextDecoder().decode(mark);
    return found;
  };
  for (const name of ['instantiate', 'instantiateStreaming', 'compile', 'compileStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (source, ...rest) {
      note(source);
      return original.call(this, source, ...rest).then(note);
    };
  }
})();""" % WASM_SECTION
FILES_RUN = ("index.html", "loader.js", "paroskop.js", "paroskop.wasm")
# The page's own request for its wasm held until letWasmGo(): a page still loading its program.
HOLD_WASM = """(() => {
  const fetched = self.fetch;
  const held = new Promise(resolve => { self.letWasmGo = resolve; });
  self.fetch = function (resource, ...rest) {
    if (!String(resource).endsWith('paroskop.wasm')) return fetched.call(this, resource, ...rest);
    self.wasmHeld = true;
    return held.then(() => fetched.call(this, resource, ...rest));
  };
})();"""


def inputs(command):
    """The -D inputs of the command, by name."""
    return dict(arg[2:].split("=", 1) for arg in command if arg.startswith("-D"))


def script_mark(name, mark):
    return "\n;(self.ranBuilds = self.ranBuilds || {})[%s] = %s;\n" % (json.dumps(name),
                                                                     json.dumps(mark))


def wasm_section(name, payload):
    """A custom section, which every engine keeps and ignores: id 0, size, name, payload."""
    def leb(number):
        out = bytearray()
        while True:
            byte, number = number & 0x7F, number >> 7
            out.append(byte | (0x80 if number else 0))
            if not number:
                return bytes(out)
    body = leb(len(name)) + name.encode() + payload.encode()
    return b"\0" + leb(len(body)) + body


def lay_out(command, work, mark, page_url=""):
    """Lays out a build marked with mark in work/dist, its inputs copied to work; returns the
    folder."""
    given = inputs(command)
    source = os.path.join(work, "web")
    shutil.copytree(given["SOURCE"], source)
    build = os.path.join(work, "build")
    os.makedirs(build)
    for name in ("paroskop.js", "paroskop.wasm"):
        shutil.copy(os.path.join(given["BUILD"], name), build)
    with open(os.path.join(source, "loader.js"), "a") as loader:
        loader.write(script_mark("loader.js", mark))
    with open(os.path.join(build, "paroskop.js"), "a") as script:
        script.write(script_mark("paroskop.js", mark))
    with open(os.path.join(build, "paroskop.wasm"), "ab") as wasm:
        wasm.write(wasm_section(WASM_SECTION, mark))
    dist = os.path.join(work, "dist")
    script = command.index("-P")
    kept = [arg for arg in command[:script] if not arg.startswith(("-DBUILD=", "-DSOURCE="))]
    subprocess.run(kept + ["-DBUILD=" + build, "-DSOURCE=" + source, "-DDIST=" + dist,
                           "-DPAGE_URL=" + page_url] + list(command[script:]),
                   check=True, stdout=subprocess.DEVNULL)
    return dist


def build_id(dist):
    """The id web/dist.cmake gave the build, as its page carries it."""
    page = open(os.path.join(dist, "index.html"), encoding="utf-8").read()
    return page.split('<meta name="paroskop-build" content="', 1)[1].split('"', 1)[0]


def ran(engine, marks):
    """What the page in the engine ran: each file's mark, index.html's by its build's id
    (marks: the builds' ids and their marks)."""
    found = json.loads(engine.evaluate("JSON.stringify(self.ranBuilds || {})"))
    page = engine.evaluate("document.querySelector('meta[name=paroskop-build]').content")
    found["index.html"] = marks.get(page, page)
    return {name: found.get(name) for name in FILES_RUN}


def whole(found):
    """The build the page ran, when it ran all of one: its mark; else what it ran, file by file."""
    marks = set(found.values())
    return marks.pop() if len(marks) == 1 else ", ".join("%s %s" % item for item in found.items())


def kept_files(dist):
    """The names of the files the build's service worker keeps."""
    worker = open(os.path.join(dist, "service-worker.js"), encoding="utf-8").read()
    return re.findall(r"^  '([^']+)': '[0-9a-f]{64}',$", worker, re.M)


def cached(engine, build):
    """The names of the files in the cache of the build with that id, or None while there is
    none."""
    return json.loads(engine.evaluate("""caches.keys()
        .then(names => names.find(name => name.endsWith(' %s')))
        .then(name => name ? caches.open(name).then(cache => cache.keys()).then(asked =>
            JSON.stringify(asked.map(one => new URL(one.url).pathname.split('/').pop()))) : 'null')"""
                                      % build))


def installed(engine, build):
    """True once the worker of the build with that id is installed: its cache there, and no
    worker installing."""
    return engine.evaluate("""navigator.serviceWorker.getRegistration().then(at => !!at &&
        !at.installing && caches.keys().then(names => names.some(name => name.endsWith(' %s'))))"""
                           % build)


def waiting(engine):
    """True while a new build's worker waits for the pages of the build before."""
    return engine.evaluate("navigator.serviceWorker.getRegistration().then(at => !!(at && at.waiting))")


def kept(engine):
    """The ids of the builds whose files the page's service worker keeps, one cache each,
    once the worker is at rest (activated, none installing or waiting); None until then."""
    names = json.loads(engine.evaluate("""navigator.serviceWorker.getRegistration().then(at =>
        at && at.active && at.active.state == 'activated' && !at.installing && !at.waiting
        ? caches.keys().then(names => JSON.stringify(names)) : 'null')"""))
    return names and [name.rsplit(" ", 1)[1] for name in names]
