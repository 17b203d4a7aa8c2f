#!/usr/bin/env python3
"""Fails when the includes between the files of src/ form a cycle, or when the folders do.

A cycle among files means two files that cannot be understood apart; a cycle among folders means
two libraries that cannot be built apart. Prints the drawing of the folder graph either way.
"""
import os
import re
import sys

src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'src')
src = os.path.abspath(src)
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

files = {}
for root, _, names in os.walk(src):
    for n in names:
        if n.endswith(('.h', '.cpp')):
            path = os.path.relpath(os.path.join(root, n), src)
            with open(os.path.join(root, n), encoding='utf-8', errors='replace') as f:
                files[path] = include.findall(f.read())

def resolve(frm, inc):
    if inc in files:
        return inc
    local = os.path.normpath(os.path.join(os.path.dirname(frm), inc))
    return local if local in files else None

graph = {f: sorted({r for r in (resolve(f, i) for i in incs) if r and r != f}) for f, incs in files.items()}

def find_cycle(g):
    state, stack = {}, []
    def visit(n):
        state[n] = 1
        stack.append(n)
        for m in g.get(n, ()):
            if state.get(m) == 1:
                return stack[stack.index(m):] + [m]
            if m not in state:
                c = visit(m)
                if c:
                    return c
        stack.pop()
        state[n] = 2
        return None
    for n in sorted(g):
        if n not in state:
            c = visit(n)
            if c:
                return c
    return None

def folder(p):
    parts = p.split(os.sep)
    return os.sep.join(parts[:2]) if parts[0] == 'tools' and len(parts) > 2 else parts[0]

folders = {}
for f, deps in graph.items():
    folders.setdefault(folder(f), set()).update(folder(d) for d in deps if folder(d) != folder(f))

print('folder includes:')
for name in sorted(folders):
    print('  %-22s -> %s' % (name, ', '.join(sorted(folders[name])) or '-'))

failed = False
cycle = find_cycle(graph)
if cycle:
    print('include cycle among files: ' + ' -> '.join(cycle))
    failed = True
cycle = find_cycle({k: sorted(v) for k, v in folders.items()})
if cycle:
    print('include cycle among folders: ' + ' -> '.join(cycle))
    failed = True
sys.exit(1 if failed else 0)
