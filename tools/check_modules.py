#!/usr/bin/env python3
"""The module graph, read from the sources, against what the CMake files declare.

A module is a folder whose CMakeLists.txt calls maze_module(name DEPS ... PRIVATE_DEPS ...);
a model/ subfolder with its own CMakeLists.txt is a module of its own (maze/model -> maze_model),
and its files belong to it, not to the folder above. `engine` is the engine's core folder.

Faults, one line each:
  - a module includes a module it does not declare;
  - a module declares a module it never includes;
  - a circle between modules (over what they declare and what they include);
  - a model file (under a model/ folder, or in a module that is wholly model) includes an
    engine scene header or the global context;
  - a model module includes a screen module.

Faults still standing while the layers are being separated are listed, one line as printed, in
tools/module_exceptions.txt; a listed line that no longer occurs is a fault too, so the list only
shrinks. Exit status 0 when every fault found is listed and every listed line is found, 1 otherwise.

  check_modules.py [--root DIR] [--exceptions FILE] [--print]
--print writes every fault line found, with nothing else, for making the list.
"""

import argparse
import os
import re
import sys

# Modules made only of model code: every file in them obeys the model's rules, as does every
# module in a model/ folder. The screen modules are the top level of these folders; the engine and
# the host bridge sit below both floors.
WHOLLY_MODEL = {"progress", "measure"}
SCREEN_FOLDERS = {"app", "maze", "online", "menus", "editor"}

# The engine's headers that carry the scene: nodes, scenes and layers, sprites, labels, menus,
# the director and its scheduler, actions, cameras, events and touches, focus, clipping, drawing.
SCENE_HEADERS = {
    "engine/action.h", "engine/action_manager.h", "engine/actions.h", "engine/camera.h",
    "engine/clipping_node.h", "engine/director.h", "engine/draw_node.h", "engine/event.h",
    "engine/focus.h", "engine/label.h", "engine/layer_color.h", "engine/menu.h", "engine/node.h",
    "engine/scheduler.h", "engine/sprite.h", "engine/transition.h",
}
GLOBALS_HEADER = "app/globals.h"

SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
MODULE_CALL = re.compile(r"\bmaze_module\s*\(([^)]*)\)", re.DOTALL)
LINK_CALL = re.compile(r"\btarget_link_libraries\s*\(([^)]*)\)", re.DOTALL)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}


class Module:
    def __init__(self, name, folder):
        self.name = name
        self.folder = folder  # relative to the root, with '/' separators
        self.declared = set()
        self.files = []
        self.includes = {}  # module name -> [(file, line, included path)]

    @property
    def is_model(self):
        return self.name in WHOLLY_MODEL or self.folder.endswith("/model")

    @property
    def is_screen(self):
        return self.folder in SCREEN_FOLDERS


def strip_comments(cmake_text):
    return "\n".join(line.split("#", 1)[0] for line in cmake_text.splitlines())


def read_modules(root):
    modules = {"engine": Module("engine", "engine")}
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not d.startswith("build"))
        if "CMakeLists.txt" not in files:
            continue
        path = os.path.join(folder, "CMakeLists.txt")
        with open(path, encoding="utf-8") as f:
            text = strip_comments(f.read())
        call = MODULE_CALL.search(text)
        if not call:
            continue
        words = call.group(1).split()
        rel = os.path.relpath(folder, root).replace(os.sep, "/")
        module = Module(words[0], rel)
        module.declared.update(w for w in words[1:] if w not in ("DEPS", "PRIVATE_DEPS"))
        # Links added beside the call count as declared too.
        for link in LINK_CALL.finditer(text):
            link_words = link.group(1).split()
            if link_words and link_words[0] == module.name:
                module.declared.update(w for w in link_words[1:] if w not in LINK_KEYWORDS)
        modules[module.name] = module
    names = set(modules)
    for module in modules.values():
        # Libraries from outside (ZLIB::ZLIB, CURL::libcurl) are not modules.
        module.declared &= names
    return modules


def owner_of(rel_path, folders):
    """The module whose folder holds rel_path most closely, or None."""
    best = None
    for folder, name in folders.items():
        if rel_path.startswith(folder + "/") and (best is None or len(folder) > len(best[0])):
            best = (folder, name)
    return best[1] if best else None


