#!/usr/bin/env python3
"""tools/check_modules.py on small trees made for each fault."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_modules.py")


class Tree:
    """A root with modules: {folder: (cmake call, {file: [included paths]})}."""

    def __init__(self, modules, exceptions=()):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        os.makedirs(os.path.join(self.root, "engine"))
        for header in ("node.h", "files.h"):
            self.write("engine/" + header, "#pragma once\n")
        for folder, (call, files) in modules.items():
            self.write(folder + "/CMakeLists.txt", call + "\n")
            for name, includes in files.items():
                self.write(folder + "/" + name, "".join('#include "%s"\n' % i for i in includes))
        self.exceptions = os.path.join(self.root, "exceptions.txt")
        self.write("exceptions.txt", "# standing\n" + "".join(line + "\n" for line in exceptions))

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def run(self):
        done = subprocess.run([sys.executable, CHECK, "--root", self.root, "--exceptions", self.exceptions],
                              capture_output=True, text=True)
        self.dir.cleanup()
        return done.returncode, done.stdout


# A sound tree: a model module over the engine and a screen module over both.
SOUND = {
    "progress": ("maze_module(progress DEPS engine)", {"record.h": ["engine/files.h"], "record.cpp": ["progress/record.h"]}),
    "maze/model": ("maze_module(maze_model DEPS engine progress)", {"grid.h": ["progress/record.h", "engine/files.h"]}),
    "maze": ("maze_module(maze DEPS engine maze_model PRIVATE_DEPS ZLIB::ZLIB)",
             {"scene.cpp": ["maze/model/grid.h", "engine/node.h"]}),
}


def changed(**folders):
    tree = dict(SOUND)
    tree.update(folders)
    return tree


class CheckModules(unittest.TestCase):
    def test_a_sound_tree_passes(self):
        status, out = Tree(SOUND).run()
        self.assertEqual(status, 0, out)
        self.assertIn("0 listed exceptions", out)

    def test_each_fault_is_one_line(self):
        cases = [
            ("an undeclared include",
             changed(maze=("maze_module(maze DEPS engine maze_model)",
                           {"scene.cpp": ["maze/model/grid.h", "engine/node.h", "progress/record.h"]})),
             "FAULT: maze includes progress, which it does not declare"),
            ("a declared module never included",
             changed(maze=("maze_module(maze DEPS engine maze_model progress)",
                           {"scene.cpp": ["maze/model/grid.h", "engine/node.h"]})),
             "FAULT: maze declares progress but includes nothing of it"),
            ("a link added beside the call",
             changed(progress=("maze_module(progress DEPS engine)\ntarget_link_libraries(progress PUBLIC maze)",
                               {"record.h": ["engine/files.h"]})),
             "FAULT: progress declares maze but includes nothing of it"),
            ("a circle",
             changed(progress=("maze_module(progress DEPS engine maze_model)",
                               {"record.h": ["engine/files.h", "maze/model/grid.h"]})),
             "FAULT: circle: maze_model -> progress -> maze_model"),
            ("a model file with a scene header",
             changed(progress=("maze_module(progress DEPS engine)",
                               {"record.h": ["engine/files.h"], "bonus.cpp": ["engine/node.h"]})),
             "FAULT: model file progress/bonus.cpp includes a scene header or the global context"),
            ("a model folder's file with a scene header",
             changed(**{"maze/model": ("maze_module(maze_model DEPS engine progress)",
                                        {"grid.h": ["progress/record.h", "engine/node.h"]})}),
             "FAULT: model file maze/model/grid.h includes a scene header or the global context"),
            ("a model module over a screen module",
             changed(**{"maze/model": ("maze_module(maze_model DEPS engine progress maze)",
                                        {"grid.h": ["progress/record.h", "engine/files.h", "maze/x.h"]}),
                        "maze": ("maze_module(maze DEPS engine maze_model)",
                                 {"scene.cpp": ["maze/model/grid.h"], "x.h": []})}),
             "FAULT: model module maze_model includes the screen module maze"),
        ]
        for name, tree, line in cases:
            with self.subTest(name):
                status, out = Tree(tree).run()
                self.assertEqual(status, 1, out)
                self.assertIn(line + "\n", out)
                self.assertIn("module check FAILED", out)

    def test_the_offending_include_is_shown(self):
        tree = changed(maze=("maze_module(maze DEPS engine maze_model)",
                             {"scene.cpp": ["maze/model/grid.h", "progress/record.h"]}))
        status, out = Tree(tree).run()
        self.assertEqual(status, 1, out)
        self.assertIn('maze/scene.cpp:2: #include "progress/record.h"', out)

    def test_a_listed_fault_passes_and_a_mended_one_fails(self):
        fault = "maze includes progress, which it does not declare"
        standing = changed(maze=("maze_module(maze DEPS engine maze_model)",
                                 {"scene.cpp": ["maze/model/grid.h", "engine/node.h", "progress/record.h"]}))
        status, out = Tree(standing, exceptions=[fault]).run()
        self.assertEqual(status, 0, out)
        self.assertIn("1 listed exception still standing", out)

        status, out = Tree(SOUND, exceptions=[fault]).run()
        self.assertEqual(status, 1, out)
        self.assertIn("MENDED: " + fault, out)


if __name__ == "__main__":
    unittest.main()
