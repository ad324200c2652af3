"""Runs one part of an end-to-end test module, as a ctest entry:

    run_part.py MODULE          the module's tests that need no tool of tools.py
    run_part.py MODULE TOOL     its tests that need TOOL
    run_part.py --list MODULE...
                                each module's parts, one a line: "MODULE" or "MODULE TOOL"

A part that cannot run for want of its tool, or in which a test skipped
itself, exits with SKIPPED, which ctest reports as a skipped test; the reason
is in the output. A case of the other system alone (windload_run.linux_only,
windows_only) is no skip: it is named in the output, and the part goes on."""

import importlib
import sys
import unittest

from windload_run import OTHER_SYSTEM_ONLY

SKIPPED = 77


def tests_of(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from tests_of(item)
        else:
            yield item


def tool_of(test):
    """The tool a test needs, marked on its method or else on its class; None for none."""
    method = getattr(test, test._testMethodName)
    return getattr(method, "needs_tool", None) or getattr(type(test), "needs_tool", None)


def parts_of(module_name):
    """{tool name or None: (tool, tests)} of a module."""
    module = importlib.import_module(module_name)
    parts = {}
    for test in tests_of(unittest.defaultTestLoader.loadTestsFromModule(module)):
        tool = tool_of(test)
        parts.setdefault(tool and tool.name, (tool, []))[1].append(test)
    return parts


def list_parts(module_names):
    for module_name in module_names:
        for tool_name in sorted(parts_of(module_name), key=lambda name: name or ""):
            print(module_name if tool_name is None else f"{module_name} {tool_name}")
    return 0


def run_part(module_name, tool_name=None):
    parts = parts_of(module_name)
    if tool_name not in parts:
        print(f"{module_name} has no tests that need {tool_name or 'no tool'}: reconfigure to list its parts again")
        return 1
    tool, tests = parts[tool_name]
    missing = tool and tool.what_is_missing()
    if missing:
        print(f"SKIPPED: the tests of {module_name} that need {tool.name}: {missing}; "
              f"bash scripts/install-build-deps.sh {tool.role} installs it")
        return SKIPPED
    result = unittest.TextTestRunner(stream=sys.stdout, verbosity=2).run(unittest.TestSuite(tests))
    if not result.wasSuccessful():
        return 1
    skipped = False
    for test, reason in result.skipped:
        if reason.startswith(OTHER_SYSTEM_ONLY):
            print(f"NOT ON THIS SYSTEM: {test.id()}: {reason}")
        else:
            print(f"SKIPPED: {test.id()}: {reason}")
            skipped = True
    return SKIPPED if skipped else 0


def main(arguments):
    if arguments[:1] == ["--list"]:
        return list_parts(arguments[1:])
    if len(arguments) in (1, 2):
        return run_part(*arguments)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