def read_sources(root, modules):
    folders = {m.folder: m.name for m in modules.values()}
    # engine/sdl, engine/web and engine/phone are the engine's forms, built as their own
    # libraries outside the module graph; a game module names none of them.
    for module in modules.values():
        top = os.path.join(root, module.folder)
        for folder, dirs, files in os.walk(top):
            dirs[:] = sorted(dirs)
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                if owner_of(rel, folders) != module.name:
                    continue
                if module.name == "engine" and rel.count("/") > 1:
                    continue
                module.files.append(rel)
                with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for match in INCLUDE.finditer(text):
                    included = match.group(1)
                    line = text.count("\n", 0, match.start()) + 1
                    target = owner_of(included, folders)
                    if target is None:
                        continue
                    module.includes.setdefault(target, []).append((rel, line, included))


def find_circles(modules):
    """Every elementary circle of the graph, each as a list of names starting at its least name."""
    graph = {}
    for module in modules.values():
        graph[module.name] = sorted((module.declared | set(module.includes)) - {module.name})
    circles = []
    names = sorted(graph)
    # Circles through `start` over names not less than it: each circle is found once, from its least name.
    for start in names:
        allowed = {n for n in names if n >= start}
        path = [start]
        on_path = {start}

        def walk(node):
            for nxt in graph.get(node, []):
                if nxt not in allowed:
                    continue
                if nxt == start:
                    circles.append(list(path))
                elif nxt not in on_path:
                    path.append(nxt)
                    on_path.add(nxt)
                    walk(nxt)
                    on_path.discard(nxt)
                    path.pop()

        walk(start)
    return circles


def faults(root):
    """[(fault line, [detail lines])] in a stable order."""
    modules = read_modules(root)
    read_sources(root, modules)
    found = []
    for name in sorted(modules):
        module = modules[name]
        for target in sorted(set(module.includes) - module.declared - {name}):
            where = module.includes[target]
            details = ["    %s:%d: #include \"%s\"" % w for w in where[:5]]
            if len(where) > 5:
                details.append("    ... and %d more" % (len(where) - 5))
            found.append(("%s includes %s, which it does not declare" % (name, target), details))
        for target in sorted(module.declared - set(module.includes) - {name}):
            found.append(("%s declares %s but includes nothing of it" % (name, target), []))
    for circle in find_circles(modules):
        found.append(("circle: " + " -> ".join(circle + [circle[0]]), []))
    for name in sorted(modules):
        module = modules[name]
        if not module.is_model:
            continue
        for target in sorted(module.includes):
            if modules[target].is_screen:
                where = module.includes[target]
                details = ["    %s:%d: #include \"%s\"" % w for w in where[:5]]
                found.append(("model module %s includes the screen module %s" % (name, target), details))
        bad = {}
        for target_list in module.includes.values():
            for rel, line, included in target_list:
                if included in SCENE_HEADERS or included == GLOBALS_HEADER:
                    bad.setdefault(rel, []).append((rel, line, included))
        for rel in sorted(bad):
            details = ["    %s:%d: #include \"%s\"" % w for w in bad[rel]]
            found.append(("model file %s includes a scene header or the global context" % rel, details))
    return found


def read_exceptions(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--exceptions", default=None)
    parser.add_argument("--print", action="store_true", dest="print_only")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    exceptions_path = args.exceptions or os.path.join(root, "tools", "module_exceptions.txt")

    found = faults(root)
    if args.print_only:
        for line, _ in found:
            print(line)
        return 0

    listed = read_exceptions(exceptions_path)
    listed_set = set(listed)
    found_lines = {line for line, _ in found}
    failed = False
    for line, details in found:
        if line in listed_set:
            continue
        failed = True
        print("FAULT: " + line)
        for detail in details:
            print(detail)
    for line in listed:
        if line not in found_lines:
            failed = True
            print("MENDED: %s -- delete its line in %s" % (line, os.path.relpath(exceptions_path, root)))
    standing = len(found_lines & listed_set)
    if failed:
        print("module check FAILED")
        return 1
    print("module graph as declared; %d listed exception%s still standing" % (standing, "" if standing == 1 else "s"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
